// Finding the records that point to a person or a couple: a person's children (persons whose
// father or mother is the person), a couple's children, a person's relations. The answer comes
// from the pairs in memory; records are read only to sort the answer by date or to describe it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

enum RelativeSearch : unsigned {
  kExactPair = 0,      // records whose pair is exactly (a, b)
  kSortByDate = 1,     // by birth date (persons) or civil marriage date (relations)
  kDescribe = 2,       // one letter a record: sex, or the kind of marriage
  kEitherPointer = 4,  // records with a in either pointer; b is not used
};

// The separator between the letters of two children born on the same, whole date.
constexpr char kSameDayMark = '\xCD';

struct Relatives {
  std::vector<RecordNumber> records;  // in record order, or by date with kSortByDate
  std::string letters;                // with kDescribe
};

// The birth date by which kSortByDate places the person in the buffer among the others, who are
// ordered by it and then by record number. A job that keeps it for every person it has read can
// order a family without reading its records again.
std::uint32_t birthOrderKey();
// Likewise the civil marriage date by which kSortByDate places the relation in the buffer.
std::uint32_t marriageOrderKey();

// The language texts whose first letters describe a relation.
struct RelationLetters {
  std::string plain;     // neither civil nor church date
  std::string civil;     // a civil marriage
  std::string church;    // a church marriage only
  std::string divorced;  // divorced
};
// Texts 725 to 728 of the loaded module texts.
RelationLetters relationLetterTexts();

Relatives RelatieZoek(int table, RecordNumber a, RecordNumber b, unsigned flags);
Relatives RelatieZoek(int table, RecordNumber a, RecordNumber b, unsigned flags,
                      const RelationLetters& texts);

}  // namespace tolbrix::engine
