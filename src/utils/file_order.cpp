#include "utils/file_order.h"

namespace tolbrix::utils {

std::uint32_t SharedTexts::idOf(const std::string& text) {
  if (const auto known = ids_.find(text); known != ids_.end()) return known->second;
  const auto id = static_cast<std::uint32_t>(texts_.size());
  ids_.emplace(texts_.emplace_back(text), id);
  return id;
}

}  // namespace tolbrix::utils
