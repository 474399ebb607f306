#include "transfer/person_texts.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "base/memory/prefetch.h"

namespace tolbrix::transfer {

void NumberedTexts::reserve(std::size_t count, std::size_t bytes) {
  ends_.reserve(count + 1);
  bytes_.reserve(bytes);
}

void NumberedTexts::add(std::string_view text) {
  bytes_.append(text);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

std::string_view NumberedTexts::operator[](std::int32_t number) const {
  if (!has(number)) return {};
  const std::uint32_t begin = ends_[static_cast<std::size_t>(number) - 1];
  return std::string_view(bytes_).substr(begin, ends_[static_cast<std::size_t>(number)] - begin);
}

void NumberedTexts::prefetchPlace(std::int32_t number) const {
  if (has(number)) base::prefetch(&ends_[static_cast<std::size_t>(number) - 1]);
}

void NumberedTexts::prefetchText(std::int32_t number) const {
  if (has(number)) base::prefetch(bytes_.data() + ends_[static_cast<std::size_t>(number) - 1]);
}

namespace {

std::uint32_t hashOf(std::string_view key) {
  const std::size_t full = std::hash<std::string_view>()(key);
  return static_cast<std::uint32_t>(full ^ (full >> 32));
}

}  // namespace

KeyChains::KeyChains(KeyOf keyOf, std::size_t expected)
    : keyOf_(std::move(keyOf)), slots_(std::bit_ceil(std::max<std::size_t>(expected * 2, 16))) {}

std::size_t KeyChains::slotFor(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.head == 0 || (slot.hash == hash && keyOf_(slot.head) == key)) return at;
  }
}

void KeyChains::add(std::int32_t number, std::string_view key) {
  if (static_cast<std::size_t>(number) >= next_.size())
    next_.resize(std::max<std::size_t>(static_cast<std::size_t>(number) + 1, next_.size() * 2), 0);
  const std::uint32_t hash = hashOf(key);
  Slot& slot = slots_[slotFor(key, hash)];
  if (slot.head != 0) {
    next_[static_cast<std::size_t>(slot.tail)] = number;
    slot.tail = number;
    return;
  }
  slot = {hash, number, number};
  if (++used_ * 2 > slots_.size()) grow();
}

std::int32_t KeyChains::first(std::string_view key) const {
  return slots_[slotFor(key, hashOf(key))].head;
}

void KeyChains::prefetch(std::string_view key) const {
  base::prefetch(&slots_[hashOf(key) & (slots_.size() - 1)]);
}

void KeyChains::grow() {
  base::LargePagedVector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.head == 0) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].head != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace tolbrix::transfer
