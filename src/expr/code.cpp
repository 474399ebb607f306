#include "expr/code.h"

#include <algorithm>

#include "expr/keywords.h"

namespace tolbrix::expr {

bool isComparisonOperator(std::uint8_t code) {
  return std::any_of(std::begin(kComparisonOperators), std::end(kComparisonOperators),
                     [code](const ComparisonOperator& o) { return o.code == code; });
}

std::string int16Bytes(std::int32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::optional<std::string> plainEnvelope(std::string_view body) {
  if (body.size() > kMaxBody) return std::nullopt;
  return int16Bytes(static_cast<std::int32_t>(body.size())) + std::string{body};
}

std::optional<std::string> numberEnvelope(std::string_view body) {
  if (body.size() == 2 && static_cast<std::uint8_t>(body[0]) == op::kSmallInteger)
    return int16Bytes(0) + std::string{body.substr(1)};
  return plainEnvelope(body);
}

std::optional<std::string> textEnvelope(std::string_view body) {
  if (body.size() >= 3 && body.size() - 3 <= kMaxBody && static_cast<std::uint8_t>(body[0]) == op::kLiteral) {
    const auto length = static_cast<std::uint8_t>(body[1]) | (static_cast<std::uint8_t>(body[2]) << 8);
    if (body.size() == static_cast<std::size_t>(length) + 3)
      return int16Bytes(0) + std::string{body.substr(1)};
  }
  return plainEnvelope(body);
}

namespace {

// Walks a body of code and checks it against the layouts of the format.
class Checker {
 public:
  explicit Checker(int depthLeft) : depthLeft_(depthLeft) {}

  bool envelope(CodeReader& reader, ExpressionKind kind) const {
    const Envelope found = reader.envelope(kind);
    if (reader.broken()) return false;
    if (found.constant) return true;
    // An empty comparison or condition is the constant true, as a condition left out is compiled.
    if (found.body.empty() && (kind == ExpressionKind::kComparison || kind == ExpressionKind::kLogical))
      return true;
    return body(found.body, kind);
  }

  bool textItem(CodeReader& reader) const {
    std::uint8_t code = reader.byte();
    while (isRelativeReference(code)) code = reader.byte();
    switch (code) {
      case op::kBracketed:
        return envelope(reader, ExpressionKind::kText);
      case op::kLiteral: {
        const std::int16_t length = reader.int16();
        if (length < 0) return false;
        reader.bytes(static_cast<std::size_t>(length));
        break;
      }
      case op::kTextVariable:
      case op::kPersonFieldText:
      case op::kRelationFieldText:
        reader.byte();
        break;
      case op::kPersonFieldPart:
      case op::kRelationFieldPart:
        reader.byte();
        return selectionEnd(reader) && selectionEnd(reader);
      case op::kAge:
      case op::kInitials:
      case op::kAtSign:
        break;
      default:
        return keywordArguments(reader, code, ResultKind::kText);
    }
    return !reader.broken();
  }

  bool body(std::string_view code, ExpressionKind kind) const {
    if (depthLeft_ <= 0) return false;
    const Checker inner(depthLeft_ - 1);
    CodeReader reader(code);
    switch (kind) {
      case ExpressionKind::kNumber:
        return inner.numberBody(reader);
      case ExpressionKind::kText:
        return inner.textBody(reader);
      case ExpressionKind::kLogical:
        return inner.logicalBody(reader);
      case ExpressionKind::kComparison:
        return inner.comparisonBody(reader);
    }
    return false;
  }

 private:
  bool numberBody(CodeReader& reader) const {
    for (;;) {
      if (!numberOperand(reader)) return false;
      if (reader.atEnd()) return true;
      if (kNumberOperators.find(static_cast<char>(reader.byte())) == std::string_view::npos) return false;
    }
  }

  bool numberOperand(CodeReader& reader) const {
    std::uint8_t code = reader.byte();
    while (isRelativeReference(code)) code = reader.byte();
    switch (code) {
      case op::kBracketed:
        return envelope(reader, ExpressionKind::kNumber);
      case op::kFixedPoint:
        reader.bytes(8);
        break;
      case op::kInteger16:
        reader.int16();
        break;
      case op::kSmallInteger:
      case op::kNumberVariable:
      case op::kPersonFieldNumber:
      case op::kRelationFieldNumber:
        reader.byte();
        break;
      default:
        return keywordArguments(reader, code, ResultKind::kNumber);
    }
    return !reader.broken();
  }

  bool textBody(CodeReader& reader) const {
    for (;;) {
      if (!textItem(reader)) return false;
      if (reader.atEnd()) return true;
      if (reader.byte() != kJoinTexts) return false;
    }
  }

  bool selectionEnd(CodeReader& reader) const {
    switch (reader.byte()) {
      case part::kLeftOut:
        return true;
      case part::kNumber:
        return envelope(reader, ExpressionKind::kNumber);
      case part::kText:
        return envelope(reader, ExpressionKind::kText);
      default:
        return false;
    }
  }

  bool keywordArguments(CodeReader& reader, std::uint8_t code, ResultKind result) const {
    const Keyword* keyword = keywordWithCode(code, result);
    if (keyword == nullptr || reader.broken()) return false;
    for (const char slot : keyword->layout) {
      const ExpressionKind kind = slot == 'n'   ? ExpressionKind::kNumber
                                  : slot == 't' ? ExpressionKind::kText
                                                : ExpressionKind::kLogical;
      if (!envelope(reader, kind)) return false;
    }
    return true;
  }

  bool logicalBody(CodeReader& reader) const {
    for (;;) {
      const std::uint8_t item = reader.byte();
      if (item == logic::kComparison || item == logic::kNotComparison) {
        if (!envelope(reader, ExpressionKind::kComparison)) return false;
      } else if (item == logic::kNested || item == logic::kNotNested) {
        if (!envelope(reader, ExpressionKind::kLogical)) return false;
      } else {
        return false;
      }
      if (reader.atEnd()) return true;
      const std::uint8_t joiner = reader.byte();
      if (joiner != logic::kAnd && joiner != logic::kOr) return false;
    }
  }

  bool comparisonBody(CodeReader& reader) const {
    const std::uint8_t kind = reader.byte();
    const ExpressionKind sides = kind == compare::kNumbers ? ExpressionKind::kNumber : ExpressionKind::kText;
    if (kind != compare::kNumbers && kind != compare::kTexts && kind != compare::kDates) return false;
    if (!envelope(reader, sides) || !isComparisonOperator(reader.byte()) || reader.byte() != kind)
      return false;
    return envelope(reader, sides) && reader.atEnd();
  }

  int depthLeft_;
};

constexpr int kMaxCheckedNesting = 400;

}  // namespace

bool skipTextItem(CodeReader& reader) {
  return Checker(kMaxCheckedNesting).textItem(reader);
}

bool isWellFormed(std::string_view code, ExpressionKind kind) {
  CodeReader reader(code);
  const Envelope found = reader.envelope(kind);
  if (reader.broken() || !reader.atEnd()) return false;
  if (found.constant) return true;
  if (found.body.empty()) return kind == ExpressionKind::kLogical;
  return Checker(kMaxCheckedNesting).body(found.body, kind);
}

}  // namespace tolbrix::expr
