// How a line's value lands in the record being built: names taken apart, sex and yes/no letters
// translated, dates converted, a taken field passed on to the next field of the same path, memo
// lines joined, and whatever does not fit reported and kept in the remarks.
#include <algorithm>
#include <utility>

#include "base/io/texts.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "gedcom/import/blanks.h"
#include "gedcom/import/record_loader.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::string_view kLineBreak = "\x1b\r";
constexpr std::size_t kNameInMessages = 21;
// The most text of one memo, its end mark apart, that the memo file gives back whole.
constexpr std::size_t kMemoRoom = engine::kLongestWholeMemo - engine::kMemoEnd.size();

const engine::MenuItemType& fieldOf(int table, int field) {
  return engine::fieldsOf(table).at(static_cast<std::size_t>(field));
}

bool isMemo(std::int32_t type) {
  return type == engine::kMemoLines || type == engine::kMemoLine;
}

// A date converted whole, apart from a phrase that stands for it.
bool convertedWhole(DateImport result) {
  return result == DateImport::Plain || result == DateImport::Keyword || result == DateImport::Pair;
}
bool converted(DateImport result) {
  return convertedWhole(result) || result == DateImport::Phrase;
}
bool convertedWithLoss(DateImport result) {
  return result == DateImport::KeywordReduced || result == DateImport::PairReduced;
}

// The first letter of a coded value, upper case; 0 for a value of blanks.
char codeLetter(std::string_view value) {
  const auto first = value.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const char c = value[first];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The place that a list of jurisdictions starts with: its first part that is not empty, since
// ",,London,England" names London and not nothing.
std::string firstPlacePart(std::string_view place) {
  while (!place.empty()) {
    const auto comma = place.find(',');
    const std::string part = trimmed(place.substr(0, comma));
    if (!part.empty()) return part;
    if (comma == std::string_view::npos) break;
    place.remove_prefix(comma + 1);
  }
  return {};
}

struct MessageTexts {
  int value, field, shown, end;
};

}  // namespace

void RecordLoader::store(LineValue& v) {
  const bool person = v.table == engine::kPersons;
  if (v.field == 0) {
    if (!followPointer(v)) countNotTaken(v.read.line);
    return;
  }
  if (v.field > kHighestField) {
    if (!person && v.field == kChildLink) addChild(v);
    if (person && v.field == kChildLink && frames_.size() == 1) addChildOf(v);
    return;
  }
  const std::int32_t type = fieldOf(v.table, v.field).VELDTYPE;
  if (withoutTrailingBlanks(v.value).empty() && type != engine::kMemoLines) return;
  const engine::BestandType& b = engine::BESTAND;
  if (person && (v.field == b.VELDVOORNAAM || v.field == b.VELDACHTERNAAM)) return storeName(v);
  if (person && v.field == b.VELDGESLACHT) return storeCode(v, b.KARAKTERMAN, b.KARAKTERVROUW);
  switch (type) {
    case engine::kChangeDate:
    case engine::kDate:
      if (!followPointer(v)) storeDate(v);
      return;
    case engine::kInteger16:
    case engine::kInteger32:
    case engine::kSingle:
      return storeTextOrNumber(v);
    case engine::kText:
      if (followPointer(v)) return;
      applyPathEnd(v);
      if (v.prefix > 0) v.value = paths_.prefixText(v.prefix) + v.value;
      return storeTextOrNumber(v);
    case engine::kMemoLines:
    case engine::kMemoLine:
      if (followPointer(v)) return;
      applyPathEnd(v);
      return storeMemo(v);
    case engine::kYesNo:
      return storeCode(v, 0, 0);
    case engine::kHusbandPointer:
    case engine::kWifePointer:
      if (!person) setSpouse(v, type);
      return;
    default:
      return;
  }
}

// A NAME value: given names, the surname between two "/", then perhaps a suffix.
void RecordLoader::storeName(LineValue& v) {
  const engine::BestandType& b = engine::BESTAND;
  std::replace(v.value.begin(), v.value.end(), '_', ' ');
  const unsigned asText = engine::kReadMemoText | engine::kWithoutMemoEnd;
  if (!trimmed(engine::VeldInhoudGet(v.table, b.VELDVOORNAAM, asText).text).empty() ||
      !trimmed(engine::VeldInhoudGet(v.table, b.VELDACHTERNAAM, asText).text).empty()) {
    report(Message::SecondValue, v.table, v.field, v.value);
    toRemarks(v.table, v.field, v.value);
    return;
  }
  const auto first = v.value.find('/');
  const auto second = first == std::string::npos ? first : v.value.find('/', first + 1);
  std::string given = trimmed(v.value.substr(0, first));
  std::string surname =
      first == std::string::npos ? std::string{} : trimmed(v.value.substr(first + 1, second - first - 1));
  const std::string rest = second == std::string::npos ? std::string{} : trimmed(v.value.substr(second + 1));
  // "Berg, van den" is "van den Berg" when everything behind the comma is surname prefixes.
  if (const auto comma = surname.find(','); comma != std::string::npos) {
    std::string prefix = trimmed(surname.substr(comma + 1));
    std::string probe = prefix + " DUMMYNAAM";
    engine::NaamNormaal(probe, engine::SurnamePart::PrefixOnly);
    if (probe.size() == prefix.size()) {
      if (!prefix.empty() && std::string_view("'`-(){}").find(prefix.back()) == std::string_view::npos)
        prefix += ' ';
      surname = prefix + trimmed(surname.substr(0, comma));
    }
  }
  if (!rest.empty()) given += (given.empty() ? "" : " ") + rest;
  storeNamePart(b.VELDVOORNAAM, given);
  storeNamePart(b.VELDACHTERNAAM, surname);
}

void RecordLoader::storeNamePart(int field, const std::string& text) {
  const engine::MenuItemType& item = fieldOf(engine::kPersons, field);
  if (isMemo(item.VELDTYPE)) {
    setMemo(engine::kPersons, field, text);
  } else if (text.size() > static_cast<std::size_t>(item.VELDLENGTE)) {
    reportOverflow(Message::TooLong, engine::kPersons, field, text);
  } else {
    put(engine::kPersons, field, text);
  }
}

// Sex (male and female given) or yes/no (both 0): one letter that the genealogy writes its own way.
void RecordLoader::storeCode(const LineValue& v, char male, char female) {
  const engine::BestandType& b = engine::BESTAND;
  const char letter = codeLetter(v.value);
  std::optional<char> code;
  if (male != 0) {
    if (letter == 'M') code = male;
    if (letter == 'F' || letter == 'V') code = female;
    if (letter == 'U' || letter == '?') code = '?';
    if (letter == 'X') code = 'X';
  } else {
    if (letter == 'Y' || letter == 'J') code = b.KARAKTERWAAR;
    if (letter == 'N') code = b.KARAKTERONWAAR;
    if (letter == '?') code = ' ';
  }
  if (code) return put(v.table, v.field, std::string(1, *code));
  reportOverflow(Message::Unreadable, v.table, v.field, v.value);
}

void RecordLoader::storeDate(LineValue& v) {
  const std::string present = trimmed(engine::VeldInhoudGet(v.table, v.field).text);
  const std::string plain = trimmed(v.value);
  const bool happened = plain == "Y" || plain == "!";
  const ImportedDate date = happened ? ImportedDate{DateImport::Unconverted, {}} : convertDate(v.value);
  if (!present.empty() && present != "!") {
    const std::string second = happened ? "!" : convertedWhole(date.result) ? date.text : v.value;
    report(Message::SecondValue, v.table, v.field, second);
    toRemarks(v.table, v.field, second);
    return;
  }
  if (happened) return put(v.table, v.field, "!");
  if (date.result == DateImport::Interpreted) {
    // The date is stored; its phrase, which no date field holds, stays with it in the remarks.
    const bool whole = toRemarks(v.table, v.field, v.value);
    report(Message::Interpreted, v.table, v.field, v.value,
           base::ProgTekst(txt::kReducedDateStored) + trimmed(date.text) +
               base::ProgTekst(whole ? txt::kReducedDateInRemarks : txt::kReducedDateEnd));
    return put(v.table, v.field, date.text);
  }
  if (convertedWithLoss(date.result)) {
    // The message says what the field kept, and where the rest of the date went.
    const bool whole = toRemarks(v.table, v.field, v.value);
    report(Message::TooLong, v.table, v.field, v.value,
           base::ProgTekst(txt::kReducedDateStored) + trimmed(date.text) +
               base::ProgTekst(whole ? txt::kReducedDateInRemarks : txt::kReducedDateEnd));
    return put(v.table, v.field, date.text);
  }
  if (!converted(date.result)) {
    return reportOverflow(Message::Unreadable, v.table, v.field, v.value);
  }
  if (date.text.size() > static_cast<std::size_t>(fieldOf(v.table, v.field).VELDLENGTE)) {
    return reportOverflow(Message::TooLong, v.table, v.field, date.text);
  }
  put(v.table, v.field, date.text);
}

bool RecordLoader::isFree(int table, int field) const {
  const std::string present = withoutTrailingBlanks(engine::VeldInhoudGet(table, field).text);
  const std::int32_t type = fieldOf(table, field).VELDTYPE;
  const bool number = type == engine::kInteger16 || type == engine::kInteger32 || type == engine::kSingle;
  return present.empty() || (number && present.find_first_not_of("0.- ") == std::string::npos);
}

// A text or number field that is taken passes the value to the next linked field of the path.
void RecordLoader::storeTextOrNumber(LineValue& v) {
  const bool found = (v.kind & kFoundInFile) != 0;
  const std::string key = found ? firstTagPath(v.table, v.field) : walk_.path();
  EntryIndex after = v.entry;
  int field = v.field;
  while (!isFree(v.table, field)) {
    std::optional<EntryIndex> next = paths_.nextLinked(key, after);
    while (next && (paths_[*next].field <= 0 || paths_[*next].field > kHighestField))
      next = paths_.nextLinked(key, *next);
    if (!next) {
      report(Message::SecondValue, v.table, field, v.value);
      toRemarks(v.table, field, v.value);
      return;
    }
    after = *next;
    field = paths_[*next].field;
  }
  if (v.value.size() > static_cast<std::size_t>(fieldOf(v.table, field).VELDLENGTE)) {
    return reportOverflow(Message::TooLong, v.table, field, v.value);
  }
  put(v.table, field, v.value);
}

void RecordLoader::applyPathEnd(LineValue& v) {
  const std::string& path = walk_.path();
  if (path.ends_with(dateTail_)) {
    const ImportedDate date = convertDate(v.value);
    if (convertedWhole(date.result)) v.value = date.text;
  } else if (path.ends_with(placeTail_) && (settings_.options & kPlaceBeforeComma) != 0) {
    if (v.value.find(',') == std::string::npos) return;
    v.value = firstPlacePart(v.value);
    ++result_.summary.placesCut;
  }
}

// CONT and CONC lines, and the lines of a note read through a pointer, all join the memo of
// their path. A CONC piece continues a word, so it never takes a label of its own; when the
// piece before it ended in blanks, they stand between the two.
void RecordLoader::storeMemo(LineValue& v) {
  const std::string& tag = v.read.line.tag;
  const bool conc = tag == "CONC";
  const bool cont = tag == "CONT";
  const bool lineRule = (settings_.options & kMemoLineRule) != 0;
  const bool prefixed = v.prefix > 0;
  const std::size_t blanksBefore = std::exchange(heldBlanks_[v.field], v.read.line.trailingBlanks);
  if (prefixed && !conc) v.value = paths_.prefixText(v.prefix) + v.value;
  std::string text = memoText(v.table, v.field);
  if (!text.empty()) {
    std::string joint;
    if (fieldOf(v.table, v.field).VELDTYPE == engine::kMemoLines) {
      if (lineRule) {
        if (!conc) joint = kLineBreak;
      } else if (!conc && (cont || text.ends_with('.') || text.ends_with(kLineBreak))) {
        joint = kLineBreak;
      } else if (v.value.empty()) {
        joint = kLineBreak;
      } else if (!prefixed) {
        joint = " ";
      }
    } else if (!prefixed && !(lineRule && conc)) {
      joint = " ";
    }
    if (conc && blanksBefore > 0 && joint != kLineBreak) joint.assign(blanksBefore, ' ');
    text += joint;
  }
  text += v.value;
  setMemo(v.table, v.field, std::move(text));
}

ImportedDate RecordLoader::convertDate(std::string_view value) const {
  return GEDCOMdatumInvoer(value, settings_.dateWords, settings_.dateLayout);
}

// A value that its field cannot take whole is stored as far as the field holds it, or kept in
// the remarks, or both, as the options say; the message says which.
void RecordLoader::reportOverflow(Message message, int table, int field, const std::string& value) {
  std::string ending;
  if ((settings_.options & kStoreCutValue) != 0) {
    put(table, field, value);
    ending += base::ProgTekst(txt::kValueStoredCut);
  }
  if ((settings_.options & kCutValueToRemarks) != 0 && toRemarks(table, field, value))
    ending += base::ProgTekst(txt::kValueInRemarks);
  if (ending.empty()) ending = base::ProgTekst(txt::kValueLeftOut);
  report(message, table, field, value, ending + base::ProgTekst(txt::kTooLongEnd));
}

bool RecordLoader::toRemarks(int table, int field, const std::string& value) {
  const int remarks = remarksField(table);
  if (value.empty() || remarks == 0) return false;
  const std::string line =
      withoutTrailingBlanks(fieldOf(table, field).VELDNAAM.substr(0, kNameInMessages)) + ": " + value;
  std::string text = memoText(table, remarks);
  setMemo(table, remarks, text.empty() ? line : text + std::string(kLineBreak) + line);
  return true;
}

void RecordLoader::report(Message message, int table, int field, const std::string& value,
                          std::optional<std::string> ending) {
  static constexpr MessageTexts kTexts[] = {
      {txt::kTooLongValue, txt::kTooLongField, txt::kTooLongShown, txt::kTooLongEnd},
      {txt::kUnreadableValue, txt::kUnreadableField, txt::kUnreadableShown, txt::kUnreadableEnd},
      {txt::kSecondValue, txt::kSecondValueField, txt::kSecondValueShown, txt::kSecondValueEnd},
      {txt::kInterpretedValue, txt::kInterpretedField, txt::kTooLongShown, txt::kTooLongEnd},
  };
  const MessageTexts& t = kTexts[static_cast<int>(message)];
  const std::string name = withoutTrailingBlanks(fieldOf(table, field).VELDNAAM.substr(0, kNameInMessages));
  observer_.log(takePrefix() + base::ProgTekst(t.value) + "(" + pendingId_ + ")" + base::ProgTekst(t.field) +
                name + base::ProgTekst(t.shown) + "(" + value + ")" +
                ending.value_or(base::ProgTekst(t.end)));
}

std::string RecordLoader::takePrefix() {
  std::string prefix = prefix_;
  std::fill(prefix_.begin(), prefix_.end(), ' ');
  return prefix;
}

std::string& RecordLoader::memoText(int table, int field) {
  const auto known = memos_.find(field);
  if (known != memos_.end()) return known->second;
  std::string text = engine::VeldInhoudGet(table, field, engine::kReadMemoText).text;
  const auto end = text.find(engine::kMemoEnd);
  text.resize(end == std::string::npos ? 0 : end);
  return memos_[field] = std::move(text);
}

// A memo beyond what the memo file keeps is cut there, and the cut is reported once.
void RecordLoader::setMemo(int table, int field, std::string text) {
  if (text.size() > kMemoRoom) {
    if (fullMemos_.insert(field).second) {
      report(Message::TooLong, table, field, text.substr(kMemoRoom));
      ++result_.summary.memosCut;
    }
    text.resize(kMemoRoom);
  }
  memos_[field] = std::move(text);
}

void RecordLoader::flushMemos(int table) {
  for (const auto& [field, text] : memos_)
    put(table, field, text + std::string(engine::kMemoEnd), engine::kWriteMemoText);
}

void RecordLoader::put(int table, int field, const std::string& text, unsigned flags) {
  if (failed()) return;
  const engine::FieldWritten written = engine::VeldInhoudPut(table, field, text, flags);
  if (written.outcome == engine::FieldWrite::MemoNotWritten) result_.failure = written.failure;
}

}  // namespace tolbrix::gedcom
