#include "utils/submission_collection.h"

#include <algorithm>
#include <cstdlib>

#include "base/io/file_numbers.h"
#include "base/io/sysinfo.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "texts/tq_utils.h"
#include "utils/name_case.h"
#include "utils/person_lines.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr int kOwnPairs = 500, kRelationPairs = 510, kChildPairs = 520;
constexpr int kOwnCount = 10, kRelationCount = 10, kChildCount = 2;
constexpr int kChoiceMenuRow = 16, kUnknownMenuRow = 18, kMenuColumn = 40, kMenuFlags = 95;
constexpr int kHeaderColumn = 4;
constexpr std::size_t kListRecordLength = 31;
// The fixed items behind the candidates; a menu of them all fits between rows 2 and 23.
constexpr int kFixedItems = 4;
constexpr int kMostMenuItems = 18;
constexpr int kMostCandidates = kMostMenuItems - kFixedItems;

std::vector<FieldPair> pairsOf(int first, int count) {
  std::vector<FieldPair> pairs;
  for (int number = first; number < first + count; ++number) {
    const std::string pair = leftTrimmed(text(number));
    const auto comma = pair.find(',');
    if (pair.empty() || comma == std::string::npos) continue;
    const int date = std::abs(engine::VeldNummer(trimmed(pair.substr(0, comma))));
    const int place = std::abs(engine::VeldNummer(trimmed(pair.substr(comma + 1))));
    if (date != 0 && place != 0) pairs.push_back({date, place});
  }
  return pairs;
}

bool isMemoField(int table, int field) {
  const auto& fields = engine::fieldsOf(table);
  if (field <= 0 || static_cast<std::size_t>(field) >= fields.size()) return false;
  const std::int32_t type = fields[static_cast<std::size_t>(field)].VELDTYPE;
  return type == engine::kMemoLines || type == engine::kMemoLine;
}

std::string placeOf(int table, int field) {
  const std::string read = engine::VeldInhoudGet(table, field, engine::kReadMemoText).text;
  return isMemoField(table, field) ? placeFromMemo(read) : read;
}

// The name of a places-list record, as a key is compared with it.
std::string recordName(const std::string& record) {
  std::string name = upperAscii(rightTrimmed(record.substr(std::min<std::size_t>(1, record.size()), 25)));
  return rightTrimmed(name.substr(0, name.find('(')));
}

std::string field(const std::string& record, std::size_t at, std::size_t width) {
  return rightTrimmed(record.size() > at ? std::string_view(record).substr(at, width) : "");
}

// Place, province and country of a list record without its flag.
struct PlaceFields {
  std::string place, province, country;
};
PlaceFields placeFields(const std::string& record) {
  return {field(record, 0, 25), field(record, 25, 3), field(record, 28, 3)};
}

std::string period(const PlaceEntry& entry) {
  return std::to_string(entry.firstYear) + "-" + std::to_string(entry.lastYear);
}

// The surname as the index writes it: the part before a comma capitalised, the prefixes behind it
// as they stand.
std::string writtenSurname(const std::string& surname) {
  const auto comma = surname.find(',');
  std::string name = surname.substr(0, comma), none;
  NaamHoofdletters(name, none);
  return comma == std::string::npos ? name : name + surname.substr(comma);
}

}  // namespace

const ChoiceTexts kCandidateTexts{txt::kChoiceSurname, txt::kChoicePlace, txt::kChoicePeriod,
                                  txt::kChoiceExplain1, txt::kChoiceExplain2};
const ChoiceTexts kUnknownTexts{txt::kUnknownSurname, txt::kUnknownPlace, txt::kUnknownPeriod,
                                txt::kUnknownExplain1, txt::kUnknownExplain2};

int candidateMenuRow(int items) {
  // The menu is centred on its row with a frame and an empty row above and below its items.
  return std::min(kChoiceMenuRow, 21 - items + (items + 2) / 2);
}

FieldLists submissionFields() {
  return {pairsOf(kOwnPairs, kOwnCount), pairsOf(kRelationPairs, kRelationCount),
          pairsOf(kChildPairs, kChildCount)};
}

bool Collection::person(int position, std::int32_t record, const std::string& surname) {
  position_ = position;
  if (base::UPCASE(surname) != base::UPCASE(surname_)) {
    if (!closeGroup()) return false;
    surname_ = surname;
    entries_.clear();
    groupStart_ = position;
  }
  engine::RecordLees(engine::BESTAND.TABELPERSONEN, record);
  gather(record);
  return true;
}

bool Collection::finish() {
  position_ += 1;
  return closeGroup();
}

void Collection::gatherPairs(int table, const std::vector<FieldPair>& pairs, std::int32_t person) {
  const auto& b = engine::BESTAND;
  const base::DateLayout layout{b.DATUMFORMAAT, b.POSDD, b.POSMM, b.POSYYYY};
  for (const FieldPair& pair : pairs) {
    const std::string place = placeOf(table, pair.place);
    const std::string date = engine::VeldInhoudGet(table, pair.date).text;
    if (!settings_.inexactDates && base::DatumFormaatTest(date, layout) == base::kNoWeekday) continue;
    addDatum(entries_, place, base::DatumGeldig(date, layout) / 10000, person, settings_.periods.gap);
  }
}

void Collection::gather(std::int32_t record) {
  const int persons = engine::BESTAND.TABELPERSONEN, relations = engine::BESTAND.TABELHUWELIJKEN;
  gatherPairs(persons, fields_.own, record);
  if (!fields_.relations.empty())
    for (const auto relation : engine::RelatieZoek(relations, record, 0, engine::kEitherPointer).records) {
      engine::RecordLees(relations, relation);
      if (engine::letOut(relations)) gatherPairs(relations, fields_.relations, record);
    }
  if (fields_.children.empty()) return;
  for (const auto child : engine::RelatieZoek(persons, record, 0, engine::kEitherPointer).records) {
    engine::RecordLees(persons, child);
    if (engine::letOut(persons)) gatherPairs(persons, fields_.children, record);
  }
  engine::RecordLees(persons, record);
}

bool Collection::mergePeriods() {
  while (mergePass(entries_, settings_.periods.gap))
    if (base::isChar(base::InkeyAlt(), base::kEsc) && stopConfirmed(txt::kSubmissionStopQuestion))
      return false;
  return true;
}

bool Collection::closeGroup() {
  if (!mergePeriods()) return false;
  if (surname_.empty()) return true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    PlaceEntry& entry = entries_[i];
    if (!countsAllow(entry, settings_.periods)) entry.name.clear();
    if (entry.name.empty()) continue;
    const std::string key = placeKey(entry.name, settings_.prefixes);
    if (!periodAllowed(entry, settings_.periods)) {
      entry.name.clear();
      continue;
    }
    const Resolved resolved = resolve(key, entry);
    if (resolved.stopped) return false;
    if (resolved.place.empty()) {
      entry.name.clear();
      continue;
    }
    const auto same = [&resolved](const PlaceEntry& other) {
      return base::SCASE(other.name) == base::SCASE(resolved.place);
    };
    const auto other = base::SCASE(resolved.place) == base::SCASE(key)
                           ? entries_.end()
                           : std::find_if(entries_.begin(), entries_.end(), [&](const PlaceEntry& e) {
                               return &e != &entry && !e.name.empty() && same(e);
                             });
    if (other == entries_.end()) {
      entry.name = resolved.place;
      entry.province = resolved.province;
      entry.country = resolved.country;
      continue;
    }
    other->firstYear = std::min(other->firstYear, entry.firstYear);
    other->lastYear = std::max(other->lastYear, entry.lastYear);
    entry.name.clear();
  }
  for (const std::size_t k : writingOrder(entries_)) write(entries_[k]);
  return true;
}

void Collection::write(const PlaceEntry& entry) {
  if (failed_) return;
  const SubmissionLine line{writtenSurname(surname_),
                            entry.name,
                            entry.province,
                            entry.country,
                            entry.firstYear,
                            entry.lastYear,
                            rightTrimmed(settings_.member)};
  if (!base::writeLine(file_, editLine(line)).ok()) {
    failed_ = true;
    return;
  }
  ++lines_;
}

Collection::Resolved Collection::taken(const std::string& record) {
  const PlaceFields fields = placeFields(record);
  return {false, fields.place, fields.province, fields.country};
}

Collection::Resolved Collection::resolve(const std::string& key, const PlaceEntry& entry) {
  const ListMatch match = LijstRecordZoek(lists_.places, key, static_cast<int>(key.size()), true);
  std::vector<std::string> candidates;
  if (match.position == 0) {
    if (stopConfirmed(txt::kSubmissionStopQuestion)) return {true, "", "", ""};
  } else {
    const std::string wanted = upperAscii(key);
    for (int p = match.position; p < match.position + match.count; ++p)
      if (const std::string& record = lists_.places.atPosition(p); recordName(record) == wanted)
        candidates.push_back(record.substr(1));
  }
  if (candidates.size() == 1) return taken(candidates[0]);
  if (candidates.empty()) return enterUnknown(key, entry);
  for (const std::string& candidate : candidates)
    if (std::find(rememberedChoices_.begin(), rememberedChoices_.end(),
                  fitted(candidate, kListRecordLength)) != rememberedChoices_.end())
      return taken(candidate);
  lastChoice_ = 0;
  return chooseCandidate(candidates, key, entry);
}

void Collection::header(const std::string& key, const PlaceEntry& entry, const ChoiceTexts& texts) const {
  clearWorkArea();
  keyHelp(txt::kSubmissionKeyHelp);
  const std::string keyLabel = text(texts.place);
  base::PrintAt(3, kHeaderColumn, text(texts.surname) + surname_);
  base::PrintAt(4, kHeaderColumn, keyLabel + key.substr(0, 75 - std::min<std::size_t>(75, keyLabel.size())));
  base::PrintAt(5, kHeaderColumn, text(texts.period) + period(entry));
  base::PrintAt(7, kHeaderColumn, text(texts.explanation));
  base::PrintAt(8, kHeaderColumn, text(texts.explanationGoesOn));
}

void Collection::browse(bool persons) {
  if (persons)
    PersonenBladeren(groupStart_, position_ - 1);
  else
    HuwelijkenBladeren(groupStart_, position_ - 1);
}

namespace {

base::Key placeMenu(int row, const std::vector<std::string>& items, int& choice) {
  base::Kleur(base::kPairMessage);
  base::Key keys;
  base::KeuzeMenu(row, kMenuColumn, items, 0, keys, choice, " " + text(txt::kChoiceTitle) + " ", kMenuFlags);
  base::Kleur(base::kPairScreen);
  return keys;
}

bool rememberAsked() {
  clearWorkArea();
  return answeredYes({text(txt::kRememberQuestion1), text(txt::kRememberQuestion2)}, 0, Proposed::Yes);
}

std::string candidateItem(const std::string& candidate) {
  return fitted(candidate.substr(0, 25), 25) + " " +
         fitted(candidate.substr(std::min<std::size_t>(25, candidate.size()), 3), 3) + " " +
         fitted(candidate.substr(std::min<std::size_t>(28, candidate.size()), 3), 3);
}

}  // namespace

Collection::Resolved Collection::chooseCandidate(const std::vector<std::string>& candidates,
                                                 const std::string& key, const PlaceEntry& entry) {
  const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
  const int shown = std::min(static_cast<int>(candidates.size()), kMostCandidates);
  std::vector<std::string> items;
  for (int k = 0; k < shown; ++k) items.push_back(candidateItem(candidates[static_cast<std::size_t>(k)]));
  items.insert(items.end(),
               {"", text(txt::kChoiceNoPlace), text(txt::kChoicePersons), text(txt::kChoiceMarriages)});
  int choice = lastChoice_;
  if (choice == 0) {
    choice = 1;
    const std::string home = settings_.residence.size() > 25 ? settings_.residence.substr(25) : "";
    for (int k = 0; k < shown; ++k)
      if (!home.empty() && fitted(candidates[static_cast<std::size_t>(k)], kListRecordLength).substr(25) ==
                               fitted(home, kListRecordLength - 25)) {
        choice = k + 1;
        break;
      }
  }
  for (;;) {
    header(key, entry, kCandidateTexts);
    const base::Key keys = placeMenu(candidateMenuRow(static_cast<int>(items.size())), items, choice);
    lastChoice_ = choice;
    if (base::isChar(keys, base::kEsc)) {
      if (stopConfirmed(txt::kSubmissionStopQuestion)) return {true, "", "", ""};
      continue;
    }
    if (choice >= 1 && choice <= shown) {
      const std::string& candidate = candidates[static_cast<std::size_t>(choice - 1)];
      if (rememberAsked()) rememberedChoices_.push_back(fitted(candidate, kListRecordLength));
      return taken(candidate);
    }
    const int fixed = choice - shown;
    if (fixed == 2) return {};
    if (fixed == 3 || fixed == 4) browse(fixed == 3);
  }
}

Collection::Resolved Collection::enterUnknown(const std::string& key, const PlaceEntry& entry) {
  if (const auto known = rememberedTranslations_.find(key); known != rememberedTranslations_.end())
    return taken(known->second);
  const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
  const std::vector<std::string> items{text(txt::kUnknownEnter), text(txt::kChoiceNoPlace),
                                       text(txt::kChoicePersons), text(txt::kChoiceMarriages)};
  int choice = 1;
  for (;;) {
    header(key, entry, kUnknownTexts);
    const base::Key keys = placeMenu(kUnknownMenuRow, items, choice);
    if (!base::isChar(keys, base::kEnter)) {
      if (stopConfirmed(txt::kSubmissionStopQuestion)) return {true, "", "", ""};
      continue;
    }
    switch (choice) {
      case 1: {
        const EnteredPlace entered = PlaatsInvoer({key, "", ""}, lists_);
        if (entered.place.empty()) break;
        if (rememberAsked())
          rememberedTranslations_[key] =
              fitted(entered.place, 25) + fitted(entered.province, 3) + fitted(entered.country, 3);
        return {false, entered.place, entered.province, entered.country};
      }
      case 2:
        return {};
      case 3:
        browse(true);
        break;
      case 4:
        browse(false);
        break;
      default:
        break;
    }
  }
}

}  // namespace tolbrix::utils
