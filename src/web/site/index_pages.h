// The alphabetic index of a site, written in place of "#INDEXDATA!" from the sorted index keys,
// with one line per link in the site information file and in "gendex.txt"; the row of links to
// the letters of the index ("#INDEXKEYn!"); and the page on which an anchor lies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "web/site/site_build.h"

namespace tolbrix::web::site {

// One record of the sorted index key file, its texts in place in the record's bytes.
struct IndexKey {
  char letter = '_';
  std::string_view headingSort, heading, entrySort, entry, headingText, entryText;
  std::int32_t record = 0;
};
IndexKey parseIndexKey(std::string_view bytes);

// The page that holds the anchor, 0 when it is not on a record page.
std::int32_t BladwijzerPagina(const SiteBuild& build, const std::string& anchor);

// The index of the letter being written (or of all letters); false when a write failed.
[[nodiscard]] bool IndexDataSchrijven(SiteBuild& build);
[[nodiscard]] bool IndexSleutels(SiteBuild& build);

// Closes the two index files of the site.
void closeIndexFiles(SiteBuild& build);

// Field 3 of an index line: the entry cut before its life dates when it begins with the name.
std::string shortenedEntry(std::string_view entry, std::string_view givenName);

}  // namespace tolbrix::web::site
