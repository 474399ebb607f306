// Reading the facts of persons and marriages from the open genealogy: the record, its parents,
// its marriages, the parents' marriages and the brothers and sisters. This is the one place
// where the check touches records; everything after it works on the facts.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/duplicates.h"
#include "check/fact_store.h"
#include "check/facts.h"
#include "check/families.h"

namespace tolbrix::check {

// The settings of a run from the loaded texts, the settings file and the open genealogy.
CheckSettings currentSettings(std::int32_t options);

class GenealogyFacts {
 public:
  // The fields that the date form tests look at, each with its name.
  using DateFieldNames = std::vector<std::pair<int, std::string>>;

  explicit GenealogyFacts(const CheckSettings& settings);

  // The person's facts, whose dates are views of what the check keeps of the records: valid until
  // the next look-up of facts.
  PersonFacts person(Record record) const;
  // The key and entry of a person for the duplicate search.
  std::pair<std::string, PersonEntry> duplicateEntry(Record record) const;
  std::string parentName(Record record) const;

  // What the marriages' walk judges of a marriage.
  MarriageRecordFacts marriage(Record record) const;
  // The key and entry of a marriage for the duplicate search.
  std::pair<std::string, MarriageEntry> duplicateEntryOfMarriage(Record record) const;
  // Reads a marriage into what the check keeps, unless it is there: the persons' walk reads all
  // of them in record order first, which is far quicker than as each person comes to his.
  void keepMarriage(Record record) const;
  // Files every family with its children's facts, so that the persons' walk finds a person's
  // brothers, sisters and parents' marriages in one place; false when stopAsked said so.
  using StopAsked = std::function<bool(std::size_t done)>;
  bool keepFamilies(const StopAsked& stopAsked) const;
  void forgetFamilies() const;

  // Prepares the look-ups of the records that a walk checks after records[next - 1]: each of
  // the next few is taken one step further along the chain of places that it will look up, so
  // that its look-ups find them in the cache.
  void foreseePersons(std::span<const Record> records, std::size_t next) const;
  void foreseeMarriages(std::span<const Record> records, std::size_t next) const;

 private:
  // The person's texts in the store: sex, surname, given names, then each date as stored.
  enum PersonText : std::size_t { kSexText, kSurnameText, kGivenNamesText, kFirstDateText, kPersonTexts = 8 };
  using PersonStore = FactStore<kPersonTexts>;
  using RelationStore = FactStore<kDatesPerRecord>;  // the dates as stored
  using PersonView = PersonStore::Facts;
  // What the check keeps of a person, read from the genealogy the first time it is asked for.
  PersonView kept(Record record) const;
  void forgetUnkept() const;
  DateFact dateOf(const PersonView& p, std::size_t date) const;
  Dates datesOf(const PersonView& p) const;
  PersonStore::Entry readPerson(Record record) const;
  MarriageFacts relation(Record record) const;
  RelationStore::Entry readRelation(Record record) const;

  // The dates of these fields of the record buffers, as stored and as ranges.
  void readDates(const std::array<int, kDatesPerRecord>& fields,
                 std::span<std::string, kDatesPerRecord> texts, DateRanges& ranges) const;
  DateFact factOf(std::string_view stored, DateRange range) const;
  std::string padded(std::string_view stored) const;
  std::string storedDate(int field) const;
  DateRange rangeOf(std::string_view stored) const;
  std::string personName() const;
  std::string partnerSex(Record person) const;
  std::vector<MarriageFacts> marriagesOf(std::span<const Record> records) const;
  SiblingFacts siblingOf(Record record) const;
  std::vector<SiblingFacts> siblingsOf(std::span<const Record> records) const;
  std::vector<SiblingFacts> siblingsOf(std::span<const Families::Child> children) const;
  std::uint32_t birthOrderOf(Record record) const;
  static std::vector<Record> ownMarriages(Record person);
  // The brothers and sisters as the genealogy orders them by birth, from each one's order key.
  static std::vector<SiblingFacts> byBirth(const std::vector<SiblingFacts>& siblings,
                                           const std::vector<std::uint32_t>& keys);
  std::vector<DateField> dateFields(int table, const DateFieldNames& fields) const;
  std::vector<DateField> readDateFields(int table, Record record, const DateFieldNames& fields) const;
  // For each field of the date form tests, which of the record's kept dates it is.
  using KeptDates = std::array<int, kDatesPerRecord>;
  using DatePlaces = std::vector<std::size_t>;
  static std::optional<DatePlaces> keptPlaces(const DateFieldNames& fields, int sign, const KeptDates& kept);
  std::vector<DateField> keptDateFields(const DateFieldNames& fields, const DatePlaces& places,
                                        std::span<const std::string_view> stored) const;

  const CheckSettings& settings_;
  std::size_t dateWidth_ = 0;  // of the date format, to which dates are padded
  int extraPersonField_ = 0, firstExtraField_ = 0, secondExtraField_ = 0;
  DateFieldNames personDateFields_, relationDateFields_;
  KeptDates personDates_{}, relationDates_{};  // the fields of the dates that the store keeps
  // Set when the date form tests look at kept dates alone, so that no record is read for them.
  std::optional<DatePlaces> personDatePlaces_, relationDatePlaces_;
  mutable PersonStore persons_;
  mutable RelationStore relations_;
  // The records of the current look-up that the store did not take, which the facts it gives view.
  mutable std::deque<PersonStore::Entry> unkeptPersons_;
  mutable std::deque<RelationStore::Entry> unkeptRelations_;
  // Each person's sex as the marriages' walk compares it, by record number: a byte a person that
  // the walk finds without looking the partners up among all the persons (see sexCode).
  mutable std::vector<std::uint8_t> sexes_;
  // Each person's place among his brothers and sisters by birth, by record number.
  mutable std::vector<std::uint32_t> birthOrder_;
  mutable Families families_;
};

// The records that a check walks: every entry of the table's current sort index, marked or
// not, in record order.
struct WorkingSet {
  std::vector<std::int32_t> records;
  bool sorted = false;  // the index had a sort definition: the run ends on sort index 8
};
WorkingSet workingSet(int table);
void endWorkingSet(int table, const WorkingSet& set);

}  // namespace tolbrix::check
