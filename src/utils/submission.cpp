#include "utils/submission.h"

#include <optional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "texts/tq_utils.h"
#include "texts/tqrun.h"
#include "utils/dbase_tables.h"
#include "utils/line_files.h"
#include "utils/scratch_sort.h"
#include "utils/submission_collection.h"
#include "utils/submission_settings.h"
#include "utils/text_editor.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"
#include "utils/work_files.h"

namespace tolbrix::utils {
namespace {

constexpr std::string_view kMemberWork = "TQ{UT1}.TMP", kEditWork = "TQ{UT2}.TMP";
constexpr std::string_view kMemberStandIn = "TQ{UT3}.TMP", kSurnameStandIn = "TQ{UT4}.TMP";
constexpr std::string_view kPrefixFile = "VOORVOEG.RVN";
constexpr unsigned kSurnameRead = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr int kEditorWidth = 73, kEditorRecord = kEditLineLength + 2;
constexpr int kProgressBottom = 6, kBarEnd = 77;
constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;

struct WorkFiles {
  WorkFile member{kMemberWork};
  WorkFile edits{kEditWork};
  WorkFile memberStandIn{kMemberStandIn};
  WorkFile surnameStandIn{kSurnameStandIn};
};

int persons() {
  return engine::BESTAND.TABELPERSONEN;
}

bool fieldsMissing(const FieldLists& fields) {
  if (!fields.own.empty() || !fields.relations.empty()) return false;
  (void)base::showMessage(
      {text(txt::kSubmissionRefused1), text(txt::kSubmissionRefused2), text(txt::kSubmissionRefused3),
       text(txt::kSubmissionRefused4), text(txt::kPressAKey)},
      base::kMessageBeep | base::kMessageCentred);
  return true;
}

std::string prefixes() {
  const auto file = base::readWholeFile(base::PadCompleet(base::RUNPATH, kPrefixFile));
  return prefixListOf(file ? *file : "");
}

LoadedList loadList(int nameText) {
  const std::string name = trimmed(text(nameText));
  const std::string stem = name.substr(0, name.find('.'));
  return PixIndexLaden(base::PadCompleet(base::RUNPATH, name),
                       base::PadCompleet(base::RUNPATH, stem + ".PIX"));
}

SubmissionLists loadLists() {
  base::Kleur(base::kPairMessage);
  base::VensterTeken(5, 5, 9, 76, base::kFrameSingle, "", base::kTitleInverse | base::kTitlePadded);
  SubmissionLists lists;
  base::PrintAt(6, 7, text(txt::kLoadingPlaces));
  lists.places = loadList(txt::kPlacesListName);
  base::PrintAt(7, 7, text(txt::kLoadingProvinces));
  lists.provinces = loadList(txt::kProvincesListName);
  base::PrintAt(8, 7, text(txt::kLoadingCountries));
  lists.countries = loadList(txt::kCountriesListName);
  return lists;
}

// The file's lines turned one by one; false when either file failed.
template <typename Turn>
[[nodiscard]] bool convertLines(const std::string& from, const std::string& to, Turn turn) {
  const auto lines = readLines(from);
  if (!lines) return false;
  std::vector<std::string> turned;
  for (const std::string& line : *lines) turned.push_back(turn(line));
  return writeLines(to, turned);
}

bool inSurnameOrder() {
  const std::string surnameField =
      base::UPCASE(rightTrimmed(personFieldName(engine::BESTAND.VELDACHTERNAAM)));
  return base::UPCASE(trimmed(currentPersonSort())) == surnameField;
}

CollectionSettings collectionSettings(const SubmissionNames& names) {
  const auto& s = base::SYSINFO;
  return {{s.ADMRVNAFSTANDDATA, s.ADMRVNPERIODE, s.ADMRVNGEGEVENS, s.ADMRVNPERSONEN, s.ADMRVNGRENSJAAR},
          s.ADMRVNNIETEXACT == -1,
          s.ADMLIDNUMMER,
          prefixes(),
          names.residence};
}

enum class Outcome { Done, Stopped, Failed };

Outcome collect(const WorkFiles& work, const FieldLists& fields, const SubmissionLists& lists,
                const SubmissionNames& names) {
  clearWorkArea();
  const ProgressWindow progress(txt::kSubmissionProgressTitle, kProgressBottom, kBarEnd);
  keyHelp(txt::kSubmissionKeyHelp);
  const base::FileNumberGuard file(base::OpenenBestand(work.edits.name(), "O", "W", "RW"));
  if (!file) {
    showUnopenable(work.edits.name());
    return Outcome::Failed;
  }
  Collection collection(file.get(), fields, lists, collectionSettings(names));
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(persons())].SORTAANTAL;
  for (std::int32_t position = 1; position <= count; ++position) {
    if (base::isChar(base::InkeyAlt(), base::kEsc) && stopConfirmed(txt::kSubmissionStopQuestion))
      return Outcome::Stopped;
    const engine::RecordNumber record = std::abs(engine::TQsortIndexGet(persons(), position));
    if (position % 10 == 0) progress.show(position, count);
    engine::RecordLees(persons(), record);
    if (!engine::letOut(persons())) continue;
    const std::string surname =
        engine::VeldInhoudGet(persons(), engine::BESTAND.VELDACHTERNAAM, kSurnameRead).text;
    if (!collection.person(position, record, surname)) return Outcome::Stopped;
  }
  if (!collection.finish()) return Outcome::Stopped;
  progress.finish();
  if (!collection.failed()) return Outcome::Done;
  showUnopenable(work.edits.name());
  return Outcome::Failed;
}

// The line files made earlier, taken in again; each line padded to its width as it is read.
bool reload(const WorkFiles& work, const SubmissionNames& names) {
  return convertLines(names.memberLines, work.member.name(),
                      [](const std::string& line) { return fittedLine(line, kMemberLineLength); }) &&
         convertLines(names.surnameLines, work.edits.name(),
                      [](const std::string& line) { return editLineFromSurnameLine(line); });
}

enum class Overwrite { Yes, No, Stop };

Overwrite overwriteAsked() {
  const base::ScreenGuard screen(2, 2, 23, 79);
  for (;;) {
    clearWorkArea();
    beepIfEnabled();
    base::Kleur(base::kPairMessage);
    base::Key keys;
    int choice = 1;
    base::KeuzeMenu(kMenuRow, kMenuColumn, {text(txt::kOverwriteKeep), text(txt::kOverwriteWrite)}, 0, keys,
                    choice, " " + text(txt::kOverwriteTitle) + " ", kMenuFlags);
    base::Kleur(base::kPairScreen);
    if (base::isChar(keys, base::kEsc)) {
      if (stopConfirmed(txt::kSubmissionStopQuestion)) return Overwrite::Stop;
      continue;
    }
    return base::isChar(keys, base::kEnter) && choice == 2 ? Overwrite::Yes : Overwrite::No;
  }
}

// The names of the output, until they can be written; false when the user stopped.
bool outputNames(SubmissionNames& names) {
  bool stopped = false;
  const bool accepted = fileNamesForm(
      names, FileForm::Output,
      [&stopped](const SubmissionNames& chosen) {
        if (anyExists(chosen)) {
          const Overwrite answer = overwriteAsked();
          stopped = answer == Overwrite::Stop;
          if (answer != Overwrite::No) return true;
          return false;
        }
        if (allCreatable(chosen)) return true;
        (void)base::showMessage({text(txt::kOutputUnusable), text(txt::kPressAKey)}, base::kMessageBeep);
        return false;
      },
      [&stopped] { return stopped = stopConfirmed(txt::kSubmissionStopQuestion); });
  return accepted && !stopped;
}

bool named(const std::string& name) {
  return !trimmed(name).empty();
}

// The line files and the tables; false when a file could not be written.
bool writeOutput(const WorkFiles& work, SubmissionNames& names) {
  if (!named(names.memberLines)) names.memberLines = work.memberStandIn.name();
  if (!named(names.surnameLines)) names.surnameLines = work.surnameStandIn.name();
  if (!convertLines(work.member.name(), names.memberLines,
                    [](const std::string& line) { return fittedLine(line, kMemberLineLength); }) ||
      !convertLines(work.edits.name(), names.surnameLines,
                    [](const std::string& line) { return surnameLineFromEditLine(line); }))
    return false;
  if (!named(names.memberTable) || !named(names.surnameTable)) return true;
  return writeDbfTable(kMemberTable, names.memberTable, names.memberLines) &&
         writeDbfTable(kSurnameTable, names.surnameTable, names.surnameLines);
}

bool somethingToWrite(const SubmissionNames& n) {
  return (named(n.memberLines) && named(n.surnameLines)) || (named(n.memberTable) && named(n.surnameTable));
}

void writeAndOffer(const WorkFiles& work, SubmissionNames names) {
  for (;;) {
    if (!outputNames(names)) return;
    clearWorkArea();
    if (!somethingToWrite(names)) return;
    SubmissionNames written = names;
    if (writeOutput(work, written)) {
      offerToShow(written.surnameLines, txt::kSubmissionShowQuestion, txt::kSubmissionShowAnswer);
      clearWorkArea();
      return;
    }
  }
}

}  // namespace

void RVNinzending() {
  utilityScreen(txt::kSubmissionTitle, txt::kSubmissionKeyHelp);
  const engine::ScopedDisplayOptions options(engine::kSurnameBeforePrefix);
  const FieldLists fields = submissionFields();
  if (fieldsMissing(fields)) return;
  const SubmissionLists lists = loadLists();
  clearWorkArea();
  ScratchSort scratch;
  const WorkFiles work;
  SubmissionNames names;
  // The submission goes to a central index: only the persons, marriages and children that the
  // privacy chosen lets out give it places and periods.
  const engine::ScopedPrivacyLimit outputLimit(engine::PRIVACYGRENS);
  SubmissionStart start = SubmissionStart::Cancelled;
  do {
    start = RVNinstellingen(names, work.member.name(), lists);
  } while (start == SubmissionStart::NewSubmission && !privacyChosenForList());
  if (start == SubmissionStart::Cancelled) return;
  if (start == SubmissionStart::NewSubmission) {
    clearWorkArea();
    const std::string surnameField = rightTrimmed(personFieldName(engine::BESTAND.VELDACHTERNAAM));
    if (!inSurnameOrder() && !scratch.sortPersons(surnameField)) return;
    if (collect(work, fields, lists, names) != Outcome::Done) return;
  } else if (!reload(work, names)) {
    return;
  }
  const std::optional<int> kept =
      reviewList(work.edits.name(), {kEditorWidth, kEditorRecord, txt::kSubmissionEditorTitle,
                                     kMarginColumns | kLineForm | kCopyKey, txt::kSubmissionEditorHelp,
                                     txt::kSubmissionStopQuestion});
  if (!kept) return;
  if (start == SubmissionStart::NewSubmission) {
    const std::string residence = names.residence;
    names = proposedSubmissionNames();
    names.residence = residence;
  }
  writeAndOffer(work, names);
}

}  // namespace tolbrix::utils
