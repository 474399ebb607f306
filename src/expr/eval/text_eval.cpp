// The text evaluator: items joined by "+", each a literal, a field or a part of one, a variable,
// a placeholder or a function, and in sort keys each turned into a form that sorts as people
// expect names, dates and numbers to sort.
#include "base/io/fatal.h"
#include "base/io/sysinfo.h"
#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "base/text/line_split.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"
#include "expr/keywords.h"

namespace tolbrix::expr::eval {
namespace {

using engine::BESTAND;

constexpr char kEmptyPart = '\xFF';
constexpr char kPartEnd = '\x01';
constexpr std::string_view kMemoEnd{"\x1B\x1A", 2};

bool isBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

void bracketed(TextItem& item) {
  appendTextArgument(item, item.out);
  item.sortForm = true;
}

void literal(TextItem& item) {
  const std::int16_t length = item.code.int16();
  item.out += item.code.bytes(static_cast<std::size_t>(std::max<std::int16_t>(length, 0)));
}

void textVariable(TextItem& item) {
  const int n = item.code.byte();
  item.text = n <= kLastVariable ? expressionHost().textVariable(n) : std::string();
  if (!isBlankText(item.text)) VELDGEVULD = true;
}

bool isPointerField(int table, int field) {
  if (table == engine::kPersons) return field == BESTAND.VELDVADER || field == BESTAND.VELDMOEDER;
  return field == std::abs(BESTAND.VELDMAN) || field == std::abs(BESTAND.VELDVROUW);
}

// A field's text as a text item shows it, shaped in place: pointers as their number, numbers
// and the record number trimmed, memos without their end, texts without leading blanks.
void formatted(int table, int field, std::int32_t type, std::int32_t number, std::string& text) {
  if (isPointerField(table, field)) {
    text = number > 0 ? integerText(number) : std::string();
    return;
  }
  switch (type) {
    case engine::kRecordNumberField:
      if (text.empty())
        text = integerText(number);
      else
        trimInPlace(text);
      return;
    case engine::kInteger16:
    case engine::kInteger32:
    case engine::kSingle:
      trimInPlace(text);
      return;
    case engine::kMemoLines: {
      const auto end = text.find('\x1A');
      text = rightTrimmed(end == std::string::npos ? std::string_view(text)
                                                   : std::string_view(text).substr(0, end > 0 ? end - 1 : 0));
      return;
    }
    case engine::kMemoLine:
      text = rightTrimmed(std::string_view(text).substr(0, text.find('\x1B')));
      return;
    default:
      if (!text.empty() && text.front() == ' ') leftTrimInPlace(text);
  }
}

// The part selection behind a field: a FROM and a TO end, each by number, by text or left out.
void selectPart(TextItem& item) {
  const std::string whole = item.text;
  const std::string upper = base::UPCASE(whole);
  const auto length = static_cast<std::int32_t>(whole.size());
  std::int32_t start = 1;
  std::int32_t end = length;
  for (const bool from : {true, false}) {
    const char kind = static_cast<char>(item.code.byte());
    if (kind == part::kNumber) {
      (from ? start : end) = integerArgument(item);
    } else if (kind == part::kText) {
      const std::string sought = base::UPCASE(textArgument(item));
      const auto searchFrom = from ? 0 : static_cast<std::size_t>(std::clamp(start - 1, 0, length));
      const auto at = upper.find(sought, searchFrom);
      if (from)
        start = at == std::string::npos ? length + 1 : static_cast<std::int32_t>(at + sought.size()) + 1;
      else
        end = at == std::string::npos ? length : static_cast<std::int32_t>(at);
    } else if (kind != part::kLeftOut) {
      fail();
    }
    if (failed()) return;
  }
  item.text = end >= start ? base::CodeTekstMid(whole, start, end - start + 1) : std::string();
  item.field = 0;
  item.type = kPlainText;
}

void fieldItem(TextItem& item, int table, bool withPart) {
  fieldText(item, table, item.code.byte());
  if (withPart) selectPart(item);
  markFilled(item.text);
  item.sortForm = true;
}

void personField(TextItem& item) {
  fieldItem(item, engine::kPersons, false);
}
void personFieldPart(TextItem& item) {
  fieldItem(item, engine::kPersons, true);
}
void relationField(TextItem& item) {
  fieldItem(item, engine::kRelations, false);
}
void relationFieldPart(TextItem& item) {
  fieldItem(item, engine::kRelations, true);
}

// A date field as the age placeholder reads it: the first of two fields that is a real date.
std::int32_t firstRealDate(std::int32_t field, std::int32_t fallback) {
  for (const std::int32_t f : {field, fallback}) {
    if (f == 0) continue;
    const std::string text = engine::VeldInhoudGet(engine::kPersons, f, 5).text;
    if (isWellFormedDate(text)) return dateValue(text);
  }
  return 0;
}

void age(TextItem& item) {
  const engine::ScopedDisplayOptions plain(0);
  const std::int32_t birth = firstRealDate(BESTAND.VELDGEBOORTEDATUM, BESTAND.VELDDOOPDATUM);
  const std::int32_t death = firstRealDate(BESTAND.VELDOVERLIJDENSDATUM, BESTAND.VELDBEGRAFENISDATUM);
  if (birth > 0 && death > 0) {
    const std::int32_t years = (death - birth) / 10000;
    if (years >= 0 && years <= 119) item.text = integerText(years);
  }
  if (!item.text.empty()) VELDGEVULD = true;
  if ((item.flags & kSortKeyMode) != 0) {
    item.text = item.text.empty()
                    ? std::string{kEmptyPart, kPartEnd}
                    : std::string(3 - std::min<std::size_t>(3, item.text.size()), '0') + item.text + kPartEnd;
  }
}

void initials(TextItem& item) {
  const engine::ScopedDisplayOptions plain(0);
  item.text = engine::Initialen(engine::VeldInhoudGet(engine::kPersons, BESTAND.VELDVOORNAAM, 5).text);
  if (!isBlankText(item.text)) VELDGEVULD = true;
  item.sortForm = true;
}

void atSign(TextItem& item) {
  item.text = expressionHost().blockText();
}

const TextFunctions& textFunctions() {
  static const TextFunctions table = [] {
    TextFunctions functions{};
    functions[op::kBracketed] = bracketed;
    functions[op::kLiteral] = literal;
    functions[op::kTextVariable] = textVariable;
    functions[op::kPersonFieldText] = personField;
    functions[op::kPersonFieldPart] = personFieldPart;
    functions[op::kRelationFieldText] = relationField;
    functions[op::kRelationFieldPart] = relationFieldPart;
    functions[op::kAge] = age;
    functions[op::kInitials] = initials;
    functions[op::kAtSign] = atSign;
    addTextFunctions(functions);
    addRecordFunctions(functions);
    return functions;
  }();
  return table;
}

[[noreturn]] void unknownItem(std::uint8_t code, std::size_t position) {
  base::fatal("TextBer\nUnknown stringfunction " + std::to_string(code) + " at position " +
              std::to_string(position));
}

std::string bigEndian(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string surnameKey(const std::string& original, const std::string& search, EvalFlags flags) {
  if (search.empty()) return std::string(1, kEmptyPart);
  std::string key;
  std::string separators;
  for (std::size_t i = 0; i < search.size(); ++i) {
    if (search[i] != ' ') {
      key += search[i];
    } else if (original[i] != ' ') {
      separators += original[i];
    }
  }
  key += separators;
  if ((flags & kSortKeyVariant) != 0) key += kPartEnd + base::UPCASE(original);
  return key;
}

std::string memoKey(const std::string& original) {
  const base::TextPiece first = base::TekstAfbreken(original + std::string(kMemoEnd), 1, 80);
  return first.text.empty() ? std::string(1, kEmptyPart) : first.text;
}

std::string plainKey(const std::string& original, std::string search, EvalFlags flags) {
  if (search.empty()) return std::string(1, kEmptyPart);
  for (std::size_t i = 0; i < search.size(); ++i) {
    if (search[i] != ' ' || original[i] == ' ') continue;
    search[i] = original[i] == ',' ? '\x02' : '\xFE';
  }
  if ((flags & kSortKeyVariant) != 0) search += '\x03' + base::UPCASE(original);
  return search;
}

}  // namespace

FieldOrigin readFieldText(int table, int field, std::string& text) {
  text.clear();
  if (field < 1 || (table == engine::kRelations && !hasRelationTable())) return {};
  const auto& fields = engine::fieldsOf(table);
  if (static_cast<std::size_t>(field) >= fields.size()) return {};
  const engine::MenuItemType& definition = fields[static_cast<std::size_t>(field)];
  if ((definition.VELDSTATUS & kAbsentField) != 0) return {};
  const int signedField = table == engine::kPersons ? field : -field;
  const std::int32_t number =
      engine::readFieldInto(table, signedField, text, engine::kReadMemoText | engine::kWithoutMemoEnd);
  formatted(table, field, definition.VELDTYPE, number, text);
  return {signedField, definition.VELDTYPE};
}

void fieldText(TextItem& item, int table, int field) {
  const FieldOrigin origin = readFieldText(table, field, item.text);
  if (origin.field == 0) return;
  item.field = origin.field;
  item.type = origin.type;
}

void markFilled(std::string_view text) {
  if (text.size() > 100 || !isBlankText(text)) VELDGEVULD = true;
}

void appendFieldText(int table, int field, std::string& out) {
  if (out.empty()) {
    readFieldText(table, field, out);
    return markFilled(out);
  }
  // Field reads do not work out expressions, so one buffer serves them all.
  static std::string text;
  readFieldText(table, field, text);
  markFilled(text);
  out += text;
}

std::string sortKeyForm(const TextItem& item) {
  const std::string& original = item.text;
  std::string search = base::SCASE(original);
  search.resize(original.size(), ' ');
  const bool surname = item.field != 0 && item.field == BESTAND.VELDACHTERNAAM &&
                       !base::optionSet(base::kOptionSurnamePrefixes);
  std::string key;
  if (surname) {
    key = surnameKey(original, search, item.flags);
  } else if (item.type == engine::kChangeDate || item.type == engine::kDate) {
    const std::int32_t date = dateValue(original);
    key = bigEndian(date > 0 ? date : -1);
  } else if (item.type == engine::kMemoLines) {
    key = memoKey(original);
  } else {
    key = plainKey(original, std::move(search), item.flags);
  }
  key += kPartEnd;
  return key;
}

}  // namespace tolbrix::expr::eval

namespace tolbrix::expr::eval {
namespace {

// Items that read the buffer and leave it as it was; a literal does not read it at all.
bool readsFieldOnly(std::uint8_t code) {
  return code == op::kPersonFieldText || code == op::kRelationFieldText;
}

// Loads the relatives an item names (the chain of prefixes), or finds them loaded. The person
// buffer is saved only for an item that names one; the relative stays held only for a plain
// field, as any other item may move the buffer.
void loadRelatives(TextItem& item, std::string_view chain, std::uint8_t at, HeldRelative& held,
                   std::optional<BorrowedPerson>& own) {
  if (chain.empty()) {
    if (at != op::kLiteral) held.release();
    return;
  }
  if (readsFieldOnly(at) && held.holds(chain)) {
    for (const char code : chain) enterRelative(static_cast<std::uint8_t>(code), item.flags);
    return;
  }
  held.release();
  BorrowedPerson& person = readsFieldOnly(at) ? held.borrow(chain) : own.emplace();
  for (const char code : chain) loadRelative(static_cast<std::uint8_t>(code), person, item.flags);
}

}  // namespace

bool appendItem(TextItem& item, EvalFlags flags, HeldRelative& held) {
  // The relative prefixes lie side by side in the code, which outlives the item.
  const std::string_view prefixes = item.code.rest();
  std::size_t relatives = 0;
  std::uint8_t at = item.code.byte();
  while (isRelativeReference(at) && !item.code.broken()) {
    ++relatives;
    at = item.code.byte();
  }
  if (item.code.broken()) return false;
  const std::string_view chain = prefixes.substr(0, relatives);
  std::optional<BorrowedPerson> own;
  loadRelatives(item, chain, at, held, own);
  const auto& functions = textFunctions();
  if (functions[at] == nullptr) unknownItem(at, item.code.position());
  functions[at](item);
  if (item.sortForm && !failed() && (flags & kSortKeyMode) != 0) {
    item.text.insert(0, std::string_view(item.out).substr(item.start));
    item.out.resize(item.start);
    item.text = sortKeyForm(item);
  }
  return true;
}

namespace {

// Code that is one field of the record itself, as most operands of comparisons are, is read
// without an item or a decoded form.
bool appendPlainField(std::string& out, std::string_view code, EvalFlags flags) {
  if (code.size() != 2 || (flags & kSortKeyMode) != 0) return false;
  const auto item = static_cast<std::uint8_t>(code[0]);
  if (item != op::kPersonFieldText && item != op::kRelationFieldText) return false;
  EXPRFOUT = false;
  const Nesting nesting;
  if (nesting.tooDeep()) return true;
  const std::size_t before = out.size();
  appendFieldText(item == op::kPersonFieldText ? engine::kPersons : engine::kRelations,
                  static_cast<std::uint8_t>(code[1]), out);
  if (failed()) out.resize(before);
  return true;
}

}  // namespace

}  // namespace tolbrix::expr::eval

namespace tolbrix::expr {

std::string TextBer(std::string_view code, EvalFlags flags) {
  std::string result;
  appendText(result, code, flags);
  return result;
}

std::vector<TextPart> textParts(std::string_view code, EvalFlags flags) {
  EXPRFOUT = false;
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return {};
  std::vector<TextPart> parts;
  CodeReader reader(code);
  eval::HeldRelative held;
  while (true) {
    TextPart& part = parts.emplace_back();
    part.literal = reader.peek() == op::kLiteral;
    eval::TextItem item(reader, flags, VELDGEVULD, part.text);
    if (!eval::appendItem(item, flags, held) || reader.broken()) eval::fail();
    if (eval::failed()) return {};
    part.text += item.text;
    if (reader.atEnd()) return parts;
    reader.byte();
  }
}

void appendText(std::string& out, std::string_view code, EvalFlags flags) {
  if (eval::appendPlainField(out, code, flags) || eval::appendDecodedText(out, code, flags)) return;
  EXPRFOUT = false;
  const eval::Nesting nesting;
  if (nesting.tooDeep()) return;
  const std::size_t before = out.size();
  CodeReader reader(code);
  eval::HeldRelative held;
  while (true) {
    eval::TextItem item(reader, flags, VELDGEVULD, out);
    if (!eval::appendItem(item, flags, held) || reader.broken()) eval::fail();
    if (eval::failed()) {
      out.resize(before);
      return;
    }
    if (out.empty())
      out.swap(item.text);
    else if (!item.text.empty())
      out += item.text;
    if (reader.atEnd()) return;
    reader.byte();
  }
}

}  // namespace tolbrix::expr
