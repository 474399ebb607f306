// The families of a genealogy as its index of pointers has them: each couple's children in
// record order, with what the check compares of each child, and the couple's marriages. Asking
// for a person's brothers and sisters then reads one place in memory, where looking up each of
// them, and the records that point to the parents, goes to as many random places of tables of a
// hundred megabytes and more.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"
#include "check/date_ranges.h"
#include "check/facts.h"

namespace tolbrix::check {

// A person's father and mother, or a marriage's husband and wife, as the index holds them.
struct Couple {
  Record first = 0;
  Record second = 0;
  auto operator<=>(const Couple&) const = default;
  // As the relative search has it: a couple of whom neither is a person has no family.
  bool anyone() const { return first > 0 || second > 0; }
};

class Families {
 public:
  // A date as stored, when it is no longer than a date of the usual formats; a longer one is
  // read from the check's store instead.
  class ShortText {
   public:
    static constexpr std::size_t kMost = 10;
    bool keep(std::string_view text);
    bool here() const { return length_ != kElsewhere; }
    std::string_view text() const { return {bytes_.data(), length_}; }

   private:
    static constexpr std::uint8_t kElsewhere = 0xFF;
    std::uint8_t length_ = kElsewhere;
    std::array<char, kMost> bytes_{};
  };
  struct Child {
    Record record = 0;
    std::uint32_t birthOrder = 0;  // the genealogy's key of the order by birth
    DateRange birth;
    ShortText birthText, baptismText;
  };
  struct Family {
    std::span<const Child> children;  // in record order
    std::span<const Record> marriages;
  };
  using CoupleOf = std::function<Couple(Record)>;
  // The facts of the next child in record order; true when the run is to stop.
  using ChildFacts = std::function<bool(Child&)>;

  // Files the records 1 to last of each table under their couples. Then every child, in record
  // order, is given its facts; false when that was stopped, which leaves no family filed.
  bool file(Record lastPerson, const CoupleOf& parentsOf, Record lastMarriage, const CoupleOf& partnersOf,
            const ChildFacts& factsOf);

  // The family of this couple, found from one of its children; none when the person is not
  // filed under it.
  std::optional<Family> of(Record person, Couple parents) const;

  // For the family of a person soon: its head, and once that has come, its children and the
  // list of its marriages.
  void prefetchHead(Record person) const;
  void prefetchFamily(Record person) const;
  // The marriages of the family under which the person is filed, whatever its couple.
  std::span<const Record> marriagesOf(Record person) const;

 private:
  static constexpr std::uint32_t kNoFamily = ~std::uint32_t{0};
  struct Head {
    Couple couple;
    std::uint32_t firstChild = 0, firstMarriage = 0;
  };

  void clear();
  const Head* headOf(Record person) const;
  void fileChildren(Record last, const CoupleOf& parentsOf);
  void fileMarriages(Record last, const CoupleOf& partnersOf);

  // Looked at in random places, from a person to his family: in large pages.
  base::LargePagedVector<Head> heads_;  // by couple, and one more that ends the last
  base::LargePagedVector<Child> children_;
  base::LargePagedVector<Record> marriages_;
  base::LargePagedVector<std::uint32_t> familyOf_;  // by record number
};

}  // namespace tolbrix::check
