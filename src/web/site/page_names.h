// Names and paths of a site: the record-page names that every link uses, the split of the disk
// output path into folder and name, the cleaning of typed names, and the navigation bars.
#pragma once

#include <string>
#include <string_view>

#include "web/site/site_build.h"

namespace tolbrix::web::site {

// Record page n: stem, n with the build's width, ".", extension, all in lower case.
std::string recordPageName(const SiteBuild& build, std::int32_t page);
// Works out the names of the planned record pages once; every link to a page asks for its name.
void nameRecordPages(SiteBuild& build);

struct SplitPath {
  std::string folder;  // ends in "\" or is empty
  std::string name;
};
SplitPath UitvoerPadSplitsen(std::string_view path);

// Characters a file name cannot hold become "_"; keepPath keeps ":" and "\".
std::string GeldigeBestandsnaamWeb(std::string_view name, bool keepPath);

// The name split at its first ".": stem and the rest after it.
std::pair<std::string, std::string> stemAndRest(std::string_view name);

// The page of template n for the letter: stem-letter.rest in lower case.
std::string letterPageName(std::string_view pageName, int letter);

// The bar of a record page and its rule line, written to the open output.
[[nodiscard]] bool NavigatieTabel(const SiteBuild& build);
[[nodiscard]] bool NavigatieLijn(const SiteBuild& build);

std::string rightTrimmed(std::string_view s);
std::string trimmed(std::string_view s);

}  // namespace tolbrix::web::site
