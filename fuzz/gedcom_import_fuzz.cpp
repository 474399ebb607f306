// A GEDCOM file imported whole into an empty genealogy of the standard definition, the way the
// import runs it: the file checked, its line ends and records prepared in work files, then the
// three passes. The first byte chooses the import's options.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/io/whole_file.h"
#include "engine/fields/display_forms.h"
#include "engine/model.h"
#include "gedcom/files/prepared_input.h"
#include "gedcom/import/header_pass.h"
#include "gedcom/import/import_observer.h"
#include "gedcom/import/path_survey.h"
#include "gedcom/import/record_load.h"
#include "gedcom/import/tag_table.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix::gedcom;

class QuietObserver : public ImportObserver {
 public:
  void progress(std::size_t, std::size_t, std::int32_t) override {}
  void log(const std::string&) override {}
  void beep() override {}
  bool stopRequested() override { return false; }
};

// The prepared input, or nothing when the import would refuse the file.
std::optional<std::string> preparedInput(std::string_view bytes) {
  const std::string file = tolbrix::fuzzing::workFile("INPUT.GED", bytes);
  if (checkGedcomFile(file)) return std::nullopt;
  const std::string lineEnds = RegelEindenNormaal(file, tolbrix::fuzzing::workFile(kLineEndWorkFile, {}));
  const std::string normalised = tolbrix::fuzzing::workFile(kNormalisedWorkFile, {});
  if (normaliseInputFile(lineEnds, normalised, NormaliserOptions{}) != NormaliseResult::Done)
    return std::nullopt;
  return tolbrix::base::readWholeFile(normalised);
}

void import(const std::string& input, std::uint16_t options) {
  QuietObserver observer;
  InputLines lines(input);
  const HeaderPassResult header = readHeaderAndNumber(
      lines, {(options & kNumberInFileOrder) != 0, tolbrix::engine::BESTAND.LONGPOINTERS != 0}, observer);
  if (header.outcome != HeaderPassOutcome::Done) return;
  DefinitionPaths paths = tagPathsOfDefinition();
  static_cast<void>(surveyPaths(lines, header.facts.source, paths, observer));
  completePathList(paths.table, paths.persons);
  completePathList(paths.table, paths.relations);
  LoadSettings settings;
  settings.options = options;
  settings.characterSet = header.facts.characterSet;
  settings.dateWords = GedcomTagsLaden();
  settings.dateLayout = tolbrix::engine::fileDateLayout();
  settings.today = "01-01-2024";
  static_cast<void>(loadRecords(lines, header, paths.table, settings, observer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  tolbrix::fuzzing::prepareDrives({"TQRUN", "TQGEDCOM"});
  tolbrix::fuzzing::openEmptyGenealogy();
  const auto options = static_cast<std::uint16_t>(data[0] & 0x3F);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto input = preparedInput(bytes)) import(*input, options);
  return 0;
}
