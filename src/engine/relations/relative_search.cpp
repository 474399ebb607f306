#include "engine/relations/relative_search.h"

#include <algorithm>
#include <numeric>

#include "base/io/texts.h"
#include "engine/model.h"
#include "engine/records/field_source.h"
#include "engine/records/pointer_bytes.h"
#include "engine/records/record_file.h"
#include "engine/relations/date_value.h"
#include "engine/relations/index_file.h"

namespace tolbrix::engine {
namespace {

constexpr int kPlainMarriageText = 725;
constexpr int kCivilMarriageText = 726;
constexpr int kChurchMarriageText = 727;
constexpr int kDivorceText = 728;

// Display options while relatives are described: persons keep the caller's options with
// replacement fields on and dates as stored; relations use their replacement fields only.
constexpr std::uint16_t kPersonReplacements = 0x20;
constexpr std::uint16_t kRelationReplacements = 0x40;
constexpr std::uint16_t kDatesAsText = 0x80;
constexpr DisplayOptions kPersonOptions{kPersonReplacements, static_cast<std::uint16_t>(~kDatesAsText)};
constexpr DisplayOptions kRelationOptions{kRelationReplacements, 0};
constexpr DisplayOptions kNoOptions{0, 0};

constexpr std::uint32_t kNoDate = 0xFFFFFFFF;  // sorts after every date
constexpr std::int32_t kYoungDeathYears = 15;

// A child or a marriage as the sort and the letters see it.
struct Described {
  RecordNumber record = 0;
  std::uint32_t dateKey = kNoDate;
  bool wholeDate = false;
  char letter = ' ';
};

bool fitsPointer(std::int32_t value) {
  return BESTAND.LONGPOINTERS || (value >= -32768 && value <= kHighestShortPointer);
}

std::string text(int table, std::int32_t field, DisplayOptions options) {
  return field == 0 ? std::string() : fieldSource().fieldText(table, field, options);
}

char firstOf(const std::string& value) {
  return value.empty() ? ' ' : value.front();
}

std::string trimRight(std::string value) {
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char sexLetter(const std::string& sex) {
  const std::string stored = trimRight(sex);
  if (stored.empty()) return '*';
  if (stored == std::string(1, BESTAND.KARAKTERMAN)) return BESTAND.KARAKTERMAN;
  if (stored == std::string(1, BESTAND.KARAKTERVROUW)) return BESTAND.KARAKTERVROUW;
  return stored.front();
}

char childLetter(std::int32_t birth) {
  const std::int32_t death = dateValue(text(kPersons, BESTAND.VELDOVERLIJDENSDATUM, kPersonOptions));
  const bool diedYoung = birth > 0 && death > 0 && (death - birth) / 10000 <= kYoungDeathYears;
  const char letter = sexLetter(text(kPersons, BESTAND.VELDGESLACHT, kPersonOptions));
  if (letter == '*') return letter;
  return diedYoung ? lower(letter) : upper(letter);
}

char marriageLetter(const RelationLetters& texts) {
  if (!text(kRelations, BESTAND.VELDSCHEIDINGDATUM, kRelationOptions).empty()) return firstOf(texts.divorced);
  if (!text(kRelations, BESTAND.VELDWETTELIJKDATUM, kNoOptions).empty()) return firstOf(texts.civil);
  if (!text(kRelations, BESTAND.VELDKERKELIJKDATUM, kNoOptions).empty()) return firstOf(texts.church);
  return firstOf(texts.plain);
}

std::uint32_t orderKey(std::int32_t dateValue) {
  return dateValue != 0 ? static_cast<std::uint32_t>(dateValue) : kNoDate;
}

// The date by which kSortByDate orders the record in the buffer.
std::string orderDate(int table) {
  return table == kPersons ? text(table, BESTAND.VELDGEBOORTEDATUM, kPersonOptions)
                           : text(table, BESTAND.VELDWETTELIJKDATUM, kRelationOptions);
}

// Every field here is read unmasked, so the record's privacy level, which for a relation
// means reading both partners, is not worked out.
Described describe(int table, RecordNumber record, unsigned flags, const RelationLetters& texts) {
  RecordLeesVlag(table, record, kSkipPrivacyLevel);
  const bool persons = table == kPersons;
  const std::string date = orderDate(table);
  const std::int32_t value = dateValue(date);
  Described described{record, orderKey(value), isWholeDate(date), ' '};
  if (flags & kDescribe) described.letter = persons ? childLetter(value) : marriageLetter(texts);
  return described;
}

std::vector<Described> describeAll(int table, const std::vector<RecordNumber>& records, unsigned flags,
                                   const RelationLetters& texts) {
  const RecordGuard keepBuffer(table);
  std::vector<Described> described;
  described.reserve(records.size());
  for (const RecordNumber record : records) described.push_back(describe(table, record, flags, texts));
  return described;
}

bool bornTheSameWholeDay(const Described& one, const Described& next) {
  return one.wholeDate && next.wholeDate && one.dateKey != kNoDate && one.dateKey == next.dateKey;
}

std::string lettersOf(int table, const std::vector<Described>& described, bool withSeparators) {
  std::string letters;
  for (std::size_t i = 0; i < described.size(); ++i) {
    letters += described[i].letter;
    if (!withSeparators || table != kPersons) continue;
    const bool joined = i + 1 < described.size() && bornTheSameWholeDay(described[i], described[i + 1]);
    letters += joined ? kSameDayMark : ' ';
  }
  return letters;
}

std::vector<RecordNumber> find(int table, RecordNumber a, RecordNumber b, unsigned flags) {
  const PointerIndex& index = pointerIndexOf(table);
  const RecordNumber limit = TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  // With 2-byte pointers no stored pair can hold a number that does not fit in them.
  if (flags & kEitherPointer)
    return fitsPointer(a) ? index.pointingTo(a, limit) : std::vector<RecordNumber>{};
  if (!fitsPointer(a) || !fitsPointer(b)) return {};
  return index.withPair({a, b}, limit);
}

}  // namespace

std::uint32_t birthOrderKey() {
  return orderKey(dateValue(orderDate(kPersons)));
}

std::uint32_t marriageOrderKey() {
  return orderKey(dateValue(orderDate(kRelations)));
}

RelationLetters relationLetterTexts() {
  return {base::ProgTekst(kPlainMarriageText), base::ProgTekst(kCivilMarriageText),
          base::ProgTekst(kChurchMarriageText), base::ProgTekst(kDivorceText)};
}

Relatives RelatieZoek(int table, RecordNumber a, RecordNumber b, unsigned flags) {
  if (!(flags & kDescribe) || table != kRelations) return RelatieZoek(table, a, b, flags, {});
  return RelatieZoek(table, a, b, flags, relationLetterTexts());
}

Relatives RelatieZoek(int table, RecordNumber a, RecordNumber b, unsigned flags,
                      const RelationLetters& texts) {
  Relatives found;
  if (table != kPersons && table != kRelations) return found;
  found.records = find(table, a, b, flags);
  if (!(flags & (kSortByDate | kDescribe)) || found.records.empty()) return found;

  std::vector<Described> described = describeAll(table, found.records, flags, texts);
  if (flags & kSortByDate) {
    std::sort(described.begin(), described.end(), [](const Described& x, const Described& y) {
      return std::pair(x.dateKey, x.record) < std::pair(y.dateKey, y.record);
    });
    std::transform(described.begin(), described.end(), found.records.begin(),
                   [](const Described& d) { return d.record; });
  }
  if (flags & kDescribe) found.letters = lettersOf(table, described, (flags & kSortByDate) != 0);
  return found;
}

}  // namespace tolbrix::engine
