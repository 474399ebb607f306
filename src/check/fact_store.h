// What the check keeps of every person or marriage it has read, indexed by record number: the
// texts of each record laid end to end in one buffer, beside its date ranges and its two record
// links. About a hundred bytes a person, so that a run over millions of records reads each
// record from the genealogy once, however its relatives are scattered over the file.
#pragma once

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

  // The record's facts when they have been kept; they stay valid until the next keep.
  std::optional<Facts> find(Record record) const {
    if (record <= 0 || static_cast<std::size_t>(record) >= slots_.size()) return std::nullopt;
    const Slot& slot = slots_[static_cast<std::size_t>(record)];
    if (!slot.kept) return std::nullopt;
    Facts facts{{}, slot.ranges, slot.links};
    std::size_t at = slot.offset;
    for (std::size_t i = 0; i < Texts; ++i) {
      facts.texts[i] = std::string_view(buffer_).substr(at, slot.lengths[i]);
      at += slot.lengths[i];
    }
    return facts;
  }

  void keep(Record record, const Entry& entry) {
    if (record <= 0) return;
    if (static_cast<std::size_t>(record) >= slots_.size())
      slots_.resize(static_cast<std::size_t>(record) + 1);
    Slot& slot = slots_[static_cast<std::size_t>(record)];
    slot.offset = buffer_.size();
    for (std::size_t i = 0; i < Texts; ++i) {
      slot.lengths[i] = static_cast<std::uint32_t>(entry.texts[i].size());
      buffer_ += entry.texts[i];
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
  std::vector<Slot> slots_;
  std::string buffer_;
};

}  // namespace tolbrix::check
