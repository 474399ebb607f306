// The marker of an update package: its descriptor, left beside the package once the installer
// has dealt with it, so that the main program does not offer it again. A package refused for
// the language the installation ran in gets a closing section that names that language; such
// a marker hides the package from the languages it names and from no other.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

inline constexpr std::string_view kRefusedSection = "[Refused]";
inline constexpr std::string_view kRefusedLanguageKey = "Language=";

// The lines that the installer appends to a marker, CR LF included.
std::string refusalNote(std::string_view language);

// Whether a marker of this text keeps its package from an installation in `language`.
bool markerHidesPackage(std::string_view marker, std::string_view language);

}  // namespace tolbrix::base
