// The record pages of a site, cut from the stream file that the list or report wrote: where a
// page begins, the page of every anchor, and the pages themselves with their bars, completed
// links and the file copies that the stream notes.
#pragma once

#include <string>
#include <string_view>

#include "web/site/site_build.h"

namespace tolbrix::web::site {

// Writes the record pages; the stream file is deleted afterwards. false when a page could not
// be created or a write was given up (the build then stops).
[[nodiscard]] bool RecordPaginasMaak(SiteBuild& build);

// A line of a page with its links to anchors on other pages completed: appended to out, or
// given back.
void appendCompletedLinks(std::string& out, const SiteBuild& build, std::string_view line);
std::string completedLinks(const SiteBuild& build, std::string_view line);

}  // namespace tolbrix::web::site
