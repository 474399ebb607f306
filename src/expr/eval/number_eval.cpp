// The number evaluator: operands in code order, each combined with the value so far by the
// operator before it, strictly from left to right.
#include <cmath>
#include <limits>
#include <optional>

#include "base/io/fatal.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"
#include "expr/keywords.h"

namespace tolbrix::expr::eval {
namespace {

constexpr FixedPoint kSmallest = std::numeric_limits<FixedPoint>::min();

FixedPoint wrappingSum(FixedPoint a, FixedPoint b) {
  return static_cast<FixedPoint>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

FixedPoint wrappingDifference(FixedPoint a, FixedPoint b) {
  return static_cast<FixedPoint>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

FixedPoint orFail(std::optional<FixedPoint> value) {
  if (!value) fail();
  return value.value_or(0);
}

// a operator v on the raw fixed-point values; a failure sets EXPRFOUT.
FixedPoint combine(std::uint8_t operation, FixedPoint a, FixedPoint v) {
  constexpr long double kOne = base::kFixedOne;
  const bool dividing = operation == '/' || operation == '\\' || operation == '%';
  if (dividing && v == 0) {
    fail();
    return 0;
  }
  switch (operation) {
    case '+':
      return wrappingSum(a, v);
    case '-':
      return wrappingDifference(a, v);
    case '*':
      return orFail(roundedFixed(static_cast<long double>(a) / kOne * static_cast<long double>(v)));
    case '/':
      return orFail(roundedFixed(kOne * (static_cast<long double>(a) / static_cast<long double>(v))));
    case '\\':
      if (a == kSmallest && v == -1) {
        fail();
        return 0;
      }
      return base::Int64NaarFix(a / v);
    case '%':
      return a == kSmallest && v == -1 ? 0 : a % v;
    case '^':
      return orFail(roundedFixed(
          std::pow(static_cast<long double>(a) / kOne, static_cast<long double>(v) / kOne) * kOne));
    default:
      return a;
  }
}

FixedPoint bracketed(Operand& operand) {
  return numberArgument(operand);
}

FixedPoint fixedLiteral(Operand& operand) {
  return base::FixUitpak(operand.code.bytes(8));
}

FixedPoint integer16(Operand& operand) {
  return base::Int16NaarFix(operand.code.int16());
}

FixedPoint smallInteger(Operand& operand) {
  return base::Int32NaarFix(operand.code.byte());
}

FixedPoint numberVariable(Operand& operand) {
  return variableValue(operand.code.byte());
}

// A number of one variable alone, the commonest side of a comparison.
bool isLoneVariable(std::string_view code) {
  return code.size() == 2 && static_cast<std::uint8_t>(code[0]) == op::kNumberVariable;
}

// The table whose field a number operand names by its code byte; nothing for other operands.
std::optional<int> fieldNumberTable(std::uint8_t operand) {
  if (operand == op::kPersonFieldNumber) return engine::kPersons;
  if (operand == op::kRelationFieldNumber) return engine::kRelations;
  return std::nullopt;
}

// The number a field operand gives: a value other than 0 sets VELDGEVULD; nothing when the field
// is empty in a sort key.
std::optional<FixedPoint> fieldOperand(int table, int field, EvalFlags flags) {
  const std::optional<FixedPoint> number = fieldNumber(table, field);
  if (!number && (flags & kSortKeyMode) != 0) return std::nullopt;
  if (number.value_or(0) != 0) VELDGEVULD = true;
  return number.value_or(0);
}

const NumberFunctions& numberFunctions() {
  static const NumberFunctions table = [] {
    NumberFunctions functions{};
    functions[op::kBracketed] = bracketed;
    functions[op::kFixedPoint] = fixedLiteral;
    functions[op::kInteger16] = integer16;
    functions[op::kSmallInteger] = smallInteger;
    functions[op::kNumberVariable] = numberVariable;
    addNumberFunctions(functions);
    return functions;
  }();
  return table;
}

[[noreturn]] void unknownOperand(std::uint8_t code, std::size_t position, std::string_view body) {
  std::string message =
      "GetalBer\nUnknown function " + std::to_string(code) + " at position " + std::to_string(position);
  if (body.size() < 1000) {
    message += '\n';
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : body) {
      message += kDigits[static_cast<unsigned char>(c) >> 4];
      message += kDigits[static_cast<unsigned char>(c) & 0xF];
      message += ' ';
    }
  }
  base::fatal(message);
}

}  // namespace

FixedPoint variableValue(int n) {
  const FixedPoint value = n <= kLastVariable ? expressionHost().numberVariable(n) : 0;
  if (value != 0) VELDGEVULD = true;
  return value;
}

std::optional<FixedPoint> fieldNumber(int table, int field) {
  using engine::BESTAND;
  if (field < 1 || (table == engine::kRelations && !hasRelationTable())) return 0;
  const auto& fields = engine::fieldsOf(table);
  if (static_cast<std::size_t>(field) >= fields.size()) return 0;
  if ((fields[static_cast<std::size_t>(field)].VELDSTATUS & kAbsentField) != 0) return 0;
  const int signedField = table == engine::kPersons ? field : -field;
  const bool pointer = table == engine::kPersons
                           ? signedField == BESTAND.VELDVADER || signedField == BESTAND.VELDMOEDER
                           : field == std::abs(BESTAND.VELDMAN) || field == std::abs(BESTAND.VELDVROUW);
  if (const std::optional<std::int32_t> stored = engine::storedWholeNumber(table, signedField)) {
    if (pointer && *stored == 0) return std::nullopt;
    return base::Int32NaarFix(*stored);
  }
  const engine::FieldValue value = engine::VeldInhoudGet(table, signedField);
  if (pointer) {
    if (value.number == 0) return std::nullopt;
    return base::Int32NaarFix(value.number);
  }
  if (value.text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  return base::TekstNaarFix(value.text);
}

}  // namespace tolbrix::expr::eval

namespace tolbrix::expr {

using eval::FixedPoint;

FixedPoint GetalBer(std::string_view code, EvalFlags flags) {
  EXPRFOUT = false;
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return 0;
  if (eval::isLoneVariable(code)) {
    const FixedPoint value = eval::variableValue(static_cast<std::uint8_t>(code[1]));
    return eval::failed() ? 0 : value;
  }
  // One field of the record alone, the next commonest side.
  if (const auto table =
          code.size() == 2 ? eval::fieldNumberTable(static_cast<std::uint8_t>(code[0])) : std::nullopt) {
    const std::optional<FixedPoint> number =
        eval::fieldOperand(*table, static_cast<std::uint8_t>(code[1]), flags);
    if (!number) return kMissingNumber;
    return eval::failed() ? 0 : *number;
  }
  const auto& functions = eval::numberFunctions();
  CodeReader reader(code);
  FixedPoint accumulator = 0;
  std::uint8_t operation = 0;
  bool failedButGoesOn = false;
  const auto result = [&failedButGoesOn](FixedPoint value) {
    if (failedButGoesOn) EXPRFOUT = true;
    return value;
  };
  // The operand whose code byte is at; nothing when it is an empty number field of a sort key.
  const auto operandValue = [&](eval::Operand& operand, std::uint8_t at) -> std::optional<FixedPoint> {
    if (const std::optional<int> table = eval::fieldNumberTable(at))
      return eval::fieldOperand(*table, reader.byte(), flags);
    if (functions[at] == nullptr) eval::unknownOperand(at, reader.position(), code);
    const FixedPoint value = functions[at](operand);
    failedButGoesOn = failedButGoesOn || operand.failedButGoesOn;
    return value;
  };
  while (true) {
    eval::Operand operand{reader, flags, VELDGEVULD};
    // The person buffer is lent to the relatives of this operand only, and kept for the others.
    std::optional<eval::BorrowedPerson> relatives;
    std::uint8_t at = reader.byte();
    while (isRelativeReference(at) && !reader.broken()) {
      if (!relatives) relatives.emplace();
      eval::loadRelative(at, *relatives, operand.flags);
      at = reader.byte();
    }
    if (reader.broken()) {
      eval::fail();
      return 0;
    }
    const std::optional<FixedPoint> value = operandValue(operand, at);
    relatives.reset();
    if (!value) return result(kMissingNumber);
    if (reader.broken()) eval::fail();
    if (eval::failed()) return 0;
    accumulator = operation == 0 ? *value : eval::combine(operation, accumulator, *value);
    if (eval::failed()) return 0;
    if (reader.atEnd()) return result(accumulator);
    operation = reader.byte();
  }
}

}  // namespace tolbrix::expr
