#include "main/genealogy_opening.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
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
#include "engine/tables/record_counts.h"
#include "engine/tables/table_files.h"
#include "main/menu_information.h"
#include "main/screen_steps.h"
#include "main/startup.h"
#include "platform/files/file.h"
#include "texts/tq_main.h"

namespace tolbrix::main {
namespace {

constexpr std::int32_t kCreateWithoutAsking = 100;  // CHAINSTATUS of a module that made the genealogy
constexpr std::int32_t kDefinitionChoiceFlags =
    engine::kCallFileMustExist | engine::kCallFileUpperCase | engine::kCallFileUnique;
constexpr std::string_view kReferenceMark = "\\0";
constexpr std::uint64_t kLongPair = 8, kShortPair = 4;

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
bool writeReference(const std::string& shared) {
  const std::string target = definitionFile();
  if (base::BestandBestaat(target)) {
    const std::string aside =
        unusedNameBeside(target, [](const std::string& name) { return base::BestandBestaat(name); });
    if (aside.empty() || !base::BestandHernoem(target, aside)) {
      (void)base::showMessage({base::ProgTekst(txt::kDefinitionNotKept), target});
      return false;
    }
  }
  const int file = base::OpenenBestand(target, "O", "W", "RW");
  const bool written = file > 0 && base::writeLine(file, kReferenceMark).ok() &&
                       base::writeLine(file, shared).ok() && base::finishOutput(file).ok();
  base::SluitenBestand(file);
  if (!written) (void)base::showMessage({base::ProgTekst(txt::kReferenceNotWritten), target});
  return written;
}

// Steps 4 to 7 of a definition that is missing, refused or ill-fitting: a shared one chosen and
// referred to. Under "/RO" nothing is written, so the genealogy is not opened.
bool referToChosenDefinition() {
  if (readOnlyStart()) return false;
  const std::string shared = chosenDefinition();
  return !shared.empty() && writeReference(shared);
}

bool definitionRead() {
  engine::TAGREEKS.clear();
  std::string name = definitionFile();
  engine::LeesDefinitieFile(name);
  return !name.empty();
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
  return indexPairsHeld(length, engine::BESTAND.LONGPOINTERS) == tabel.AANTALRECORDS;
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

void checkIndexFiles() {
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
  if (warn) {
    std::vector<std::string> lines;
    for (int text = txt::kIndexWrong1; text <= txt::kIndexWrong6; ++text)
      lines.push_back(base::ProgTekst(text));
    lines.insert(lines.end(), {"", base::ProgTekst(txt::kKeyToGoOn)});
    (void)base::showMessage(lines);
    clearScreen();
  }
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

std::int64_t indexPairsHeld(std::uint64_t length, bool longPointers) {
  if (longPointers) return static_cast<std::int64_t>(length / kLongPair);
  const std::uint64_t whole = length / kShortPair, rest = length % kShortPair;
  const bool up = rest > kShortPair / 2 || (rest == kShortPair / 2 && whole % 2 == 1);
  return static_cast<std::int64_t>(whole + (up ? 1 : 0));
}

std::string unusedNameBeside(std::string_view path, const std::function<bool(const std::string&)>& exists) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('\\');
  const std::string stem(dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                             ? path.substr(0, dot)
                             : path);
  const char letter = dot != std::string_view::npos && dot + 1 < path.size() ? path[dot + 1] : 'D';
  for (int n = 0; n < 100; ++n) {
    char extension[5];
    std::snprintf(extension, sizeof extension, ".%c%02d", letter, n);
    const std::string name = stem + extension;
    if (!exists(name)) return name;
  }
  return {};
}

std::int32_t openTablesAsAllowed() {
  if (readOnlyStart()) {
    engine::PROGRAMMASTATUS |= engine::kGenealogiesReadOnly;
    return engine::TabelOpenen(engine::STAMFILE, 0, engine::kOpenReadOnly);
  }
  engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
  const std::int32_t opened = engine::TabelOpenen(engine::STAMFILE, 0, 0);
  if (opened != engine::kTableNotOpened) return opened;
  engine::PROGRAMMASTATUS |= engine::kGenealogiesReadOnly;
  return engine::TabelOpenen(engine::STAMFILE, 0, engine::kOpenReadOnly);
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
  if (engine::STAMFILE.empty()) return giveUp();
  if (!definitionReachable()) return refuseToMake(txt::kCannotMakeFolder);
  if (isNewGenealogy() && readOnlyStart()) return refuseToMake(txt::kCannotMakeReadOnly);
  if (isNewGenealogy() && !agreedToCreate()) return giveUp();
  if (!base::BestandBestaat(definitionFile()) && !referToChosenDefinition()) return giveUp();
  for (;;) {
    if (!definitionRead()) {
      if (!referToChosenDefinition()) return giveUp();
      continue;
    }
    engine::FILESOPEN = openTablesAsAllowed();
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
  checkIndexFiles();
  clearScreen();
  return engine::FILESOPEN == engine::kTablesOpen ? OpenOutcome::Open : OpenOutcome::NotOpen;
}

}  // namespace tolbrix::main
