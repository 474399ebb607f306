#include "utils/file_order.h"

#include <algorithm>
#include <functional>

#include "engine/records/record_file.h"

namespace tolbrix::utils {
namespace {

constexpr std::size_t kFirstSlots = 1024;
constexpr unsigned kHashShift = 32;
constexpr std::uint64_t kIdMask = 0xFFFFFFFF;

std::uint64_t hashOf(std::string_view text) {
  return std::hash<std::string_view>{}(text);
}

}  // namespace

unsigned listReads() {
  return engine::personsFitUsualKeeping() ? engine::kReadWithPrivacy : engine::kReadPassing;
}

// Slots are probed one after another from the text's hash; the table stays at most half full.
std::uint32_t SharedTexts::idOf(std::string_view text) {
  if ((texts_.size() + 1) * 2 > slots_.size()) grow();
  const std::uint64_t hash = hashOf(text);
  const std::uint64_t tag = hash >> kHashShift << kHashShift;
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at] != 0; at = (at + 1) & mask) {
    const auto id = static_cast<std::uint32_t>((slots_[at] & kIdMask) - 1);
    if ((slots_[at] & ~kIdMask) == tag && texts_[id] == text) return id;
  }
  const auto id = static_cast<std::uint32_t>(texts_.size());
  texts_.emplace_back(text);
  slots_[at] = tag | (std::uint64_t{id} + 1);
  return id;
}

void SharedTexts::grow() {
  base::LargePagedVector<std::uint64_t> slots(std::max(kFirstSlots, slots_.size() * 2), 0);
  const std::size_t mask = slots.size() - 1;
  for (std::uint32_t id = 0; id < texts_.size(); ++id) {
    const std::uint64_t hash = hashOf(texts_[id]);
    std::size_t at = hash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = hash >> kHashShift << kHashShift | (std::uint64_t{id} + 1);
  }
  slots_ = std::move(slots);
}

}  // namespace tolbrix::utils
