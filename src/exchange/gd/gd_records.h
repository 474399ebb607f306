// The record files of a GENS DATA file set: persons, relations, places and remarks, each a row of
// fixed-length records whose first record is a header. One table per file names each field's
// offset, width and kind, and both the reader and the writer go through it; the codec is pure
// and works on a record's bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolbrix::exchange::gd {

enum class FieldKind : std::uint8_t { Text, Int16 };

struct FieldSpec {
  std::uint8_t offset;
  std::uint8_t width;
  FieldKind kind;
};

// The byte that marks a deleted person or relation record, or a continuation record.
inline constexpr char kDeletionMark = 'Z';
// What the export writes beside each header's count.
inline constexpr std::int16_t kHeaderVersion = 87;
inline constexpr std::string_view kRemarkSignature = "GENS DATA";
// Record numbers are signed 16-bit; a reference beyond this cannot be stored.
inline constexpr std::int32_t kLargestRecordNumber = 32767;

// A record of L bytes with typed access by field; Layout names the record length and the table.
template <typename Layout>
class Record {
 public:
  using Field = typename Layout::Field;
  static constexpr std::size_t kLength = Layout::kLength;

  Record() { bytes_.fill(0); }
  static Record fromBytes(std::span<const std::uint8_t> bytes) {
    Record record;
    for (std::size_t i = 0; i < kLength && i < bytes.size(); ++i) record.bytes_[i] = bytes[i];
    return record;
  }
  std::span<const std::uint8_t, kLength> bytes() const { return bytes_; }

  std::int16_t number(Field field, std::size_t index = 0) const {
    const std::size_t at = spec(field).offset + 2 * index;
    return static_cast<std::int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  void setNumber(Field field, std::int32_t value, std::size_t index = 0) {
    const std::size_t at = spec(field).offset + 2 * index;
    const auto raw = static_cast<std::uint16_t>(value);
    bytes_[at] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(raw >> 8);
  }
  // The field's bytes, untrimmed.
  std::string raw(Field field) const {
    const FieldSpec s = spec(field);
    return std::string(reinterpret_cast<const char*>(bytes_.data()) + s.offset, s.width);
  }
  // The field's text without trailing blanks and NULs; leading blanks stay.
  std::string text(Field field) const;
  // Writes the text NUL-padded, cut to the field's width.
  void setText(Field field, std::string_view value) {
    const FieldSpec s = spec(field);
    for (std::size_t i = 0; i < s.width; ++i)
      bytes_[s.offset + i] = i < value.size() ? static_cast<std::uint8_t>(value[i]) : 0;
  }
  char letter(Field field) const { return static_cast<char>(bytes_[spec(field).offset]); }

 private:
  static constexpr FieldSpec spec(Field field) { return Layout::kFields[static_cast<std::size_t>(field)]; }
  std::array<std::uint8_t, kLength> bytes_;
};

std::string trimmedText(std::string_view bytes);
// The signed 16-bit number, low byte first, at a byte position of a record.
std::int16_t int16At(std::span<const std::uint8_t> bytes, std::size_t offset);

template <typename Layout>
std::string Record<Layout>::text(Field field) const {
  return trimmedText(raw(field));
}

struct PersonLayout {
  static constexpr std::size_t kLength = 128;
  enum class Field : std::uint8_t {
    NameText1,
    NameText2,
    Place1,
    DayMonth1,
    Year1,
    Qualifier1,
    Place2,
    DayMonth2,
    Year2,
    Place3,
    DayMonth3,
    Year3,
    Qualifier2,
    Place4,
    DayMonth4,
    Year4,
    ShortText,
    Sex,
    Relations,
    ParentsRelation,
    LongText,
    FirstRemark,
    RemarkFlags,
    Reserved,
  };
  static constexpr FieldSpec kFields[] = {
      {0, 25, FieldKind::Text},   {25, 30, FieldKind::Text},  {55, 2, FieldKind::Int16},
      {57, 2, FieldKind::Int16},  {59, 2, FieldKind::Int16},  {61, 1, FieldKind::Text},
      {62, 2, FieldKind::Int16},  {64, 2, FieldKind::Int16},  {66, 2, FieldKind::Int16},
      {68, 2, FieldKind::Int16},  {70, 2, FieldKind::Int16},  {72, 2, FieldKind::Int16},
      {74, 1, FieldKind::Text},   {75, 2, FieldKind::Int16},  {77, 2, FieldKind::Int16},
      {79, 2, FieldKind::Int16},  {81, 2, FieldKind::Text},   {83, 1, FieldKind::Text},
      {84, 6, FieldKind::Int16},  {90, 2, FieldKind::Int16},  {92, 30, FieldKind::Text},
      {122, 2, FieldKind::Int16}, {124, 2, FieldKind::Int16}, {126, 2, FieldKind::Text},
  };
  static constexpr Field kCount = Field::Place1;       // the header's count
  static constexpr Field kVersion = Field::DayMonth1;  // the header's 87
  static constexpr Field kMark = Field::Qualifier1;
  static constexpr Field kContinued = Field::Year1;  // a continuation record's owner
  static constexpr std::size_t kReferences = 3;      // relations per record
};

struct RelationLayout {
  static constexpr std::size_t kLength = 64;
  enum class Field : std::uint8_t {
    Husband,
    Wife,
    Place0,
    DayMonth0,
    Year0,
    Place1,
    DayMonth1,
    Year1,
    Qualifier1,
    Place2,
    DayMonth2,
    Year2,
    ShortText1,
    Children,
    ShortText2,
    FirstRemark,
    RemarkFlags,
    Reserved,
  };
  static constexpr FieldSpec kFields[] = {
      {0, 2, FieldKind::Int16},  {2, 2, FieldKind::Int16},   {4, 2, FieldKind::Int16},
      {6, 2, FieldKind::Int16},  {8, 2, FieldKind::Int16},   {10, 2, FieldKind::Int16},
      {12, 2, FieldKind::Int16}, {14, 2, FieldKind::Int16},  {16, 1, FieldKind::Text},
      {17, 2, FieldKind::Int16}, {19, 2, FieldKind::Int16},  {21, 2, FieldKind::Int16},
      {23, 2, FieldKind::Text},  {25, 30, FieldKind::Int16}, {55, 2, FieldKind::Text},
      {57, 2, FieldKind::Int16}, {59, 2, FieldKind::Int16},  {61, 3, FieldKind::Text},
  };
  static constexpr Field kCount = Field::Husband;
  static constexpr Field kVersion = Field::DayMonth0;
  static constexpr Field kMark = Field::Qualifier1;
  static constexpr Field kContinued = Field::Year0;
  static constexpr std::size_t kReferences = 15;  // children per record
};

struct PlaceLayout {
  static constexpr std::size_t kLength = 27;
  enum class Field : std::uint8_t { Code, Name };
  static constexpr FieldSpec kFields[] = {{0, 2, FieldKind::Text}, {2, 25, FieldKind::Text}};
};

struct RemarkLayout {
  static constexpr std::size_t kLength = 96;
  enum class Field : std::uint8_t { Kind, Owner, FirstLine, NextLine, NextBlock, Line, Reserved };
  static constexpr FieldSpec kFields[] = {
      {0, 2, FieldKind::Int16}, {2, 2, FieldKind::Int16},  {4, 2, FieldKind::Int16}, {6, 2, FieldKind::Int16},
      {8, 2, FieldKind::Int16}, {10, 80, FieldKind::Text}, {90, 6, FieldKind::Text},
  };
};

using PersonRecord = Record<PersonLayout>;
using RelationRecord = Record<RelationLayout>;
using PlaceRecord = Record<PlaceLayout>;
using RemarkRecord = Record<RemarkLayout>;
using PersonField = PersonLayout::Field;
using RelationField = RelationLayout::Field;
using PlaceField = PlaceLayout::Field;
using RemarkField = RemarkLayout::Field;

// A deleted record, or a continuation record: the import skips it and a reference to it is none.
template <typename Layout>
bool isMarkedDeleted(const Record<Layout>& record) {
  return record.letter(Layout::kMark) == kDeletionMark;
}

// Byte position (0-based) of record n (from 1) in a file of records of length L.
constexpr std::uint64_t recordOffset(std::int64_t n, std::size_t length) {
  return static_cast<std::uint64_t>(n - 1) * length;
}

// The number of data records that the import takes from a header count, with what it found.
struct CountFinding {
  std::int32_t count = 0;
  bool disagrees = false;  // the length is a multiple of the record length but tells otherwise
  bool lowered = false;    // the header was negative or reached past the file's last record
};

// Person and relation files: the count as it stands, within what the file holds.
CountFinding dataRecordCount(std::int16_t header, std::uint64_t fileLength, std::size_t recordLength);
// The place file: a count of 0 is taken from the length (records after the header).
CountFinding placeCount(std::int16_t header, std::uint64_t fileLength);
// The remark file: the header holds the number of its last record; 0 is the length in records.
CountFinding remarkCount(std::int16_t header, std::uint64_t fileLength);

// The header records as the export writes them, after all data records.
PersonRecord personHeader(std::int32_t count);
RelationRecord relationHeader(std::int32_t count);
PlaceRecord placeHeader(std::int32_t count);
RemarkRecord remarkHeader(std::int32_t lastRecord);

}  // namespace tolbrix::exchange::gd
