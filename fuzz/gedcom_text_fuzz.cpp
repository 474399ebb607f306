// The text layer of the GEDCOM import, line by line: line ends made CR LF (in one piece and in
// two, which must agree), the start check, each line split and its tag path moved on, the
// normaliser over the whole, the character sets and the dates of every value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import/input_lines.h"
#include "gedcom/import/tag_path_walk.h"
#include "gedcom/text/character_sets.h"
#include "gedcom/text/dates.h"
#include "gedcom/text/gedcom_line.h"
#include "gedcom/text/input_normaliser.h"
#include "gedcom/text/line_ends.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix::gedcom;

std::string convertedLineEnds(std::string_view bytes, std::size_t split) {
  LineEndConverter converter(probeLineEnds(bytes));
  std::string out;
  converter.feed(bytes.substr(0, split), out);
  converter.feed(bytes.substr(split), out);
  converter.finish(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolbrix::fuzzing::prepareDrives({"TQRUN", "TQGEDCOM"});
  static const DateWords words = GedcomTagsLaden();
  static const tolbrix::base::DateLayout layout{};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string whole = convertedLineEnds(bytes, bytes.size());
  if (convertedLineEnds(bytes, size / 2) != whole) std::abort();  // a pair split between pieces
  static_cast<void>(checkGedcomStart(bytes));

  const TagPathTable table;
  TagPathWalk walk(table);
  InputNormaliser normaliser{NormaliserOptions{}};
  std::vector<std::string> normalised;
  for (InputLines lines(whole); !lines.atEnd();) {
    std::string line = lines.next();
    normaliser.addLine(line, normalised);
    GedcomLine split = GEDCOMregelSplits(line);
    int level = split.level;
    walk.move(level, split.tag);
    static_cast<void>(walk.path());
    static_cast<void>(EersteGetal(split.xref));
    static_cast<void>(EnkeleSpaties(split.value));
    static_cast<void>(GEDCOMdatumInvoer(split.value, words, layout));
    for (const CharacterSet set :
         {CharacterSet::Ansel, CharacterSet::Ascii, CharacterSet::Ansi, CharacterSet::Utf8})
      static_cast<void>(toCharacterSet(set, fromCharacterSet(set, split.value)));
  }
  normaliser.finish(normalised);
  return 0;
}
