// The three lists that the surname submission looks places, provinces and countries up in. A list
// is a table of fixed records behind a 36-byte header and 36-byte field descriptors; beside it a
// ".PIX" holds its record numbers in key order, so that a run need not sort it again. A list is
// loaded whole, once a run, with its order; a ".PIX" that is missing, stale, of the wrong length or
// pointing outside the list is built anew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

inline constexpr int kListHeaderSize = 36, kListDescriptorSize = 36;
inline constexpr std::size_t kMostListRecords = 32767;  // the record numbers of a ".PIX" are 16-bit

struct ListHeader {
  std::uint32_t count = 0, headerLength = 0, recordLength = 0;
  std::vector<int> fieldLengths;
};

// Nothing when the bytes cannot be a list: too short, or lengths that do not fit.
std::optional<ListHeader> parseListHeader(std::string_view bytes);
// A whole list file; each record is given without its deletion flag and is padded or cut.
std::string encodeListFile(const std::vector<int>& fieldLengths, const std::vector<std::string>& records);

// The sort key of a record: everything behind the deletion flag, a-z as capitals.
std::string listKey(std::string_view record);
// Record numbers (from 1) in key order.
std::vector<std::int16_t> sortedPositions(const std::vector<std::string>& records);

std::string encodePix(const std::vector<std::int16_t>& positions);
std::vector<std::int16_t> decodePix(std::string_view bytes);  // an odd last byte is ignored
// Whether a stored order can serve a list of count records: one entry a record, each in range.
bool pixFits(const std::vector<std::int16_t>& positions, std::size_t count);

struct LoadedList {
  bool exists = false;
  ListHeader header;
  std::vector<std::string> records;      // whole records, deletion flag first
  std::vector<std::int16_t> positions;   // entry p - 1: the record number at sorted position p

  int size() const { return static_cast<int>(positions.size()); }
  // The record at a sorted position from 1; "" outside the list.
  const std::string& atPosition(int position) const;
  // The record without its flag, its fields joined by one blank.
  std::string displayLine(int position) const;
};

// The list file with its order, its ".PIX" rebuilt when it does not fit.
LoadedList PixIndexLaden(const std::string& listName, const std::string& pixName);

struct ListMatch {
  int count = 0;     // records that match; 1 at most when counting was not asked
  int position = 0;  // the first match, or where the key would stand; 0 for a missing list
  std::string record;
};
// The records whose first length characters (cut before a "(") equal the key, case-blind for a-z.
ListMatch LijstRecordZoek(const LoadedList& list, std::string_view key, int length, bool countMatches);

}  // namespace tolbrix::utils
