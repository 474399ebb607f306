// Persons and marriages entered twice. Every record of the working set is filed under its key
// (the sex letter and names of a person, the names of a couple) in a table in memory, so that
// each record is compared only with the records of the same key, in record order. A large group
// of persons of one name is also indexed by each of their dates, so that a person is compared
// only with those whose dates can agree with his.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/facts.h"
#include "check/keyed_table.h"
#include "check/overlap_index.h"

namespace tolbrix::check {

using TextOf = std::function<std::string(int)>;

// The person's key: sex letter, surname and given names, upper-cased. Empty for a person with
// none of them, who is never searched.
std::string personKey(std::string_view sex, std::string_view surname, std::string_view givenNames);

// Only the ranges of a person's dates, which is all the search compares, so that the table of
// a large genealogy stays small.
using DateRanges = std::array<DateRange, kDatesPerRecord>;
DateRanges rangesOf(const Dates& dates);

struct PersonEntry {
  Record record = 0;
  DateRanges dates{};
  Record father = 0, mother = 0;
};

// The names by which two different parents are told apart: the surname upper-cased, then the
// given names as written.
using ParentName = std::function<std::string(Record)>;

// Whether to stop a long search, asked with how many entries it has been through.
using SearchStopped = std::function<bool(std::size_t done)>;

class PersonDuplicates {
 public:
  // A person a and a record b that may be the same person.
  struct Pair {
    PersonEntry a, b;
  };

  void reserve(std::size_t persons) { table_.reserve(persons); }
  void add(const std::string& key, PersonEntry entry);
  void settle() const { table_.settle(); }
  // The records that may be the same person as a, in record order.
  std::vector<const PersonEntry*> matches(const std::string& key, const PersonEntry& a,
                                          const ParentName& parentName) const;
  // What matches gives for every entry of the table, by the record of a and then of b, found one
  // key at a time, so that the table need not be kept for a walk in record order; none when
  // stopped said so.
  std::optional<std::vector<Pair>> allMatches(const ParentName& parentName,
                                              const SearchStopped& stopped) const;
  // The finding of a duplicate b of a.
  static Finding finding(const PersonEntry& a, const PersonEntry& b, const TextOf& text);
  // The two lines that show the ranges behind a finding when debugging.
  static std::string debugLine(const DateRanges& dates);

 private:
  using Table = KeyedTable<PersonEntry>;
  using Group = std::span<const Table::Slot>;
  using DateIndex = std::vector<OverlapIndex>;  // one for each date, or none for a small group
  // The entries of the group that may be the same person as a, in record order.
  template <typename Found>
  static void matchesIn(Group group, const DateIndex& index, const PersonEntry& a,
                        const ParentName& parentName, const Found& found);
  // The positions in the group of the entries whose dates may agree with a's, in record order.
  static std::vector<std::uint32_t> candidates(Group group, const DateIndex& index, const PersonEntry& a);
  static DateIndex indexOf(Group group);
  // A large group's index of each of its dates, built at its first search.
  const DateIndex& byDate(Group group) const;

  Table table_;
  mutable std::unordered_map<std::size_t, DateIndex> byDate_;  // by the group's place
};

// The couple's key: the husband's and the wife's surname and given names, upper-cased.
std::string coupleKey(const std::string& husband, const std::string& wife);

struct MarriageEntry {
  Record record = 0;
  DateRange civil, church;
};

class MarriageDuplicates {
 public:
  // A marriage a and a record b that may be the same marriage.
  struct Pair {
    MarriageEntry a, b;
  };

  void reserve(std::size_t marriages) { table_.reserve(marriages); }
  void add(const std::string& key, MarriageEntry entry);
  std::vector<const MarriageEntry*> matches(const std::string& key, const MarriageEntry& a) const;
  // What matches gives for every entry of the table, by the record of a and then of b, found one
  // key at a time; none when stopped said so.
  std::optional<std::vector<Pair>> allMatches(const SearchStopped& stopped) const;
  static Finding finding(const MarriageEntry& a, const MarriageEntry& b, const TextOf& text);
  static std::string debugLine(const MarriageEntry& entry);

 private:
  using Table = KeyedTable<MarriageEntry>;
  using Group = std::span<const Table::Slot>;
  template <typename Found>
  static void matchesIn(Group group, const MarriageEntry& a, const Found& found);

  Table table_;
};

}  // namespace tolbrix::check
