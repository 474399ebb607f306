#include "utils/list_format.h"

#include <algorithm>

namespace tolbrix::utils {
namespace {

constexpr int kCountAt = 4, kHeaderLengthAt = 8, kRecordLengthAt = 12, kFieldLengthAt = 16;
constexpr char kRecordInUse = ' ';

std::uint32_t number32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return value;
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k)
    bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * k) & 0xFF);
}

}  // namespace

char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) { return upperAscii(c); });
  return result;
}

std::string searchKey(std::string_view record, std::size_t n) {
  std::string key = upperAscii(record.substr(std::min<std::size_t>(1, record.size()), n));
  if (const auto bracket = key.find('('); bracket != std::string::npos) key.resize(bracket);
  return key;
}

bool lessBytes(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

std::optional<ListHeader> parseListHeader(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kListHeaderSize)) return std::nullopt;
  ListHeader header{
      number32(bytes, kCountAt), number32(bytes, kHeaderLengthAt), number32(bytes, kRecordLengthAt), {}};
  if (header.headerLength < static_cast<std::uint32_t>(kListHeaderSize) ||
      header.headerLength > bytes.size() || header.recordLength < 1 || header.recordLength > 0xFFFF)
    return std::nullopt;
  const std::size_t fields = (header.headerLength - kListHeaderSize) / kListDescriptorSize;
  for (std::size_t k = 0; k < fields; ++k)
    header.fieldLengths.push_back(
        static_cast<unsigned char>(bytes[kListHeaderSize + k * kListDescriptorSize + kFieldLengthAt]));
  return header;
}

std::string encodeListFile(const std::vector<int>& fieldLengths, const std::vector<std::string>& records) {
  int width = 1;
  for (const int length : fieldLengths) width += length;
  const std::size_t headerLength = kListHeaderSize + kListDescriptorSize * fieldLengths.size() + 1;
  std::string bytes(headerLength, '\0');
  bytes[0] = 3;
  put32(bytes, kCountAt, static_cast<std::uint32_t>(records.size()));
  put32(bytes, kHeaderLengthAt, static_cast<std::uint32_t>(headerLength));
  put32(bytes, kRecordLengthAt, static_cast<std::uint32_t>(width));
  for (std::size_t k = 0; k < fieldLengths.size(); ++k) {
    const std::size_t at = kListHeaderSize + k * kListDescriptorSize;
    const std::string name = "FIELD" + std::to_string(k + 1);
    bytes.replace(at, name.size(), name);
    bytes[at + 11] = 'C';
    bytes[at + kFieldLengthAt] = static_cast<char>(fieldLengths[k]);
  }
  bytes.back() = '\r';
  for (const std::string& record : records) {
    std::string line = kRecordInUse + record.substr(0, static_cast<std::size_t>(width - 1));
    line.resize(static_cast<std::size_t>(width), ' ');
    bytes += line;
  }
  return bytes;
}

std::string listKey(std::string_view record) {
  return upperAscii(record.substr(std::min<std::size_t>(1, record.size())));
}

std::vector<std::int16_t> sortedPositions(const std::vector<std::string>& records) {
  std::vector<std::string> keys;
  keys.reserve(records.size());
  for (const std::string& record : records) keys.push_back(listKey(record));
  std::vector<std::int16_t> positions(std::min(records.size(), kMostListRecords));
  for (std::size_t p = 0; p < positions.size(); ++p) positions[p] = static_cast<std::int16_t>(p + 1);
  std::stable_sort(positions.begin(), positions.end(), [&keys](std::int16_t a, std::int16_t b) {
    return lessBytes(keys[static_cast<std::size_t>(a - 1)], keys[static_cast<std::size_t>(b - 1)]);
  });
  return positions;
}

std::string encodePix(const std::vector<std::int16_t>& positions) {
  std::string bytes;
  for (const std::int16_t entry : positions) {
    bytes += static_cast<char>(entry & 0xFF);
    bytes += static_cast<char>(static_cast<std::uint16_t>(entry) >> 8);
  }
  return bytes;
}

std::vector<std::int16_t> decodePix(std::string_view bytes) {
  std::vector<std::int16_t> positions;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
    positions.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                  static_cast<unsigned char>(bytes[at + 1]) << 8));
  return positions;
}

bool pixFits(const std::vector<std::int16_t>& positions, std::size_t count) {
  if (positions.size() != count) return false;
  return std::all_of(positions.begin(), positions.end(), [count](std::int16_t entry) {
    return entry >= 1 && static_cast<std::size_t>(entry) <= count;
  });
}

}  // namespace tolbrix::utils
