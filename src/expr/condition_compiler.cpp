// The comparison and logical compilers. A comparison compares two numbers when both sides are
// numbers, else two texts, and two dates when either side is a date. A condition is comparisons
// joined by AND and OR, each perhaps negated with NOT; the joiners are marked first, so that a
// joiner inside quotes or brackets is passed over when the parts are cut.
#include <string>

#include "base/text/letter_case.h"
#include "engine/model.h"
#include "expr/compile_common.h"
#include "expr/fields.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

using detail::appendByte;

// Joiners are marked by this character and "&" or "|"; a condition that holds it outside
// quotes is outside what users can write.
constexpr char kJoinerMark = '\xA0';
constexpr std::string_view kJoinerMarkText{"\xA0", 1};
constexpr std::string_view kNot = "NOT ";

const ComparisonOperator& operatorAt(std::string_view source, std::size_t at) {
  for (const ComparisonOperator& candidate : kComparisonOperators) {
    if (source.substr(at, candidate.written.size()) == candidate.written) return candidate;
  }
  return kComparisonOperators[std::size(kComparisonOperators) - 1];  // unreachable: a delimiter was found
}

bool compareSides(std::string_view left, std::string_view right, std::uint8_t operatorCode,
                  CompileFlags flags, std::string& body) {
  std::string leftCode, rightCode;
  char kind = compare::kNumbers;
  if (!GetalExpressieCompileer(left, leftCode, flags) || !GetalExpressieCompileer(right, rightCode, flags)) {
    if (!TekstExpressieCompileer(left, leftCode, flags)) return false;
    bool date = DATUMEXPRESSIE;
    if (!TekstExpressieCompileer(right, rightCode, flags)) return false;
    date = date || DATUMEXPRESSIE;
    kind = date ? compare::kDates : compare::kTexts;
  }
  body = kind + leftCode;
  appendByte(body, operatorCode);
  body += kind + rightCode;
  return true;
}

// A yes/no field alone means the field is true; NOT before it, that it is false.
bool yesNoField(std::string_view source, std::string& code, CompileFlags flags) {
  const bool negated = base::UPCASE(source.substr(0, kNot.size())) == kNot;
  const std::string_view name = negated ? source.substr(kNot.size()) : source;
  const char value = negated ? engine::BESTAND.KARAKTERONWAAR : engine::BESTAND.KARAKTERWAAR;
  const int field = fieldNumber(name);
  if (field == 0 || !isYesNoField(field)) return false;
  return VergelijkingCompileer(std::string{name} + "=\"" + value + "\"", code, flags);
}

// Replaces each of the joiners outside quotes by the mark and `sign`.
bool markJoiners(std::string& text, std::string_view longForm, std::string_view shortForm, char sign) {
  for (std::size_t from = 0;;) {
    const std::size_t joiner = std::min(text.find(longForm, from), text.find(shortForm, from));
    if (joiner == std::string::npos) return true;
    const std::size_t quote = text.find('"', from);
    if (quote < joiner) {
      const std::size_t closing = text.find('"', quote + 1);
      if (closing == std::string::npos) return false;
      from = closing + 1;
      continue;
    }
    const std::size_t length =
        text.compare(joiner, longForm.size(), longForm) == 0 ? longForm.size() : shortForm.size();
    text.replace(joiner, length, std::string{kJoinerMark, sign});
    from = joiner + 2;
  }
}

bool startsWithNot(std::string_view text) {
  return text.substr(0, kNot.size()) == kNot;
}

std::string strippedPart(std::string_view text) {
  std::string part{text};
  HaakjesVerwijderen(part);
  return part;
}

// One part of a condition, as a comparison or as a nested condition.
bool appendPart(const std::string& part, bool nested, bool negated, CompileFlags flags, std::string& body) {
  std::string code;
  if (nested) {
    if (!LogischCompileer(part, code, flags)) return false;
    body += negated ? logic::kNotNested : logic::kNested;
  } else {
    if (!VergelijkingCompileer(part, code, flags)) return false;
    body += negated ? logic::kNotComparison : logic::kComparison;
  }
  body += code;
  return true;
}

bool conditionBody(std::string_view whole, std::string_view marked, CompileFlags flags, std::string& body) {
  std::string_view rest = marked;
  for (;;) {
    const bool negated = startsWithNot(rest);
    if (negated) rest = trimLeadingBlanks(rest.substr(kNot.size()));
    const auto mark = findDelimiter(rest, kJoinerMarkText, 0);
    if (!mark) {
      const std::string part = strippedPart(rest);
      const bool nested =
          startsWithNot(part) || (part.find(kJoinerMark) != std::string::npos && part != whole);
      return appendPart(part, nested, negated, flags, body);
    }
    const std::string part = strippedPart(trimTrailingBlanks(rest.substr(0, *mark)));
    const bool nested = findDelimiter(part, kJoinerMarkText, 0).has_value() || startsWithNot(part);
    if (!appendPart(part, nested, negated, flags, body)) return false;
    const char sign = *mark + 1 < rest.size() ? rest[*mark + 1] : '\0';
    if (sign != '&' && sign != '|') return false;
    body += sign == '&' ? logic::kAnd : logic::kOr;
    rest = trimLeadingBlanks(rest.substr(*mark + 2));
  }
}

bool comparison(std::string_view source, std::string& code, CompileFlags flags) {
  const auto at = findDelimiter(source, "=<>~", 0);
  if (!at) return yesNoField(source, code, flags);
  const ComparisonOperator& found = operatorAt(source, *at);
  std::string body;
  if (!compareSides(source.substr(0, *at), source.substr(*at + found.written.size()), found.code, flags,
                    body))
    return false;
  const auto envelope = plainEnvelope(body);
  if (!envelope) return false;
  code = *envelope;
  return true;
}

bool condition(std::string_view source, std::string& code, CompileFlags flags) {
  const std::string_view whole = trimBlanks(source);
  std::string marked{whole};
  if (!markJoiners(marked, " AND ", " & ", '&') || !markJoiners(marked, " OR ", " | ", '|')) return false;
  std::string body;
  if (!whole.empty() && !conditionBody(whole, marked, flags, body)) return false;
  const auto envelope = plainEnvelope(body);
  if (!envelope) return false;
  code = *envelope;
  return true;
}

}  // namespace

bool VergelijkingCompileer(std::string_view source, std::string& code, CompileFlags flags) {
  code.clear();
  const detail::NestingGuard nesting;
  if (nesting.tooDeep() || source.empty()) return false;
  return detail::compileOnce(detail::Compiler::kComparison, source, flags, code,
                             [&](std::string& out) { return comparison(source, out, flags); });
}

bool LogischCompileer(std::string_view source, std::string& code, CompileFlags flags) {
  code.clear();
  const detail::NestingGuard nesting;
  if (nesting.tooDeep()) return false;
  return detail::compileOnce(detail::Compiler::kLogical, source, flags, code,
                             [&](std::string& out) { return condition(source, out, flags); });
}

}  // namespace tolbrix::expr
