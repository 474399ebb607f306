#include <algorithm>

#include "base/text/letter_case.h"
#include "engine/definition/reader_parts.h"

namespace tolbrix::engine::definition {

std::string_view trimLeft(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimRight(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view trim(std::string_view s) {
  return trimLeft(trimRight(s));
}

std::string cut(std::string_view s, std::size_t length) {
  return std::string(s.substr(0, std::min(length, s.size())));
}

std::vector<std::string_view> splitAt(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::optional<KeyLine> splitKeyLine(std::string_view line) {
  line = trim(line);
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{base::UPCASE(trimRight(line.substr(0, equals))), std::string(line.substr(equals + 1))};
}

int signOf(int table) {
  return table == kPersons ? 1 : -1;
}

}  // namespace tolbrix::engine::definition
