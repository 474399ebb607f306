#include "utils/person_list.h"

#include <array>
#include <optional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/sysinfo.h"
#include "base/memory/large_pages.h"
#include "base/memory/prefetch.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "sorting/index_order.h"
#include "texts/tq_utils.h"
#include "texts/tqrun.h"
#include "utils/code_dialog.h"
#include "utils/file_order.h"
#include "utils/person_lines.h"
#include "utils/result_file.h"
#include "utils/scratch_sort.h"
#include "utils/text_editor.h"
#include "utils/utility_screens.h"
#include "utils/work_files.h"

namespace tolbrix::utils {
namespace {

constexpr std::int16_t kListDisplayOptions = engine::kPersonReplacements | engine::kSurnameUpperCase;
constexpr unsigned kNameRead = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr int kCodeLength = 4;
constexpr int kEditorWidth = 78, kEditorRecord = kPersonWorkLength + 2;
constexpr int kProgressBottom = 6, kBarEnd = 77;
constexpr std::string_view kWorkFileName = "TQ{UT1}.TMP";

const ResultPromptTexts kPromptTexts{txt::kPersonListFilePrompt, txt::kPersonListFileExists,
                                     txt::kPersonListOtherName, txt::kPersonListOverwrite,
                                     txt::kNameUnusable};

// The fields that the list reads; 0 for one the genealogy lacks.
struct ListFields {
  int surname = 0, givenNames = 0;
  std::array<int, 2> birthYear{};
  std::array<int, 3> deathYear{};
  std::array<int, 2> birthPlace{};
  std::array<int, 3> deathPlace{};
};

int namedField(int textNumber) {
  const int field = engine::VeldNummer(text(textNumber));
  return field > 0 ? field : 0;
}

ListFields listFields() {
  const auto& b = engine::BESTAND;
  return {b.VELDACHTERNAAM,
          b.VELDVOORNAAM,
          {b.VELDGEBOORTEDATUM, b.VELDDOOPDATUM},
          {b.VELDOVERLIJDENSDATUM, b.VELDBEGRAFENISDATUM, namedField(txt::kThirdDeathYearField)},
          {namedField(txt::kBirthPlaceField), namedField(txt::kSecondBirthPlaceField)},
          {namedField(txt::kDeathPlaceField), namedField(txt::kSecondDeathPlaceField),
           namedField(txt::kThirdDeathPlaceField)}};
}

template <std::size_t N>
bool anyField(const std::array<int, N>& fields) {
  for (const int field : fields)
    if (field > 0) return true;
  return false;
}

bool usable(const ListFields& fields) {
  return fields.surname > 0 && fields.givenNames > 0 && anyField(fields.birthYear) &&
         anyField(fields.deathYear) && anyField(fields.birthPlace) && anyField(fields.deathPlace);
}

void refuse() {
  (void)base::showMessage(
      {text(txt::kPersonListRefused1), text(txt::kPersonListRefused2), text(txt::kPersonListRefused3),
       text(txt::kPersonListRefused4), text(txt::kPressAKey)},
      base::kMessageBeep | base::kMessageCentred);
}

int persons() {
  return engine::BESTAND.TABELPERSONEN;
}

template <std::size_t N>
int firstYear(const std::array<int, N>& fields) {
  const auto& b = engine::BESTAND;
  const base::DateLayout layout{b.DATUMFORMAAT, b.POSDD, b.POSMM, b.POSYYYY};
  for (const int field : fields) {
    if (field <= 0) continue;
    const int year = base::DatumGeldig(engine::VeldInhoudGet(persons(), field).text, layout) / 10000;
    if (isListYear(year)) return year;
  }
  return 0;
}

template <std::size_t N>
std::string firstPlace(const std::array<int, N>& fields) {
  for (const int field : fields) {
    if (field <= 0) continue;
    const std::string read = engine::VeldInhoudGet(persons(), field, engine::kReadMemoText).text;
    const std::string place = isPersonMemoField(field) ? placeFromMemo(read) : read;
    if (!place.empty()) return place;
  }
  return {};
}

std::string sortDefinition() {
  const auto& b = engine::BESTAND;
  return personFieldName(b.VELDACHTERNAAM) + " + " + personFieldName(b.VELDVOORNAAM) + " + " +
         personFieldName(b.VELDGEBOORTEDATUM);
}

enum class Outcome { Done, Stopped };

bool stopAskedHere() {
  return stopAsked(txt::kPersonListStopQuestion);
}

// A person of the list with its texts in SharedTexts.
struct KeptFacts {
  std::int32_t record = 0;
  bool protectedPerson = false;  // kept out of the list by the privacy chosen
  std::uint32_t surname = 0, givenNames = 0, birthPlace = 0, deathPlace = 0;
  int birthYear = 0, deathYear = 0;
};

class FactsInListOrder {
 public:
  explicit FactsInListOrder(const ListFields& fields) : fields_(fields) {}

  // Every person of the list, in its order, read in the order of the file; nothing when the
  // user stopped.
  bool gather(const ProgressWindow& progress) {
    const std::vector<sorting::IndexPlace> places = sorting::sortIndexInFileOrder(persons());
    kept_.assign(places.size(), {});
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (stopAskedHere()) return false;
      progress.show(static_cast<long>(i + 1), static_cast<long>(places.size()));
      // Each person's facts go to a random place of a list that outgrows the processor's caches.
      if (i + sorting::kAskedAhead < places.size())
        base::prefetch(&kept_[static_cast<std::size_t>(places[i + sorting::kAskedAhead].place)]);
      kept_[static_cast<std::size_t>(places[i].place)] = read(places[i].record);
    }
    return true;
  }

  std::size_t size() const { return kept_.size(); }
  bool listed(std::size_t place) const { return !kept_[place].protectedPerson; }
  PersonFacts operator[](std::size_t place) const {
    const KeptFacts& facts = kept_[place];
    return {facts.record,    texts_.text(facts.surname),    texts_.text(facts.givenNames), facts.birthYear,
            facts.deathYear, texts_.text(facts.birthPlace), texts_.text(facts.deathPlace)};
  }

 private:
  KeptFacts read(engine::RecordNumber record) {
    engine::RecordLeesVlag(persons(), record, listReads());
    KeptFacts facts{record};
    if (!engine::letOut(persons())) {
      facts.protectedPerson = true;
      return facts;
    }
    facts.surname = texts_.idOf(engine::VeldInhoudGet(persons(), fields_.surname, kNameRead).text);
    facts.givenNames = texts_.idOf(engine::VeldInhoudGet(persons(), fields_.givenNames, kNameRead).text);
    facts.birthYear = firstYear(fields_.birthYear);
    facts.deathYear = firstYear(fields_.deathYear);
    facts.birthPlace = texts_.idOf(firstPlace(fields_.birthPlace));
    facts.deathPlace = texts_.idOf(firstPlace(fields_.deathPlace));
    return facts;
  }

  const ListFields& fields_;
  SharedTexts texts_;
  base::LargePagedVector<KeptFacts> kept_;
};

Outcome listPersons(const ListFields& fields, const std::string& work) {
  const ProgressWindow progress(txt::kPersonListProgressTitle, kProgressBottom, kBarEnd);
  keyHelp(txt::kPersonListKeyHelp);
  const base::FileNumberGuard file(base::OpenenBestand(work, "O", "W", "RW"));
  if (!file) {
    showUnopenable(work);
    return Outcome::Done;
  }
  base::leaveWritebackToSystem(file.get());  // deleted again when the list is written
  FactsInListOrder listed(fields);
  if (!listed.gather(progress)) return Outcome::Stopped;
  const std::string code = base::SYSINFO.ADMKODEPWJ;
  for (std::size_t place = 0; place < listed.size(); ++place) {
    if (!listed.listed(place)) continue;
    const PersonFacts person = listed[place];
    if (person.surname.empty() || person.givenNames.empty()) continue;
    if (!base::writeLine(file.get(), personWorkLine(person, code)).ok()) {
      showUnopenable(work);
      return Outcome::Done;
    }
  }
  progress.finish();
  return Outcome::Done;
}

// Streams every line of one file into another, converted; false when either cannot be opened.
template <typename Convert>
bool convertLines(const std::string& from, const std::string& to, Convert convert) {
  const base::FileNumberGuard source(base::OpenenBestand(from, "I", "R", "W"));
  if (!source) {
    showUnopenable(from);
    return false;
  }
  const base::FileNumberGuard target(base::OpenenBestand(to, "O", "W", "RW"));
  if (!target) {
    showUnopenable(to);
    return false;
  }
  base::leaveWritebackToSystem(target.get());  // neither the list nor its work file is flushed
  while (!base::atEnd(source.get())) {
    const std::optional<std::string> line = base::readLine(source.get());
    if (!line) break;
    if (!base::writeLine(target.get(), convert(*line)).ok()) {
      showUnopenable(to);
      return false;
    }
  }
  return true;
}

// Asks for the result file until the list is written there; false when the user gave up.
bool writeList(const std::string& work, std::string proposal) {
  while (const std::optional<std::string> result = askResultFile(proposal, kPromptTexts)) {
    clearWorkArea();
    if (convertLines(work, *result, resultLineFromWork)) {
      keyHelp(txt::kPersonListKeyHelp);
      offerToShow(*result, txt::kPersonListShowQuestion, txt::kPersonListShowAnswer);
      return true;
    }
    proposal = *result;
  }
  return false;
}

bool sortNeeded(std::int16_t displayOptions, bool prefixesArranged) {
  return base::UPCASE(currentPersonSort()) != base::UPCASE(sortDefinition()) ||
         displayOptions != kListDisplayOptions || prefixesArranged;
}

}  // namespace

PersonListStart PersonenLijstKeuze(std::string& name) {
  name = proposedResultName("");
  for (;;) {
    switch (startMenu(txt::kPersonListMenuTitle, txt::kPersonListNew, txt::kPersonListExisting)) {
      case 0:
        return PersonListStart::Cancelled;
      case 1:
        if (askCode({&base::SYSINFO.ADMKODEPWJ,
                     kCodeLength,
                     {},
                     txt::kPersonCodeTitle,
                     txt::kPersonCodeLabel,
                     txt::kPersonCodeButton,
                     txt::kPersonListConfirm}))
          return PersonListStart::NewList;
        break;
      default:
        if (const auto existing = askExistingList(name, {9, 14, 11, txt::kPersonListExistingPrompt})) {
          name = *existing;
          return PersonListStart::ExistingList;
        }
    }
  }
}

void PersonenJarenLijst() {
  utilityScreen(txt::kPersonListTitle, txt::kPersonListKeyHelp);
  const ListFields fields = listFields();
  if (!usable(fields)) {
    refuse();
    return;
  }
  const std::int16_t displayBefore = engine::WEERGAVEOPTIES;
  const bool prefixesArranged = base::optionSet(base::kOptionSurnamePrefixes);
  const engine::ScopedDisplayOptions options(kListDisplayOptions);
  const engine::ScopedGlobal<std::int16_t> noArrangement(
      base::SYSINFO.OPTIES, static_cast<std::int16_t>(base::SYSINFO.OPTIES & ~base::kOptionSurnamePrefixes));
  ScratchSort scratch;
  // The list goes to a central index, so it holds only the persons that the privacy chosen lets out.
  const engine::ScopedPrivacyLimit outputLimit(engine::PRIVACYGRENS);
  std::string chosen;
  PersonListStart start = PersonListStart::Cancelled;
  do {
    start = PersonenLijstKeuze(chosen);
  } while (start == PersonListStart::NewList && !privacyChosenForList());
  if (start == PersonListStart::Cancelled) return;
  const WorkFile work(kWorkFileName);
  if (start == PersonListStart::NewList) {
    if (sortNeeded(displayBefore, prefixesArranged) && !scratch.sortPersons(sortDefinition())) return;
    if (listPersons(fields, work.name()) == Outcome::Stopped) return;
  } else if (!convertLines(chosen, work.name(), workLineFromResult)) {
    return;
  }
  if (!reviewList(work.name(), {kEditorWidth, kEditorRecord, txt::kPersonListEditorTitle, kMarginColumns,
                                txt::kPersonListEditorHelp, txt::kPersonListStopQuestion}))
    return;
  (void)writeList(work.name(), start == PersonListStart::NewList ? proposedResultName("") : chosen);
  clearWorkArea();
}

}  // namespace tolbrix::utils
