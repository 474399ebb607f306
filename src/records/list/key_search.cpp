#include "records/list/key_search.h"

#include <algorithm>
#include <optional>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/fixed_point.h"
#include "base/text/letter_case.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "expr/eval/evaluation.h"
#include "pickers/sort_definitions.h"
#include "records/form/date_entry.h"
#include "records/list/list_lines.h"
#include "records/select/select_screens.h"
#include "sorting/expression_keys.h"
#include "sorting/external_sort.h"
#include "sorting/sort_key.h"
#include "sorting/sorted_placement.h"
#include "texts/tq_main.h"

namespace tolbrix::records {
namespace {

constexpr char kPartEnd = 1, kComma = 2, kOtherSign = static_cast<char>(254),
               kNothing = static_cast<char>(255);
constexpr std::size_t kFixedBytes = 8, kDateBytes = 4;
constexpr int kTextLength = 44, kNumberLength = 9, kValueColumn = 30, kFirstPartRow = 15;
constexpr std::int16_t kSortKeyOptions = engine::kSurnameBeforePrefix;

std::string bigEndian(std::uint64_t value, std::size_t bytes) {
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) out[bytes - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string numberPiece(std::string_view typed) {
  if (blank(typed)) return std::string(1 + kFixedBytes, '\0');
  const base::FixedPoint value = base::TekstNaarFix(typed);
  return std::string(1, value < 0 ? '\0' : '\1') + bigEndian(static_cast<std::uint64_t>(value), kFixedBytes);
}

std::string datePiece(std::string_view typed) {
  const std::int32_t value = blank(typed) ? 0 : base::DatumGeldig(typed, engine::fileDateLayout());
  if (value <= 0) return std::string(kDateBytes, kNothing);
  return bigEndian(static_cast<std::uint32_t>(value), kDateBytes);
}

// DVAL of a date: its number, 0 for a blank or unreadable date.
std::string dateNumberPiece(std::string_view typed) {
  const std::int32_t value = blank(typed) ? 0 : base::DatumGeldig(typed, engine::fileDateLayout());
  return numberPiece(std::to_string(std::max(value, 0)));
}

// The search form, with commas and other signs kept as the key expression marks them.
std::string textPiece(std::string_view typed) {
  std::string form = base::SCASE(typed);
  for (std::size_t i = 0; i < form.size() && i < typed.size(); ++i) {
    if (typed[i] == ',') {
      form[i] = kComma;
    } else if (form[i] == ' ' && typed[i] != ' ') {
      form[i] = kOtherSign;
    }
  }
  if (blank(typed) || blank(base::SCASE(typed))) return std::string(1, kNothing);
  return form;
}

std::string surnamePiece(std::string_view typed) {
  const std::string form = base::SCASE(typed);
  std::string letters, signs;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != ' ') {
      letters += form[i];
    } else if (i < typed.size() && typed[i] != ' ') {
      signs += typed[i];
    }
  }
  if (letters.empty()) return std::string(1, kNothing);
  return letters + signs;
}

}  // namespace

KeyPartKind partKindOf(std::int32_t fieldType, bool isSurname) {
  if (isSurname) return KeyPartKind::Surname;
  switch (fieldType) {
    case engine::kChangeDate:
    case engine::kDate:
      return KeyPartKind::Date;
    case engine::kRecordNumberField:
    case engine::kFatherPointer:
    case engine::kMotherPointer:
    case engine::kHusbandPointer:
    case engine::kWifePointer:
    case engine::kInteger16:
    case engine::kInteger32:
      return KeyPartKind::Number;
    default:
      return KeyPartKind::Text;
  }
}

namespace {

// The functions around a field that keep its place in the order.
enum class Wrapper { None, Case, DateNumber };
struct WrapperName {
  std::string_view name;
  Wrapper wrapper;
};
constexpr WrapperName kWrappers[] = {
    {"UCASE$", Wrapper::Case}, {"LCASE$", Wrapper::Case}, {"DVAL", Wrapper::DateNumber}};

struct Unwrapped {
  std::string inner;
  Wrapper wrapper = Wrapper::None;
};

Unwrapped unwrapped(const std::string& part) {
  const std::size_t open = part.find('(');
  if (open == std::string::npos || part.back() != ')') return {part};
  const std::string name = base::UPCASE(trimmed(std::string_view(part).substr(0, open)));
  for (const auto& [wrapperName, wrapper] : kWrappers)
    if (name == wrapperName)
      return {trimmed(std::string_view(part).substr(open + 1, part.size() - open - 2)), wrapper};
  return {part};
}

// The kind of a field's part under its wrapper; nothing when the wrapper does not fit the field.
std::optional<KeyPartKind> wrappedKind(KeyPartKind kind, Wrapper wrapper) {
  switch (wrapper) {
    case Wrapper::None:
      return kind;
    case Wrapper::Case:
      if (kind == KeyPartKind::Text || kind == KeyPartKind::Surname) return KeyPartKind::Text;
      return std::nullopt;
    case Wrapper::DateNumber:
      if (kind == KeyPartKind::Date) return KeyPartKind::DateNumber;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::vector<KeyPart> keyParts(std::string_view definition,
                              const std::function<KeyPart(std::string_view name)>& fieldOf) {
  std::vector<KeyPart> parts;
  std::size_t from = 0;
  while (from <= definition.size()) {
    const auto plus = definition.find('+', from);
    const std::string shown =
        trimmed(definition.substr(from, plus == std::string_view::npos ? plus : plus - from));
    from = plus == std::string_view::npos ? definition.size() + 1 : plus + 1;
    const Unwrapped value = unwrapped(shown);
    std::string_view name = value.inner;
    while (!name.empty() && name.front() == '[') {
      const auto close = name.find(']');
      name = close == std::string_view::npos ? std::string_view() : name.substr(close + 1);
    }
    KeyPart part = fieldOf(name);
    if (part.field == 0) break;
    const std::optional<KeyPartKind> kind = wrappedKind(part.kind, value.wrapper);
    if (!kind) break;
    part.kind = *kind;
    part.shown = shown;
    part.value = value.inner;
    parts.push_back(part);
  }
  return parts;
}

std::string keyPiece(KeyPartKind kind, std::string_view typed, bool surnamePrefixes) {
  if (typed.empty()) return {};
  switch (kind) {
    case KeyPartKind::Number:
      return numberPiece(typed);
    case KeyPartKind::Date:
      return datePiece(typed);
    case KeyPartKind::DateNumber:
      return dateNumberPiece(typed);
    case KeyPartKind::Surname:
      return surnamePrefixes ? textPiece(typed) : surnamePiece(typed);
    case KeyPartKind::Text:
      return textPiece(typed);
  }
  return {};
}

std::int32_t nearestPosition(std::int32_t found, std::int32_t entries, bool earlierPartsDiffer) {
  if (entries < 1) return 0;
  const std::int32_t at = std::clamp(std::abs(found), 1, entries);
  return earlierPartsDiffer ? std::max(1, at - 1) : at;
}

std::string searchKey(const std::vector<KeyPartKind>& kinds, const std::vector<std::string>& pieces) {
  std::string key;
  for (std::size_t i = 0; i < kinds.size() && i < pieces.size(); ++i) {
    if (pieces[i].empty()) break;
    key += pieces[i];
    if (kinds[i] != KeyPartKind::Number && kinds[i] != KeyPartKind::DateNumber) key += kPartEnd;
  }
  return key;
}

namespace {

sorting::KeyEvaluator& keys() {
  return sorting::keyEvaluator() != nullptr ? *sorting::keyEvaluator() : sorting::expressionKeys();
}

KeyPart fieldPart(std::string_view name) {
  const int field = engine::VeldNummer(trimmed(name));
  if (field == 0) return {};
  const int table = field < 0 ? engine::kRelations : engine::kPersons;
  const std::int32_t type = engine::fieldsOf(table).at(static_cast<std::size_t>(std::abs(field))).VELDTYPE;
  return {{}, {}, field, partKindOf(type, field == engine::BESTAND.VELDACHTERNAAM)};
}

// The screen of the search: its parts, what was typed, and the position found.
class KeySearch {
 public:
  KeySearch(std::string& definition, int table, std::int32_t entries)
      : definition_(definition), table_(table), entries_(entries) {}
  std::int32_t run();

 private:
  bool prepare();
  bool sortedByFirstSavedOrder();
  void drawWindow();
  std::string editPart(std::size_t i, base::Key& key);
  std::string partValue(std::size_t i) const;
  void fillFrom(std::size_t upTo);
  void makePiece(std::size_t i) { pieces_[i] = keyPiece(parts_[i].kind, typed_[i], prefixes()); }
  std::int32_t find();
  std::int32_t positionAtOrBefore(std::size_t current);
  static bool prefixes() { return base::optionSet(base::kOptionSurnamePrefixes); }
  std::vector<KeyPartKind> kinds() const {
    std::vector<KeyPartKind> all;
    for (const auto& part : parts_) all.push_back(part.kind);
    return all;
  }
  void show(std::size_t i) {
    base::PrintAt(kFirstPartRow + static_cast<int>(i), kValueColumn, fitted(typed_[i], kTextLength));
  }

  std::string& definition_;
  int table_;
  std::int32_t entries_;
  sorting::KeyExpression expression_;
  std::vector<KeyPart> parts_;
  std::vector<std::string> typed_, pieces_;
};

// The parts of the current order; false when it has none that a search can type.
bool KeySearch::prepare() {
  const auto compiled = definition_.empty() ? std::nullopt : keys().compile(table_, definition_);
  if (!compiled) return false;
  expression_ = *compiled;
  parts_ = keyParts(definition_, fieldPart);
  return !parts_.empty();
}

std::int32_t KeySearch::run() {
  const base::ScreenGuard keep(1, 1, 25, base::kScreenColumns);
  if (!prepare() && !(sortedByFirstSavedOrder() && prepare())) return 0;
  typed_.assign(parts_.size(), {});
  pieces_.assign(parts_.size(), {});
  drawWindow();
  const engine::ScopedDisplayOptions options(kSortKeyOptions);
  std::size_t i = 0;
  for (;;) {
    base::Key key;
    typed_[i] = editPart(i, key);
    if (base::isChar(key, base::kEsc)) return 0;
    if (base::isChar(key, base::kTab) || base::isChar(key, base::kEnter)) {
      makePiece(i);
      return find();
    }
    if (base::isExtended(key, base::scan::kUp)) {
      typed_[i].clear();
      pieces_[i].clear();
      show(i);
      if (i > 0) --i;
    } else if (base::isExtended(key, base::scan::kDown)) {
      if (typed_[i].empty()) {
        typed_[i] = partValue(i);
        makePiece(i);
        show(i);
      } else {
        makePiece(i);
        const std::int32_t at = positionAtOrBefore(i);
        if (at >= 1) engine::RecordLees(table_, engine::TQsortIndexGet(table_, at));
        fillFrom(i);
      }
      if (i + 1 < parts_.size()) ++i;
    }
  }
}

void KeySearch::drawWindow() {
  const int bottom = static_cast<int>(parts_.size()) + 15;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(9, 5, bottom, 75, base::kFrameDouble);
  const bool withPrefixes = prefixes();
  const int first = withPrefixes ? txt::kKeySearchHelpPrefixes1 : txt::kKeySearchHelp1;
  for (int line = 0; line < 3; ++line) base::PrintAt(11 + line, 7, base::ProgTekst(first + line));
  base::PrintAt(bottom, 50, std::string("Enter,Tab,") + '\x18' + ',' + '\x19' + ",Esc");
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    // Labelled by the field, not by the functions around it in the order ("DVAL(BirthDate)").
    base::PrintAt(kFirstPartRow + static_cast<int>(i), 7, parts_[i].value.substr(0, kValueColumn - 8));
    show(i);
  }
}

std::string KeySearch::editPart(std::size_t i, base::Key& key) {
  const bool first = i == 0, last = i + 1 == parts_.size();
  key = parts_.size() == 1 ? " <9> " : first ? " <9> <0+80> " : last ? " <9> <0+72> " : " <9> <0+72> <0+80> ";
  std::string text = typed_[i];
  int flags = base::kEditInverse;
  const KeyPartKind kind = parts_[i].kind;
  const bool date = kind == KeyPartKind::Date || kind == KeyPartKind::DateNumber;
  int length = kind == KeyPartKind::Number ? kNumberLength
               : date                      ? static_cast<int>(engine::BESTAND.DATUMFORMAAT.size())
                                           : kTextLength;
  base::Positie(kFirstPartRow + static_cast<int>(i), kValueColumn);
  base::InvoerRegel(text, flags, length, key, kind == KeyPartKind::Number ? "09--" : "");
  if (date) {
    if (std::string entered = DatumInvoer(text, engine::fileDateLayout()); !entered.empty())
      text = std::move(entered);
  }
  const bool surname = parts_[i].field != 0 && parts_[i].field == engine::BESTAND.VELDACHTERNAAM;
  if (surname && !trimmed(text).empty()) engine::NaamNormaal(text, engine::SurnamePart::Arranged);
  return text;
}

// The part's value in the buffered record, as far as its key reaches.
std::string KeySearch::partValue(std::size_t i) const {
  const std::string& part = parts_[i].value;
  const std::string source = parts_[i].kind == KeyPartKind::Number ? "STR$(" + part + ")" : part;
  std::string value = expr::ExpressieTekstBereken(source, static_cast<expr::EvalFlags>(table_)).value_or("");
  value = value.substr(0, value.find(kPartEnd));
  return value.empty() ? " " : trimmed(value).empty() ? " " : value;
}

void KeySearch::fillFrom(std::size_t upTo) {
  for (std::size_t j = 0; j <= upTo; ++j) {
    typed_[j] = partValue(j);
    makePiece(j);
    show(j);
  }
}

std::int32_t KeySearch::find() {
  std::string key = searchKey(kinds(), pieces_);
  return sorting::SortIndexZoek(key, expression_, table_, 1, entries_ + 1, 0, 0, 0);
}

// The position of the nearest record whose earlier parts equal what was typed. Never below 1,
// and nothing is read from an empty index.
std::int32_t KeySearch::positionAtOrBefore(std::size_t current) {
  const std::int32_t at = nearestPosition(find(), entries_, false);
  if (at == 0) return 0;
  engine::RecordLees(table_, engine::TQsortIndexGet(table_, at));
  bool differs = false;
  for (std::size_t j = 0; j < current && !differs; ++j) {
    std::string found =
        expr::ExpressieTekstBereken(parts_[j].value, static_cast<expr::EvalFlags>(table_)).value_or("");
    found = found.substr(0, found.find(kPartEnd));
    differs = base::SCASE(trimmed(found)) != base::SCASE(trimmed(typed_[j]));
  }
  return nearestPosition(at, entries_, differs);
}

// Offers to sort by the first saved order when the current one gives nothing to search by;
// true when the table was sorted so.
bool KeySearch::sortedByFirstSavedOrder() {
  engine::CatalogueChoice first;
  (void)engine::CatalogusKeuze(pickers::sortCatalogueName(table_), first, engine::kCallFirst);
  std::string answer(1, base::yesLetter());
  base::Key key;
  {
    const base::ScreenGuard keep(10, 5, 16, 75);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(10, 5, 16, 75, base::kFrameDouble);
    const bool empty = definition_.empty();
    base::PrintAt(11, 7, base::ProgTekst(empty ? txt::kNoSortOrder1 : txt::kNoSortKey1));
    base::PrintAt(12, 7, base::ProgTekst(empty ? txt::kNoSortOrder2 : txt::kNoSortKey2));
    base::PrintAt(13, 7, (base::ProgTekst(txt::kSortByFirstSaved) + first.description).substr(0, 67));
    const std::string question = base::ProgTekst(txt::kSortNowQuestion);
    base::PrintAt(15, 7, question + " ");
    beepIfEnabled();
    int flags = base::kEditCapitals | base::kEditPadded | base::kEditInverse, length = 1;
    const std::string allowed = std::string(2, base::yesLetter()) + std::string(2, base::noLetter());
    base::InvoerRegel(answer, flags, length, key, allowed);
  }
  if (!base::isChar(key, base::kEnter) || answer.empty() || base::capitalOf(answer[0]) != base::yesLetter())
    return false;
  definition_ = engine::fieldText(first.file);
  const engine::ScopedDisplayOptions options(kSortKeyOptions);
  std::int16_t mode = 0;
  sorting::SorteerIndexMaak(entries_, table_, definition_, mode);
  return true;
}

}  // namespace

std::int32_t SorteerSleutelZoek(std::string& definition, int table, std::int32_t entries) {
  KeySearch search(definition, table, entries);
  return search.run();
}

}  // namespace tolbrix::records
