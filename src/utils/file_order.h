// A list in name order reads its persons in the order of the file (sorting/index_order.h) and
// keeps what each gives small until it is written in its own order, the texts that many share once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolbrix::utils {

// Texts that many persons share (names, places), each kept once.
class SharedTexts {
 public:
  std::uint32_t idOf(const std::string& text);
  const std::string& text(std::uint32_t id) const { return texts_[id]; }

 private:
  std::deque<std::string> texts_;  // a deque keeps its texts in place for the views below
  std::unordered_map<std::string_view, std::uint32_t> ids_;
};

}  // namespace tolbrix::utils
