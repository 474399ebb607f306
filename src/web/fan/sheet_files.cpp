#include "web/fan/sheet_files.h"

#include <cstring>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"

namespace tolbrix::web::fan {
namespace {

constexpr int kSheetRecordLength = 24;
constexpr int kLinkRecordLength = 24;

// Little-endian fields at fixed offsets of a record.
template <typename T>
void put(std::string& record, std::size_t offset, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i)
    record[offset + i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}
template <typename T>
T get(const std::string& record, std::size_t offset) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(T) && offset + i < record.size(); ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(record[offset + i])) << (8 * i);
  return static_cast<T>(value);
}

}  // namespace

std::optional<WorkFile> WorkFile::create(std::string_view name, int recordLength) {
  const std::string path = base::PadCompleet(base::TEMPPATH, name);
  if (base::BestandBestaat(path)) base::WissenBestand(path);
  const int number = base::OpenenBestand(path, "R", "", "", recordLength);
  if (number == 0) return std::nullopt;
  return WorkFile(path, number);
}

WorkFile::WorkFile(WorkFile&& other) noexcept : path_(std::move(other.path_)), number_(other.number_) {
  other.number_ = 0;
}

WorkFile::~WorkFile() {
  if (number_ == 0) return;
  base::SluitenBestand(number_);
  if (base::BestandToegang(path_, 3)) base::WissenBestand(path_);
}

platform::Status WorkFile::write(std::int64_t record, std::string_view bytes) const {
  return base::writeRecord(number_, static_cast<std::uint64_t>(record), bytes);
}

std::string WorkFile::read(std::int64_t record) const {
  auto bytes = base::readRecord(number_, static_cast<std::uint64_t>(record));
  return bytes ? *bytes : std::string();
}

platform::Result<SheetNumber> SheetFile::add(const SheetRecord& sheet) {
  std::string record(kSheetRecordLength, '\0');
  put(record, 0, sheet.root);
  put(record, 4, sheet.rootNumber);
  put(record, 12, sheet.generationBase);
  put(record, 16, sheet.parentSheet);
  if (auto written = file_.write(count_ + 1, record); !written) return platform::Error(written.error());
  return ++count_;
}

SheetRecord SheetFile::read(SheetNumber sheet) const {
  const std::string record = file_.read(sheet);
  return {get<std::int32_t>(record, 0), get<std::uint64_t>(record, 4), get<std::int32_t>(record, 12),
          get<std::int32_t>(record, 16)};
}

platform::Status LinkFile::add(const pdf::LinkArea& link) {
  std::string record(kLinkRecordLength, '\0');
  put(record, 0, link.sheet);
  put(record, 4, link.left);
  put(record, 8, link.right);
  put(record, 12, link.top);
  put(record, 16, link.bottom);
  put(record, 20, link.targetSheet);
  auto written = file_.write(count_ + 1, record);
  if (written) ++count_;
  return written;
}

pdf::LinkArea LinkFile::read(std::int64_t record) const {
  const std::string bytes = file_.read(record);
  return {get<std::int32_t>(bytes, 0),  get<std::int32_t>(bytes, 4),  get<std::int32_t>(bytes, 8),
          get<std::int32_t>(bytes, 12), get<std::int32_t>(bytes, 16), get<std::int32_t>(bytes, 20)};
}

}  // namespace tolbrix::web::fan
