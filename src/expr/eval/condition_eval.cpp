// Conditions and comparisons. A condition is terms joined from left to right and grouped to the
// right, each worked out only when the ones before it leave the answer open.
#include "base/io/fatal.h"
#include "base/text/letter_case.h"
#include "engine/fields/display_state.h"
#include "expr/eval/evaluator.h"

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

// One side of a comparison: a number, or a text.
struct Side {
  FixedPoint number = 0;
  std::string text;
};

Side side(CodeReader& code, char kind, EvalFlags flags) {
  Operand operand{code, flags, VELDGEVULD};
  if (kind == compare::kNumbers) return {numberArgument(operand), {}};
  return {0, textArgument(operand)};
}

}  // namespace
}  // namespace tolbrix::expr::eval

namespace tolbrix::expr {

bool Simple(std::string_view code, EvalFlags flags) {
  EXPRFOUT = false;
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return false;
  constexpr unsigned kNameLayoutBits = 0x0F;  // surname layout and given-name forms
  const engine::ScopedDisplayOptions options(
      static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~kNameLayoutBits));
  CodeReader reader(code);
  const char kind = static_cast<char>(reader.byte());
  if (kind != compare::kNumbers && kind != compare::kTexts && kind != compare::kDates)
    base::fatal("Simple", "SimpleText", code);
  const eval::Side left = eval::side(reader, kind, flags);
  const bool leftFailed = eval::failed();
  const std::uint8_t operation = reader.byte();
  reader.byte();
  const eval::Side right = eval::side(reader, kind, flags);
  if (reader.broken()) eval::fail();
  if (leftFailed) eval::fail();
  if (kind == compare::kNumbers) {
    if (eval::isContains(operation)) {
      eval::fail();
      return false;
    }
    return eval::ordered(operation, left.number, right.number);
  }
  return eval::compareTexts(kind, operation, left.text, right.text);
}

bool Expressie(std::string_view code, EvalFlags flags) {
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return false;
  CodeReader reader(code);
  while (!reader.atEnd()) {
    const std::string_view whole = reader.rest();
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
        base::fatal("Expressie", "ExpressieText", whole);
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
