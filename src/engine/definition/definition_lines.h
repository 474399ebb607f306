// The lines of a definition file, read whole, with the one step back that the section readers
// need: a reader that meets the next section's header gives it back unread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::engine::definition {

class DefinitionLines {
 public:
  DefinitionLines() = default;
  explicit DefinitionLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  std::optional<std::string> next() {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  void giveBack() {
    if (next_ > 0) --next_;
  }
  // Reading goes on in another file, from its first line.
  void replaceWith(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    next_ = 0;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A section header as the section readers see it: the line as read begins with "\" or "[".
inline bool isSectionHeader(std::string_view line) {
  return !line.empty() && (line.front() == '\\' || line.front() == '[');
}

}  // namespace tolbrix::engine::definition
