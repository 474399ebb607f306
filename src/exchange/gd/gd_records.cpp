#include "exchange/gd/gd_records.h"

#include <algorithm>

namespace tolbrix::exchange::gd {

std::string trimmedText(std::string_view bytes) {
  const auto end = bytes.find_last_not_of(std::string_view("\0 ", 2));
  return end == std::string_view::npos ? std::string() : std::string(bytes.substr(0, end + 1));
}

std::int16_t int16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset + 1 >= bytes.size()) return 0;
  return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

namespace {

std::int32_t wholeRecords(std::uint64_t fileLength, std::size_t recordLength) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(fileLength / recordLength, 0x7FFFFFFF));
}

// Keeps a count within 0 and the highest that the file holds.
CountFinding bounded(std::int32_t count, std::int32_t highest) {
  CountFinding finding{count, false, false};
  if (finding.count < 0) finding = {0, false, true};
  if (finding.count > highest) finding = {std::max(highest, 0), false, true};
  return finding;
}

}  // namespace

CountFinding dataRecordCount(std::int16_t header, std::uint64_t fileLength, std::size_t recordLength) {
  return bounded(header, wholeRecords(fileLength, recordLength) - 1);
}

CountFinding placeCount(std::int16_t header, std::uint64_t fileLength) {
  const std::int32_t records = wholeRecords(fileLength, PlaceLayout::kLength);
  const bool whole = fileLength % PlaceLayout::kLength == 0;
  if (header == 0 && whole) return {std::max(records - 1, 0), false, false};
  CountFinding finding = bounded(header, records - 1);
  if (!finding.lowered && whole && header + 1 != records) finding.disagrees = true;
  return finding;
}

CountFinding remarkCount(std::int16_t header, std::uint64_t fileLength) {
  const std::int32_t records = wholeRecords(fileLength, RemarkLayout::kLength);
  const bool whole = fileLength % RemarkLayout::kLength == 0;
  if (header == 0 && whole) return {records, false, false};
  CountFinding finding = bounded(header, records);
  if (!finding.lowered && whole && header != records) finding.disagrees = true;
  return finding;
}

PersonRecord personHeader(std::int32_t count) {
  PersonRecord header;
  header.setNumber(PersonLayout::kCount, count);
  header.setNumber(PersonLayout::kVersion, kHeaderVersion);
  return header;
}

RelationRecord relationHeader(std::int32_t count) {
  RelationRecord header;
  header.setNumber(RelationLayout::kCount, count);
  header.setNumber(RelationLayout::kVersion, kHeaderVersion);
  return header;
}

PlaceRecord placeHeader(std::int32_t count) {
  PlaceRecord header;
  header.setText(PlaceField::Code,
                 std::string{static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF)});
  header.setText(PlaceField::Name, "87");
  return header;
}

RemarkRecord remarkHeader(std::int32_t lastRecord) {
  RemarkRecord header;
  header.setNumber(RemarkField::Kind, lastRecord);
  header.setNumber(RemarkField::Owner, lastRecord - 1);
  header.setNumber(RemarkField::FirstLine, lastRecord + 1);
  header.setNumber(RemarkField::NextLine, kHeaderVersion);
  header.setText(RemarkField::Line, kRemarkSignature);
  return header;
}

}  // namespace tolbrix::exchange::gd
