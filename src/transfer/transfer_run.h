// The state of one transfer and the record copy through it: the two sides, the field links of
// persons and relations, and per table the record-number map, which says what becomes of each
// source record. The copy writes the new records first and merges onto existing ones after, and
// it reports whether it finished; on a failure every file it opened is closed again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/fields/field_access.h"
#include "transfer/field_links.h"
#include "transfer/record_conversion.h"
#include "transfer/side.h"

namespace tolbrix::transfer {

// An element of a record-number map: 0 not copied; 1 up to the target's old count the equal
// target record, not written again; above it the new target record; negative the target record
// that the source record is merged onto.
using NumberMap = std::vector<std::int32_t>;

struct TransferRun {
  Side source;  // the IN set
  Side target;  // the OUT set
  std::array<TableLinks, engine::kTableCount + 1> links;
  std::array<NumberMap, engine::kTableCount + 1> map;         // NUMMERMAP, by source record
  std::array<std::int32_t, engine::kTableCount + 1> count{};  // TELLING: records to copy
  bool keepNumbers = false;                                   // NUMMERSBEHOUDEN
  bool merge = false;                                         // SAMENVOEGEN

  std::int32_t element(int table, std::int32_t record) const {
    const NumberMap& m = map.at(static_cast<std::size_t>(table));
    return record > 0 && static_cast<std::size_t>(record) < m.size() ? m[static_cast<std::size_t>(record)]
                                                                     : 0;
  }
  std::int32_t mappedPerson(std::int32_t record) const;
  // Asks memory for the person map's entries of the pointers among a record's values, which
  // lie at random places of a map that outgrows the processor's caches in a large genealogy.
  void prefetchPointers(const std::vector<engine::FieldValue>& values) const;
  int tablesToCopy() const;
  Converter converter(int table) const;
};

// The source values of a record in the current genealogy's buffer, read unmasked with memo texts.
std::vector<engine::FieldValue> bufferValues(int table);

// Shows how far each table's copy has come.
struct CopyProgress {
  std::function<void(int table, long done, long total)> step;
};

// What a copy left behind.
struct CopyOutcome {
  bool complete = false;
  std::string failure;  // what failed, on which file
  std::vector<DroppedValue> dropped;
};

// TabellenOverzetten: copies every table through its map.
[[nodiscard]] CopyOutcome TabellenOverzetten(TransferRun& run, const CopyProgress& progress = {});

// Opens the side's tables (0 for all) with its definition current; false when they do not open.
[[nodiscard]] bool openSide(Side& side, int table, int flags);
void closeSide(Side& side);

// The list of dropped values "<target>.IMP", written anew.
[[nodiscard]] bool writeDroppedList(const std::string& stem, const std::vector<DroppedValue>& dropped);

}  // namespace tolbrix::transfer
