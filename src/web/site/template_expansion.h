// Site templates: each line is copied to the page with its placeholders ("#TITLE!", "#FILE1!",
// "#INDEXDATA!", or any expression between "#" and "!") replaced. Template text leaves in raw
// blocks, which the writer passes on unconverted; an expression's value is ordinary output text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/site/site_build.h"

namespace tolbrix::web::site {

struct ExpandedLine {
  std::string text;
  bool dropped = false;  // the index was written in its place
};

// One template line; toOutput when a page is open (raw blocks and translated values), else the
// plain text with the values inserted.
ExpandedLine HTXregelInvullen(SiteBuild& build, std::string_view line, bool toOutput);

// A text expanded without output, display codes removed.
std::string HTXtekstUitwerken(SiteBuild& build, std::string_view text);

// Writes every line of the template into the open output; false when the user pressed Esc.
[[nodiscard]] bool HTXbestandSchrijven(SiteBuild& build, const std::vector<std::string>& lines);

// The raw block that carries text past the writer unchanged.
std::string rawBlock(std::string_view text);

}  // namespace tolbrix::web::site
