// What the check keeps of every person or marriage it has read, indexed by record number: the
// texts of each record laid end to end in blocks of text, beside its date ranges and its two
// record links. About a hundred bytes a person, so that a run over millions of records reads each
// record from the genealogy once, however its relatives are scattered over the file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/facts.h"

namespace tolbrix::check {

template <std::size_t Texts>
class FactStore {
 public:
  struct Facts {
    std::array<std::string_view, Texts> texts;
    std::array<DateRange, kDatesPerRecord> ranges;
    std::array<Record, 2> links;
  };
  struct Entry {
    std::array<std::string, Texts> texts;
    std::array<DateRange, kDatesPerRecord> ranges{};
    std::array<Record, 2> links{};
  };

  // An entry's facts as the store gives them; valid while the entry is.
  static Facts view(const Entry& entry) {
    Facts facts{{}, entry.ranges, entry.links};
    for (std::size_t i = 0; i < Texts; ++i) facts.texts[i] = entry.texts[i];
    return facts;
  }

  // Room for the records up to this number, made at once rather than by doubling.
  void reserve(Record records) {
    if (records > 0) slots_.reserve(static_cast<std::size_t>(records) + 1);
  }

  // The record's facts when they have been kept; they stay valid while the store is.
  std::optional<Facts> find(Record record) const {
    if (record <= 0 || static_cast<std::size_t>(record) >= slots_.size()) return std::nullopt;
    const Slot& slot = slots_[static_cast<std::size_t>(record)];
    if (!slot.kept) return std::nullopt;
    Facts facts{{}, slot.ranges, slot.links};
    const std::string& block = blocks_[slot.offset / kBlock];
    std::size_t at = slot.offset % kBlock;
    for (std::size_t i = 0; i < Texts; ++i) {
      facts.texts[i] = std::string_view(block).substr(at, slot.lengths[i]);
      at += slot.lengths[i];
    }
    return facts;
  }

  void keep(Record record, const Entry& entry) {
    if (record <= 0) return;
    if (static_cast<std::size_t>(record) >= slots_.size())
      slots_.resize(static_cast<std::size_t>(record) + 1);
    Slot& slot = slots_[static_cast<std::size_t>(record)];
    std::size_t length = 0;
    for (const std::string& text : entry.texts) length += text.size();
    // A record's texts lie in one block; a block is never moved, so the texts stay where they are.
    if (blocks_.empty() || blocks_.back().size() + length > kBlock) {
      blocks_.emplace_back();
      blocks_.back().reserve(std::max(kBlock, length));
    }
    std::string& block = blocks_.back();
    slot.offset = (blocks_.size() - 1) * kBlock + block.size();
    for (std::size_t i = 0; i < Texts; ++i) {
      slot.lengths[i] = static_cast<std::uint32_t>(entry.texts[i].size());
      block += entry.texts[i];
    }
    slot.ranges = entry.ranges;
    slot.links = entry.links;
    slot.kept = true;
  }

 private:
  struct Slot {
    std::size_t offset = 0;
    std::array<std::uint32_t, Texts> lengths{};
    std::array<DateRange, kDatesPerRecord> ranges{};
    std::array<Record, 2> links{};
    bool kept = false;
  };
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  std::vector<Slot> slots_;
  std::vector<std::string> blocks_;  // each of kBlock bytes, or one record's texts when they are more
};

}  // namespace tolbrix::check
