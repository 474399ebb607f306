// Persons and marriages entered twice. Every record of the working set is filed under its key
// (the sex letter and names of a person, the names of a couple) in a table in memory, so that
// each record is compared only with the records of the same key, in record order.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/facts.h"

namespace tolbrix::check {

using TextOf = std::function<std::string(int)>;

// The person's key: sex letter, surname and given names, upper-cased. Empty for a person with
// none of them, who is never searched.
std::string personKey(const std::string& sex, const std::string& surname, const std::string& givenNames);

struct PersonEntry {
  Record record = 0;
  Dates dates;
  Record father = 0, mother = 0;
};

// The names by which two different parents are told apart: the surname upper-cased, then the
// given names as written.
using ParentName = std::function<std::string(Record)>;

class PersonDuplicates {
 public:
  void add(const std::string& key, PersonEntry entry);
  // The records that may be the same person as a, in record order.
  std::vector<const PersonEntry*> matches(const std::string& key, const PersonEntry& a,
                                          const ParentName& parentName) const;
  // The finding of a duplicate b of a.
  static Finding finding(const PersonEntry& a, const PersonEntry& b, const TextOf& text);
  // The two lines that show the ranges behind a finding when debugging.
  static std::string debugLine(const Dates& dates);

 private:
  std::unordered_map<std::string, std::vector<PersonEntry>> byKey_;
};

// The couple's key: the husband's and the wife's surname and given names, upper-cased.
std::string coupleKey(const std::string& husband, const std::string& wife);

struct MarriageEntry {
  Record record = 0;
  DateRange civil, church;
};

class MarriageDuplicates {
 public:
  void add(const std::string& key, MarriageEntry entry);
  std::vector<const MarriageEntry*> matches(const std::string& key, const MarriageEntry& a) const;
  static Finding finding(const MarriageEntry& a, const MarriageEntry& b, const TextOf& text);
  static std::string debugLine(const MarriageEntry& entry);

 private:
  std::unordered_map<std::string, std::vector<MarriageEntry>> byKey_;
};

}  // namespace tolbrix::check
