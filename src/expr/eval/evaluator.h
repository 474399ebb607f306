// What the number, text and condition evaluators share: the operand being worked out, the
// readers of its arguments, the relatives that an operand borrows the person buffer for, the
// guard on nesting, and the tables of one function per code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/fixed_point.h"
#include "engine/records/record_file.h"
#include "expr/code.h"
#include "expr/eval/evaluation.h"

namespace tolbrix::expr::eval {

using base::FixedPoint;

// The type that an item's text sorts as when it names no field.
constexpr std::int32_t kPlainText = 45;
// Bit of VELDSTATUS that marks a field as absent from this genealogy.
constexpr std::int32_t kAbsentField = 0x10;

// Sets EXPRFOUT.
inline void fail() {
  EXPRFOUT = true;
}
inline bool failed() {
  return EXPRFOUT;
}

// Counts the evaluations in progress; the one that would go beyond kMaxNesting fails. Every
// evaluation passes here, so it is defined where the evaluators see it.
class Nesting {
 public:
  Nesting() : tooDeep_(++depth_ > kMaxNesting) {
    if (tooDeep_) fail();
  }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  bool tooDeep() const { return tooDeep_; }

 private:
  static inline int depth_ = 0;
  bool tooDeep_;
};

// The person buffer lent to relatives for one operand: saved before the first relative is
// read into it, put back when the operand ends, also on an early exit.
class BorrowedPerson {
 public:
  BorrowedPerson() = default;
  ~BorrowedPerson();
  BorrowedPerson(const BorrowedPerson&) = delete;
  BorrowedPerson& operator=(const BorrowedPerson&) = delete;
  void read(std::int32_t record);

 private:
  bool saved_ = false;
  engine::SavedRecord buffer_;
};

// The same for any table, read at once.
class BorrowedRecord {
 public:
  BorrowedRecord(int table, std::int32_t record);
  ~BorrowedRecord();
  BorrowedRecord(const BorrowedRecord&) = delete;
  BorrowedRecord& operator=(const BorrowedRecord&) = delete;

 private:
  int table_;
  engine::SavedRecord buffer_;
};

// One operand of a number or one item of a text, from its code byte on.
struct Operand {
  CodeReader& code;
  EvalFlags flags;
  bool filledAtStart = false;  // VELDGEVULD when the operand began
  // Set by an operand that failed but lets the evaluation go on; the evaluation then ends with
  // EXPRFOUT set, whatever the later operands do to it.
  bool failedButGoesOn = false;

  void restoreFilled() const { VELDGEVULD = filledAtStart; }
  EvalFlags sub() const { return subFlags(flags); }
};

// A relative prefix (father, mother, husband, wife): loads that person and adjusts the flags.
void loadRelative(std::uint8_t code, BorrowedPerson& person, EvalFlags& flags);
// The flags alone, for a relative that is already loaded.
void enterRelative(std::uint8_t code, EvalFlags& flags);

// Arguments, read from the code in their envelopes and worked out with the sub-flags. After any
// of them the caller tests failed().
FixedPoint numberArgument(Operand& operand);
std::int32_t integerArgument(Operand& operand);
std::string textArgument(Operand& operand);
// A text argument put on the end of out, which it leaves as it was when it fails.
void appendTextArgument(Operand& operand, std::string& out);
bool logicalArgument(Operand& operand);
void skipArgument(Operand& operand, ExpressionKind kind);

// Whether the genealogy has a relation table.
bool hasRelationTable();
// Whether the table number is one of the genealogy's tables.
bool isTable(std::int32_t table);
// The record held in the person buffer, 0 when none.
std::int32_t currentPerson();
// The father and mother (or husband and wife) pointer of the buffered record, unmasked.
std::int32_t pointerField(int table, std::int32_t field);

// Number operands by code.
using NumberFunction = FixedPoint (*)(Operand&);
using NumberFunctions = std::array<NumberFunction, 256>;
void addNumberFunctions(NumberFunctions& table);

// One text item as it is worked out: its text and what the sort-key form needs to know of it.
// An item builds its text whole in `text`, or writes it straight onto the end of `out`, the text
// being worked out, where it begins at `start`; its text is the two together.
struct TextItem : Operand {
  TextItem(CodeReader& reader, EvalFlags itemFlags, bool filled, std::string& result)
      : Operand{reader, itemFlags, filled}, out(result), start(result.size()) {}
  std::string text;
  std::string& out;
  std::size_t start;
  int field = 0;                   // K: the field the text came from, negative for relations
  std::int32_t type = kPlainText;  // T: the field's type
  bool sortForm = false;           // the item turns into its sort-key form in sort-key mode
};
using TextFunction = void (*)(TextItem&);
using TextFunctions = std::array<TextFunction, 256>;
void addTextFunctions(TextFunctions& table);
void addRecordFunctions(TextFunctions& table);

// VAL's argument when it is CONTENTS$ alone, as CONTENTS compiles: a number field's number is
// taken as it stands, without the text that VAL would read back, and any other field's text is
// read by valueOf; nothing when the argument is another text, which the reader is then still at.
std::optional<FixedPoint> contentsValue(Operand& operand, FixedPoint (*valueOf)(std::string_view));

// The relative a text's items have read into the person buffer. Items that read a plain field
// of the same relative, with nothing but literals between them, find it still loaded, and the
// person is put back once, when an item names someone else or the text ends.
class HeldRelative {
 public:
  bool holds(std::string_view chain) const { return person_.has_value() && chain == chain_; }
  BorrowedPerson& borrow(std::string_view chain) {
    release();
    chain_ = chain;
    return person_.emplace();
  }
  void release() {
    person_.reset();
    chain_ = {};
  }

 private:
  std::optional<BorrowedPerson> person_;
  std::string_view chain_;  // in the code of the text being worked out
};

// Works out one item onto the end of the text, with the relatives it names loaded for it;
// false when the code is broken.
bool appendItem(TextItem& item, EvalFlags flags, HeldRelative& held);

// Works out a text body from its decoded form, kept from an earlier evaluation of the same code
// (text_plan.cpp); false when there is none, and the body is to be read item by item.
bool appendDecodedText(std::string& out, std::string_view code, EvalFlags flags);
// Lets go of every decoded text and condition: the next evaluation of each reads its code.
void forgetDecodedCode();
// The same for the conditions alone (condition_eval.cpp).
void forgetDecodedConditions();

// Where a field's text came from: the field (negative for relations) and its type; field 0 when
// nothing was read.
struct FieldOrigin {
  int field = 0;
  std::int32_t type = kPlainText;
};
// The text of a field of the buffered record, as the text item reads it (Field text), over text.
FieldOrigin readFieldText(int table, int field, std::string& text);
// The same into the item; sets the item's field and type.
void fieldText(TextItem& item, int table, int field);
// Sets VELDGEVULD when a field's text is not blank.
void markFilled(std::string_view text);
// A field's text on the end of out, marked filled, as a plain field item gives it.
void appendFieldText(int table, int field, std::string& out);
// The value of number variable n; a value other than 0 sets VELDGEVULD.
FixedPoint variableValue(int n);
// The number a field operand gives; nothing when it is empty (the missing value in sort keys).
std::optional<FixedPoint> fieldNumber(int table, int field);
// The sort-key form of an item's text.
std::string sortKeyForm(const TextItem& item);

// Rounding of a computed value to the fixed-point grid, ties to even; nothing when the value is
// not finite or beyond 64 bits.
std::optional<FixedPoint> roundedFixed(long double value);

// The numeric, text and date forms of the open genealogy that several functions use.
std::int32_t dateValue(std::string_view text);
bool isWellFormedDate(std::string_view text);
std::string trimmed(std::string_view text);
std::string rightTrimmed(std::string_view text);
std::string leftTrimmed(std::string_view text);
// The same as trimmed() and leftTrimmed(), in the text itself; trimInPlace from a position
// trims only what lies past it.
void trimInPlace(std::string& text, std::size_t from = 0);
void leftTrimInPlace(std::string& text);
std::string integerText(std::int64_t n);

}  // namespace tolbrix::expr::eval
