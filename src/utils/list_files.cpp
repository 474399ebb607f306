#include "utils/list_files.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/whole_file.h"

namespace tolbrix::utils {
namespace {

constexpr int kCountAt = 4, kHeaderLengthAt = 8, kRecordLengthAt = 12, kFieldLengthAt = 16;
constexpr char kRecordInUse = ' ';

std::uint32_t number32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return value;
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * k) & 0xFF);
}

char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) { return upperAscii(c); });
  return result;
}

// The key of a record for a search of n characters: behind the flag, cut before a "(".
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

std::vector<std::string> recordsOf(std::string_view bytes, const ListHeader& header) {
  std::vector<std::string> records;
  const std::size_t count = std::min<std::size_t>(header.count, kMostListRecords);
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t at = header.headerLength + n * header.recordLength;
    if (at + header.recordLength > bytes.size()) break;  // a cut-off file: the whole records only
    records.emplace_back(bytes.substr(at, header.recordLength));
  }
  return records;
}

// The order kept beside the list; nothing when it is missing, older than the list or does not fit.
std::vector<std::int16_t> storedOrder(const std::string& pixName, std::size_t count, double listTime) {
  if (!base::BestandBestaat(pixName) || listTime > base::BestandDatumGet(pixName, true)) return {};
  const auto bytes = base::readWholeFile(pixName);
  if (!bytes) return {};
  std::vector<std::int16_t> positions = decodePix(*bytes);
  return pixFits(positions, count) ? positions : std::vector<std::int16_t>{};
}

// A ".PIX" that cannot be written stays away, so the next run builds it again.
void storeOrder(const std::string& pixName, const std::vector<std::int16_t>& positions, double listTime) {
  (void)base::WissenBestand(pixName);
  bool written = false;
  {
    const base::FileNumberGuard file(base::OpenenBestand(pixName, "B", "W", "RW"));
    written = file && base::writeBytes(file.get(), encodePix(positions)).ok();
  }
  if (!written) {
    (void)base::WissenBestand(pixName);
    return;
  }
  base::BestandDatumSet(pixName, listTime, true);
}

}  // namespace

std::optional<ListHeader> parseListHeader(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kListHeaderSize)) return std::nullopt;
  ListHeader header{number32(bytes, kCountAt), number32(bytes, kHeaderLengthAt), number32(bytes, kRecordLengthAt), {}};
  if (header.headerLength < static_cast<std::uint32_t>(kListHeaderSize) || header.headerLength > bytes.size() ||
      header.recordLength < 1 || header.recordLength > 0xFFFF)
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

const std::string& LoadedList::atPosition(int position) const {
  static const std::string none;
  if (position < 1 || position > size()) return none;
  return records[static_cast<std::size_t>(positions[static_cast<std::size_t>(position - 1)] - 1)];
}

std::string LoadedList::displayLine(int position) const {
  const std::string& record = atPosition(position);
  if (record.empty()) return {};
  std::string line;
  std::size_t at = 1;
  for (const int length : header.fieldLengths) {
    if (at > 1) line += ' ';
    line += record.substr(std::min(at, record.size()), static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
  }
  return line;
}

LoadedList PixIndexLaden(const std::string& listName, const std::string& pixName) {
  LoadedList list;
  const auto bytes = base::readWholeFile(listName);
  if (!bytes) return list;
  list.exists = true;
  const auto header = parseListHeader(*bytes);
  if (!header) return list;
  list.header = *header;
  list.records = recordsOf(*bytes, *header);
  const double listTime = base::BestandDatumGet(listName, true);
  list.positions = storedOrder(pixName, list.records.size(), listTime);
  if (list.positions.size() != list.records.size() || !base::BestandBestaat(pixName)) {
    list.positions = sortedPositions(list.records);
    storeOrder(pixName, list.positions, listTime);
  }
  return list;
}

ListMatch LijstRecordZoek(const LoadedList& list, std::string_view key, int length, bool countMatches) {
  ListMatch match;
  if (!list.exists) return match;
  const auto n = static_cast<std::size_t>(length < 0 ? -length : length);
  const std::string wanted = upperAscii(key);
  match.position = 1;
  if (wanted.empty() || list.size() == 0) return match;
  const auto keyAt = [&](int p) { return searchKey(list.atPosition(p), n); };
  int lo = 1, hi = list.size();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (lessBytes(keyAt(mid), wanted))
      lo = mid + 1;
    else
      hi = mid;
  }
  bool found = false;
  for (int p = lo; p >= 1; --p) {
    const std::string at = keyAt(p);
    if (at != wanted) {
      if (!found) match.position = lessBytes(at, wanted) ? p + 1 : p;
      break;
    }
    found = true;
    match.position = p;
  }
  if (!found) return match;
  match.record = list.atPosition(match.position);
  match.count = 1;
  if (countMatches)
    while (match.position + match.count <= list.size() && keyAt(match.position + match.count) == wanted)
      ++match.count;
  return match;
}

}  // namespace tolbrix::utils
