#include "main/genealogy_opening.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/ui/key.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/relations/index_rebuild.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/file_survey.h"
#include "engine/tables/record_counts.h"
#include "engine/tables/table_files.h"
#include "main/damaged_genealogy.h"
#include "main/menu_information.h"
#include "main/screen_steps.h"
#include "main/startup.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"
#include "texts/tq_main.h"

namespace tolbrix::main {
namespace {

constexpr std::int32_t kCreateWithoutAsking = 100;  // CHAINSTATUS of a module that made the genealogy
constexpr std::int32_t kDefinitionChoiceFlags =
    engine::kCallFileMustExist | engine::kCallFileUpperCase | engine::kCallFileUnique;
constexpr std::string_view kReferenceMark = "\\0";

// How the genealogy being opened must be opened after the user chose to open damaged files as
// they are: with the whole records of a file cut short, and read-only where its parts could not
// be kept aside. Reopening after a shell follows the same choice.
bool openWholeRecordsOnly = false;
bool openReadOnlyOnly = false;

bool readOnlyStart() {
  return engine::programState(engine::kReadOnlySwitch);
}

std::string definitionFile() {
  return engine::STAMFILE + ".DEF";
}

void resetDescription() {
  engine::BESTAND.FILENAAM.clear();
  engine::BESTAND.PAD.clear();
  engine::BESTAND.DEFFILE.clear();
  engine::BESTAND.STATUS = 0;
  engine::BESTAND.IXISTATUS = 0;
  for (auto* perIndex : {&engine::CURRENT_GENEALOGY.sort, &engine::CURRENT_GENEALOGY.selection,
                         &engine::CURRENT_GENEALOGY.mark}) {
    for (auto& table : *perIndex) table.fill({});
  }
  for (auto& counts : engine::CURRENT_GENEALOGY.markCount) counts.fill(0);
}

OpenOutcome giveUp() {
  engine::BESTAND.TABELPERSONEN = 0;
  engine::BESTAND.TABELHUWELIJKEN = 0;
  base::SYSINFO.STAMBOOMNAAM.clear();
  engine::STAMFILE.clear();
  clearScreen();
  return OpenOutcome::NotOpen;
}

// A genealogy that cannot be opened or made is named with the reason, so that choosing it never
// passes in silence.
OpenOutcome refuse(std::vector<std::string> lines) {
  lines.insert(lines.end(), {"", base::ProgTekst(txt::kKeyToGoOn)});
  (void)base::showMessage(lines);
  return giveUp();
}

OpenOutcome refuseToMake(int reason) {
  return refuse({base::ProgTekst(txt::kCannotMake), engine::STAMFILE, base::ProgTekst(reason)});
}

// A definition file that is there may be read-only: the tables then open read-only. A missing
// one must be creatable.
bool definitionReachable() {
  return base::BestandBestaat(definitionFile()) || base::PadBruikbaar(definitionFile());
}

bool isNewGenealogy() {
  return !base::BestandBestaat(definitionFile()) && !base::BestandBestaat(engine::STAMFILE + ".MEM");
}

bool agreedToCreate() {
  if (base::CHAINSTATUS == kCreateWithoutAsking) {
    base::CHAINSTATUS = 0;
    return true;
  }
  base::Kleur(base::kPairMessage);
  const base::Answer answer =
      base::askYesNo({base::ProgTekst(txt::kNewGenealogy) + engine::STAMFILE,
                      base::ProgTekst(txt::kNewGenealogyMade), base::ProgTekst(txt::kNewGenealogyQuestion)});
  clearScreen();
  return answer == base::Answer::Yes;
}

// The definition file that the user picks from the catalogue of definitions; "" when none.
std::string chosenDefinition() {
  clearScreen();
  base::PrintAt(1, 5, base::ProgTekst(txt::kChooseDefinition) + engine::STAMFILE);
  base::PrintAt(2, 5, base::ProgTekst(txt::kChooseDefinitionWhy));
  base::PrintAt(3, 5, base::ProgTekst(txt::kChooseDefinitionShared));
  base::PrintAt(4, 5, base::ProgTekst(txt::kChooseDefinitionHow));
  for (;;) {
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice;
    if (engine::CatalogusKeuze("DEFFILES.CAT", choice, kDefinitionChoiceFlags) !=
        engine::CatalogueOutcome::Done)
      return {};
    const std::string file = engine::fieldText(choice.file);
    if (file.empty()) return {};
    if (base::BestandBestaat(base::PadCompleet(base::RUNPATH, file))) {
      clearScreen();
      return base::optionSet(base::kOptionCompleteDefinitionPath) ? base::PadCompleet(base::RUNPATH, file)
                                                                  : file;
    }
  }
}

// The genealogy's definition file becomes a reference to a shared definition. A file that
// stands there already is kept under an unused name first; nothing is written when that fails.
// The reference is written whole or not at all: on a full disk the file kept aside takes its
// name back and the user is told, so that no empty definition is left to be kept aside next.
bool writeReference(const std::string& shared) {
  const std::string target = definitionFile();
  std::string aside;
  if (base::BestandBestaat(target)) {
    aside =
        engine::unusedNameBeside(target, [](const std::string& name) { return base::BestandBestaat(name); });
    if (aside.empty() || !base::BestandHernoem(target, aside)) {
      (void)base::showMessage({base::ProgTekst(txt::kDefinitionNotKept), target});
      return false;
    }
  }
  const std::string reference = std::string(kReferenceMark) + "\r\n" + shared + "\r\n";
  if (auto written = platform::replaceWhole(target, reference); !written) {
    if (!aside.empty()) (void)base::BestandHernoem(aside, target);
    std::string reason = written.error().message;  // the file, then what the system said
    if (reason.starts_with(target + ": ")) reason.erase(0, target.size() + 2);
    (void)base::showMessage({base::ProgTekst(txt::kReferenceNotWritten), target, reason});
    return false;
  }
  return true;
}

bool definitionReadFrom(std::string name) {
  engine::TAGREEKS.clear();
  engine::LeesDefinitieFile(name);
  return !name.empty();
}

bool definitionRead() {
  return definitionReadFrom(definitionFile());
}

// The definition that the genealogy's definition file stands for: the shared one it refers to,
// or the file itself.
std::string definitionMeant() {
  const std::string own = definitionFile();
  const std::optional<std::string> bytes = base::readWholeFile(own);
  if (!bytes) return own;
  const std::string_view text = *bytes;
  const auto lineEnd = [](std::string_view from) { return from.substr(0, from.find_first_of("\r\n")); };
  if (lineEnd(text) != kReferenceMark) return own;
  const std::string_view rest = text.substr(std::min(text.size(), text.find('\n') + 1));
  return base::PadCompleet(base::RUNPATH, std::string(lineEnd(rest)));
}

// A definition that cannot be read is named before another is asked for, so that the user knows
// that the data files are not the cause.
void tellDefinitionUnreadable() {
  (void)base::showMessage({base::ProgTekst(txt::kOwnDefinitionUnreadable), "  " + definitionMeant(), "",
                           base::ProgTekst(txt::kKeyToGoOn)});
  clearScreen();
}

// What a look at damaged files finds, with the tables open read-only for a moment: whether the
// definition lays the records out as they were written, and which notes lost their end.
struct DamageFound {
  bool definitionFits = true;
  NotesCut notes;
  std::int64_t notesReach = 0;  // the furthest memo block that a note names
};

// The sort files that a read-only open keeps in the temporary folder, which a look leaves as it
// found them: a copy left there would stand in for the genealogy's own at a later read-only start.
class TemporarySortFiles {
 public:
  TemporarySortFiles() {
    engine::BESTAND.FILENAAM = base::PadSplitsen(engine::STAMFILE).name;
    engine::BESTAND.STATUS |= engine::kSortFilesInTempFolder;
    names_.push_back(engine::SortIndexNaam(0, 0));
    for (int t = 1; t <= std::min(engine::BESTAND.AANTALTABELLEN, engine::kTableCount); ++t)
      for (int i = 1; i <= engine::kMaxSortIndexes; ++i) names_.push_back(engine::SortIndexNaam(t, i));
    for (const std::string& name : names_) there_.push_back(base::BestandBestaat(name));
  }
  ~TemporarySortFiles() {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (!there_[i] && !names_[i].empty() && base::BestandBestaat(names_[i])) base::WissenBestand(names_[i]);
    engine::BESTAND.STATUS &= ~engine::kSortFilesInTempFolder;
    engine::BESTAND.IXISTATUS = 0;
  }
  TemporarySortFiles(const TemporarySortFiles&) = delete;
  TemporarySortFiles& operator=(const TemporarySortFiles&) = delete;

 private:
  std::vector<std::string> names_;
  std::vector<bool> there_;
};

DamageFound lookAtDamage(const engine::FileSurvey& survey) {
  DamageFound found;
  const TemporarySortFiles leftAsFound;
  if (engine::TabelOpenen(engine::STAMFILE, 0, engine::kOpenReadOnly | engine::kWholeRecordsOnly) !=
      engine::kTablesOpen)
    return found;
  // Files of whole records fit the definition's record length; only a part-record raises the doubt.
  if (survey.dataCutShort())
    for (const engine::DataFileSurvey& table : survey.tables)
      found.definitionFits = found.definitionFits && engine::sampledPairsFitRecords(table.table);
  if (found.definitionFits && survey.notesToFollow())
    for (const engine::DataFileSurvey& table : survey.tables) {
      engine::NotesFollowed followed = engine::followNotes(table.table);
      found.notes.byTable.push_back(std::move(followed.cut));
      found.notesReach = std::max(found.notesReach, followed.furthestBlock);
    }
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  return found;
}

// Whether the records fit a shared definition: read for the test only, the genealogy's own is
// read again after it.
bool fitsTheRecords(const std::string& shared) {
  if (!definitionReadFrom(base::PadCompleet(base::RUNPATH, shared))) return false;
  return lookAtDamage(engine::surveyFiles(engine::STAMFILE)).definitionFits;
}

// Steps 4 to 7 of a definition that is missing, refused or ill-fitting: a shared one chosen and
// referred to. A definition that does not fit the records the genealogy holds is refused, and
// nothing is written for it. Under "/RO" nothing is written, so the genealogy is not opened.
bool referToChosenDefinition() {
  if (readOnlyStart()) return false;
  for (;;) {
    const std::string shared = chosenDefinition();
    if (shared.empty()) return false;
    if (fitsTheRecords(shared)) return writeReference(shared);
    (void)base::showMessage(
        {base::ProgTekst(txt::kChosenDoesNotFit), "  " + shared, "", base::ProgTekst(txt::kKeyToGoOn)});
    clearScreen();
  }
}

// What the survey of the genealogy's files leads to before they are opened for the user.
enum class Survey { Whole, ToldAndOpen, WrongDefinition, LeaveClosed };

// A genealogy whose files are not whole is shown as it is first; opened for writing, its parts
// cut short are kept aside so that the next record written cannot take their place.
Survey faceTheFiles() {
  const engine::FileSurvey survey = engine::surveyFiles(engine::STAMFILE);
  if (survey.whole() && !survey.memoEmpty()) return Survey::Whole;
  const DamageFound found =
      survey.dataCutShort() || survey.notesToFollow() ? lookAtDamage(survey) : DamageFound{};
  if (!found.definitionFits) return Survey::WrongDefinition;
  // An empty memo file is whole where no record has a note.
  if (survey.whole() && !found.notes.any()) return Survey::Whole;
  if (askAboutDamage(survey, found.notes, readOnlyStart()) == DamageChoice::LeaveClosed)
    return Survey::LeaveClosed;
  openWholeRecordsOnly = true;
  openReadOnlyOnly = !readOnlyStart() && !partsKeptAside(survey, found.notesReach);
  return Survey::ToldAndOpen;
}

base::Key reportWrongLength() {
  return base::showMessage(
      {base::ProgTekst(txt::kDataFileDoesNotFit) + engine::fieldText(engine::BESTAND.DEFFILE),
       base::ProgTekst(txt::kDataFileDoesNotFitWhy), base::ProgTekst(txt::kDataFileDoesNotFitHow),
       base::ProgTekst(txt::kDataFileDoesNotFitChoice), base::ProgTekst(txt::kKeyToGoOn)});
}

bool escPressed(const base::Key& key) {
  return base::isChar(key, base::kEsc);
}

OpenOutcome cannotOpen() {
  const base::Key key = base::showMessage(
      {base::ProgTekst(txt::kCannotOpen) + " " + engine::STAMFILE, "", base::ProgTekst(txt::kCannotOpenInUse),
       base::ProgTekst(txt::kCannotOpenReadOnly), base::ProgTekst(txt::kCannotOpenMissing),
       base::ProgTekst(txt::kCannotOpenEsc), "", base::ProgTekst(txt::kKeyToGoOn)});
  clearScreen();
  if (escPressed(key)) throw ProgramEnds{};
  for (auto& table : engine::TABEL) {
    table.AANTALRECORDS = 0;
    table.AANTALGEWIST = 0;
  }
  base::SYSINFO.STAMBOOMNAAM.clear();
  engine::STAMFILE.clear();
  return OpenOutcome::NotOpen;
}

bool indexFitsTable(int table) {
  if (table < 1 || table > engine::kTableCount) return true;
  const auto& tabel = engine::TABEL[static_cast<std::size_t>(table)];
  const std::uint64_t length = base::fileLength(tabel.INDEXFILENUMMER);
  return engine::indexPairsHeld(length, engine::BESTAND.LONGPOINTERS) == tabel.AANTALRECORDS;
}

bool indexFileEmpty(int table) {
  return base::fileLength(engine::TABEL[static_cast<std::size_t>(table)].INDEXFILENUMMER) == 0;
}

// A genealogy whose index-information file was missing was not closed properly; a pair written
// after its record may then be missing from a file of the right size, so the pairs are compared
// with the records too. A pair that does not fit is rebuilt without a warning: its size was right.
bool closedProperly() {
  return (engine::BESTAND.IXISTATUS & engine::kIndexInformationRead) != 0;
}

// The index notice of a genealogy whose files were found whole: the records are all there, so a
// rebuild loses nothing. Read-only, nothing is rebuilt and the notice says so instead.
void warnOfIndexFiles() {
  std::vector<std::string> lines{base::ProgTekst(txt::kIndexWrong1), base::ProgTekst(txt::kIndexWrong2)};
  const bool readOnly = engine::programState(engine::kGenealogiesReadOnly);
  const auto texts = readOnly ? std::vector<int>{txt::kIndexLeftReadOnly, txt::kIndexRebuiltLater}
                              : std::vector<int>{txt::kIndexWrong3, txt::kIndexWrong4, txt::kIndexWrong5};
  for (const int text : texts) lines.push_back(base::ProgTekst(text));
  lines.insert(lines.end(), {"", base::ProgTekst(txt::kKeyToGoOn)});
  (void)base::showMessage(lines);
  clearScreen();
}

// told: the user has already been shown what the files lack and chose to open them as they are.
void checkIndexFiles(bool told) {
  bool rebuild = false, warn = false;
  const bool comparePairs = !closedProperly() && !engine::programState(engine::kGenealogiesReadOnly);
  for (const int table : {engine::BESTAND.TABELPERSONEN, engine::BESTAND.TABELHUWELIJKEN}) {
    if (table == 0) continue;
    if (!indexFitsTable(table)) {
      rebuild = true;
      warn = warn || !indexFileEmpty(table);
    } else if (comparePairs && !engine::indexPairsFitRecords(table)) {
      rebuild = true;
    }
  }
  if (!rebuild) return;
  if (warn && !told) warnOfIndexFiles();
  if (!engine::programState(engine::kGenealogiesReadOnly)) rebuildIndexFiles();
}

// The rebuild's window: a line per table with its bar.
class RebuildWindow final : public engine::Progress {
 public:
  RebuildWindow() : saved_(base::SchermBewaar(1, 1, 25, base::kScreenColumns)) {
    const int tables = std::min(engine::BESTAND.AANTALTABELLEN, engine::kTableCount);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(5, 3, tables + 8, 78, base::kFrameSingle);
    base::PrintAt(6, 5, base::ProgTekst(txt::kRebuildingIndexFiles));
    for (int t = 1; t <= tables; ++t) {
      base::PrintAt(t + 7, 5, engine::TabelNaam(t, 2, 0));
      barColumn_ = std::max(barColumn_, base::terminal().cursorColumn() + 1);
    }
  }
  ~RebuildWindow() override {
    base::SchermHerstel(0, 0, saved_);
    base::Kleur(base::kPairScreen);
  }
  RebuildWindow(const RebuildWindow&) = delete;
  RebuildWindow& operator=(const RebuildWindow&) = delete;

  void begin(int table) override {
    base::Voortgangsbalk(table + 7, barColumn_, 77 - barColumn_, 0, 0, base::kBarStart);
  }
  void advance(std::int64_t done, std::int64_t total) override {
    base::Voortgangsbalk(0, 0, 0, static_cast<long>(done), static_cast<long>(total), 0);
    if (done == total) base::Voortgangsbalk(0, 0, 0, 1, 1, base::kBarFinish);
  }
  void skipped(int) override {
    if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
  }

 private:
  base::SavedScreen saved_;
  int barColumn_ = 0;
};

class SingleTables final : public engine::TableOpener {
 public:
  bool open(int table) override {
    return engine::TabelOpenen(engine::STAMFILE, table, 0) == engine::kTablesOpen;
  }
  void close(int table) override { engine::TabelSluiten(table); }
};

}  // namespace

std::int32_t openTablesAsAllowed() {
  const int flags = openWholeRecordsOnly ? engine::kWholeRecordsOnly : 0;
  if (readOnlyStart() || openReadOnlyOnly) {
    engine::PROGRAMMASTATUS |= engine::kGenealogiesReadOnly;
    return engine::TabelOpenen(engine::STAMFILE, 0, engine::kOpenReadOnly | flags);
  }
  engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
  const std::int32_t opened = engine::TabelOpenen(engine::STAMFILE, 0, flags);
  if (opened != engine::kTableNotOpened) return opened;
  engine::PROGRAMMASTATUS |= engine::kGenealogiesReadOnly;
  return engine::TabelOpenen(engine::STAMFILE, 0, engine::kOpenReadOnly | flags);
}

void rebuildIndexFiles() {
  engine::TabelSluiten(0);
  {
    RebuildWindow window;
    SingleTables tables;
    engine::rebuildAllIndexFiles(engine::STAMFILE, tables, window);
  }
  engine::SortIndexKopSchrijf(0);
  engine::SortIndexWissen(0, 0);
  engine::FILESOPEN = engine::TabelOpenen(engine::STAMFILE, 0, 0);
  engine::SortIndexKopSchrijf(0);
}

namespace {

// The record that a killed import was writing may stand half in its data file; it goes, so that
// the file holds whole records again.
void dropHalfWrittenRecords() {
  for (int t = 1; t <= std::min(engine::BESTAND.AANTALTABELLEN, engine::kTableCount); ++t) {
    const auto& tabel = engine::TABEL[static_cast<std::size_t>(t)];
    if (tabel.RECORDLENGTE <= 0) continue;
    const auto length = static_cast<std::uint64_t>(tabel.RECORDLENGTE);
    auto file = platform::File::open(engine::STAMFILE + engine::fieldText(tabel.FILEEXT),
                                     {.access = platform::Access::ReadWrite});
    if (!file) continue;
    const auto size = file->size();
    if (size && *size % length != 0) (void)file->truncate(*size - *size % length);
  }
}

}  // namespace

std::optional<std::string> rebuiltRecordCounts(const std::string& genealogy) {
  const std::string current = engine::STAMFILE;
  engine::STAMFILE = genealogy;
  std::optional<std::string> counts;
  if (!definitionRead()) {
    engine::STAMFILE = current;
    return counts;
  }
  dropHalfWrittenRecords();
  if (engine::TabelOpenen(engine::STAMFILE, 0, 0) == engine::kTablesOpen) {
    rebuildIndexFiles();
    if (engine::FILESOPEN == engine::kTablesOpen) counts = engine::recordCounts();
  }
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::STAMFILE = current;
  return counts;
}

OpenOutcome openGenealogy() {
  resetDescription();
  openWholeRecordsOnly = false;
  openReadOnlyOnly = false;
  if (engine::STAMFILE.empty()) return giveUp();
  if (!definitionReachable()) return refuseToMake(txt::kCannotMakeFolder);
  if (isNewGenealogy() && readOnlyStart()) return refuseToMake(txt::kCannotMakeReadOnly);
  if (isNewGenealogy() && !agreedToCreate()) return giveUp();
  if (!base::BestandBestaat(definitionFile()) && !referToChosenDefinition()) return giveUp();
  bool told = false;
  for (;;) {
    if (!definitionRead()) {
      tellDefinitionUnreadable();
      if (!referToChosenDefinition()) return giveUp();
      continue;
    }
    const Survey survey = faceTheFiles();
    if (survey == Survey::LeaveClosed) return giveUp();
    told = survey == Survey::ToldAndOpen;
    engine::FILESOPEN =
        survey == Survey::WrongDefinition ? engine::kDataFileWrongLength : openTablesAsAllowed();
    if (engine::FILESOPEN == engine::kDataFileWrongLength) {
      const base::Key key = reportWrongLength();
      clearScreen();
      engine::FILESOPEN = engine::kTableNotOpened;
      if (escPressed(key) || !referToChosenDefinition()) return giveUp();
      continue;
    }
    if (engine::FILESOPEN == engine::kTableNotOpened) return cannotOpen();
    break;
  }
  engine::SortIndexKopSchrijf(0);
  checkIndexFiles(told);
  clearScreen();
  return engine::FILESOPEN == engine::kTablesOpen ? OpenOutcome::Open : OpenOutcome::NotOpen;
}

}  // namespace tolbrix::main
