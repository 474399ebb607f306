#include "base/text/package_marker.h"

#include <algorithm>

#include "base/text/letter_case.h"
#include "base/text/text_lines.h"
#include "platform/process/ascii_text.h"

namespace tolbrix::base {

namespace {

bool namesLanguage(std::string_view codes, std::string_view language) {
  const std::string wanted = UPCASE(platform::trimBlanks(language));
  std::size_t at = 0;
  while (at < codes.size()) {
    const auto end = std::min(codes.find_first_of(" ,", at), codes.size());
    if (UPCASE(codes.substr(at, end - at)) == wanted) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

std::string refusalNote(std::string_view language) {
  return "\r\n" + std::string(kRefusedSection) + "\r\n" + std::string(kRefusedLanguageKey) +
         std::string(language) + "\r\n";
}

bool markerHidesPackage(std::string_view marker, std::string_view language) {
  bool inRefusal = false;
  bool refused = false;
  for (const std::string& raw : textLines(marker)) {
    const std::string line(platform::trimBlanks(raw));
    if (line.starts_with('[')) {
      inRefusal = UPCASE(line) == UPCASE(kRefusedSection);
      refused = refused || inRefusal;
      continue;
    }
    const std::string key = UPCASE(kRefusedLanguageKey);
    if (inRefusal && UPCASE(line.substr(0, key.size())) == key &&
        namesLanguage(std::string_view(line).substr(key.size()), language))
      return true;
  }
  return !refused;
}

}  // namespace tolbrix::base
