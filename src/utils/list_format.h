// The stored form of the submission's lists: a table of fixed records behind a 36-byte header
// and 36-byte field descriptors, and its ".PIX", the record numbers in key order as 16-bit numbers.
// Pure byte work, shared by the program and the build tool that makes the lists.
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

char upperAscii(char c);  // a-z only; the other letters stay as they are
std::string upperAscii(std::string_view text);
// Bytes compared as unsigned values; a prefix sorts first.
bool lessBytes(std::string_view a, std::string_view b);
// The key of a record for a search of n characters: behind the flag, a-z as capitals, cut before a "(".
std::string searchKey(std::string_view record, std::size_t n);

// The sort key of a record: everything behind the deletion flag, a-z as capitals.
std::string listKey(std::string_view record);
// Record numbers (from 1) in key order.
std::vector<std::int16_t> sortedPositions(const std::vector<std::string>& records);

std::string encodePix(const std::vector<std::int16_t>& positions);
std::vector<std::int16_t> decodePix(std::string_view bytes);  // an odd last byte is ignored
// Whether a stored order can serve a list of count records: one entry a record, each in range.
bool pixFits(const std::vector<std::int16_t>& positions, std::size_t count);

}  // namespace tolbrix::utils
