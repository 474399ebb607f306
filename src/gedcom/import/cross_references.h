// The records of a GEDCOM file that carry an identifier: where each one starts in the input and
// which record number a person or a family gets in the genealogy. The numbering pass fills it;
// the load finds records through it by identifier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"

namespace tolbrix::gedcom {

enum class RecordKind : std::int32_t { Other = 0, Person = 1, Family = 2 };

struct CrossReference {
  std::string id;  // with both "@"
  RecordKind kind = RecordKind::Other;
  std::int32_t number = 0;   // the record number in the genealogy; 0 for other records
  std::size_t position = 0;  // where its level-0 line starts in the input
};

// A person or family whose identifier an earlier record of its kind carries already: it keeps
// a number of its own, and pointers to the identifier find the first.
struct RepeatedIdentifier {
  std::string id;
  RecordKind kind = RecordKind::Person;
  std::int32_t first = 0;   // the number of the record that pointers find
  std::int32_t number = 0;  // the number that this record got
};

class CrossReferences {
 public:
  void add(CrossReference reference);
  // Makes the look-up tables; to be called once, after the last add.
  void finish();
  std::size_t size() const { return references_.size(); }
  // The reference added at that place, from 0.
  const CrossReference& at(std::size_t place) const { return references_[place]; }

  // The first record of that identifier and kind; with RecordKind::Other, of any kind.
  std::optional<CrossReference> find(std::string_view id, RecordKind kind) const;
  std::optional<CrossReference> findAny(std::string_view id) const { return find(id, RecordKind::Other); }
  // The number that find gives a person's or a family's identifier.
  std::optional<std::int32_t> numberOf(std::string_view id, RecordKind kind) const;
  // The number of the person or family whose level-0 line starts at position; nothing when no
  // record of that kind was numbered there.
  std::optional<std::int32_t> numberAt(std::size_t position, RecordKind kind) const;
  // The identifiers of the records of that kind by record number; "" for a number not given.
  std::vector<std::string_view> idsByNumber(RecordKind kind) const;
  // Once finished: the records that repeat an identifier of their kind, in file order.
  const std::vector<RepeatedIdentifier>& repeated() const { return repeated_; }

 private:
  // One identifier of the look-up table, with what a search for a person or a family of it
  // answers: a search reads one slot, or a few beside it, and no reference, which would lie
  // anywhere in a much larger table. An identifier longer than the key is also compared whole;
  // one that names persons and families alike is answered from its references.
  static constexpr std::size_t kKeyBytes = 14;
  static constexpr std::size_t kLongestLength = 255;
  enum class SlotKind : std::uint8_t { Other, Person, Family, Both };
  struct Slot {
    std::array<char, kKeyBytes> key{};
    std::uint8_t length = 0;  // kLongestLength for that length and more
    SlotKind kind = SlotKind::Other;
    std::uint32_t first = 0;  // the place of its first reference plus one; 0 for a free slot
    std::int32_t number = 0;  // the number of its first person or family
  };

  std::optional<std::size_t> firstOf(std::string_view id) const;
  const Slot* slotOf(std::string_view id) const;
  bool holds(const Slot& slot, std::string_view id) const;
  std::size_t homeOf(std::string_view id) const;
  // The slot of the identifier, or the free slot where it would go, searched from its home.
  std::size_t slotFrom(std::size_t home, std::string_view id) const;
  std::size_t slotFor(std::string_view id) const { return slotFrom(homeOf(id), id); }
  static SlotKind slotKindOf(RecordKind kind);
  std::size_t slotAfter(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }
  void place(std::size_t at, std::size_t reference);

  std::vector<CrossReference> references_;  // in the order they were added
  // Once finished: every identifier at its hash, or the first free slot after it. The searches
  // land anywhere in it, and a million records' slots cover tens of megabytes: large pages keep
  // the processor's cache of addresses from missing at nearly every search.
  base::LargePagedVector<Slot> slots_;
  // Once finished: by reference, the place plus one of the next reference of its identifier.
  std::vector<std::uint32_t> sameId_;
  // Once finished: the persons and families in file order, each with its own number. A load meets them in
  // that order, so finding them by position keeps to a small part of the table at a time.
  struct Numbered {
    std::size_t position = 0;
    std::int32_t number = 0;
    RecordKind kind = RecordKind::Other;
  };
  std::vector<Numbered> byPosition_;
  // The place in byPosition_ after the last one that numberAt found: the load asks for the
  // records in file order, so the next answer mostly lies there and needs no search.
  mutable std::size_t nextByPosition_ = 0;
  std::vector<RepeatedIdentifier> repeated_;
};

}  // namespace tolbrix::gedcom
