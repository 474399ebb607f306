#include "engine/fields/field_access.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/io/fatal.h"
#include "base/io/settings.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/pointer_bytes.h"

namespace tolbrix::engine {
namespace {

constexpr int kLongestReplacementWalk = 10;
constexpr char kFieldNameEnd = '\xFF';

// What distinguishes the two tables to the shared reader and writer.
struct TableRoles {
  int table;
  int firstPointer;  // father or husband, as a positive field number
  int secondPointer;
  DisplayOption replacements;
  bool person;
};

TableRoles rolesOf(int table) {
  if (table == kPersons) return {kPersons, BESTAND.VELDVADER, BESTAND.VELDMOEDER, kPersonReplacements, true};
  return {kRelations, std::abs(BESTAND.VELDMAN), std::abs(BESTAND.VELDVROUW), kRelationReplacements, false};
}

enum class Kind { RecordNumber, Pointer, Integer16, Integer32, Single, Memo, Text };

const MenuItemType* definitionOf(const TableRoles& roles, int field) {
  const auto& fields = fieldsOf(roles.table);
  if (field < 1 || static_cast<std::size_t>(field) >= fields.size()) return nullptr;
  return &fields[static_cast<std::size_t>(field)];
}

Kind kindOf(const TableRoles& roles, int field, const MenuItemType& definition) {
  if (field == TABEL[roles.table].VELDRECORDNUMMER) return Kind::RecordNumber;
  if (field == roles.firstPointer || field == roles.secondPointer) return Kind::Pointer;
  switch (definition.VELDTYPE) {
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

int widthOf(Kind kind, const MenuItemType& definition) {
  switch (kind) {
    case Kind::RecordNumber:
      return 0;
    case Kind::Pointer:
      return pointerWidth();
    case Kind::Integer16:
      return 2;
    case Kind::Integer32:
    case Kind::Single:
    case Kind::Memo:
      return 4;
    case Kind::Text:
      return std::max(definition.VELDLENGTE, 0);
  }
  return 0;
}

// A field as it lies in one record image.
struct StoredField {
  const MenuItemType* definition = nullptr;
  Kind kind = Kind::Text;
  std::size_t offset = 0;
  std::size_t width = 0;
  bool inRecord = false;  // all its bytes lie inside the record
};

StoredField locate(const TableRoles& roles, std::size_t recordLength, int field) {
  StoredField stored;
  stored.definition = definitionOf(roles, field);
  if (!stored.definition) return stored;
  stored.kind = kindOf(roles, field, *stored.definition);
  stored.width = static_cast<std::size_t>(widthOf(stored.kind, *stored.definition));
  const std::int64_t position = stored.definition->RECORDPOSITIE;
  stored.offset = position >= 1 ? static_cast<std::size_t>(position - 1) : 0;
  stored.inRecord = position >= 1 && stored.offset + stored.width <= recordLength;
  return stored;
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

std::string_view bytesOf(const std::string& record, const StoredField& stored) {
  if (!stored.definition || stored.offset >= record.size()) return {};
  return std::string_view(record).substr(stored.offset, stored.width);
}

std::int32_t integerOf(std::string_view bytes) {
  if (bytes.size() == 2) return base::CVI2(bytes);
  if (bytes.size() == 4) return base::CVL4(bytes);
  return 0;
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

bool hasContents(const std::string& record, const StoredField& stored) {
  const std::string_view bytes = bytesOf(record, stored);
  switch (stored.kind) {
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
  FieldReader(const TableRoles& roles, const std::string& record, std::int32_t recordNumber)
      : roles_(roles), record_(record), recordNumber_(recordNumber) {}

  FieldValue read(int field, unsigned flags, int mostMemoLines) const {
    const StoredField own = at(field);
    const int source = displayOption(roles_.replacements) ? replacementFor(field) : field;
    FieldValue value = converted(source == field ? own : at(source), flags, mostMemoLines);
    shapeForDisplay(field, own.definition, value.text);
    return value;
  }

 private:
  StoredField at(int field) const { return locate(roles_, record_.size(), field); }
  bool filled(int field) const { return field != 0 && hasContents(record_, at(field)); }
  int replacementOf(int field) const {
    const MenuItemType* definition = definitionOf(roles_, field);
    return definition ? definition->VERVANGVELD : 0;
  }

  // The field shown in place of f: the first with contents along its replacement line. A field
  // in the middle of a line (VERVANGKETEN) follows the step of the line that its chain's head
  // takes, so that a place goes with the date it belongs to.
  int replacementFor(int field) const {
    const MenuItemType* definition = definitionOf(roles_, field);
    if (!definition || definition->VERVANGVELD == 0) return field;
    if (int head = definition->VERVANGKETEN; head != 0) {
      if (filled(head)) return field;
      int own = field;
      for (int step = 0; step < kLongestReplacementWalk; ++step) {
        head = replacementOf(head);
        own = replacementOf(own);
        if (head == 0) break;
        if (filled(head)) return own != 0 ? own : field;
      }
    }
    if (filled(field)) return field;
    int candidate = field;
    for (int step = 0; step < kLongestReplacementWalk; ++step) {
      candidate = replacementOf(candidate);
      if (candidate == 0) break;
      if (filled(candidate)) return candidate;
    }
    return field;
  }

  FieldValue converted(const StoredField& stored, unsigned flags, int mostMemoLines) const {
    if (!stored.definition) return {};
    const std::string_view bytes = bytesOf(record_, stored);
    switch (stored.kind) {
      case Kind::RecordNumber:
        return recordNumber_ >= 1 ? FieldValue{std::to_string(recordNumber_), recordNumber_} : FieldValue{};
      case Kind::Pointer:
        return {std::string(bytes), bytes.size() == stored.width ? integerOf(bytes) : 0};
      case Kind::Integer16:
      case Kind::Integer32:
        return {std::to_string(integerOf(bytes)), 0};
      case Kind::Single:
        return {singleText(singleOf(bytes)), 0};
      case Kind::Memo:
        return {memoText(integerOf(bytes), flags, mostMemoLines), 0};
      case Kind::Text:
        return {std::string(bytes.substr(0, unpaddedLength(bytes))), 0};
    }
    return {};
  }

  static std::string memoText(std::int32_t block, unsigned flags, int mostMemoLines) {
    if ((flags & kReadMemoText) == 0) return std::to_string(block);
    std::string text = MemoLees(BESTAND.MEMOFILENUMMER, std::max(block, 0), mostMemoLines);
    if ((flags & kWithoutMemoEnd) != 0) text.resize(text.find(kMemoEnd));
    return text;
  }

  // definition is that of field, the field asked for.
  void shapeForDisplay(int field, const MenuItemType* definition, std::string& text) const {
    if (roles_.person && field == BESTAND.VELDVOORNAAM) {
      shapeGivenNames(text);
    } else if (roles_.person && field == BESTAND.VELDACHTERNAAM) {
      NaamNormaal(text);
    } else if (definition && (definition->VELDTYPE == kChangeDate || definition->VELDTYPE == kDate) &&
               displayOption(kDatesAsText)) {
      DatumTekst(text);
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

  const TableRoles& roles_;
  const std::string& record_;
  std::int32_t recordNumber_;
};

FieldValue readField(int table, const std::string& record, std::int32_t recordNumber, int field,
                     unsigned flags, int mostMemoLines) {
  if (table == kPersons && field < 1) return {std::string(static_cast<std::size_t>(pointerWidth()), '\0'), 0};
  const TableRoles roles = rolesOf(table);
  return FieldReader(roles, record, recordNumber).read(std::abs(field), flags, mostMemoLines);
}

std::string pointerBytes(std::int32_t value) {
  return BESTAND.LONGPOINTERS ? base::MKL4(value) : base::MKI2(value);
}

std::string singleBytes(std::string_view text) {
  return base::MKL4(
      static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(static_cast<float>(base::VAL(text)))));
}

FieldWritten memoWrite(std::string& record, const StoredField& stored, std::string_view value) {
  std::string text(value);
  if (text.find('\x1a') == std::string::npos) text += kMemoEnd;
  const std::int32_t start = integerOf(bytesOf(record, stored));
  MemoWritten written = MemoSchrijf(text, BESTAND.MEMOFILENUMMER, start);
  if (!written.status) return {FieldWrite::MemoNotWritten, written.status.error().message};
  record.replace(stored.offset, stored.width, base::MKL4(written.start));
  return {};
}

FieldWritten writeField(int table, std::string& record, int field, std::string_view value, unsigned flags) {
  const TableRoles roles = rolesOf(table);
  field = std::abs(field);
  const StoredField stored = locate(roles, record.size(), field);
  if (!stored.definition || stored.kind == Kind::RecordNumber) return {};
  if (!stored.inRecord) return {FieldWrite::OutsideRecord, {}};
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
  return TABEL[table].PRIVACYNIVEAU > PRIVACYGRENS && (flags & kUnmasked) == 0;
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

FieldValue VeldInhoudGet(int table, int field, unsigned flags, int mostMemoLines) {
  if (field == 0) return {};
  if (table != kPersons && table != kRelations) base::fatal("VeldInhoudGet");
  if (!hiddenByPrivacy(table, flags))
    return readField(table, TABELRECORD[table], TABEL[table].RECORDNUMMER, field, flags, mostMemoLines);
  // A hidden record shows nothing of itself, so its fields are not read.
  const bool storedSurname =
      table == kPersons && field == BESTAND.VELDACHTERNAAM && TABEL[kPersons].RECORDNUMMER > 0;
  return {storedSurname ? base::PRIVACYTEKST : std::string(), 0};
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
