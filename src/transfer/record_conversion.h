// Turning one record of the source genealogy into one record of the target genealogy, field by
// field: through the links when the definitions differ, field for field when they are the same.
// The same conversion merges a source record into an existing target record, keeping every
// filled target field and listing the source values that the merge drops, and it gives the
// comparison values with which the duplicate check weighs two persons. It works on values that
// the caller has read; reading and writing the records is the copy's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text/calendar.h"
#include "engine/fields/field_access.h"
#include "transfer/field_links.h"
#include "transfer/side.h"

namespace tolbrix::transfer {

enum class Purpose {
  Create,            // a new target record, filled from the source
  Merge,             // an existing target record; filled fields stay
  CompareSource,     // only the comparison values of the source person
  CompareCandidate,  // only the comparison values of a candidate taken from the source
};

// What one field shows on the comparison screen and the whole value that decides equality.
struct Comparison {
  std::string value;  // the whole value; a memo up to its end mark
  bool operator==(const Comparison& other) const { return value == other.value; }
  // The first display line, at most 30 visible characters, without display codes.
  std::string text() const;
};

// A source value that a merge did not keep, for the list of dropped values.
struct DroppedValue {
  std::string record;  // target table name and record number
  std::string field;
  std::string value;  // memo lines joined by "<13>"
};

// A field value to be stored: a memo text goes to the memo file as a new chain.
struct Store {
  std::string text;
  bool memo = false;
};

struct ConversionInput {
  int table = engine::kPersons;
  Purpose purpose = Purpose::Create;
  std::int32_t sourceRecord = 0;
  std::int32_t targetRecord = 0;
  std::vector<engine::FieldValue> source;  // by source field, read unmasked with memo texts
  std::vector<engine::FieldValue> target;  // by target field; the existing record when merging
};

struct ConversionResult {
  std::vector<std::optional<Store>> stores;  // by target field; nothing leaves the field alone
  std::vector<Comparison> comparison;        // by target field, in the comparing purposes
  std::vector<DroppedValue> dropped;
};

// The context of one transfer table: both definitions, the links, the person map and a way to
// name a source person for the comparison screen.
struct Converter {
  const Side& source;
  const Side& target;
  const TableLinks& links;
  std::function<std::int32_t(std::int32_t)> mappedPerson;  // |map element|, 0 when not copied
  std::function<std::string(std::int32_t)> personName;     // "Given, SURNAME" of a source person

  // The input's values become the conversion's own: a caller done with them moves them in.
  ConversionResult convert(ConversionInput input) const;
};

// DatumFormaatOmzetten: a date that fits the source format exactly, rewritten in the target
// format; any other text unchanged.
std::string DatumFormaatOmzetten(const std::string& date, const base::DateLayout& from,
                                 const base::DateLayout& to);
base::DateLayout dateLayoutOf(const engine::BestandType& bestand);

// A sex letter of the source written with the target's letters.
std::string sexInTarget(const std::string& letter, const engine::BestandType& from,
                        const engine::BestandType& to);

// The comparison values of one value.
Comparison comparisonOf(const std::string& value, bool memo);

// The line of the dropped-value list: record, field, value and CR LF.
std::string ImpRegel(const DroppedValue& dropped);

}  // namespace tolbrix::transfer
