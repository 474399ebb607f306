#include "engine/tables/living_records.h"

#include <algorithm>
#include <string_view>

#include "base/io/file_numbers.h"
#include "engine/model.h"

namespace tolbrix::engine {
namespace {

constexpr std::int64_t kPairsPerBlock = 65536;

bool deletedPair(std::string_view pair) {
  return std::all_of(pair.begin(), pair.end(), [](char c) { return static_cast<unsigned char>(c) == 0xFF; });
}

// Calls visit(record, deleted) for records 1 to AANTALRECORDS. A record beyond what the index
// file holds reads as living, as its pair (0, 0) does.
template <typename Visit>
void forEachRecord(int table, Visit visit) {
  const TabelType& tabel = TABEL.at(table);
  const std::int64_t pairBytes = BESTAND.LONGPOINTERS ? 8 : 4;
  const int file = tabel.INDEXFILENUMMER;
  bool readable = file > 0 && base::seekByte(file, 1).ok();
  for (std::int64_t start = 1; start <= tabel.AANTALRECORDS; start += kPairsPerBlock) {
    const std::int64_t count = std::min<std::int64_t>(kPairsPerBlock, tabel.AANTALRECORDS - start + 1);
    std::string block;
    if (readable) {
      auto bytes = base::readBytes(file, static_cast<std::size_t>(count * pairBytes));
      readable = bytes.ok();
      if (readable) block = std::move(*bytes);
    }
    for (std::int64_t i = 0; i < count; ++i) {
      const auto offset = static_cast<std::size_t>(i * pairBytes);
      const bool deleted = offset + pairBytes <= block.size() &&
                           deletedPair(std::string_view(block).substr(offset, pairBytes));
      visit(static_cast<std::int32_t>(start + i), deleted);
    }
  }
}

}  // namespace

std::vector<std::int32_t> livingRecords(int table) {
  std::vector<std::int32_t> living;
  living.reserve(static_cast<std::size_t>(std::max(0, TABEL.at(table).AANTALRECORDS)));
  forEachRecord(table, [&](std::int32_t record, bool deleted) {
    if (!deleted) living.push_back(record);
  });
  return living;
}

std::int32_t deletedRecordCount(int table) {
  std::int32_t count = 0;
  forEachRecord(table, [&](std::int32_t, bool deleted) { count += deleted ? 1 : 0; });
  return count;
}

}  // namespace tolbrix::engine
