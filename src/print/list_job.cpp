#include "print/list_job.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/line_split.h"
#include "base/ui/key.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "output/destination/destination.h"
#include "output/dialogs/destination_menu.h"
#include "output/dialogs/output_languages.h"
#include "output/dialogs/page_layout.h"
#include "output/driver/device_record.h"
#include "output/lists/list_definition_file.h"
#include "output/lists/list_printer.h"
#include "output/viewer/text_viewer.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"
#include "print/job_output.h"
#include "print/print_module.h"
#include "print/program_jobs.h"
#include "print/record_set.h"
#include "print/screen_image.h"
#include "texts/tq_print.h"

namespace tolbrix::print {

namespace {

constexpr std::int32_t kCataloguePickFlags = engine::kCallEnterNeedsFile | engine::kCallFileUnique |
                                             engine::kCallFileUpperCase | engine::kCallFileMustExist;
constexpr int kMenuRow = 13, kMenuColumn = 41;
constexpr int kMenuFlags = 1375, kSubMenuFlags = 95;
constexpr int kValueWidth = 40;
constexpr char kHotkeyMarker = '\xDB';
constexpr int kIndexAfterProgram = 8;
constexpr std::int32_t kScreenImageMode = output::kModeViewer | output::kModeBack | output::kModePrivacy;
constexpr std::int32_t kListMode = output::kModeViewer | output::kModeOptions | output::kModeBack;

enum class Action { None, Form, Choice, RecordSet, Numbering, Language };

struct MenuLine {
  std::string label, value;
  Action action = Action::None;
};

std::string withoutMarkers(std::string text) {
  std::erase(text, kHotkeyMarker);
  return text;
}

std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::int32_t selectionCount(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
}

// A pick menu that stores the chosen number; Esc keeps the setting and gives false.
bool chooseFrom(std::int32_t& setting, const std::string& title, const std::vector<std::string>& items) {
  clearWorkArea();
  base::Key keys;
  int choice = std::clamp(static_cast<int>(setting), 1, static_cast<int>(items.size()));
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, keys, choice, withoutMarkers(title), kSubMenuFlags);
  base::Kleur(base::kPairScreen);
  if (base::isChar(keys, base::kEsc) || choice < 1) return false;
  setting = choice;
  return true;
}

// The same for consecutive texts.
bool chooseInto(std::int32_t& setting, int title, int first, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(base::ProgTekst(first + i));
  return chooseFrom(setting, base::ProgTekst(title), items);
}

// The job's state for one call.
class ListJob {
 public:
  explicit ListJob(int table)
      : table_(table),
        job_(base::CHAINSTATUS),
        record_(job_ >= kFirstNamedProgramJob ? 1 : base::CHAINRECORDNUMMER),
        naming_(describeRecord(table, record_)) {}
  void run();

 private:
  bool namedProgramJob() const { return job_ >= kFirstNamedProgramJob; }
  OutputForm form() const { return static_cast<OutputForm>(base::SYSINFO.BLDUITVOERVORM); }
  bool screenImage() const { return form() == OutputForm::ScreenImage; }
  std::string catalogueDescription();
  std::vector<MenuLine> menuLines();
  bool jobMenu();
  void act(Action action);
  enum class Prepared { Ready, Again, End };
  Prepared prepare();
  void destinations();
  bool setUp();
  void runOnce();
  bool runScreenImage();
  void runList();
  void runProgram();
  OutputProgramRunner::Run runProgramOnce(OutputProgramRunner& runner, bool repeated);
  bool runsOverMostRecords() const;
  void chooseRecordSet();

  int table_;
  std::int32_t job_;
  std::int32_t record_;  // the job's current record
  RecordNaming naming_;
  std::string name_;  // the program or list, as the catalogue names it
  std::string listText_;
  bool destinationReached_ = false;
  // An output program reads its records with the relatives around them, and a site put
  // together from its output reads the persons again in the order of its index. The site is
  // built when the destination menu closes the output, so what the program's run kept stays
  // until that menu has returned.
  std::optional<engine::WideRecordKeeping> programKeeping_;
};

std::string ListJob::catalogueDescription() {
  engine::CatalogueChoice choice{name_, {}};
  if (engine::CatalogusKeuze(formCatalogue(form(), table_), choice, engine::kCallCurrent) !=
      engine::CatalogueOutcome::Done)
    return {};
  name_ = choice.file;
  return rightTrimmed(choice.description);
}

std::vector<MenuLine> ListJob::menuLines() {
  std::vector<MenuLine> lines;
  auto& info = base::SYSINFO;
  if (info.BLDUITVOERVORM < 1 || info.BLDUITVOERVORM > 3) info.BLDUITVOERVORM = 3;
  if (info.INFOREGELKEUZE < 1 || info.INFOREGELKEUZE > 2) info.INFOREGELKEUZE = 1;
  lines.push_back({base::ProgTekst(txt::kListJobFormItem),
                   base::ProgTekst(txt::kFormScreenImage + info.BLDUITVOERVORM - 1), Action::Form});
  const bool several = selectionCount(table_) > 1;
  if (screenImage()) {
    lines.emplace_back();
    lines.push_back({base::ProgTekst(txt::kMemoItem), base::ProgTekst(txt::kMemoItem + info.INFOREGELKEUZE),
                     Action::Choice});
  } else {
    // A long description goes on over the next lines, broken between words.
    const std::string description = catalogueDescription();
    std::string label =
        base::ProgTekst(form() == OutputForm::OutputProgram ? txt::kProgramItem : txt::kListItem);
    Action action = Action::Choice;
    for (int at = 1; at > 0;) {
      base::TextPiece piece = base::TekstAfbreken(description, at, kValueWidth, base::kSplitPlain);
      lines.push_back({std::move(label), std::move(piece.text), action});
      label.clear();
      action = Action::None;
      at = piece.next;
    }
    if (several) {
      lines.emplace_back();
      lines.push_back({base::ProgTekst(txt::kNumberingItem),
                       base::ProgTekst(txt::kNumberingNone + std::clamp(info.BLDNRKEUZE, 1, 6) - 1),
                       Action::Numbering});
    }
  }
  if (!several) info.ALLENKEUZE = kWholeSelection;
  if (several && form() != OutputForm::ListDefinition) {
    lines.push_back({recordSetTitle(table_),
                     recordSetValue(table_, naming_, info.ALLENKEUZE, selectionCount(table_)),
                     Action::RecordSet});
  }
  if (form() == OutputForm::OutputProgram && !base::ProgTekst(txt::kOutputLanguageLabel).empty()) {
    std::string name = output::outputLanguageName(info.UITVOERTAAL);
    if (name.empty() && !output::UITVOERTALEN.empty()) {
      name = output::UITVOERTALEN.front().name;
      info.UITVOERTAAL = output::UITVOERTALEN.front().code;
    }
    lines.push_back({base::ProgTekst(txt::kOutputLanguageLabel), name, Action::Language});
  } else {
    info.UITVOERTAAL = info.TAAL;
  }
  return lines;
}

// The job menu; false when the job ends.
bool ListJob::jobMenu() {
  for (;;) {
    clearWorkArea();
    const std::vector<MenuLine> lines = menuLines();
    std::size_t labelWidth = 0;
    for (const MenuLine& line : lines) labelWidth = std::max(labelWidth, withoutMarkers(line.label).size());
    ++labelWidth;
    std::vector<std::string> items;
    for (const MenuLine& line : lines) {
      const std::size_t pad = labelWidth - withoutMarkers(line.label).size();
      if (!line.label.empty())
        items.push_back(line.label + std::string(pad, ' ') + ": " + withoutMarkers(line.value));
      else if (!line.value.empty())
        items.push_back(std::string(labelWidth + 2, ' ') + withoutMarkers(line.value));
      else
        items.emplace_back();
    }
    items.push_back(base::ProgTekst(txt::kListJobStart));
    std::size_t width = 0;
    for (const std::string& item : items) width = std::max(width, withoutMarkers(item).size() + 2);
    base::Key keys;
    int choice = 1;
    base::Kleur(base::kPairMessage);
    base::KeuzeMenu(kMenuRow, kMenuColumn, items, static_cast<int>(width), keys, choice,
                    base::ProgTekst(txt::kListJobMenuTitle), kMenuFlags);
    base::Kleur(base::kPairScreen);
    if (base::isChar(keys, base::kEsc)) return destinationReached_;
    if (choice <= 0 || choice > static_cast<int>(lines.size())) return true;
    act(lines[static_cast<std::size_t>(choice - 1)].action);
  }
}

void ListJob::act(Action action) {
  auto& info = base::SYSINFO;
  switch (action) {
    case Action::Form: {
      const std::int32_t before = info.BLDUITVOERVORM;
      (void)chooseInto(info.BLDUITVOERVORM, txt::kListJobFormItem, txt::kFormScreenImage, 3);
      if (info.BLDUITVOERVORM != before) name_.clear();
      break;
    }
    case Action::Choice: {
      if (screenImage()) {
        (void)chooseInto(info.INFOREGELKEUZE, txt::kMemoItem, txt::kMemoWhole, 2);
        break;
      }
      clearWorkArea();
      base::Kleur(base::kPairMessage);
      engine::CatalogueChoice choice{name_, {}};
      if (engine::CatalogusKeuze(formCatalogue(form(), table_), choice, kCataloguePickFlags) ==
              engine::CatalogueOutcome::Done &&
          !choice.file.empty())
        name_ = choice.file;
      base::Kleur(base::kPairScreen);
      break;
    }
    case Action::Numbering:
      (void)chooseInto(info.BLDNRKEUZE, txt::kNumberingItem, txt::kNumberingNone, 6);
      break;
    case Action::Language:
      clearWorkArea();
      (void)output::UitvoerTaalKies();
      break;
    case Action::RecordSet:
      chooseRecordSet();
      break;
    case Action::None:
      break;
  }
}

ListJob::Prepared ListJob::prepare() {
  if (screenImage()) return Prepared::Ready;
  const std::string path = base::PadCompleet(base::RUNPATH, name_);
  if (name_.empty()) return Prepared::Again;
  if (form() == OutputForm::OutputProgram) {
    OutputProgramRunner* runner = outputProgramRunner();
    if (!runner) return namedProgramJob() ? Prepared::End : Prepared::Again;
    switch (runner->make(path)) {
      case OutputProgramRunner::Made::Ready:
        return Prepared::Ready;
      case OutputProgramRunner::Made::SourceMissingLeft:
        return Prepared::End;
      case OutputProgramRunner::Made::SourceMissing:
        if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
        [[fallthrough]];
      case OutputProgramRunner::Made::NotCompiled:
        // A named program that cannot be made ends its job; asking again would never stop.
        return namedProgramJob() ? Prepared::End : Prepared::Again;
    }
  }
  listText_ = output::readListDefinitionText(path).value_or(std::string());
  if (listText_.empty()) return Prepared::Again;
  output::PrintLijst(table_, listText_, output::kListTestOnly);
  return listText_.empty() ? Prepared::Again : Prepared::Ready;
}

void ListJob::runList() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  std::string text = listText_;
  output::PrintLijst(table_, text, table_);
}

void ListJob::chooseRecordSet() {
  (void)chooseFrom(base::SYSINFO.ALLENKEUZE, recordSetTitle(table_),
                   {currentRecordChoice(naming_), wholeSelectionChoice(table_, selectionCount(table_))});
}

bool ListJob::runsOverMostRecords() const {
  return base::SYSINFO.ALLENKEUZE != kCurrentRecordOnly &&
         engine::coversMostOf(table_, selectionCount(table_));
}

OutputProgramRunner::Run ListJob::runProgramOnce(OutputProgramRunner& runner, bool repeated) {
  if (base::SYSINFO.ALLENKEUZE == kCurrentRecordOnly) return runner.runRecord(table_, record_, repeated);
  return runner.runSelection(table_, selectionCount(table_), repeated);
}

void ListJob::runProgram() {
  OutputProgramRunner* runner = outputProgramRunner();
  if (!runner) return;
  base::Kleur(base::kPairScreen);
  bool repeated = false;
  OutputProgramRunner::Run run = OutputProgramRunner::Run::AnotherPass;
  while ((run = runProgramOnce(*runner, repeated)) == OutputProgramRunner::Run::AnotherPass) repeated = true;
  if (run == OutputProgramRunner::Run::Stopped && output::INDEXPRINTDEV != 0) {
    base::SluitenBestand(output::INDEXPRINTDEV);
    output::INDEXPRINTDEV = 0;
    output::APPARAAT.UITVOEROPTIES &= ~output::kOfferViewer;
  }
  // A program may have made a selection of its own in index 9; the job's lists use the one below.
  engine::SortIndexOpenen(table_, kIndexAfterProgram);
}

bool ListJob::runScreenImage() {
  const auto& info = base::SYSINFO;
  const ScreenImageRun run{table_, info.INFOREGELKEUZE == 1, info.MEERSCHERMENKEUZE == 1,
                           info.ALLENKEUZE == kCurrentRecordOnly, record_};
  return printScreenImage(run);
}

void ListJob::runOnce() {
  const base::ScreenGuard screen(1, 1, 25, 80);
  if (screenImage() && !screenImageFits()) return;
  openChosenOutput();
  if (output::PRINTDEV != 0) {
    if (form() == OutputForm::OutputProgram)
      programKeeping_.emplace(runsOverMostRecords(), engine::WideRecordKeeping::Tables::MarriagesToo);
    // A stopped screen image leaves its output unfinished, for the destination menu to close.
    bool finish = true;
    if (form() == OutputForm::OutputProgram) {
      runProgram();
    } else if (screenImage()) {
      finish = runScreenImage();
    } else {
      runList();
    }
    if (output::UITVOERAPPARAAT == output::Destination::Viewer) {
      const std::string file = rightTrimmed(output::APPARAAT.NAAM);
      if (output::UITVOEROPEN) (void)output::UitvoerSluiten();
      base::Key keys;
      output::BestandViewer(file, base::SYSINFO.INITREGELS, 80, keys, 0);
      if (base::BestandBestaat(file)) (void)base::WissenBestand(file);
    } else if (finish) {
      (void)output::UitvoerAfronden(false);
    }
  }
  releaseScreenOutput();
  base::Kleur(base::kPairScreen);
  base::SchermBreedte(80, base::SYSINFO.INITREGELS, 0);
  base::KaderTeken(1, 1, 25, 80, base::kFrameClear);
}

// The new-page question of the screen image and the page layout, on a paged destination; false
// when the user steps back to the destination menu.
bool ListJob::setUp() {
  if (!output::pagedDestination()) return true;
  if (screenImage()) {
    if (!chooseInto(base::SYSINFO.MEERSCHERMENKEUZE, txt::kNewPageTitle, txt::kNewPageEvery, 2)) return false;
  }
  return output::pageLayoutAccepted(true);
}

void ListJob::destinations() {
  for (;;) {
    destinationReached_ = true;
    clearWorkArea();
    const std::int32_t mode = namedProgramJob() ? 0 : screenImage() ? kScreenImageMode : kListMode;
    const std::int32_t choice = output::UitvoerApparaatKies(mode);
    programKeeping_.reset();
    if (choice == output::kLeaveOutput) return;
    if (choice == output::kStepBack) {
      if (OutputProgramRunner* runner = outputProgramRunner()) runner->close();
      if (!jobMenu()) return;
      if (prepare() != Prepared::Ready) return;
      continue;
    }
    if (OutputProgramRunner* runner = outputProgramRunner(); runner && form() == OutputForm::OutputProgram) {
      // A source edited since the last run makes the program again.
      const Prepared made = prepare();
      if (made == Prepared::End) return;
      if (made != Prepared::Ready) continue;
      runner->runInit();
    }
    if (setUp()) runOnce();
  }
}

// The compiled program is closed however the job ends.
struct ProgramClosed {
  ~ProgramClosed() {
    if (OutputProgramRunner* runner = outputProgramRunner()) runner->close();
  }
};

void ListJob::run() {
  const ProgramClosed closed;
  base::StatusRegel(base::ProgTekst(txt::kListJobTitle) + engine::TabelNaam(table_, 2, 1), 0);
  base::PrintAt(24, 1, std::string(80, '\xC4'));
  base::Positie(25, 2);
  base::TekstSneltoets(base::ProgTekst(txt::kListJobKeys));
  auto& info = base::SYSINFO;
  if (namedProgramJob()) {
    const std::int32_t numbering = info.BLDNRKEUZE;
    const std::int16_t printOptions = base::PRINTWEERGAVEOPTIES;
    info.BLDUITVOERVORM = static_cast<std::int32_t>(OutputForm::OutputProgram);
    info.ALLENKEUZE = 2;
    info.BLDNRKEUZE = 2;
    info.UITVOERTAAL = info.TAAL;
    base::PRINTWEERGAVEOPTIES = 0;
    engine::WEERGAVEOPTIES = 0;
    name_ = base::CHAINFILE;
    if (prepare() == Prepared::Ready) destinations();
    // The saved display options and numbering hold for the next jobs again.
    base::PRINTWEERGAVEOPTIES = printOptions;
    info.BLDNRKEUZE = numbering;
    return;
  }
  for (;;) {
    if (!jobMenu()) return;
    const Prepared prepared = prepare();
    if (prepared == Prepared::End) return;
    if (prepared == Prepared::Ready) break;
  }
  destinations();
}

}  // namespace

std::string formCatalogue(OutputForm form, int table) {
  return std::string(form == OutputForm::OutputProgram ? "TQ-VTX-" : "TQ-LST-") + std::to_string(table) +
         ".CAT";
}

void LijstUitvoer(int table) {
  if (table < 1 || table > engine::kTableCount) return;
  ListJob job(table);
  job.run();
}

void registerListJobs() {
  const auto run = [](std::int32_t job) {
    const int table = job >= kFirstNamedProgramJob ? job - 300
                      : (job == 2 || job == 4)     ? engine::BESTAND.TABELHUWELIJKEN
                                                   : engine::BESTAND.TABELPERSONEN;
    LijstUitvoer(table);
  };
  addPrintJob({kFirstListJob, kLastListJob, Preparation::List, run});
  addPrintJob({kFirstNamedProgramJob, kLastNamedProgramJob, Preparation::List, run});
}

}  // namespace tolbrix::print
