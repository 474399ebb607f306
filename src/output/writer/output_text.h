// Driver code texts written to the open output, with the two directives they may hold:
// "<LOAD:name>" copies a file into the output, "<TEMPLATE:name>" runs the web-site generator.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tolbrix::output {

// The web-site generator, which the program fills in; a template directive does nothing
// while it is empty.
extern std::function<void(const std::string& templateFile)> siteGenerator;

// Writes a code text without translating it; false when a write failed or a directive's file
// is missing (which the user is shown).
[[nodiscard]] bool UitvoerTekst(std::string_view text);

// Whether a display-coded text already holds a line end (codes 13 and 26).
bool EscRegelEindeTest(std::string_view text);

}  // namespace tolbrix::output
