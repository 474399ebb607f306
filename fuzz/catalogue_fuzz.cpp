// A catalogue file read, an entry looked up, and the catalogue written back and read again, as
// every change in a pick list does: what was read must survive the rewrite, but for trailing
// blanks and trailing empty entries, which are dropped, and tags, which are read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/catalogue_file.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix::engine;

bool blank(const CatalogueEntry& entry) {
  return withoutTrailingBlanks(entry.file).empty() && withoutTrailingBlanks(entry.description).empty();
}

// Entries read as the same characters. Trailing blanks are no part of an entry's text, also
// where a tag ("<32>") wrote them; a tag that a text holds is written as it stands and read as
// its character next time, which is how a user enters a comma in a file field.
bool sameEntries(const std::vector<CatalogueEntry>& a, const std::vector<CatalogueEntry>& b) {
  const auto read = [](const std::string& text) {
    return withoutTrailingBlanks(tolbrix::base::ToetsCodes(text));
  };
  const auto same = [&](const CatalogueEntry& x, const CatalogueEntry& y) {
    return read(x.file) == read(y.file) && read(x.description) == read(y.description);
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

bool sameHeader(const CatalogueHeader& a, const CatalogueHeader& b) {
  return a.flags == b.flags && a.title == b.title && a.editorTitle == b.editorTitle &&
         a.fileLabel == b.fileLabel && a.descriptionLabel == b.descriptionLabel &&
         a.defaultPath == b.defaultPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolbrix::fuzzing::prepareDrives();
  const std::string path =
      tolbrix::fuzzing::workFile("FUZZ.CAT", std::string_view(reinterpret_cast<const char*>(data), size));
  const auto read = readCatalogue(path);
  if (!read) std::abort();
  if (const auto loaded = loadCatalogue(path, "T:\\FUZZ.DEF")) {
    static_cast<void>(matchingDescription(*loaded));
    static_cast<void>(chooseEntry(*loaded, currentEntry(*loaded)));
  }
  if (!writeCatalogue(path, *read)) std::abort();
  const auto again = readCatalogue(path);
  if (!again || !sameHeader(read->header, again->header)) std::abort();
  auto kept = read->entries;
  while (kept.size() > 1 && blank(kept.back())) kept.pop_back();
  if (!sameEntries(again->entries, kept)) std::abort();
  return 0;
}
