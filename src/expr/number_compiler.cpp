// The number expression compiler: operands and operators in the order written. There is no
// precedence; the evaluator applies the operators from left to right.
#include <limits>
#include <string>

#include "base/text/fixed_point.h"
#include "base/text/letter_case.h"
#include "expr/compile_common.h"
#include "expr/fields.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

using detail::appendByte;

// The integer that a literal without a point stands for; a lone sign is 0.
std::int64_t integerValue(std::string_view literal) {
  const bool negative = !literal.empty() && literal.front() == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
  for (const char c : literal) {
    if (!isDigit(static_cast<unsigned char>(c))) continue;
    if (value > kLimit) return negative ? std::numeric_limits<std::int64_t>::min() : kLimit;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::string literalCode(std::string_view literal) {
  std::string code;
  if (literal.find('.') != std::string_view::npos) {
    appendByte(code, op::kFixedPoint);
    return code + base::FixPak(base::TekstNaarFix(literal));
  }
  const std::int64_t value = integerValue(literal);
  if (value >= 0 && value <= 255) {
    appendByte(code, op::kSmallInteger);
    appendByte(code, static_cast<std::uint8_t>(value));
  } else if (value >= std::numeric_limits<std::int16_t>::min() &&
             value <= std::numeric_limits<std::int16_t>::max()) {
    appendByte(code, op::kInteger16);
    code += int16Bytes(static_cast<std::int32_t>(value));
  } else {
    appendByte(code, op::kFixedPoint);
    code += base::FixPak(base::Int64NaarFix(value));
  }
  return code;
}

class NumberCompiler : detail::SourceCursor {
 public:
  NumberCompiler(std::string_view source, CompileFlags flags) : SourceCursor(source), flags_(flags) {}

  bool compile(std::string& code) {
    if (!operands()) return false;
    const auto envelope = numberEnvelope(body_);
    if (!envelope) return false;
    code = *envelope;
    return true;
  }

 private:
  bool operands() {
    for (;;) {
      if (!operand()) return false;
      skipBlanks();
      if (atEnd()) return true;
      if (kNumberOperators.find(static_cast<char>(current())) == std::string_view::npos) return false;
      appendByte(body_, current());
      if (++at_ >= upper_.size()) return false;
    }
  }

  // A relative's placeholder applies to the operand right behind it, so it loops back here.
  bool operand() {
    skipBlanks();
    for (;;) {
      if (atEnd()) return false;
      const unsigned char c = current();
      if (c == '[') {
        if (!placeholder() || !detail::canFollowReference(upper_, at_)) return false;
        continue;
      }
      if (c == '#') return variableOrKeyword();
      if (c == '+' || c == '-' || c == '.' || isDigit(c)) return literal();
      if (c == '(') return bracketed();
      if (isLetter(c)) return word();
      return false;
    }
  }

  bool variableOrKeyword() {
    std::size_t start = passVariableName();
    std::string code;
    const ResultKind result = SymboolCompileer(text_, start, at_, code, flags_);
    if (at_ == kListNotClosed || result != ResultKind::kNumber) return false;
    body_ += code;
    return true;
  }

  bool literal() {
    const std::size_t start = at_++;
    while (!atEnd() && (isDigit(current()) || current() == '.')) ++at_;
    body_ += literalCode(upperFrom(start));
    return true;
  }

  bool bracketed() {
    const auto inner = bracketedText();
    if (!inner) return false;
    std::string code;
    if (!GetalExpressieCompileer(*inner, code, flags_)) return false;
    appendByte(body_, op::kBracketed);
    body_ += code;
    return true;
  }

  // Age and initials are texts, so only the relatives stand in a number.
  bool placeholder() {
    const auto placeholder = placeholderText();
    if (!placeholder) return false;
    const std::string_view written = *placeholder;
    auto relative = detail::definedRelative(written);
    if (!relative && !detail::isDefinedAgeOrInitials(written))
      relative = detail::pointerFieldRelative(written);
    if (!relative) return false;
    appendByte(body_, *relative);
    return true;
  }

  bool word() {
    std::size_t start = passWord();
    // A text keyword or text variable cannot stand in a number.
    if (upperFrom(start).find('$') != std::string_view::npos) return false;
    std::string code;
    const ResultKind result = SymboolCompileer(text_, start, at_, code, flags_);
    if (at_ == kListNotClosed || result == ResultKind::kText) return false;
    if (result == ResultKind::kNumber) {
      body_ += code;
      return true;
    }
    return field(upperFrom(start));
  }

  bool field(std::string_view name) {
    const int number = fieldNumber(name);
    if (number == 0) {
      if (!detail::acceptMissingName(name, flags_)) return false;
      body_ += std::string_view{"\x04\x00", 2};
      return true;
    }
    const auto byte = detail::fieldByte(number);
    if (!byte || !isNumberField(number)) return false;
    appendByte(body_, number > 0 ? op::kPersonFieldNumber : op::kRelationFieldNumber);
    appendByte(body_, *byte);
    return true;
  }

  CompileFlags flags_;
  std::string body_;
};

}  // namespace

bool GetalExpressieCompileer(std::string_view source, std::string& code, CompileFlags flags) {
  code.clear();
  const detail::NestingGuard nesting;
  const std::string_view trimmed = trimLeadingBlanks(source);
  if (nesting.tooDeep() || trimmed.empty()) return false;
  return detail::compileOnce(detail::Compiler::kNumber, trimmed, flags, code,
                             [&](std::string& out) { return NumberCompiler(trimmed, flags).compile(out); });
}

}  // namespace tolbrix::expr
