// What the check keeps of every person or marriage it has read, indexed by record number: each
// record's date ranges and two record links, then its texts, each after its length, laid end to
// end in blocks. About a hundred bytes a person, so that a run over millions of records reads
// each record from the genealogy once, however its relatives are scattered over the file; and
// since all of a record lies together, a look at a relative touches one place in memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"
#include "base/memory/prefetch.h"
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
    const Slot offset = slots_[static_cast<std::size_t>(record)];
    if (offset == kNotKept) return std::nullopt;
    const std::string_view block = blocks_[offset / kBlock];
    std::size_t at = offset % kBlock;
    Facts facts{};
    std::memcpy(facts.ranges.data(), block.data() + at, sizeof facts.ranges);
    at += sizeof facts.ranges;
    std::memcpy(facts.links.data(), block.data() + at, sizeof facts.links);
    at += sizeof facts.links;
    for (std::size_t i = 0; i < Texts; ++i) {
      const std::size_t length = lengthAt(block, at);
      facts.texts[i] = block.substr(at, length);
      at += length;
    }
    return facts;
  }

  // The record's two links alone, when it has been kept.
  std::optional<std::array<Record, 2>> linksOf(Record record) const {
    const char* at = placeOf(record);
    if (at == nullptr) return std::nullopt;
    std::array<Record, 2> links{};
    std::memcpy(links.data(), at + sizeof(Facts::ranges), sizeof links);
    return links;
  }

  // For a look-up soon: the record's slot, and once that has come, its facts.
  void prefetchSlot(Record record) const {
    if (record > 0 && static_cast<std::size_t>(record) < slots_.size())
      base::prefetch(&slots_[static_cast<std::size_t>(record)]);
  }
  void prefetchFacts(Record record) const {
    if (const char* at = placeOf(record)) {
      for (std::size_t line = 0; line < kLinesAFact; ++line) base::prefetch(at + line * kCacheLine);
    }
  }

  void keep(Record record, const Entry& entry) {
    if (record <= 0) return;
    if (static_cast<std::size_t>(record) >= slots_.size())
      slots_.resize(static_cast<std::size_t>(record) + 1, kNotKept);
    std::size_t length = sizeof entry.ranges + sizeof entry.links;
    for (const std::string& text : entry.texts) length += kMostLengthBytes + text.size();
    // A record's texts lie in one block; a block is never moved, so the texts stay where they are.
    if (blocks_.empty() || blocks_.back().size() + length > kBlock) {
      blocks_.emplace_back();
      blocks_.back().reserve(std::max(kBlock, length));
    }
    base::LargePagedString& block = blocks_.back();
    const std::size_t offset = (blocks_.size() - 1) * kBlock + block.size();
    if (offset >= kNotKept) return;  // beyond what a slot holds: the record is read when asked for
    slots_[static_cast<std::size_t>(record)] = static_cast<Slot>(offset);
    block.append(reinterpret_cast<const char*>(entry.ranges.data()), sizeof entry.ranges);
    block.append(reinterpret_cast<const char*>(entry.links.data()), sizeof entry.links);
    for (const std::string& text : entry.texts) {
      appendLength(block, text.size());
      block += text;
    }
  }

 private:
  // Where a record lies: its block times kBlock plus its place in the block, which for four
  // bytes a record leaves room for stores of four gigabytes.
  using Slot = std::uint32_t;
  static constexpr Slot kNotKept = ~Slot{0};
  static constexpr std::size_t kCacheLine = 64;
  static constexpr std::size_t kLinesAFact = 3;  // what a record's facts usually span

  const char* placeOf(Record record) const {
    if (record <= 0 || static_cast<std::size_t>(record) >= slots_.size()) return nullptr;
    const Slot offset = slots_[static_cast<std::size_t>(record)];
    return offset == kNotKept ? nullptr : blocks_[offset / kBlock].data() + offset % kBlock;
  }
  static constexpr std::size_t kMostLengthBytes = 10;  // of a length, seven bits a byte

  // A text's length before it, seven bits a byte, the last byte without its high bit: most
  // texts of a record are shorter than 128 and take one byte.
  static void appendLength(base::LargePagedString& block, std::size_t length) {
    for (; length >= 0x80; length >>= 7) block += static_cast<char>((length & 0x7F) | 0x80);
    block += static_cast<char>(length);
  }
  static std::size_t lengthAt(std::string_view block, std::size_t& at) {
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(block[at++]);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return length;
    }
  }
  // The records' places and texts are looked at in random places: both lie in large pages.
  static constexpr std::size_t kBlock = base::kLargePageBytes;
  base::LargePagedVector<Slot> slots_;  // where each record lies in the blocks, or kNotKept
  // Each of kBlock bytes, or one record's texts when they are more.
  std::vector<base::LargePagedString> blocks_;
};

}  // namespace tolbrix::check
