// The compiled code of an expression: the byte values that the compilers write and the evaluator
// reads, the envelopes that wrap every expression and argument, and a reader that walks the code
// without trusting it. The code is stored inside compiled output programs, so every value here
// is part of a file format (docs/formats/expression-code.md).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::expr {

// The four kinds of expression, as the low four bits of a compile request.
enum class ExpressionKind : std::uint32_t { kText = 1, kNumber = 2, kLogical = 4, kComparison = 8 };

// Operands of a number body and items of a text body.
namespace op {
constexpr std::uint8_t kBracketed = 0;
constexpr std::uint8_t kLiteral = 1;       // text: 16-bit length and the characters
constexpr std::uint8_t kFixedPoint = 2;    // number: 8 packed bytes
constexpr std::uint8_t kInteger16 = 3;     // number: 16-bit value
constexpr std::uint8_t kSmallInteger = 4;  // number: one byte 0..255
constexpr std::uint8_t kTextVariable = 6;
constexpr std::uint8_t kNumberVariable = 7;
constexpr std::uint8_t kPersonFieldText = 11;
constexpr std::uint8_t kPersonFieldPart = 12;
constexpr std::uint8_t kPersonFieldNumber = 13;
constexpr std::uint8_t kRelationFieldText = 16;
constexpr std::uint8_t kRelationFieldPart = 17;
constexpr std::uint8_t kRelationFieldNumber = 18;
constexpr std::uint8_t kFather = 21;
constexpr std::uint8_t kMother = 22;
constexpr std::uint8_t kHusband = 23;
constexpr std::uint8_t kWife = 24;
constexpr std::uint8_t kAge = 28;
constexpr std::uint8_t kInitials = 29;
constexpr std::uint8_t kNumberAsText = 51;   // the code of STR$
constexpr std::uint8_t kLastCharacter = 90;  // LASTCHAR$
constexpr std::uint8_t kTrimmed = 52;        // TRIM$
constexpr std::uint8_t kFilled = 95;         // FILLED$
constexpr std::uint8_t kChosenText = 131;    // IF$
constexpr std::uint8_t kAtSign = 200;
}  // namespace op

constexpr bool isRelativeReference(std::uint8_t code) {
  return code >= op::kFather && code <= op::kWife;
}

// Number operators are their own characters.
constexpr std::string_view kNumberOperators = "+-*/\\^%";
constexpr char kJoinTexts = '+';

// A FROM or TO part of a field's part selection.
namespace part {
constexpr char kNumber = 'G';
constexpr char kText = 'T';
constexpr char kLeftOut = 'L';
}  // namespace part

// Items and joiners of a logical body.
namespace logic {
constexpr char kComparison = 'S';
constexpr char kNotComparison = 's';
constexpr char kNested = 'E';
constexpr char kNotNested = 'e';
constexpr char kAnd = 'A';
constexpr char kOr = 'O';
}  // namespace logic

// The kind byte of a comparison.
namespace compare {
constexpr char kNumbers = 'G';
constexpr char kTexts = 'T';
constexpr char kDates = 'D';
}  // namespace compare

// Comparison operators: what the user writes and the one byte that stands for it. Two-character
// forms come first, since they are tried first.
struct ComparisonOperator {
  std::string_view written;
  std::uint8_t code;
};
constexpr ComparisonOperator kComparisonOperators[] = {
    {"<>", '#'}, {"<=", 243}, {">=", 242}, {"~!", '!'}, {"==", 205},
    {"=", '='},  {"<", '<'},  {">", '>'},  {"~", '~'},
};
bool isComparisonOperator(std::uint8_t code);

// Code lengths are signed 16-bit words, so no body may be longer than this.
constexpr std::size_t kMaxBody = 32767;

std::string int16Bytes(std::int32_t value);

// Envelopes. Each gives nothing when the body is too long for its length word.
std::optional<std::string> numberEnvelope(std::string_view body);  // short form for one small constant
std::optional<std::string> textEnvelope(std::string_view body);    // short form for one literal
std::optional<std::string> plainEnvelope(std::string_view body);   // logical and comparison

// The envelope of the number constant -1 (the second argument of STR$ for a number in a text).
constexpr std::string_view kMinusOneEnvelope{"\x03\x00\x03\xFF\xFF", 5};

// One envelope as read back: either a body of code, or (short form) a constant.
struct Envelope {
  std::string_view body;  // the code, or the constant's byte or characters
  bool constant = false;  // short form: a small number (one byte in body) or a literal text
};

// Reads compiled code front to back. Reading past the end never touches memory outside the
// code: it marks the reader broken and gives zeros, so the evaluator can report corrupt code.
class CodeReader {
 public:
  explicit CodeReader(std::string_view code) : code_(code) {}

  bool atEnd() const { return position_ >= code_.size(); }
  bool broken() const { return broken_; }
  std::size_t position() const { return position_; }
  std::string_view rest() const { return code_.substr(std::min(position_, code_.size())); }

  std::uint8_t peek() const { return atEnd() ? 0 : static_cast<std::uint8_t>(code_[position_]); }
  // Every operand goes through these, so they are defined here, where the evaluator sees them.
  std::uint8_t byte() {
    if (atEnd()) {
      broken_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(code_[position_++]);
  }
  std::int16_t int16() {
    if (left() < 2) return partialInt16();
    const auto low = static_cast<std::uint8_t>(code_[position_]);
    const auto high = static_cast<std::uint8_t>(code_[position_ + 1]);
    position_ += 2;
    return static_cast<std::int16_t>(low | (high << 8));
  }
  std::string_view bytes(std::size_t count) {
    if (left() < count) {
      broken_ = true;
      position_ = code_.size();
      return {};
    }
    const std::string_view taken(code_.data() + position_, count);
    position_ += count;
    return taken;
  }

  // An envelope of the given kind; logical and comparison envelopes have no short form.
  Envelope envelope(ExpressionKind kind) {
    const std::int16_t length = int16();
    if (length > 0) return {bytes(static_cast<std::size_t>(length)), false};
    if (length < 0) return brokenEnvelope();
    if (kind == ExpressionKind::kNumber) return {bytes(1), true};
    if (kind == ExpressionKind::kText) {
      const std::int16_t characters = int16();
      if (characters < 0) return brokenEnvelope();
      return {bytes(static_cast<std::size_t>(characters)), true};
    }
    return {bytes(0), false};
  }

 private:
  std::size_t left() const { return atEnd() ? 0 : code_.size() - position_; }
  // A length word cut short by the end of the code: its bytes as far as they go, and broken.
  std::int16_t partialInt16() {
    const std::uint8_t low = byte();
    const std::uint8_t high = byte();
    return static_cast<std::int16_t>(low | (high << 8));
  }
  Envelope brokenEnvelope() {
    broken_ = true;
    return {};
  }

  std::string_view code_;
  std::size_t position_ = 0;
  bool broken_ = false;
};

// Whether code is a well-formed envelope of the kind: every length fits, every code byte is known
// and every argument has the layout of its keyword. The evaluator checks stored code with it.
bool isWellFormed(std::string_view code, ExpressionKind kind);

// Moves the reader past one well-formed item of a text body, relative prefixes and arguments
// included; false when the item is not well-formed.
bool skipTextItem(CodeReader& reader);

}  // namespace tolbrix::expr
