#include "installer/tqit/macros.h"

#include <algorithm>

#include "installer/tqit/dos_paths.h"

namespace tolbrix::tqit {

namespace {

std::string macroName(std::string_view name) {
  return upper(name.substr(0, kMacroNameLimit));
}

}  // namespace

Macros::Macros() {
  set("#", "#");
}

void Macros::set(std::string_view name, std::string_view value) {
  const std::string key = macroName(name);
  for (auto& [existing, stored] : macros_) {
    if (existing == key) {
      stored = value;
      return;
    }
  }
  macros_.emplace_back(key, std::string(value));
}

void Macros::remove(std::string_view name) {
  const std::string key = macroName(name);
  const auto found =
      std::find_if(macros_.begin(), macros_.end(), [&](const auto& m) { return m.first == key; });
  if (found != macros_.end()) macros_.erase(found);
}

const std::string* Macros::find(std::string_view name) const {
  const std::string key = upper(name);
  for (const auto& [existing, value] : macros_)
    if (existing == key) return &value;
  return nullptr;
}

std::string Macros::expand(std::string_view text) const {
  std::string result;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto hash = text.find('#', at);
    if (hash == std::string_view::npos) break;
    result += text.substr(at, hash - at);
    const auto bang = text.find('!', hash + 1);
    if (bang == std::string_view::npos) {
      at = hash;
      break;
    }
    const auto name = text.substr(hash + 1, bang - hash - 1);
    const std::string* value = name.size() >= 1 && name.size() <= kMacroNameLimit ? find(name) : nullptr;
    if (value != nullptr) {
      result += *value;
      at = bang + 1;
    } else {
      result += '#';
      at = hash + 1;
    }
  }
  result += text.substr(std::min(at, text.size()));
  return result;
}

}  // namespace tolbrix::tqit
