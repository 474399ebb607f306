// Sort keys: the byte string by which a record sorts under a compiled key expression. The
// expression language compiles definitions and evaluates them through KeyEvaluator, which it
// fills at start-up; this file lays the values out so that plain byte comparison gives the
// order, and hands the engine its key function for locating records in a sort index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/fixed_point.h"

namespace tolbrix::sorting {

// A compiled key expression. Kind 1 is a text expression; any other kind is a number.
inline constexpr std::int32_t kTextKey = 1;
struct KeyExpression {
  std::string code;  // empty: record-number order
  std::int32_t kind = kTextKey;
  bool empty() const { return code.empty(); }
};

// The evaluation context bit that asks for a sort key's form of a value.
inline constexpr std::int32_t kSortKeyContext = 0x8000;

// What the expression language supplies. The evaluator sets the display options for sort
// keys (surname prefix behind the surname, all given names) around each value and puts them
// back afterwards.
class KeyEvaluator {
 public:
  virtual ~KeyEvaluator() = default;
  // The definition compiled as a key; nothing when it does not compile or is constant.
  virtual std::optional<KeyExpression> compile(int table, std::string_view definition) = 0;
  // The value for the record in the table's buffer; context is the table with mode bits.
  virtual std::string text(const KeyExpression& key, std::int32_t context) = 0;
  virtual base::FixedPoint number(const KeyExpression& key, std::int32_t context) = 0;
};
// The expression language unless another is installed; nullptr puts it back.
void setKeyEvaluator(KeyEvaluator* evaluator);
KeyEvaluator* keyEvaluator();

// The record number as 4 bytes, most significant first, so that keys of equal values keep
// record-number order.
std::string recordNumberBytes(std::int32_t record);
// A text value's key, and a number's: a sign byte (0 negative, 1 otherwise) and the 64-bit
// fixed-point value most significant byte first.
std::string textSortKey(std::string_view value, std::int32_t record);
std::string numberSortKey(base::FixedPoint value, std::int32_t record);

// The sort key of a record; record 0 is the one held in the table's buffer, any other is read
// into the buffer first.
std::string ExpressieSorteerSleutel(int table, std::int32_t record, const KeyExpression& key);

// Gives the engine its key function: a definition is compiled once and kept while the same
// definition is asked for again, so locating many records costs one compile. The record
// buffer is put back after every key.
void installEngineSortKeys();
// Forgets the kept compiled definition (a genealogy was opened or closed).
void forgetCompiledKeys();

}  // namespace tolbrix::sorting
