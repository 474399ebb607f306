#include "check/genealogy_facts.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "texts/tq_check.h"

namespace tolbrix::check {
namespace {

constexpr unsigned kNameText = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr int kRecordOrderIndex = 8;
constexpr int kLimitTexts[] = {txt::kLimitManMinimum,    txt::kLimitWomanMinimum, txt::kLimitFatherMaximum,
                               txt::kLimitMotherMaximum, txt::kLimitDeathMaximum, txt::kLimitMarriageMaximum,
                               txt::kLimitBaptismDelay,  txt::kLimitBurialDelay};

std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "years,months" as a duration; anything unreadable counts as 0.
std::int32_t limitOf(const std::string& text) {
  const auto comma = text.find(',');
  const std::int32_t years = base::LVAL(text.substr(0, comma));
  const std::int32_t months = comma == std::string::npos ? 0 : base::LVAL(text.substr(comma + 1));
  return years * 10000 + months * 100;
}

std::string fieldText(int table, int field, unsigned flags = 0) {
  return engine::VeldInhoudGet(table, field, flags).text;
}

// A person's sex upper-cased and trimmed, as one byte: none, a letter, or kSexElsewhere for a
// longer text (and a letter of those codes), which is then read from the check's store.
constexpr std::uint8_t kSexUnread = 0, kNoSex = 1, kSexElsewhere = 2;

std::uint8_t sexCode(const std::string& upperCased) {
  if (upperCased.empty()) return kNoSex;
  const auto letter = static_cast<std::uint8_t>(upperCased.front());
  return upperCased.size() == 1 && letter > kSexElsewhere ? letter : kSexElsewhere;
}

std::int32_t fieldNumber(int table, int field) {
  return engine::VeldInhoudGet(table, field).number;
}

// Reads a record into its buffer. From the main menu the check runs with nothing hidden, and then
// the record's privacy level, which for a marriage means reading both partners, is not worked out.
// The check keeps what it needs of every record it reads, mostly in record order, so the record
// layer keeps no copy.
void readRecord(int table, Record record) {
  const bool nothingHidden = engine::PRIVACYGRENS >= engine::kPrivacyShowAll;
  engine::RecordLeesVlag(
      table, record,
      engine::kReadPassing | (nothingHidden ? engine::kSkipPrivacyLevel : engine::kReadWithPrivacy));
}

GenealogyFacts::DateFieldNames dateFieldsOf(int table, std::initializer_list<int> roles) {
  GenealogyFacts::DateFieldNames fields;
  const auto& definitions = engine::fieldsOf(table);
  const int count = engine::layoutOf(table).fieldCount;
  for (int j = 1; j <= count && static_cast<std::size_t>(j) < definitions.size(); ++j) {
    const int number = table == engine::kRelations ? -j : j;
    const bool role = number != 0 && std::find(roles.begin(), roles.end(), number) != roles.end();
    const auto& definition = definitions[static_cast<std::size_t>(j)];
    if (role || definition.VELDTYPE == engine::kDate)
      fields.emplace_back(j, engine::fieldText(definition.VELDNAAM));
  }
  return fields;
}

}  // namespace

CheckSettings currentSettings(std::int32_t options) {
  CheckSettings settings;
  settings.options = options;
  for (std::size_t i = 0; i < kAgeLimits; ++i) settings.limits[i] = limitOf(base::ProgTekst(kLimitTexts[i]));
  settings.reading.layout = {engine::BESTAND.DATUMFORMAAT, engine::BESTAND.POSDD, engine::BESTAND.POSMM,
                             engine::BESTAND.POSYYYY};
  settings.reading.words = qualifierWords([](int n) { return base::ProgTekst(n); });
  settings.today = base::localDateToday();
  settings.male = engine::BESTAND.KARAKTERMAN;
  settings.female = engine::BESTAND.KARAKTERVROUW;
  const auto nameOf = [](int field) {
    const auto& fields = engine::fieldsOf(engine::kPersons);
    return field > 0 && static_cast<std::size_t>(field) < fields.size()
               ? engine::fieldText(fields[static_cast<std::size_t>(field)].VELDNAAM)
               : std::string();
  };
  settings.givenNamesField = nameOf(engine::BESTAND.VELDVOORNAAM);
  settings.surnameField = nameOf(engine::BESTAND.VELDACHTERNAAM);
  settings.sexField = nameOf(engine::BESTAND.VELDGESLACHT);
  return settings;
}

GenealogyFacts::GenealogyFacts(const CheckSettings& settings)
    : settings_(settings), dateWidth_(rightTrimmed(settings.reading.layout.DATUMFORMAAT).size()) {
  const auto& b = engine::BESTAND;
  extraPersonField_ = std::max(0, engine::VeldNummer(base::ProgTekst(txt::kExtraPersonDateField)));
  firstExtraField_ = std::min(0, engine::VeldNummer(base::ProgTekst(txt::kFirstExtraMarriageDateField)));
  secondExtraField_ = std::min(0, engine::VeldNummer(base::ProgTekst(txt::kSecondExtraMarriageDateField)));
  personDateFields_ = dateFieldsOf(engine::kPersons, {b.VELDGEBOORTEDATUM, b.VELDDOOPDATUM,
                                                      b.VELDOVERLIJDENSDATUM, b.VELDBEGRAFENISDATUM});
  relationDateFields_ =
      dateFieldsOf(engine::kRelations, {b.VELDWETTELIJKDATUM, b.VELDKERKELIJKDATUM, b.VELDSCHEIDINGDATUM});
  personDates_ = {b.VELDGEBOORTEDATUM, b.VELDDOOPDATUM, b.VELDOVERLIJDENSDATUM, b.VELDBEGRAFENISDATUM,
                  extraPersonField_};
  relationDates_ = {b.VELDWETTELIJKDATUM, b.VELDKERKELIJKDATUM, b.VELDSCHEIDINGDATUM, firstExtraField_,
                    secondExtraField_};
  personDatePlaces_ = keptPlaces(personDateFields_, 1, personDates_);
  relationDatePlaces_ = keptPlaces(relationDateFields_, -1, relationDates_);
  persons_.reserve(engine::TABEL[engine::kPersons].AANTALRECORDS);
  birthOrder_.reserve(static_cast<std::size_t>(std::max(engine::TABEL[engine::kPersons].AANTALRECORDS, 0)) +
                      1);
  relations_.reserve(engine::TABEL[engine::kRelations].AANTALRECORDS);
}

// A date field of the person buffer (field > 0) or of the relation buffer (field < 0), as stored.
std::string GenealogyFacts::storedDate(int field) const {
  return field == 0 ? std::string() : fieldText(field > 0 ? engine::kPersons : engine::kRelations, field);
}

// A stored date, which must stay where it is for as long as the fact is used, with its range.
DateFact GenealogyFacts::factOf(std::string_view stored, DateRange range) const {
  return {stored, range, dateWidth_};
}

std::string GenealogyFacts::padded(std::string_view stored) const {
  return factOf(stored, {}).text();
}

// The range is read from the text without its blanks, so the padding would add nothing.
DateRange GenealogyFacts::rangeOf(std::string_view stored) const {
  return stored.empty() ? DateRange{} : DatumBereikGet(stored, settings_.reading);
}

std::string GenealogyFacts::personName() const {
  return fieldText(engine::kPersons, engine::BESTAND.VELDACHTERNAAM, kNameText) +
         fieldText(engine::kPersons, engine::BESTAND.VELDVOORNAAM, kNameText);
}

std::vector<DateField> GenealogyFacts::readDateFields(int table, Record record,
                                                      const DateFieldNames& fields) const {
  if (engine::TABEL[static_cast<std::size_t>(table)].RECORDNUMMER != record || record <= 0)
    readRecord(table, record);
  return dateFields(table, fields);
}

std::vector<DateField> GenealogyFacts::dateFields(int table, const DateFieldNames& fields) const {
  std::vector<DateField> dates;
  dates.reserve(fields.size());
  for (const auto& [j, name] : fields)
    dates.push_back({name, padded(storedDate(table == engine::kRelations ? -j : j))});
  return dates;
}

// Where each field of the date form tests lies among the dates that the store keeps of a record,
// when every one of them does: then the tests need not read the record again.
std::optional<GenealogyFacts::DatePlaces> GenealogyFacts::keptPlaces(const DateFieldNames& fields, int sign,
                                                                     const KeptDates& kept) {
  DatePlaces places;
  for (const auto& field : fields) {
    const auto at = std::find(kept.begin(), kept.end(), sign * field.first);
    if (field.first == 0 || at == kept.end()) return std::nullopt;
    places.push_back(static_cast<std::size_t>(at - kept.begin()));
  }
  return places;
}

std::vector<DateField> GenealogyFacts::keptDateFields(const DateFieldNames& fields, const DatePlaces& places,
                                                      std::span<const std::string_view> stored) const {
  std::vector<DateField> dates;
  dates.reserve(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    dates.push_back({fields[i].second, padded(stored[places[i]])});
  return dates;
}

void GenealogyFacts::readDates(const std::array<int, kDatesPerRecord>& fields,
                               std::span<std::string, kDatesPerRecord> texts, DateRanges& ranges) const {
  for (std::size_t i = 0; i < kDatesPerRecord; ++i) {
    texts[i] = storedDate(fields[i]);
    ranges[i] = rangeOf(texts[i]);
  }
}

GenealogyFacts::PersonStore::Entry GenealogyFacts::readPerson(Record record) const {
  const auto& b = engine::BESTAND;
  if (engine::TABEL[engine::kPersons].RECORDNUMMER != record || record <= 0)
    readRecord(engine::kPersons, record);
  PersonStore::Entry entry;
  entry.texts[kSexText] = fieldText(engine::kPersons, b.VELDGESLACHT);
  entry.texts[kSurnameText] = fieldText(engine::kPersons, b.VELDACHTERNAAM, kNameText);
  entry.texts[kGivenNamesText] = fieldText(engine::kPersons, b.VELDVOORNAAM, kNameText);
  readDates(personDates_, std::span(entry.texts).subspan<kFirstDateText>(), entry.ranges);
  entry.links = {fieldNumber(engine::kPersons, b.VELDVADER), fieldNumber(engine::kPersons, b.VELDMOEDER)};
  if (record > 0) {
    const auto at = static_cast<std::size_t>(record);
    if (at >= birthOrder_.size()) birthOrder_.resize(at + 1);
    birthOrder_[at] = engine::birthOrderKey();
    if (at >= sexes_.size()) sexes_.resize(at + 1, kSexUnread);
    sexes_[at] = sexCode(base::UPCASE(rightTrimmed(entry.texts[kSexText])));
  }
  return entry;
}

GenealogyFacts::PersonView GenealogyFacts::kept(Record record) const {
  if (const auto found = persons_.find(record)) return *found;
  const PersonStore::Entry read = readPerson(record);
  persons_.keep(record, read);
  if (const auto found = persons_.find(record)) return *found;
  return PersonStore::view(unkeptPersons_.emplace_back(read));  // a record the store does not take
}

void GenealogyFacts::forgetUnkept() const {
  unkeptPersons_.clear();
  unkeptRelations_.clear();
}

DateFact GenealogyFacts::dateOf(const PersonView& p, std::size_t date) const {
  return factOf(p.texts[kFirstDateText + date], p.ranges[date]);
}

Dates GenealogyFacts::datesOf(const PersonView& p) const {
  Dates dates;
  for (std::size_t i = 0; i < kDatesPerRecord; ++i) dates[i] = dateOf(p, i);
  return dates;
}

GenealogyFacts::RelationStore::Entry GenealogyFacts::readRelation(Record record) const {
  const auto& b = engine::BESTAND;
  if (engine::TABEL[engine::kRelations].RECORDNUMMER != record || record <= 0)
    readRecord(engine::kRelations, record);
  RelationStore::Entry entry;
  readDates(relationDates_, entry.texts, entry.ranges);
  entry.links = {fieldNumber(engine::kRelations, b.VELDMAN), fieldNumber(engine::kRelations, b.VELDVROUW)};
  return entry;
}

MarriageFacts GenealogyFacts::relation(Record record) const {
  auto kept = relations_.find(record);
  if (!kept) {
    const RelationStore::Entry read = readRelation(record);
    relations_.keep(record, read);
    kept = relations_.find(record);
    if (!kept) kept = RelationStore::view(unkeptRelations_.emplace_back(read));  // not taken by the store
  }
  MarriageFacts m{record, kept->links[0], kept->links[1], {}};
  for (std::size_t i = 0; i < kDatesPerRecord; ++i) m.dates[i] = factOf(kept->texts[i], kept->ranges[i]);
  return m;
}

void GenealogyFacts::keepMarriage(Record record) const {
  if (!relations_.find(record)) relations_.keep(record, readRelation(record));
}

std::vector<MarriageFacts> GenealogyFacts::marriagesOf(std::span<const Record> records) const {
  std::vector<MarriageFacts> marriages;
  marriages.reserve(records.size());
  for (const std::int32_t record : records) marriages.push_back(relation(record));
  return marriages;
}

SiblingFacts GenealogyFacts::siblingOf(Record record) const {
  const PersonView s = kept(record);
  return {record, s.texts[kFirstDateText + static_cast<std::size_t>(kBirth)],
          s.texts[kFirstDateText + static_cast<std::size_t>(kBaptism)], dateOf(s, kBirth)};
}

std::vector<SiblingFacts> GenealogyFacts::siblingsOf(std::span<const Record> records) const {
  std::vector<SiblingFacts> siblings;
  siblings.reserve(records.size());
  for (const Record record : records) siblings.push_back(siblingOf(record));
  return siblings;
}

std::vector<SiblingFacts> GenealogyFacts::siblingsOf(std::span<const Families::Child> children) const {
  std::vector<SiblingFacts> siblings;
  siblings.reserve(children.size());
  for (const Families::Child& child : children) {
    if (!child.birthText.here() || !child.baptismText.here()) {
      siblings.push_back(siblingOf(child.record));
      continue;
    }
    siblings.push_back({child.record, child.birthText.text(), child.baptismText.text(),
                        factOf(child.birthText.text(), child.birth)});
  }
  return siblings;
}

std::uint32_t GenealogyFacts::birthOrderOf(Record record) const {
  const auto at = static_cast<std::size_t>(record);
  return at < birthOrder_.size() ? birthOrder_[at] : ~std::uint32_t{0};
}

// The family as the genealogy orders children by birth: by their keys, then in record order.
std::vector<SiblingFacts> GenealogyFacts::byBirth(const std::vector<SiblingFacts>& siblings,
                                                  const std::vector<std::uint32_t>& keys) {
  const auto key = [&](std::size_t i) { return std::pair(keys[i], siblings[i].record); };
  std::vector<std::size_t> order(siblings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
  std::vector<SiblingFacts> sorted;
  sorted.reserve(siblings.size());
  for (const std::size_t i : order) sorted.push_back(siblings[i]);
  return sorted;
}

bool GenealogyFacts::keepFamilies(const StopAsked& stopAsked) const {
  const auto coupleIn = [](int table) {
    return [&index = engine::pointerIndexOf(table)](Record record) {
      const engine::PointerPair pair = index.get(record);
      return Couple{pair.first, pair.second};
    };
  };
  std::size_t done = 0;
  const auto childFacts = [&](Families::Child& child) {
    if (stopAsked(done++)) return true;
    forgetUnkept();
    const PersonView p = kept(child.record);
    child.birthOrder = birthOrderOf(child.record);
    child.birth = p.ranges[kBirth];
    child.birthText.keep(p.texts[kFirstDateText + static_cast<std::size_t>(kBirth)]);
    child.baptismText.keep(p.texts[kFirstDateText + static_cast<std::size_t>(kBaptism)]);
    return false;
  };
  return families_.file(engine::TABEL[engine::kPersons].AANTALRECORDS, coupleIn(engine::kPersons),
                        engine::TABEL[engine::kRelations].AANTALRECORDS, coupleIn(engine::kRelations),
                        childFacts);
}

void GenealogyFacts::forgetFamilies() const {
  families_ = Families();
}

// The marriages of which the person is a partner, as the index of pointers has them.
std::vector<Record> GenealogyFacts::ownMarriages(Record person) {
  if (person <= 0) return {};
  return engine::pointerIndexOf(engine::kRelations)
      .pointingTo(person, engine::TABEL[engine::kRelations].AANTALRECORDS);
}

void GenealogyFacts::foreseePersons(std::span<const Record> records, std::size_t next) const {
  const auto soon = [&](std::size_t steps) {
    return next + steps < records.size() ? records[next + steps] : Record{0};
  };
  const auto parentsOf = [this](Record person) {
    return persons_.linksOf(person).value_or(std::array<Record, 2>{});
  };
  families_.prefetchHead(soon(3));
  for (const Record parent : parentsOf(soon(3))) persons_.prefetchSlot(parent);
  families_.prefetchFamily(soon(2));
  for (const Record parent : parentsOf(soon(2))) persons_.prefetchFacts(parent);
  for (const Record marriage : families_.marriagesOf(soon(1))) relations_.prefetchSlot(marriage);
  for (const Record marriage : families_.marriagesOf(soon(0))) relations_.prefetchFacts(marriage);
  for (const Record marriage : ownMarriages(soon(1))) relations_.prefetchSlot(marriage);
  for (const Record marriage : ownMarriages(soon(0))) relations_.prefetchFacts(marriage);
}

void GenealogyFacts::foreseeMarriages(std::span<const Record> records, std::size_t next) const {
  const auto partnersOf = [&](std::size_t steps) {
    const Record marriage = next + steps < records.size() ? records[next + steps] : Record{0};
    return relations_.linksOf(marriage).value_or(std::array<Record, 2>{});
  };
  for (const Record partner : partnersOf(1)) persons_.prefetchSlot(partner);
  for (const Record partner : partnersOf(0)) persons_.prefetchFacts(partner);
}

PersonFacts GenealogyFacts::person(Record record) const {
  forgetUnkept();
  PersonFacts p;
  p.record = record;
  const PersonView own = kept(record);
  p.dateFields = personDatePlaces_ ? keptDateFields(personDateFields_, *personDatePlaces_,
                                                    std::span(own.texts).subspan<kFirstDateText>())
                                   : readDateFields(engine::kPersons, record, personDateFields_);
  p.sex = rightTrimmed(std::string(own.texts[kSexText]));
  p.surname = own.texts[kSurnameText];
  p.givenNames = own.texts[kGivenNamesText];
  p.dates = datesOf(own);
  p.father = own.links[0];
  p.mother = own.links[1];
  const auto parentFacts = [this](Record parent) -> std::optional<ParentFacts> {
    if (parent <= 0) return std::nullopt;
    const PersonView c = kept(parent);
    return ParentFacts{rightTrimmed(std::string(c.texts[kSexText])), datesOf(c)};
  };
  p.fatherFacts = parentFacts(p.father);
  p.motherFacts = parentFacts(p.mother);
  p.marriages =
      marriagesOf(engine::RelatieZoek(engine::kRelations, record, 0, engine::kEitherPointer).records);
  p.children = static_cast<std::int32_t>(
      engine::RelatieZoek(engine::kPersons, record, 0, engine::kEitherPointer).records.size());
  if (p.father > 0 || p.mother > 0) {
    std::vector<std::uint32_t> keys;
    if (const auto family = families_.of(record, {p.father, p.mother})) {
      p.parentsMarriages = marriagesOf(family->marriages);
      p.siblings = siblingsOf(family->children);
      for (const Families::Child& child : family->children) keys.push_back(child.birthOrder);
    } else {
      p.parentsMarriages = marriagesOf(
          engine::RelatieZoek(engine::kRelations, p.father, p.mother, engine::kExactPair).records);
      p.siblings =
          siblingsOf(engine::RelatieZoek(engine::kPersons, p.father, p.mother, engine::kExactPair).records);
      for (const SiblingFacts& sibling : p.siblings) keys.push_back(birthOrderOf(sibling.record));
    }
    p.siblingsByBirth = byBirth(p.siblings, keys);
  }
  return p;
}

std::pair<std::string, PersonEntry> GenealogyFacts::duplicateEntry(Record record) const {
  forgetUnkept();
  const PersonView p = kept(record);
  return {personKey(p.texts[kSexText], p.texts[kSurnameText], p.texts[kGivenNamesText]),
          PersonEntry{record, p.ranges, p.links[0], p.links[1]}};
}

std::string GenealogyFacts::parentName(Record record) const {
  forgetUnkept();
  const PersonView p = kept(record);
  return base::UPCASE(std::string(p.texts[kSurnameText])) + std::string(p.texts[kGivenNamesText]);
}

MarriageRecordFacts GenealogyFacts::marriage(Record record) const {
  forgetUnkept();
  MarriageRecordFacts m;
  m.record = record;
  const MarriageFacts facts = relation(record);
  std::array<std::string_view, kDatesPerRecord> stored;
  for (std::size_t i = 0; i < kDatesPerRecord; ++i) stored[i] = facts.dates[i].stored;
  m.dateFields = relationDatePlaces_ ? keptDateFields(relationDateFields_, *relationDatePlaces_, stored)
                                     : readDateFields(engine::kRelations, record, relationDateFields_);
  m.husband = facts.husband;
  m.wife = facts.wife;
  m.civil = facts.dates[kCivil].range;
  m.church = facts.dates[kChurch].range;
  m.husbandSex = partnerSex(m.husband);
  m.wifeSex = partnerSex(m.wife);
  return m;
}

// A missing partner reads as an empty person, whose names and sex are empty.
std::string GenealogyFacts::partnerSex(Record person) const {
  if (person <= 0) return {};
  const auto at = static_cast<std::size_t>(person);
  const std::uint8_t code = at < sexes_.size() ? sexes_[at] : kSexUnread;
  if (code == kNoSex) return {};
  if (code > kSexElsewhere) return std::string(1, static_cast<char>(code));
  return base::UPCASE(rightTrimmed(std::string(kept(person).texts[kSexText])));
}

std::pair<std::string, MarriageEntry> GenealogyFacts::duplicateEntryOfMarriage(Record record) const {
  const auto partner = [this](Record person) {
    if (person <= 0) return std::string();
    const PersonView p = kept(person);
    return std::string(p.texts[kSurnameText]) + std::string(p.texts[kGivenNamesText]);
  };
  forgetUnkept();
  const MarriageFacts m = relation(record);
  return {coupleKey(partner(m.husband), partner(m.wife)),
          MarriageEntry{record, m.dates[kCivil].range, m.dates[kChurch].range}};
}

WorkingSet workingSet(int table) {
  WorkingSet set;
  if (!engine::sortIndexOpen(table)) engine::SortIndexOpenen(table, engine::TABEL[table].HUIDIGEINDEX);
  const auto& tabel = engine::TABEL[table];
  set.sorted =
      !engine::CURRENT_GENEALOGY
           .sort[table][static_cast<std::size_t>(std::clamp(tabel.HUIDIGEINDEX, 0, engine::kMaxSortIndexes))]
           .empty();
  for (std::int32_t p = 1; p <= engine::TABEL[table].SORTAANTAL; ++p) {
    const std::int32_t record = engine::TQsortIndexGet(table, p);
    if (record > 0) set.records.push_back(record);
  }
  // Even an index without a sort definition leaves record order once edited records are
  // placed anew; the report is always written in record order, so that two reports compare.
  std::sort(set.records.begin(), set.records.end());
  set.records.erase(std::unique(set.records.begin(), set.records.end()), set.records.end());
  const std::int32_t count = engine::TABEL[table].AANTALRECORDS;
  std::erase_if(set.records, [count](std::int32_t r) { return r > count; });
  return set;
}

void endWorkingSet(int table, const WorkingSet& set) {
  if (set.sorted) engine::SortIndexOpenen(table, kRecordOrderIndex);
}

}  // namespace tolbrix::check
