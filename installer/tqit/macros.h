// Named values written into paths as "#Name!" and substituted in one pass. Values are kept
// whole, so a long installation path names the folder it was given.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolbrix::tqit {

inline constexpr std::size_t kMacroNameLimit = 20;

class Macros {
 public:
  Macros();  // holds "#", so that "##!" stands for a single "#"
  void set(std::string_view name, std::string_view value);
  void remove(std::string_view name);
  // Unknown references stay as written; substituted values are not scanned again.
  std::string expand(std::string_view text) const;

 private:
  const std::string* find(std::string_view name) const;
  std::vector<std::pair<std::string, std::string>> macros_;
};

}  // namespace tolbrix::tqit
