#include "engine/fields/field_access.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/io/fatal.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/pointer_bytes.h"
#include "texts/lng.h"

namespace tolbrix::engine {
namespace {

constexpr int kLongestReplacementWalk = 10;
constexpr char kFieldNameEnd = '\xFF';

// What distinguishes the two tables to the shared reader and writer. Numbers alone, so that two
// can be compared as bytes.
struct TableRoles {
  std::int32_t table;
  std::int32_t firstPointer;  // father or husband, as a positive field number
  std::int32_t secondPointer;
  std::int32_t recordNumber;
  std::int32_t givenNames;  // persons only; 0 for relations
  std::int32_t surname;
  std::int32_t longPointers;
  std::int32_t person;

  DisplayOption replacements() const { return person != 0 ? kPersonReplacements : kRelationReplacements; }
  bool sameAs(const TableRoles& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
static_assert(std::has_unique_object_representations_v<TableRoles>);

inline TableRoles rolesOf(int table) {
  const std::int32_t longPointers = BESTAND.LONGPOINTERS ? 1 : 0;
  if (table == kPersons)
    return {kPersons,
            BESTAND.VELDVADER,
            BESTAND.VELDMOEDER,
            TABEL[kPersons].VELDRECORDNUMMER,
            BESTAND.VELDVOORNAAM,
            BESTAND.VELDACHTERNAAM,
            longPointers,
            1};
  return {kRelations,
          std::abs(BESTAND.VELDMAN),
          std::abs(BESTAND.VELDVROUW),
          TABEL[kRelations].VELDRECORDNUMMER,
          0,
          0,
          longPointers,
          0};
}

enum class Kind : std::uint8_t { RecordNumber, Pointer, Integer16, Integer32, Single, Memo, Text };

// How a field's text is shaped for display, by the field asked for.
enum class Shape : std::uint8_t { None, GivenNames, Surname, Date };

// The lines of a field's definition that its place and reading follow.
struct SlotInputs {
  std::int32_t type = 0;
  std::int32_t length = 0;
  std::int32_t position = 0;
  std::int32_t replacement = 0;
  std::int32_t chain = 0;
};

SlotInputs inputsOf(const MenuItemType& definition) {
  return {definition.VELDTYPE, definition.VELDLENGTE, definition.RECORDPOSITIE, definition.VERVANGVELD,
          definition.VERVANGKETEN};
}

bool sameInputs(const SlotInputs& from, const MenuItemType& definition) {
  return ((from.type ^ definition.VELDTYPE) | (from.length ^ definition.VELDLENGTE) |
          (from.position ^ definition.RECORDPOSITIE) | (from.replacement ^ definition.VERVANGVELD) |
          (from.chain ^ definition.VERVANGKETEN)) == 0;
}

// A field as it lies in the records of its table: worked out once from its definition and kept,
// so that reading it is a look-up.
struct FieldSlot {
  SlotInputs from;
  bool defined = false;  // the field number has a definition
  Kind kind = Kind::Text;
  Shape shape = Shape::None;
  std::size_t offset = 0;
  std::size_t width = 0;
  bool positioned = false;  // the definition gives the field a place
};

Kind kindOf(const TableRoles& roles, int field, std::int32_t type) {
  if (field == roles.recordNumber) return Kind::RecordNumber;
  if (field == roles.firstPointer || field == roles.secondPointer) return Kind::Pointer;
  switch (type) {
    case kInteger16:
      return Kind::Integer16;
    case kInteger32:
      return Kind::Integer32;
    case kSingle:
      return Kind::Single;
    case kMemoLines:
    case kMemoLine:
      return Kind::Memo;
    default:
      return Kind::Text;
  }
}

std::size_t widthOf(const TableRoles& roles, Kind kind, std::int32_t length) {
  switch (kind) {
    case Kind::RecordNumber:
      return 0;
    case Kind::Pointer:
      return roles.longPointers ? 4 : 2;
    case Kind::Integer16:
      return 2;
    case Kind::Integer32:
    case Kind::Single:
    case Kind::Memo:
      return 4;
    case Kind::Text:
      return static_cast<std::size_t>(std::max(length, 0));
  }
  return 0;
}

Shape shapeOf(const TableRoles& roles, int field, std::int32_t type) {
  if (roles.person && field == roles.givenNames) return Shape::GivenNames;
  if (roles.person && field == roles.surname) return Shape::Surname;
  if (type == kChangeDate || type == kDate) return Shape::Date;
  return Shape::None;
}

FieldSlot workedOut(const TableRoles& roles, int field, const SlotInputs& from) {
  FieldSlot slot;
  slot.from = from;
  slot.defined = true;
  slot.kind = kindOf(roles, field, from.type);
  slot.shape = shapeOf(roles, field, from.type);
  slot.width = widthOf(roles, slot.kind, from.length);
  slot.positioned = from.position >= 1;
  slot.offset = slot.positioned ? static_cast<std::size_t>(from.position - 1) : 0;
  return slot;
}

// The slots of one table, worked out for all its fields at once. The definition can change under
// it (the configuration editor, a genealogy opened after another, a definition read again): the
// layout is worked out again when the table's roles or its number of fields differ, and a slot
// when its field's definition differs from the one it was worked out from.
class FieldLayout {
 public:
  static FieldLayout& of(const TableRoles& roles);

  const TableRoles& roles() const { return roles_; }

  const FieldSlot& slot(int field) {
    if (field < 1 || field >= count_) return kUndefined;
    FieldSlot& slot = slots_[static_cast<std::size_t>(field)];
    const MenuItemType& definition = (*fields_)[static_cast<std::size_t>(field)];
    if (!sameInputs(slot.from, definition)) slot = workedOut(roles_, field, inputsOf(definition));
    return slot;
  }

 private:
  // Seldom run: kept out of the way of the look-up, which runs for every field read.
  [[gnu::cold]] void workOut(const TableRoles& roles, const std::vector<MenuItemType>& fields) {
    roles_ = roles;
    slots_.assign(fields.size(), FieldSlot{});
    for (std::size_t field = 1; field < fields.size(); ++field)
      slots_[field] = workedOut(roles, static_cast<int>(field), inputsOf(fields[field]));
    count_ = static_cast<int>(slots_.size());
  }

  static constexpr FieldSlot kUndefined{};
  TableRoles roles_{};
  const std::vector<MenuItemType>* fields_ = nullptr;
  std::vector<FieldSlot> slots_;
  int count_ = 0;  // the number of slots, kept apart: a vector works its size out by a division
};

std::array<FieldLayout, kTableCount + 1> gLayouts;

inline FieldLayout& FieldLayout::of(const TableRoles& roles) {
  FieldLayout& layout = gLayouts[static_cast<std::size_t>(roles.table)];
  const std::vector<MenuItemType>& fields = fieldsOf(roles.table);
  layout.fields_ = &fields;
  if (!layout.roles_.sameAs(roles) || layout.slots_.size() != fields.size()) layout.workOut(roles, fields);
  return layout;
}

bool inRecord(const FieldSlot& slot, std::size_t recordLength) {
  return slot.positioned && slot.offset + slot.width <= recordLength;
}

// The blanks that end eight bytes read as one word, given the word's bits that differ from
// eight blanks (not all zero): the last bytes in memory are the word's highest on a little-endian
// machine and its lowest on a big-endian one.
std::size_t endingBlanks(std::uint64_t differs) {
  const int zeros =
      std::endian::native == std::endian::big ? std::countr_zero(differs) : std::countl_zero(differs);
  return static_cast<std::size_t>(zeros) / 8;
}

// The length of a text field's bytes without the blanks that pad it, which make up most of a
// long field: compared eight at a time from the end, the last few one by one.
std::size_t unpaddedLength(std::string_view bytes) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  std::size_t length = bytes.size();
  for (std::uint64_t word = 0; length >= sizeof word; length -= sizeof word) {
    std::memcpy(&word, bytes.data() + length - sizeof word, sizeof word);
    if (word != kEightBlanks) return length - endingBlanks(word ^ kEightBlanks);
  }
  while (length > 0 && bytes[length - 1] == ' ') --length;
  return length;
}

inline std::string_view bytesOf(const std::string& record, const FieldSlot& slot) {
  if (!slot.defined || slot.offset >= record.size()) return {};
  return std::string_view(record).substr(slot.offset, slot.width);
}

// A stored integer of 2 or 4 bytes, read in place: the numbers and pointers of a record are
// read at almost every statement of an output program.
std::int32_t integerOf(std::string_view bytes) {
  if (bytes.size() != 2 && bytes.size() != 4) return 0;
  return readPointer(bytes, 0, static_cast<int>(bytes.size())).value_or(0);
}

float singleOf(std::string_view bytes) {
  return bytes.size() == 4 ? std::bit_cast<float>(static_cast<std::uint32_t>(base::CVL4(bytes))) : 0.0F;
}

std::string singleText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  std::string shown = text;
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  return shown;
}

bool hasContents(const std::string& record, const FieldSlot& slot) {
  const std::string_view bytes = bytesOf(record, slot);
  switch (slot.kind) {
    case Kind::RecordNumber:
      return true;
    case Kind::Pointer:
    case Kind::Memo:
      return integerOf(bytes) > 0;
    case Kind::Integer16:
    case Kind::Integer32:
      return integerOf(bytes) != 0;
    case Kind::Single:
      return singleOf(bytes) != 0.0F;
    case Kind::Text:
      return unpaddedLength(bytes) > 0;
  }
  return false;
}

class FieldReader {
 public:
  FieldReader(FieldLayout& layout, const std::string& record, std::int32_t recordNumber)
      : layout_(layout), record_(record), recordNumber_(recordNumber) {}

  // The field's text over text; the number of a record number or pointer field.
  std::int32_t read(int field, unsigned flags, int mostMemoLines, std::string& text) const {
    const FieldSlot& own = at(field);
    const Shape shape = own.shape;
    const int source = displayOption(layout_.roles().replacements()) ? replacementFor(field, own) : field;
    const std::int32_t number = converted(source == field ? own : at(source), flags, mostMemoLines, text);
    if (own.defined) shapeForDisplay(shape, text);
    return number;
  }

 private:
  const FieldSlot& at(int field) const { return layout_.slot(field); }
  bool filled(int field) const { return field != 0 && hasContents(record_, at(field)); }
  int replacementOf(int field) const { return at(field).from.replacement; }

  // The field shown in place of f: the first with contents along its replacement line. A field
  // in the middle of a line (VERVANGKETEN) follows the step of the line that its chain's head
  // takes, so that a place goes with the date it belongs to.
  int replacementFor(int field, const FieldSlot& own) const {
    if (own.from.replacement == 0) return field;
    if (int head = own.from.chain; head != 0) {
      if (filled(head)) return field;
      int step = field;
      for (int n = 0; n < kLongestReplacementWalk; ++n) {
        head = replacementOf(head);
        step = replacementOf(step);
        if (head == 0) break;
        if (filled(head)) return step != 0 ? step : field;
      }
    }
    if (filled(field)) return field;
    int candidate = field;
    for (int n = 0; n < kLongestReplacementWalk; ++n) {
      candidate = replacementOf(candidate);
      if (candidate == 0) break;
      if (filled(candidate)) return candidate;
    }
    return field;
  }

  std::int32_t converted(const FieldSlot& slot, unsigned flags, int mostMemoLines, std::string& text) const {
    text.clear();
    if (!slot.defined) return 0;
    const std::string_view bytes = bytesOf(record_, slot);
    switch (slot.kind) {
      case Kind::RecordNumber:
        if (recordNumber_ < 1) return 0;
        text = std::to_string(recordNumber_);
        return recordNumber_;
      case Kind::Pointer:
        text.append(bytes);
        return bytes.size() == slot.width ? integerOf(bytes) : 0;
      case Kind::Integer16:
      case Kind::Integer32:
        text = std::to_string(integerOf(bytes));
        return 0;
      case Kind::Single:
        text = singleText(singleOf(bytes));
        return 0;
      case Kind::Memo:
        text = memoText(integerOf(bytes), flags, mostMemoLines);
        return 0;
      case Kind::Text:
        text.append(bytes.data(), unpaddedLength(bytes));
        return 0;
    }
    return 0;
  }

  static std::string memoText(std::int32_t block, unsigned flags, int mostMemoLines) {
    if ((flags & kReadMemoText) == 0) return std::to_string(block);
    std::string text = MemoLees(BESTAND.MEMOFILENUMMER, std::max(block, 0), mostMemoLines);
    if ((flags & kWithoutMemoEnd) != 0) text.resize(text.find(kMemoEnd));
    return text;
  }

  // shape is that of the field asked for, which may show another's text.
  static void shapeForDisplay(Shape shape, std::string& text) {
    switch (shape) {
      case Shape::GivenNames:
        shapeGivenNames(text);
        break;
      case Shape::Surname:
        NaamNormaal(text);
        break;
      case Shape::Date:
        if (displayOption(kDatesAsText))
          DatumTekst(text);
        else
          DatumWoordUitvoer(text);
        break;
      case Shape::None:
        break;
    }
  }

  static void shapeGivenNames(std::string& names) {
    const bool firstOnly = displayOption(kFirstGivenNameOnly), initials = displayOption(kGivenNameInitials);
    if (firstOnly || initials) names = givenNameForm(names, firstOnly, initials);
  }

  static std::string givenNameForm(const std::string& names, bool firstOnly, bool initials) {
    if (!firstOnly) return initials ? Initialen(names) : names;
    const std::size_t start = std::min(names.find_first_not_of(' '), names.size());
    const std::size_t blank = names.find(' ', start);
    const std::string first =
        names.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    if (!initials) return first;
    std::string shown = first + " " + (blank == std::string::npos ? "" : Initialen(names.substr(blank + 1)));
    shown.resize(shown.find_last_not_of(' ') + 1);
    return shown;
  }

  FieldLayout& layout_;
  const std::string& record_;
  std::int32_t recordNumber_;
};

// Put in place at each caller: an output program reads a field at almost every step.
[[gnu::always_inline]] inline std::int32_t readField(int table, const std::string& record,
                                                     std::int32_t recordNumber, int field, unsigned flags,
                                                     int mostMemoLines, std::string& text) {
  if (table == kPersons && field < 1) {
    text.assign(static_cast<std::size_t>(pointerWidth()), '\0');
    return 0;
  }
  return FieldReader(FieldLayout::of(rolesOf(table)), record, recordNumber)
      .read(std::abs(field), flags, mostMemoLines, text);
}

FieldValue readField(int table, const std::string& record, std::int32_t recordNumber, int field,
                     unsigned flags, int mostMemoLines) {
  FieldValue value;
  value.number = readField(table, record, recordNumber, field, flags, mostMemoLines, value.text);
  return value;
}

std::string pointerBytes(std::int32_t value) {
  return BESTAND.LONGPOINTERS ? base::MKL4(value) : base::MKI2(value);
}

std::string singleBytes(std::string_view text) {
  return base::MKL4(
      static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(static_cast<float>(base::VAL(text)))));
}

FieldWritten memoWrite(std::string& record, const FieldSlot& stored, std::string_view value) {
  std::string text(value);
  if (text.find('\x1a') == std::string::npos) text += kMemoEnd;
  const std::int32_t start = integerOf(bytesOf(record, stored));
  MemoWritten written = MemoSchrijf(text, BESTAND.MEMOFILENUMMER, start);
  if (!written.status) return {FieldWrite::MemoNotWritten, written.status.error().message};
  record.replace(stored.offset, stored.width, base::MKL4(written.start));
  return {};
}

FieldWritten writeField(int table, std::string& record, int field, std::string_view value, unsigned flags) {
  field = std::abs(field);
  const FieldSlot& stored = FieldLayout::of(rolesOf(table)).slot(field);
  if (!stored.defined || stored.kind == Kind::RecordNumber) return {};
  if (!inRecord(stored, record.size())) return {FieldWrite::OutsideRecord, {}};
  std::string bytes;
  switch (stored.kind) {
    case Kind::Pointer: {
      const std::int32_t target = base::LVAL(value);
      if (target > largestPointer() || target < -largestPointer() - 1)
        return {FieldWrite::PointerTooLarge, {}};
      bytes = pointerBytes(target);
      break;
    }
    case Kind::Integer16:
      bytes = base::MKI2(base::IVAL(value));
      break;
    case Kind::Integer32:
      bytes = base::MKL4(base::LVAL(value));
      break;
    case Kind::Single:
      bytes = singleBytes(value);
      break;
    case Kind::Memo:
      if ((flags & kWriteMemoText) != 0) return memoWrite(record, stored, value);
      bytes = base::MKL4(base::LVAL(value));
      break;
    case Kind::Text: {
      // Written in place: a text is padded with blanks to its width.
      const std::string_view text = value.substr(0, stored.width);
      const auto start = record.begin() + static_cast<std::ptrdiff_t>(stored.offset);
      std::fill(std::copy(text.begin(), text.end(), start), start + static_cast<std::ptrdiff_t>(stored.width),
                ' ');
      return {};
    }
    case Kind::RecordNumber:
      return {};
  }
  record.replace(stored.offset, stored.width, bytes);
  return {};
}

bool hiddenByPrivacy(int table, unsigned flags) {
  return !letOut(table) && (flags & kUnmasked) == 0;
}

}  // namespace

std::int32_t largestPointer() {
  return BESTAND.LONGPOINTERS ? std::numeric_limits<std::int32_t>::max()
                              : std::numeric_limits<std::int16_t>::max();
}

FieldValue PersoonVeldGet(const std::string& record, std::int32_t recordNumber, int field, unsigned flags,
                          int mostMemoLines) {
  return readField(kPersons, record, recordNumber, field, flags, mostMemoLines);
}

FieldValue RelatieVeldGet(const std::string& record, std::int32_t recordNumber, int field, unsigned flags,
                          int mostMemoLines) {
  return readField(kRelations, record, recordNumber, field, flags, mostMemoLines);
}

FieldWritten PersoonVeldPut(std::string& record, int field, std::string_view value, unsigned flags) {
  if (field < 1) return {};
  return writeField(kPersons, record, field, value, flags);
}

FieldWritten RelatieVeldPut(std::string& record, int field, std::string_view value, unsigned flags) {
  return writeField(kRelations, record, field, value, flags);
}

std::int32_t readFieldInto(int table, int field, std::string& text, unsigned flags, int mostMemoLines) {
  if (field == 0) {
    text.clear();
    return 0;
  }
  if (table != kPersons && table != kRelations) base::fatal("VeldInhoudGet");
  if (!hiddenByPrivacy(table, flags))
    return readField(table, TABELRECORD[table], TABEL[table].RECORDNUMMER, field, flags, mostMemoLines, text);
  // A hidden record shows nothing of itself, so its fields are not read.
  const bool storedSurname =
      table == kPersons && field == BESTAND.VELDACHTERNAAM && TABEL[kPersons].RECORDNUMMER > 0;
  if (storedSurname)
    text = privacyTextInForce();
  else
    text.clear();
  return 0;
}

std::string privacyTextInForce() {
  if (base::PRIVACYTEKST != base::kShippedPrivacyText) return base::PRIVACYTEKST;
  const std::string own = base::ProgTekst(txt::kPrivacyReplacement);
  return own.empty() ? base::PRIVACYTEKST : own;
}

std::optional<std::int32_t> storedWholeNumber(int table, int field) {
  if ((table != kPersons && table != kRelations) || hiddenByPrivacy(table, 0)) return std::nullopt;
  FieldLayout& layout = FieldLayout::of(rolesOf(table));
  const FieldSlot& slot = layout.slot(std::abs(field));
  const bool mayBeReplaced = slot.from.replacement != 0 && displayOption(layout.roles().replacements());
  if (!slot.defined || slot.shape != Shape::None || mayBeReplaced) return std::nullopt;
  const std::string_view bytes = bytesOf(TABELRECORD[table], slot);
  switch (slot.kind) {
    case Kind::Pointer:
      return bytes.size() == slot.width ? integerOf(bytes) : 0;
    case Kind::Integer16:
    case Kind::Integer32:
      return integerOf(bytes);
    case Kind::RecordNumber:
    case Kind::Single:
    case Kind::Memo:
    case Kind::Text:
      break;
  }
  return std::nullopt;
}

FieldValue VeldInhoudGet(int table, int field, unsigned flags, int mostMemoLines) {
  FieldValue value;
  value.number = readFieldInto(table, field, value.text, flags, mostMemoLines);
  return value;
}

FieldWritten VeldInhoudPut(int table, int field, std::string_view value, unsigned flags) {
  if (field == 0) return {};
  if (table == kPersons) return PersoonVeldPut(TABELRECORD[kPersons], field, value, flags);
  if (table == kRelations) return RelatieVeldPut(TABELRECORD[kRelations], field, value, flags);
  base::fatal("VeldInhoudPut");
}

int VeldNummer(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const std::string wanted = base::UPCASE(name.substr(first, name.find_last_not_of(' ') - first + 1));
  const std::string_view index = CURRENT_GENEALOGY.veldNaamIndex;
  // Entries: the field number in 2 bytes, CHR$(255), the name, CHR$(255).
  for (std::size_t at = 0; at + 3 <= index.size();) {
    const std::size_t nameStart = at + 3;
    const std::size_t nameEnd = index.find(kFieldNameEnd, nameStart);
    if (index[at + 2] != kFieldNameEnd || nameEnd == std::string_view::npos) break;
    if (index.substr(nameStart, nameEnd - nameStart) == wanted) return base::CVI2(index.substr(at, 2));
    at = nameEnd + 1;
  }
  return 0;
}

}  // namespace tolbrix::engine
