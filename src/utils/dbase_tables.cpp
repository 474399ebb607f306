#include "utils/dbase_tables.h"

#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/text/calendar.h"
#include "utils/line_files.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr int kHeaderSize = 32, kDescriptorSize = 32;
constexpr char kVersion = 3, kHeaderEnd = 13, kFileEnd = 26, kRecordInUse = ' ';

constexpr DbfField kMemberFields[] = {
    {"LIDNR", 'C', 6},    {"NAAM", 'C', 25},   {"VOORL", 'C', 10}, {"GESLACHT", 'C', 1}, {"ADRES", 'C', 28},
    {"POSTCODE", 'C', 7}, {"PLAATS", 'C', 25}, {"LAND", 'C', 15},  {"BBS", 'C', 1},      {"DRUKW", 'C', 1}};
constexpr DbfField kSurnameFields[] = {{"FAMNAAM", 'C', 25}, {"PLAATS", 'C', 25},  {"PROVINCIE", 'C', 3},
                                       {"LAND", 'C', 3},     {"JR_BEGIN", 'N', 4}, {"JR_EINDE", 'N', 4},
                                       {"LIDNR", 'C', 6}};

void put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int k = 0; k < width; ++k)
    bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * k) & 0xFF);
}

}  // namespace

const DbfTable kMemberTable{kMemberFields};
const DbfTable kSurnameTable{kSurnameFields};

int DbfTable::lineWidth() const {
  int width = 0;
  for (const DbfField& field : fields) width += field.length;
  return width;
}

std::string dbfTableBytes(const DbfTable& table, const std::vector<std::string>& lines, DbfDate date) {
  const std::size_t headerLength = kHeaderSize + kDescriptorSize * table.fields.size() + 2;
  const int recordLength = table.lineWidth() + 1;
  std::string bytes(headerLength, '\0');
  bytes[0] = kVersion;
  bytes[1] = static_cast<char>(date.year % 100);
  bytes[2] = static_cast<char>(date.month);
  bytes[3] = static_cast<char>(date.day);
  put(bytes, 4, static_cast<std::uint32_t>(lines.size()), 4);
  put(bytes, 8, static_cast<std::uint32_t>(headerLength), 2);
  put(bytes, 10, static_cast<std::uint32_t>(recordLength), 2);
  for (std::size_t k = 0; k < table.fields.size(); ++k) {
    const DbfField& field = table.fields[k];
    const std::size_t at = kHeaderSize + k * kDescriptorSize;
    bytes.replace(at, field.name.size(), field.name);
    bytes[at + 11] = field.type;
    bytes[at + 16] = static_cast<char>(field.length);
  }
  bytes[headerLength - 2] = kHeaderEnd;
  // A line shorter than its width is padded, so that no record shifts the ones behind it.
  for (const std::string& line : lines) {
    std::string record = kRecordInUse + line.substr(0, static_cast<std::size_t>(recordLength - 1));
    record.resize(static_cast<std::size_t>(recordLength), ' ');
    bytes += record;
  }
  if (lines.empty()) bytes += kFileEnd;
  return bytes;
}

bool writeDbfTable(const DbfTable& table, const std::string& tableFile, const std::string& lineFile) {
  const auto lines = readLines(lineFile);
  if (!lines) return false;
  const std::int32_t today = base::localDateToday();
  const std::string bytes = dbfTableBytes(table, *lines, {today / 10000, today / 100 % 100, today % 100});
  (void)base::WissenBestand(tableFile);
  bool written = false;
  {
    const base::FileNumberGuard number(base::OpenenBestand(tableFile, "B", "W", "RW"));
    written = number && base::writeBytes(number.get(), bytes).ok();
  }
  if (!written) showUnopenable(tableFile);
  return written;
}

}  // namespace tolbrix::utils
