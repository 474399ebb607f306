// Conditions and comparisons. A condition is terms joined from left to right and grouped to the
// right, each worked out only when the ones before it leave the answer open.
#include <memory>
#include <vector>

#include "base/io/fatal.h"
#include "base/text/letter_case.h"
#include "engine/fields/display_state.h"
#include "expr/eval/decoded_code.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"

namespace tolbrix::expr::eval {
namespace {

// The match rules of "~": where right stands in left, with the blanks around right meaning
// "begins with", "ends with" and "is"; 0 when it does not.
std::size_t matchPosition(std::string_view left, std::string_view right) {
  if (const auto at = left.find(right); !right.empty() && at != std::string_view::npos) return at + 1;
  if (right.size() >= 2 && right.front() == ' ' && left.starts_with(right.substr(1))) return 1;
  if (!right.empty() && right.back() == ' ') {
    const std::string_view stem = right.substr(0, right.size() - 1);
    if (left.size() >= stem.size() && left.ends_with(stem)) return left.size() - right.size() + 2;
  }
  const auto first = right.find_first_not_of(' ');
  const std::string_view core = first == std::string_view::npos
                                    ? std::string_view{}
                                    : right.substr(first, right.find_last_not_of(' ') - first + 1);
  return left == core ? 1 : 0;
}

bool contains(char kind, std::string_view left, std::string_view right, bool negated) {
  if (left.empty()) return negated ? !right.empty() : right.empty();
  if (kind == compare::kTexts && !negated && right.find_first_not_of(' ') == std::string_view::npos)
    return !right.empty() && left.find(right) != std::string_view::npos;
  const bool found = matchPosition(left, right) != 0;
  return negated ? !found : found;
}

template <typename T>
bool ordered(std::uint8_t operation, const T& a, const T& b) {
  switch (operation) {
    case '=':
    case 205:
      return a == b;
    case '#':
      return a != b;
    case '<':
      return a < b;
    case '>':
      return a > b;
    case 243:
      return a <= b;
    case 242:
      return a >= b;
    default:
      return false;
  }
}

bool isContains(std::uint8_t operation) {
  return operation == '~' || operation == '!';
}

// Whether two texts read the same in capitals: capitals map byte to byte, so texts of unequal
// length never do.
bool sameInCapitals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (base::upperCase(static_cast<unsigned char>(a[i])) !=
        base::upperCase(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool compareTexts(char kind, std::uint8_t operation, const std::string& a, const std::string& b) {
  if (operation == 205) return a == b;
  if (operation == '=' || operation == '#') return sameInCapitals(a, b) == (operation == '=');
  const std::string left = base::UPCASE(a);
  const std::string right = base::UPCASE(b);
  if (isContains(operation)) return contains(kind, left, right, operation == '!');
  if (kind == compare::kTexts || operation == '=' || operation == '#') {
    const auto asBytes = [](const std::string& s) {
      return std::basic_string_view<unsigned char>(reinterpret_cast<const unsigned char*>(s.data()),
                                                   s.size());
    };
    return ordered(operation, asBytes(left), asBytes(right));
  }
  const std::int32_t x = dateValue(a);
  const std::int32_t y = dateValue(b);
  return x > 0 && y > 0 && ordered(operation, x, y);
}

// The length of the item at the start of a text body when it is a plain read (a literal, a
// text variable or a field of the record itself), which can neither fail nor change anything
// but VELDGEVULD; 0 for any other item.
std::size_t plainItemLength(std::string_view body) {
  if (body.empty()) return 0;
  switch (static_cast<std::uint8_t>(body[0])) {
    case op::kTextVariable:
    case op::kPersonFieldText:
    case op::kRelationFieldText:
      return body.size() >= 2 ? 2 : 0;
    case op::kLiteral: {
      if (body.size() < 3) return 0;
      const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(body[1]) |
                                                   (static_cast<std::uint8_t>(body[2]) << 8));
      return length <= kMaxBody && body.size() >= length + 3 ? length + 3 : 0;
    }
    default:
      return 0;
  }
}

// Whether a text body is plain items joined by "+".
bool isPlainText(std::string_view body) {
  for (;;) {
    const std::size_t length = plainItemLength(body);
    if (length == 0) return false;
    body.remove_prefix(length);
    if (body.empty()) return true;
    if (body[0] != kJoinTexts) return false;
    body.remove_prefix(1);
  }
}

// Whether a plain text body gives the empty text. Its items are read one by one; once one gave
// text and VELDGEVULD is set, the items after it could change neither, so they are left unread.
bool isEmptyPlainText(std::string_view body, EvalFlags flags) {
  bool empty = true;
  std::string text;
  while (!body.empty()) {
    const std::size_t length = plainItemLength(body);
    text.clear();
    appendText(text, body.substr(0, length), flags);
    if (!text.empty()) empty = false;
    if (!empty && VELDGEVULD) return false;
    body.remove_prefix(std::min(body.size(), length + 1));
  }
  return empty;
}

// Whether the operator asks no more of two texts than whether they are the same.
bool isEquality(std::uint8_t operation) {
  return operation == '=' || operation == '#' || operation == 205;
}

// A comparison of a text with "" by "=", "==" or "<>" asks only whether that text is empty: the
// empty side is not worked out, and plain text is not even joined. The reader moves past the
// comparison when it answers.
std::optional<bool> emptinessTest(CodeReader& reader, EvalFlags flags) {
  CodeReader ahead = reader;
  const Envelope left = ahead.envelope(ExpressionKind::kText);
  const std::uint8_t operation = ahead.byte();
  ahead.byte();
  const Envelope right = ahead.envelope(ExpressionKind::kText);
  if (ahead.broken() || !ahead.atEnd() || !isEquality(operation)) return std::nullopt;
  if (left.constant || !right.constant || !right.body.empty()) return std::nullopt;
  reader = ahead;
  const bool negated = operation == '#';
  if (isPlainText(left.body)) return isEmptyPlainText(left.body, subFlags(flags)) != negated;
  std::string text;
  appendText(text, left.body, subFlags(flags));
  return text.empty() != negated;
}

Operand sideOperand(CodeReader& code, EvalFlags flags) {
  return Operand{code, flags, VELDGEVULD};
}

// The commonest sides of a number comparison, read straight from their envelopes as the number
// evaluator would: a small constant (a length word 0 and its byte), and one variable (2, 0 and
// the variable's code and number).
std::optional<FixedPoint> directNumberSide(CodeReader& code) {
  const std::string_view rest = code.rest();
  if (rest.size() >= 3 && rest[0] == 0 && rest[1] == 0) {
    (void)code.bytes(3);
    return base::Int32NaarFix(static_cast<std::uint8_t>(rest[2]));
  }
  if (rest.size() < 4 || rest[0] != 2 || rest[1] != 0 ||
      static_cast<std::uint8_t>(rest[2]) != op::kNumberVariable)
    return std::nullopt;
  (void)code.bytes(4);
  const Nesting nesting;
  if (nesting.tooDeep()) return 0;
  return variableValue(static_cast<std::uint8_t>(rest[3]));
}

FixedPoint numberSide(CodeReader& code, EvalFlags flags) {
  if (const auto value = directNumberSide(code)) return *value;
  Operand operand = sideOperand(code, flags);
  return numberArgument(operand);
}

std::string textSide(CodeReader& code, EvalFlags flags) {
  Operand operand = sideOperand(code, flags);
  return textArgument(operand);
}

bool compareNumberSides(CodeReader& reader, EvalFlags flags) {
  const FixedPoint left = numberSide(reader, flags);
  const bool leftFailed = failed();
  const std::uint8_t operation = reader.byte();
  reader.byte();
  const FixedPoint right = numberSide(reader, flags);
  if (reader.broken() || leftFailed) fail();
  if (isContains(operation)) {
    fail();
    return false;
  }
  return ordered(operation, left, right);
}

bool compareTextSides(CodeReader& reader, char kind, EvalFlags flags) {
  if (const auto answer = emptinessTest(reader, flags)) return *answer;
  const std::string left = textSide(reader, flags);
  const bool leftFailed = failed();
  const std::uint8_t operation = reader.byte();
  reader.byte();
  const std::string right = textSide(reader, flags);
  if (reader.broken() || leftFailed) fail();
  return compareTexts(kind, operation, left, right);
}

// The name layout that comparisons see: surnames and given names as stored.
engine::ScopedDisplayOptions comparisonDisplay() {
  constexpr unsigned kNameLayoutBits = 0x0F;  // surname layout and given-name forms
  return engine::ScopedDisplayOptions(static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~kNameLayoutBits));
}

// Conditions decoded once (decoded_code.h): their terms, joiners and the sides of their
// comparisons, which are then worked out as Expressie and Simple work them out from the code.

// A side of a number comparison: the small constant and the lone variable that
// directNumberSide reads, or any other number in its envelope.
struct NumberSide {
  enum class Kind : std::uint8_t { kConstant, kVariable, kEnvelope };
  Kind kind = Kind::kEnvelope;
  int value = 0;  // the constant, or the variable's number
  Envelope envelope;
};

struct DecodedComparison {
  char kind = 0;
  std::uint8_t operation = 0;
  NumberSide leftNumber;
  NumberSide rightNumber;
  Envelope leftText;
  Envelope rightText;
  bool emptiness = false;      // a text compared with "" by "=", "==" or "<>"
  bool plainLeft = false;      // and that text is plain items
  bool lastCharacter = false;  // or LASTCHAR$ alone, which neither fails nor fills
};

struct DecodedTerm {
  char kind = 0;
  std::string_view body;
  bool joined = false;  // a joiner follows the term
  char joiner = 0;
  DecodedComparison comparison;  // of a comparison term with a body
};

// The views of the terms point into the kept copy of the code.
struct DecodedCondition {
  std::string code;
  std::vector<DecodedTerm> terms;
};

std::optional<NumberSide> decodeNumberSide(CodeReader& code) {
  const std::string_view rest = code.rest();
  NumberSide side;
  if (rest.size() >= 3 && rest[0] == 0 && rest[1] == 0) {
    (void)code.bytes(3);
    side.kind = NumberSide::Kind::kConstant;
    side.value = static_cast<std::uint8_t>(rest[2]);
    return side;
  }
  if (rest.size() >= 4 && rest[0] == 2 && rest[1] == 0 &&
      static_cast<std::uint8_t>(rest[2]) == op::kNumberVariable) {
    (void)code.bytes(4);
    side.kind = NumberSide::Kind::kVariable;
    side.value = static_cast<std::uint8_t>(rest[3]);
    return side;
  }
  side.envelope = code.envelope(ExpressionKind::kNumber);
  if (code.broken()) return std::nullopt;
  return side;
}

// A comparison body; nothing when it is broken or of no known kind, which Simple reports.
std::optional<DecodedComparison> decodeComparison(std::string_view body) {
  CodeReader reader(body);
  DecodedComparison comparison;
  comparison.kind = static_cast<char>(reader.byte());
  if (comparison.kind == compare::kNumbers) {
    const auto left = decodeNumberSide(reader);
    if (!left) return std::nullopt;
    comparison.operation = reader.byte();
    reader.byte();
    const auto right = decodeNumberSide(reader);
    if (!right || reader.broken()) return std::nullopt;
    comparison.leftNumber = *left;
    comparison.rightNumber = *right;
    return comparison;
  }
  if (comparison.kind != compare::kTexts && comparison.kind != compare::kDates) return std::nullopt;
  comparison.leftText = reader.envelope(ExpressionKind::kText);
  comparison.operation = reader.byte();
  reader.byte();
  comparison.rightText = reader.envelope(ExpressionKind::kText);
  if (reader.broken()) return std::nullopt;
  comparison.emptiness = reader.atEnd() && isEquality(comparison.operation) &&
                         !comparison.leftText.constant && comparison.rightText.constant &&
                         comparison.rightText.body.empty();
  comparison.plainLeft = comparison.emptiness && isPlainText(comparison.leftText.body);
  comparison.lastCharacter = comparison.emptiness && comparison.leftText.body.size() == 1 &&
                             static_cast<std::uint8_t>(comparison.leftText.body[0]) == op::kLastCharacter;
  return comparison;
}

std::unique_ptr<DecodedCondition> decodedCondition(std::string_view code) {
  auto condition = std::make_unique<DecodedCondition>();
  condition->code = code;
  CodeReader reader(condition->code);
  while (!reader.atEnd()) {
    DecodedTerm term;
    term.kind = static_cast<char>(reader.byte());
    const std::int16_t length = reader.int16();
    term.body = reader.bytes(static_cast<std::size_t>(std::max<std::int16_t>(length, 0)));
    if (reader.broken() || length < 0) return nullptr;
    switch (term.kind) {
      case logic::kNested:
      case logic::kNotNested:
        break;
      case logic::kComparison:
      case logic::kNotComparison:
        if (term.body.empty()) break;
        if (const auto comparison = decodeComparison(term.body)) {
          term.comparison = *comparison;
          break;
        }
        return nullptr;
      default:
        return nullptr;
    }
    if (!reader.atEnd()) {
      term.joined = true;
      term.joiner = static_cast<char>(reader.byte());
    }
    condition->terms.push_back(term);
  }
  return condition;
}

FixedPoint numberSideValue(const NumberSide& side, EvalFlags flags) {
  switch (side.kind) {
    case NumberSide::Kind::kConstant:
      return base::Int32NaarFix(side.value);
    case NumberSide::Kind::kVariable: {
      const Nesting nesting;
      if (nesting.tooDeep()) return 0;
      return variableValue(side.value);
    }
    case NumberSide::Kind::kEnvelope:
      break;
  }
  if (side.envelope.constant)
    return base::Int32NaarFix(side.envelope.body.empty() ? 0
                                                         : static_cast<unsigned char>(side.envelope.body[0]));
  return GetalBer(side.envelope.body, subFlags(flags));
}

std::string textSideValue(const Envelope& side, EvalFlags flags) {
  if (side.constant) return std::string(side.body);
  std::string text;
  appendText(text, side.body, subFlags(flags));
  return text;
}

bool compareDecodedNumbers(const DecodedComparison& comparison, EvalFlags flags) {
  const FixedPoint left = numberSideValue(comparison.leftNumber, flags);
  const bool leftFailed = failed();
  const FixedPoint right = numberSideValue(comparison.rightNumber, flags);
  if (leftFailed) fail();
  if (isContains(comparison.operation)) {
    fail();
    return false;
  }
  return ordered(comparison.operation, left, right);
}

// Whether LASTCHAR$ gives the empty text, counted and flagged as the evaluation of its text.
bool isLastCharacterEmpty() {
  EXPRFOUT = false;
  const Nesting nesting;
  if (nesting.tooDeep()) return true;
  return expressionHost().lastCharacter().empty();
}

bool compareDecodedTexts(const DecodedComparison& comparison, EvalFlags flags) {
  if (comparison.emptiness) {
    const bool negated = comparison.operation == '#';
    if (comparison.plainLeft) return isEmptyPlainText(comparison.leftText.body, subFlags(flags)) != negated;
    if (comparison.lastCharacter) return isLastCharacterEmpty() != negated;
    std::string text;
    appendText(text, comparison.leftText.body, subFlags(flags));
    return text.empty() != negated;
  }
  const std::string left = textSideValue(comparison.leftText, flags);
  const bool leftFailed = failed();
  const std::string right = textSideValue(comparison.rightText, flags);
  if (leftFailed) fail();
  return compareTexts(comparison.kind, comparison.operation, left, right);
}

bool decodedSimple(const DecodedComparison& comparison, EvalFlags flags) {
  EXPRFOUT = false;
  const Nesting nesting;
  if (nesting.tooDeep()) return false;
  const auto options = comparisonDisplay();
  if (comparison.kind == compare::kNumbers) return compareDecodedNumbers(comparison, flags);
  return compareDecodedTexts(comparison, flags);
}

bool decodedExpressie(const DecodedCondition& condition, EvalFlags flags) {
  for (const DecodedTerm& term : condition.terms) {
    bool holds = false;
    if (term.kind == logic::kNested || term.kind == logic::kNotNested)
      holds = Expressie(term.body, flags);
    else
      holds = term.body.empty() || decodedSimple(term.comparison, flags);
    if (term.kind == logic::kNotNested || term.kind == logic::kNotComparison) holds = !holds;
    if (!term.joined) return holds;
    // Grouped to the right, a AND rest is rest once a holds, and a OR rest is rest once a fails.
    if (term.joiner == logic::kAnd && !holds) return false;
    if (term.joiner == logic::kOr && holds) return true;
    if (term.joiner != logic::kAnd && term.joiner != logic::kOr) return false;
  }
  return true;
}

// Looked up for every condition worked out, so kept where no guard of a local static is asked.
DecodedCode<DecodedCondition> gDecodedConditions;

}  // namespace

void forgetDecodedConditions() {
  gDecodedConditions.forget();
}

}  // namespace tolbrix::expr::eval

namespace tolbrix::expr {

bool Simple(std::string_view code, EvalFlags flags) {
  EXPRFOUT = false;
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return false;
  const auto options = eval::comparisonDisplay();
  CodeReader reader(code);
  const char kind = static_cast<char>(reader.byte());
  if (kind == compare::kNumbers) return eval::compareNumberSides(reader, flags);
  if (kind != compare::kTexts && kind != compare::kDates) base::fatal("Simple", "SimpleText", code);
  return eval::compareTextSides(reader, kind, flags);
}

bool Expressie(std::string_view code, EvalFlags flags) {
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return false;
  if (code.empty()) return true;
  if (auto* slot = eval::gDecodedConditions.find(code, eval::decodedCondition)) {
    const eval::DecodedCode<eval::DecodedCondition>::InUse inUse(*slot);
    return eval::decodedExpressie(*slot->decoded, flags);
  }
  CodeReader reader(code);
  while (!reader.atEnd()) {
    const std::size_t start = reader.position();
    const char kind = static_cast<char>(reader.byte());
    const std::int16_t length = reader.int16();
    const std::string_view body = reader.bytes(static_cast<std::size_t>(std::max<std::int16_t>(length, 0)));
    if (reader.broken() || length < 0) {
      eval::fail();
      return false;
    }
    bool term = false;
    switch (kind) {
      case logic::kNested:
      case logic::kNotNested:
        term = Expressie(body, flags);
        break;
      case logic::kComparison:
      case logic::kNotComparison:
        term = body.empty() || Simple(body, flags);
        break;
      default:
        base::fatal("Expressie", "ExpressieText", code.substr(start));
    }
    if (kind == logic::kNotNested || kind == logic::kNotComparison) term = !term;
    if (reader.atEnd()) return term;
    // Grouped to the right, a AND rest is rest once a holds, and a OR rest is rest once a fails.
    const char joiner = static_cast<char>(reader.byte());
    if (joiner == logic::kAnd && !term) return false;
    if (joiner == logic::kOr && term) return true;
    if (joiner != logic::kAnd && joiner != logic::kOr) return false;
  }
  return true;
}

}  // namespace tolbrix::expr
