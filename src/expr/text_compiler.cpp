// The text expression compiler: items joined by "+". Besides the code it tracks whether every
// item so far is a date, which decides DATUMEXPRESSIE at the end.
#include <string>

#include "base/text/letter_case.h"
#include "expr/compile_common.h"
#include "expr/fields.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

using detail::appendByte;

class TextCompiler : detail::SourceCursor {
 public:
  TextCompiler(std::string_view source, CompileFlags flags)
      : SourceCursor(source.empty() ? std::string_view{"\"\""} : source), flags_(flags) {}

  bool compile(std::string& code) {
    DATUMEXPRESSIE = false;
    if (!items()) return false;
    if (allDates_) DATUMEXPRESSIE = true;
    const auto envelope = textEnvelope(body_);
    if (!envelope) return false;
    code = *envelope;
    return true;
  }

 private:
  bool numbersAllowed() const { return (flags_ & kNumbersInText) != 0; }

  // An item, then any number of "+" and an item.
  bool items() {
    for (;;) {
      if (!item()) return false;
      skipBlanks();
      if (atEnd()) return true;
      if (current() != kJoinTexts) return false;
      body_ += kJoinTexts;
      allDates_ = false;
      if (++at_ >= upper_.size()) return false;
    }
  }

  // A relative's placeholder applies to the item right behind it, so it loops back here.
  bool item() {
    skipBlanks();
    for (;;) {
      if (atEnd()) return false;
      const unsigned char c = current();
      if (c == '[') {
        const Placeholder found = placeholder();
        if (found != Placeholder::kRelative) return found == Placeholder::kComplete;
        if (!detail::canFollowReference(upper_, at_)) return false;
        continue;
      }
      if (c == '#') return variableOrKeyword();
      if (c == '+' || c == '-' || c == '.' || isDigit(c)) return numericLiteral();
      if (c == '@') {
        ++at_;
        appendByte(body_, op::kAtSign);
        return true;
      }
      if (c == '(') return bracketed();
      if (c == '"') return literal();
      if (isLetter(c)) return word();
      return false;
    }
  }

  bool variableOrKeyword() {
    std::size_t start = passVariableName();
    DATUMEXPRESSIE = false;
    std::string code;
    const ResultKind result = SymboolCompileer(text_, start, at_, code, flags_);
    if (at_ == kListNotClosed) return false;
    if (result == ResultKind::kText) {
      body_ += code;
    } else if (result == ResultKind::kNumber && numbersAllowed()) {
      body_ += detail::numberShownAsText(int16Bytes(static_cast<std::int32_t>(code.size())) + code);
    } else {
      return false;
    }
    allDates_ = allDates_ && DATUMEXPRESSIE;
    return true;
  }

  bool numericLiteral() {
    if (!numbersAllowed()) return false;
    const std::size_t start = at_++;
    while (!atEnd() && (isDigit(current()) || current() == '.')) ++at_;
    std::string number;
    if (!GetalExpressieCompileer(text_.substr(start, at_ - start), number, flags_)) return false;
    body_ += detail::numberShownAsText(number);
    return true;
  }

  bool bracketed() {
    const auto inner = bracketedText();
    if (!inner) return false;
    std::string code;
    if (!TekstExpressieCompileer(*inner, code, flags_)) return false;
    appendByte(body_, op::kBracketed);
    body_ += code;
    allDates_ = false;
    return true;
  }

  bool literal() {
    const std::size_t closing = text_.find('"', at_ + 1);
    if (closing == std::string_view::npos) return false;
    const std::string_view characters = text_.substr(at_ + 1, closing - at_ - 1);
    appendByte(body_, op::kLiteral);
    body_ += int16Bytes(static_cast<std::int32_t>(characters.size()));
    body_ += characters;
    at_ = closing + 1;
    allDates_ = false;
    return true;
  }

  enum class Placeholder { kFailed, kComplete, kRelative };

  Placeholder placeholder() {
    const auto placeholder = placeholderText();
    if (!placeholder) return Placeholder::kFailed;
    const std::string_view written = *placeholder;
    auto relative = detail::definedRelative(written);
    if (!relative) {
      if (detail::isAgePlaceholder(written) || detail::isInitialsPlaceholder(written)) {
        appendByte(body_, detail::isAgePlaceholder(written) ? op::kAge : op::kInitials);
        allDates_ = false;
        return Placeholder::kComplete;
      }
      relative = detail::pointerFieldRelative(written);
    }
    if (!relative) return Placeholder::kFailed;
    appendByte(body_, *relative);
    return Placeholder::kRelative;
  }

  bool word() {
    std::size_t start = passWord();
    std::string code;
    const ResultKind result = SymboolCompileer(text_, start, at_, code, flags_);
    if (at_ == kListNotClosed) return false;
    if (result == ResultKind::kText) {
      body_ += code;
      allDates_ = allDates_ && DATUMEXPRESSIE;
      return true;
    }
    if (result == ResultKind::kNumber && numbersAllowed()) {
      body_ += detail::numberShownAsText(int16Bytes(static_cast<std::int32_t>(code.size())) + code);
      return true;
    }
    return field(upperFrom(start));
  }

  bool field(std::string_view name) {
    const int number = fieldNumber(name);
    if (number == 0) {
      if (!detail::acceptMissingName(name, flags_)) return false;
      body_ += std::string_view{"\x01\x00\x00", 3};
      return true;
    }
    const auto byte = detail::fieldByte(number);
    if (!byte) return false;
    if (isNumberField(number)) {
      if (!numbersAllowed()) return false;
      allDates_ = false;
    } else if (!isDateField(number)) {
      allDates_ = false;
    }
    const bool person = number > 0;
    if (!atEnd() && current() == '(') {
      allDates_ = false;
      appendByte(body_, person ? op::kPersonFieldPart : op::kRelationFieldPart);
      appendByte(body_, *byte);
      return partSelection();
    }
    appendByte(body_, person ? op::kPersonFieldText : op::kRelationFieldText);
    appendByte(body_, *byte);
    return true;
  }

  // A field's part, written (FROM-TO); either end may be left out.
  bool partSelection() {
    const auto selection = bracketedText();
    if (!selection) return false;
    const auto minus = findDelimiter(*selection, "-", 0);
    if (!minus) return false;
    const std::string_view view{*selection};
    return selectionEnd(view.substr(0, *minus)) && selectionEnd(trimTrailingBlanks(view.substr(*minus + 1)));
  }

  bool selectionEnd(std::string_view written) {
    if (written.empty()) {
      body_ += part::kLeftOut;
      return true;
    }
    std::string code;
    if (GetalExpressieCompileer(written, code, flags_)) {
      body_ += part::kNumber;
    } else if (TekstExpressieCompileer(written, code, flags_)) {
      body_ += part::kText;
    } else {
      return false;
    }
    body_ += code;
    return true;
  }

  CompileFlags flags_;
  std::string body_;
  bool allDates_ = true;
};

}  // namespace

bool TekstExpressieCompileer(std::string_view source, std::string& code, CompileFlags flags) {
  code.clear();
  const detail::NestingGuard nesting;
  if (nesting.tooDeep()) return false;
  return detail::compileOnce(detail::Compiler::kText, source, flags, code, [&](std::string& out) {
    return TextCompiler(trimLeadingBlanks(source), flags).compile(out);
  });
}

}  // namespace tolbrix::expr
