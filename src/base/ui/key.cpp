#include "base/ui/key.h"

#include <optional>
#include <utility>

namespace tolbrix::base {

std::string keyTag(std::string_view key) {
  if (isExtended(key)) return "<0+" + std::to_string(static_cast<unsigned char>(key[1])) + ">";
  if (key.size() == 1) return "<" + std::to_string(static_cast<unsigned char>(key[0])) + ">";
  return std::string(key);
}

namespace {

bool hasBetweenBlanks(std::string_view list, std::string_view token) {
  if (token.empty()) return false;
  const std::string needle = " " + std::string(token) + " ";
  return list.find(needle) != std::string_view::npos;
}

// The code of a tag's inside when it is exactly the decimal form of 0..255.
std::optional<char> tagCode(std::string_view inside) {
  if (inside.empty() || inside.size() > 3) return std::nullopt;
  if (inside.size() > 1 && inside[0] == '0') return std::nullopt;
  int value = 0;
  for (const char c : inside) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<char>(value);
}

}  // namespace

Key keyOfTag(std::string_view tag) {
  if (tag.size() < 3 || tag.front() != '<' || tag.back() != '>') return Key(tag);
  std::string_view inside = tag.substr(1, tag.size() - 2);
  const bool extended = inside.starts_with("0+");
  if (extended) inside.remove_prefix(2);
  const auto code = tagCode(inside);
  if (!code) return Key(tag);
  return extended ? extendedKey(static_cast<std::uint8_t>(*code)) : charKey(*code);
}

bool keyListHasKey(std::string_view list, std::string_view key) {
  return hasBetweenBlanks(list, key);
}
bool keyListHasTag(std::string_view list, std::string_view key) {
  return hasBetweenBlanks(list, keyTag(key));
}

std::string ToetsCodes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (true) {
    const std::size_t open = text.find('<', from);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;
    const std::size_t last = text.rfind('<', close);
    out.append(text.substr(from, last - from));
    if (const auto code = tagCode(text.substr(last + 1, close - last - 1))) {
      out.push_back(*code);
    } else {
      out.append(text.substr(last, close - last + 1));
    }
    from = close + 1;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace tolbrix::base
