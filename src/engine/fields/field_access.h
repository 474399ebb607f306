// Reading and writing the fields of the buffered person and relation records. Every field type
// turns into a text (and, for record numbers and pointers, a number) and back; memo fields
// reach their text in the memo file; empty fields can show a replacement field; names and dates
// follow the display options; and a record whose privacy level is above the limit in force
// shows nothing. Person and relation fields share one reader and one writer, which the table's
// roles steer. Field names are looked up in the field-name index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/memo/memo_file.h"

namespace tolbrix::engine {

// Flags of field reading.
enum FieldReadFlag : unsigned {
  kReadMemoText = 1,    // a memo field gives its text, not its block number
  kWithoutMemoEnd = 4,  // the memo text comes without its end marker
  kUnmasked = 8,        // no privacy hiding
};

// Flag of field writing: the value is a memo text to be written to the memo file.
enum FieldWriteFlag : unsigned { kWriteMemoText = 1 };

struct FieldValue {
  std::string text;
  std::int32_t number = 0;  // for the record number and the pointer fields
};

enum class FieldWrite {
  Stored,
  PointerTooLarge,  // a genealogy with 2-byte pointers cannot hold that record number
  OutsideRecord,    // the definition places the field outside the record
  MemoNotWritten,   // the memo file refused the text; the field is unchanged
};

struct [[nodiscard]] FieldWritten {
  FieldWrite outcome = FieldWrite::Stored;
  std::string failure;  // what the memo file said, naming the file
  bool ok() const { return outcome == FieldWrite::Stored; }
};

// The largest record number that a genealogy's pointers can hold.
std::int32_t largestPointer();

// Field f (relation fields also negative) of the table's buffer. mostMemoLines limits a memo
// text that kReadMemoText reads.
FieldValue VeldInhoudGet(int table, int field, unsigned flags = 0, int mostMemoLines = kAllMemoLines);
FieldWritten VeldInhoudPut(int table, int field, std::string_view value, unsigned flags = 0);
// VeldInhoudGet with the text written over text, whose room is used again; gives the number.
std::int32_t readFieldInto(int table, int field, std::string& text, unsigned flags = 0,
                           int mostMemoLines = kAllMemoLines);
// The number a whole-number field of the table's buffer holds (a 16- or 32-bit integer or a
// pointer), read from its bytes: what VeldInhoudGet gives as its number or text. Nothing for a
// field of another kind, one that may show another field in its place, or a record hidden by
// privacy; callers read those through VeldInhoudGet.
std::optional<std::int32_t> storedWholeNumber(int table, int field);

// The readers and writers behind them, on any record image of their table; recordNumber is the
// number of the record that the image holds.
FieldValue PersoonVeldGet(const std::string& record, std::int32_t recordNumber, int field, unsigned flags = 0,
                          int mostMemoLines = kAllMemoLines);
FieldValue RelatieVeldGet(const std::string& record, std::int32_t recordNumber, int field, unsigned flags = 0,
                          int mostMemoLines = kAllMemoLines);
FieldWritten PersoonVeldPut(std::string& record, int field, std::string_view value, unsigned flags = 0);
FieldWritten RelatieVeldPut(std::string& record, int field, std::string_view value, unsigned flags = 0);

// What stands in place of protected contents: the user's privacy text, or, while it is the
// shipped one, the word of the language loaded for the output.
std::string privacyTextInForce();

// The signed number of the field with that name in any letter case (relation fields negative),
// 0 when no field has it.
int VeldNummer(std::string_view name);

}  // namespace tolbrix::engine
