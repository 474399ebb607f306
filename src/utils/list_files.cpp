#include "utils/list_files.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/whole_file.h"

namespace tolbrix::utils {
namespace {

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
