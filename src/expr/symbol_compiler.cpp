// The compiler of one word: a constant, a keyword with its arguments, or a program variable.
// Arguments are cut from the list one by one, in the order the user writes them; the keyword
// table says how each is compiled and where its envelope goes.
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/model.h"
#include "expr/compile_common.h"
#include "expr/fields.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

using detail::appendByte;

constexpr std::string_view kConstantZeroEnvelope{"\x02\x00\x04\x00", 4};

std::string quoted(std::string_view text) {
  return "\"" + std::string{text} + "\"";
}

std::string tableOf(int field) {
  return field > 0 ? "1" : "2";
}

// The argument list of a keyword, consumed from the front.
class ListCursor {
 public:
  explicit ListCursor(std::string list) : list_(std::move(list)) {}

  bool empty() const { return list_.empty(); }
  void replace(std::string list) { list_ = std::move(list); }
  const std::string& text() const { return list_; }

  std::string take() {
    const auto comma = findDelimiter(list_, ",", 0);
    if (!comma) return std::exchange(list_, {});
    std::string argument = list_.substr(0, *comma);
    list_.erase(0, *comma + 1);
    return argument;
  }

 private:
  std::string list_;
};

class KeywordCompiler {
 public:
  KeywordCompiler(const Keyword& keyword, std::string_view source, CompileFlags flags)
      : keyword_(keyword), source_(source), flags_(flags) {}

  // Compiles the keyword whose word ends at `end`; moves start and end over its list.
  bool compile(std::size_t& start, std::size_t& end, std::string& code) {
    std::optional<ListCursor> list = openList(start, end);
    if (!list) return false;
    std::array<std::string, 3> envelopes;
    if (!arguments(*list, envelopes)) return false;
    code = assemble(envelopes);
    if (keyword_.special == Special::kDate) DATUMEXPRESSIE = true;
    return true;
  }

 private:
  std::optional<ListCursor> openList(std::size_t& start, std::size_t& end) const {
    const bool bracketFollows = end < source_.size() && source_[end] == '(';
    switch (keyword_.list) {
      case ArgumentList::kNone:
        return ListCursor{{}};
      case ArgumentList::kOptional:
        if (!bracketFollows) return ListCursor{std::string{keyword_.absentList}};
        break;
      case ArgumentList::kRequired:
        if (!bracketFollows) return std::nullopt;
        break;
    }
    const auto closing = findDelimiter(source_, ")", end);
    if (!closing) {
      end = kListNotClosed;
      return std::nullopt;
    }
    start = end;
    end = *closing + 1;
    std::string inner{source_.substr(start + 1, *closing - start - 1)};
    HaakjesVerwijderen(inner);
    return ListCursor{std::move(inner)};
  }

  bool arguments(ListCursor& list, std::array<std::string, 3>& envelopes) {
    int first = 0;
    if (keyword_.special == Special::kChildOrPartner) {
      if (!leftOutArguments(list, envelopes[0])) return false;
      first = 1;
    }
    for (int i = first; i < keyword_.argumentCount(); ++i) {
      const Argument& argument = keyword_.arguments[static_cast<std::size_t>(i)];
      if (list.empty() && argument.hasFallback) list.replace(std::string{argument.fallback});
      if (!compileArgument(argument.form, list.take(), list, envelopes[static_cast<std::size_t>(i)]))
        return false;
    }
    return true;
  }

  // CHILD$ and PARTNER$ take (n, a, b); a lone argument is b, and a first argument that is no
  // number is a, so CHILD$(x) is (0, " ", x) and CHILD$(a, x) is (0, a, x).
  bool leftOutArguments(ListCursor& list, std::string& numberEnvelope) {
    std::string first = list.take();
    if (list.empty()) {
      list.replace(first);
      first = "0";
    }
    if (!GetalExpressieCompileer(first, numberEnvelope, flags_)) {
      list.replace(first + "," + list.text());
      if (!GetalExpressieCompileer("0", numberEnvelope, flags_)) return false;
    }
    const std::string second = list.take();
    list.replace(list.empty() ? "\" \"," + second : second + "," + list.text());
    return true;
  }

  bool compileArgument(ArgumentForm form, std::string argument, ListCursor& list, std::string& envelope) {
    switch (form) {
      case ArgumentForm::kNumber:
        return GetalExpressieCompileer(argument, envelope, flags_);
      case ArgumentForm::kText:
        return TekstExpressieCompileer(argument, envelope, flags_);
      case ArgumentForm::kLogical:
        return LogischCompileer(argument, envelope, flags_);
      case ArgumentForm::kFieldName:
        return fieldNameArgument(std::move(argument), list, envelope);
      case ArgumentForm::kFieldNumber:
        return fieldNumberArgument(std::move(argument), list, envelope);
      case ArgumentForm::kAbsent:
        break;
    }
    return false;
  }

  // A known field's name becomes its stored name in quotes, and its table the default table.
  bool fieldNameArgument(std::string argument, ListCursor& list, std::string& envelope) {
    if (const int field = fieldNumber(argument); field != 0) {
      argument = quoted(fieldName(field));
      if (list.empty()) list.replace(tableOf(field));
    }
    if (trimBlanks(argument) == "\"\"") argument = quoted(" ");
    return TekstExpressieCompileer(argument, envelope, flags_ & ~kSilent);
  }

  // A known field's name becomes its number. A text is no field number; a name that is no field
  // is listed and gives field 0 of table 0.
  bool fieldNumberArgument(std::string argument, ListCursor& list, std::string& envelope) {
    if (const int field = fieldNumber(argument); field != 0) {
      argument = " " + std::to_string(std::abs(field));
      if (list.empty()) list.replace(tableOf(field));
    }
    if (GetalExpressieCompileer(argument, envelope, flags_ | kSilent)) return true;
    std::string text;
    if (TekstExpressieCompileer(argument, text, flags_ | kSilent)) return false;
    if (!TekstExpressieCompileer(argument, text, flags_ & ~kSilent)) return false;
    envelope = kConstantZeroEnvelope;
    list.replace("0");
    return true;
  }

  std::string assemble(const std::array<std::string, 3>& envelopes) const {
    const auto count = static_cast<std::size_t>(keyword_.argumentCount());
    std::string arguments;
    if (keyword_.lastArgumentFirst && count > 0) arguments += envelopes[count - 1];
    for (std::size_t i = 0; i < count; ++i) {
      if (!keyword_.lastArgumentFirst || i + 1 < count) arguments += envelopes[i];
    }
    if (keyword_.special == Special::kContents) {
      // VAL of the CONTENTS$ item, as a text envelope.
      std::string item(1, static_cast<char>(keywordNamed("CONTENTS$")->code));
      item += arguments;
      std::string code(1, static_cast<char>(keyword_.code));
      return code + int16Bytes(static_cast<std::int32_t>(item.size())) + item;
    }
    return std::string(1, static_cast<char>(keyword_.code)) + arguments;
  }

  const Keyword& keyword_;
  std::string_view source_;
  CompileFlags flags_;
};

std::string constantCode(const Constant& constant) {
  const auto sexCharacter = [](char c) { return std::string{"\x01\x01\x00", 3} + c; };
  switch (constant.value) {
    case ConstantValue::kMaleCharacter:
      return sexCharacter(engine::BESTAND.KARAKTERMAN);
    case ConstantValue::kFemaleCharacter:
      return sexCharacter(engine::BESTAND.KARAKTERVROUW);
    case ConstantValue::kFixedCode:
      break;
  }
  return std::string{constant.code};
}

ResultKind variable(std::string_view word, std::string& code) {
  const int n = base::IVAL(word);
  if (n < kFirstVariable || n > kLastVariable) return ResultKind::kNone;
  const bool text = word.back() == '$';
  appendByte(code, text ? op::kTextVariable : op::kNumberVariable);
  appendByte(code, static_cast<std::uint8_t>(n));
  return text ? ResultKind::kText : ResultKind::kNumber;
}

}  // namespace

ResultKind SymboolCompileer(std::string_view source, std::size_t& start, std::size_t& end, std::string& code,
                            CompileFlags flags) {
  code.clear();
  if (start >= end || end > source.size()) return ResultKind::kNone;
  const std::string upper = base::UPCASE(source.substr(start, end - start));
  const std::string_view word = trimBlanks(upper);
  if (word.empty()) return ResultKind::kNone;
  if (const Constant* constant = constantNamed(word)) {
    code = constantCode(*constant);
    return constant->result;
  }
  if (const Keyword* keyword = keywordNamed(word)) {
    const detail::NestingGuard nesting;
    if (nesting.tooDeep()) return ResultKind::kNone;
    return KeywordCompiler(*keyword, source, flags).compile(start, end, code) ? keyword->result
                                                                              : ResultKind::kNone;
  }
  return variable(word, code);
}

}  // namespace tolbrix::expr
