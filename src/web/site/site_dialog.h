// The questions before a site is built: how the records are spread over pages, whether the
// index gets a page per letter, the prefix of the file names and the site's folder, whose page
// subfolder is made, or emptied when the user agrees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "web/site/site_build.h"

namespace tolbrix::web::site {

struct SplitItem {
  std::string text;
  std::int32_t value;  // 1, 2, 3, or a page size in kilobytes
};
// The page-split items for a stream file of that size.
std::vector<SplitItem> splitItems(std::uint64_t streamSize);

// A prefix as typed, cleaned; "" when nothing usable is left (only blanks and dots).
std::string cleanPrefix(const std::string& typed);

// Runs the dialog; false when the user left it.
[[nodiscard]] bool SiteIndelingKies(SiteBuild& build);

}  // namespace tolbrix::web::site
