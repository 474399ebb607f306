// GEDCOMinvoer: the import of one GEDCOM file into a new or emptied genealogy. The wizard
// chooses file and target; the input is prepared into work files, read by the passes, linked to
// fields and loaded; the report of the run is offered at the end. Every ending after the wizard
// that does not complete the import removes what the run made of the target, and never touches
// the file being imported.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/import_report.h"
#include "exchange/import_target.h"
#include "gedcom/files/prepared_input.h"
#include "gedcom/import/header_pass.h"
#include "gedcom/import/path_survey.h"
#include "gedcom/import/record_load.h"
#include "gedcom/module/gedcom_module.h"
#include "gedcom/module/import_linking.h"
#include "gedcom/module/import_wizard.h"
#include "gedcom/module/wizard_steps.h"
#include "gedcom/text/dates.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kReferenceWorkFile = "TQ{GED1}.TMP";
constexpr std::string_view kReportExtension = ".REM";
constexpr std::uint16_t kTypeOnlyUnderMarrAndEven = 0x40;
constexpr int kKeyRow = 25;
constexpr int kPhaseTop = 3, kPhaseBottom = 8, kPhaseLeft = 3, kPhaseRight = 78, kPhaseColumn = 5;
constexpr int kPreparingRow = 4;

enum class Phase : int { Preparing = 0, Numbering = 1, Surveying = 2, Loading = 3 };
constexpr int kPhaseTexts[] = {txt::kPhasePreparing, txt::kPhaseNumbering, txt::kPhaseSurveying,
                               txt::kPhaseLoading};

std::string todayInTargetForm() {
  std::string format;
  return base::DatumNorm(format, engine::fileDateLayout(), engine::DATUMVANDAAG);
}

std::string workFile(std::string_view name) {
  return base::TEMPPATH + std::string(name);
}

// A failure message: three texts, the first followed by the file, then the key line.
void tellFailure(int first, std::string_view file) {
  (void)base::showMessage({base::ProgTekst(first) + std::string(file),
                           base::ProgTekst(first + 1),
                           base::ProgTekst(first + 2),
                           {},
                           base::ProgTekst(txt::kPressAKey)});
}

// AfbrekenVragen.
bool stopConfirmed() {
  return exchange::answeredYes({base::ProgTekst(txt::kImportStopQuestion)},
                               base::kMessageBeep | base::kMessageCentred, exchange::Preset::Yes);
}

// The progress bars of the phase window, the progress log and the Esc key, for the passes.
class PhaseWindow : public ImportObserver {
 public:
  void drawPreparing() {
    draw(1);
    startBar(Phase::Preparing);
  }
  void drawPasses() {
    draw(4);
    finishBar(Phase::Preparing);
    for (const Phase phase : {Phase::Loading, Phase::Surveying, Phase::Numbering}) startBar(phase);
  }
  void startBar(Phase phase) {
    base::Voortgangsbalk(kPreparingRow + static_cast<int>(phase), barColumn_, 77 - barColumn_, 0, 0,
                         base::kBarStart);
  }
  void finishBar(Phase phase) {
    startBar(phase);
    base::Voortgangsbalk(0, 0, 0, 1, 1, 0);
  }
  void bytes(std::uint64_t done, std::uint64_t total) {
    base::Voortgangsbalk(0, 0, 0, static_cast<long>(done), static_cast<long>(total), 0,
                         static_cast<long>(done));
  }

  void progress(std::size_t position, std::size_t total, std::int32_t count) override {
    base::Voortgangsbalk(0, 0, 0, static_cast<long>(position), static_cast<long>(total), 0, count);
  }
  void log(const std::string& line) override { base::VoortgangVenster(line); }
  void beep() override {
    if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
  }
  bool stopRequested() override { return esc_.pressed() && stopConfirmed(); }

 private:
  void draw(int phases) {
    base::Kleur(base::kPairScreen);
    base::VensterTeken(kPhaseTop, kPhaseLeft, kPhaseBottom, kPhaseRight, base::kFrameSingle,
                       base::ProgTekst(txt::kImportPhasesTitle), base::kTitleInverse | base::kTitlePadded);
    for (int i = 0; i < phases; ++i)
      base::PrintAt(kPreparingRow + i, kPhaseColumn, base::ProgTekst(kPhaseTexts[i]));
    barColumn_ = kPhaseColumn + static_cast<int>(base::ProgTekst(kPhaseTexts[phases - 1]).size());
  }
  int barColumn_ = 24;
  EscPoll esc_;
};

class ImportRun {
 public:
  ImportRun() : target_(importTargetTexts(), {}) {}
  void run();

 private:
  enum class Ending { Complete, Failed, Stopped };

  bool catalogueWritable() const;
  std::function<void()> viewer() const;
  bool prepareInput();
  void startReport();
  Ending passes();
  std::optional<CharacterSet> characterSet(const HeaderFacts& facts) const;
  void closeEverything();
  void removeWorkFiles() const;
  void failureEnding();
  void drawScreen();
  void finish();

  exchange::ImportTarget target_;
  PhaseWindow window_;
  std::string chosenFile_;  // the file as the user chose it
  std::string inputName_;   // the file that the passes read
  int input_ = 0;           // its file number, open for the passes
  exchange::ReportFile report_;
  LoadSummary summary_;
  int linesShown_ = 0;
};

// The input shown from the linking screen; the file is not held open while it is shown.
std::function<void()> ImportRun::viewer() const {
  const auto& view = exchange::exchangeServices().viewTextFile;
  if (!view) return {};
  return [view, name = inputName_] { view(name); };
}

bool ImportRun::catalogueWritable() const {
  const std::string catalogue = base::CATPATH + std::string(kGenealogies);
  if (base::BestandToegang(catalogue, 2)) return true;
  (void)base::showMessage({base::ProgTekst(txt::kFileNotWritable) + catalogue,
                           base::ProgTekst(txt::kFileNotWritableWhy),
                           base::ProgTekst(txt::kFileNotWritableHow),
                           base::ProgTekst(txt::kCatalogueNeededFor) + base::ProgTekst(txt::kImportTitle) +
                               base::ProgTekst(txt::kCatalogueNeededEnd),
                           {},
                           base::ProgTekst(txt::kPressAKey)},
                          base::kMessageBeep | base::kMessageCentred);
  return false;
}

// Phases 2 and 3: the target opened and the input made ready in the temp folder.
// A file that is no GEDCOM is refused before an existing genealogy is emptied for it.
bool ImportRun::prepareInput() {
  if (const auto problem = checkGedcomFile(chosenFile_)) {
    (void)base::showMessage({base::ProgTekst(txt::kInputNotGedcom) + chosenFile_,
                             base::ProgTekst(unreadableInputText(*problem)),
                             {},
                             base::ProgTekst(txt::kPressAKey)});
    return false;
  }
  if (target_.refusedAsOpenElsewhere()) return false;
  if (!target_.begin() || engine::TabelOpenen(engine::STAMFILE, 0, 0) != engine::kTablesOpen) {
    tellFailure(txt::kTargetNotOpened, engine::STAMFILE);
    return false;
  }
  for (const int table : {engine::BESTAND.TABELPERSONEN, engine::BESTAND.TABELHUWELIJKEN})
    if (table >= 1 && table <= engine::kTableCount)
      engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS = 0;
  window_.drawPreparing();
  const auto bytes = [this](std::uint64_t done, std::uint64_t total) { window_.bytes(done, total); };
  inputName_ = RegelEindenNormaal(chosenFile_, workFile(kLineEndWorkFile), bytes);
  NormaliserOptions options;
  options.typeUnderAny =
      (static_cast<std::uint16_t>(base::GEDCOMINVOEROPTIES) & kTypeOnlyUnderMarrAndEven) == 0;
  const std::string normalised = workFile(kNormalisedWorkFile);
  switch (normaliseInputFile(inputName_, normalised, options, bytes)) {
    case NormaliseResult::Done:
      inputName_ = normalised;
      break;
    case NormaliseResult::InputNotOpened:
      break;
    case NormaliseResult::OutputNotOpened:
      tellFailure(txt::kWorkFileNotMade, normalised);
      return false;
    case NormaliseResult::ReadFailed:
      tellFailure(txt::kInputNotOpened, inputName_);
      return false;
    case NormaliseResult::WriteFailed:
      tellFailure(txt::kFileNotWritable, normalised);
      return false;
  }
  input_ = base::OpenenBestand(inputName_, "B", "R", "W");
  if (input_ <= 0) {
    tellFailure(txt::kInputNotOpened, inputName_);
    return false;
  }
  return true;
}

// Phase 4: the report file and its first lines, which show with the first message.
void ImportRun::startReport() {
  report_ = exchange::importReportFile(engine::STAMFILE, kReportExtension);
  if (!report_.usable) tellFailure(txt::kFileNotWritable, report_.path);
  base::VOORTGANGLOG = report_.path;
  base::VoortgangVenster(base::ProgTekst(txt::kImportReportTitle),
                         base::kProgressQueue | base::kProgressReset);
  const std::string lines[] = {base::ProgTekst(txt::kReportRule),
                               base::ProgTekst(txt::kReportFile) + chosenFile_,
                               base::ProgTekst(txt::kReportTarget) + engine::STAMFILE,
                               base::ProgTekst(txt::kReportDate) + todayInTargetForm(),
                               base::ProgTekst(txt::kReportBlank),
                               base::ProgTekst(txt::kReportMessages),
                               base::ProgTekst(txt::kReportMessagesRule)};
  for (const auto& line : lines) base::VoortgangVenster(line, base::kProgressQueue);
  window_.drawPasses();
  base::VOORTGANGTELLER = 0;
}

std::optional<CharacterSet> ImportRun::characterSet(const HeaderFacts& facts) const {
  const bool alwaysAsk = (static_cast<std::uint16_t>(base::GEDCOMINVOEROPTIES) & kAlwaysAskCharacterSet) != 0;
  if (!characterSetToChoose(facts, alwaysAsk)) return facts.characterSet;
  return chooseCharacterSet(firstOfferedCharacterSet(facts.characterSet), true);
}

// Phases 5 to 8.
ImportRun::Ending ImportRun::passes() {
  InputLines lines(input_, base::fileLength(input_));
  const auto options = static_cast<std::uint16_t>(base::GEDCOMINVOEROPTIES);
  const HeaderPassResult header = readHeaderAndNumber(
      lines, {(options & kNumberInFileOrder) != 0, engine::BESTAND.LONGPOINTERS != 0}, window_);
  if (header.outcome == HeaderPassOutcome::Stopped) return Ending::Stopped;
  if (header.outcome == HeaderPassOutcome::NumberNotAllowed) {
    tellFailure(txt::kRecordNumberNotAllowed, " " + header.refusedId);
    return Ending::Failed;
  }
  LoadSettings settings;
  settings.characterSet = characterSet(header.facts).value_or(header.facts.characterSet);
  window_.startBar(Phase::Surveying);
  DefinitionPaths paths = tagPathsOfDefinition();
  const SurveyResult survey = surveyPaths(lines, header.facts.source, paths, window_);
  if (survey.outcome == SurveyOutcome::Stopped) return Ending::Stopped;
  const LinkingRun linking{chosenFile_, stopConfirmed, viewer()};
  if (linkImportFields(paths, survey.newPaths, linking) == ImportLinkingOutcome::Stopped)
    return Ending::Stopped;
  completePathList(paths.table, paths.persons);
  completePathList(paths.table, paths.relations);
  window_.drawPasses();
  window_.finishBar(Phase::Numbering);
  window_.finishBar(Phase::Surveying);
  window_.startBar(Phase::Loading);
  settings.options = options;
  settings.dateWords = GedcomTagsLaden();
  settings.dateLayout = engine::fileDateLayout();
  settings.today = todayInTargetForm();
  LoadResult load = loadRecords(lines, header, paths.table, settings, window_);
  summary_ = std::move(load.summary);
  if (load.outcome == LoadOutcome::Stopped) return Ending::Stopped;
  if (lines.failed()) {
    tellFailure(txt::kInputNotOpened, inputName_);
    return Ending::Failed;
  }
  if (load.outcome == LoadOutcome::Failed) {
    (void)base::showMessage({load.failure, {}, base::ProgTekst(txt::kPressAKey)});
    return Ending::Failed;
  }
  return Ending::Complete;
}

// InvoerSluiten.
void ImportRun::closeEverything() {
  linesShown_ = base::VOORTGANGTELLER;
  base::VoortgangVenster({}, base::kProgressCloseLog);
  base::VOORTGANGLOG.clear();
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
}

// WerkbestandenWissen.
void ImportRun::removeWorkFiles() const {
  for (const std::string_view name : {kReferenceWorkFile, kLineEndWorkFile, kNormalisedWorkFile})
    (void)base::WissenBestand(workFile(name));
}

// InvoerSluiten, DoelWissen, RapportWissen and WerkbestandenWissen.
void ImportRun::failureEnding() {
  closeEverything();
  target_.abandon();
  exchange::deleteTemporaryReport(report_);
  removeWorkFiles();
}

void ImportRun::finish() {
  // What the run left out or changed without a message of its own; it alone is worth a report.
  for (const std::string& line : summaryLines(summary_)) base::VoortgangVenster(line);
  const bool messages = base::VOORTGANGTELLER > 0;
  if (messages) {
    base::VoortgangVenster({}, base::kProgressReset);
    base::VoortgangVenster(base::ProgTekst(txt::kImportReportEnd));
  }
  closeEverything();
  target_.finished();
  removeWorkFiles();
  if (messages) {
    const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
    base::Kleur(base::kPairScreen);
    writeKeyRow(txt::kPressAKey);
    (void)base::ToetsLees();
  } else {
    (void)base::WissenBestand(report_.path);
  }
  drawScreen();  // the report's window cut into the frame
  clearWorkArea();
  if (exchange::answeredYes(
          {base::ProgTekst(txt::kMakeCurrentQuestion), base::ProgTekst(txt::kMakeCurrentAnswer)}, 0,
          exchange::Preset::Yes)) {
    std::string current = engine::STAMFILE;
    if (!base::RUNPATH.empty() && base::UPCASE(current).starts_with(base::UPCASE(base::RUNPATH)))
      current.erase(0, base::RUNPATH.size());
    base::SYSINFO.STAMBOOMNAAM = current;
  }
  if (messages && exchange::reportCanBeShown(report_) &&
      exchange::answeredYes(
          {base::ProgTekst(txt::kShowReportQuestion), base::ProgTekst(txt::kShowReportAnswer)}, 0,
          exchange::Preset::Yes)) {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
    exchange::showReport(report_);
  }
  exchange::deleteTemporaryReport(report_);
  removeWorkFiles();
}

void ImportRun::drawScreen() {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kImportTitle), base::kTitleFrameSingle);
  writeKeyRow(txt::kImportKeys);
}

void ImportRun::run() {
  drawScreen();
  if (!catalogueWritable()) return;
  if (!GEDCOMinvoerWizard(target_)) return;
  chosenFile_ = trimmedRight(base::GEDCOMBESTANDSNAAM);
  target_.setSpared(chosenFile_);
  engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
  clearWorkArea();
  if (!prepareInput()) {
    failureEnding();
    return;
  }
  startReport();
  const Ending ending = passes();
  base::SluitenBestand(input_);
  input_ = 0;
  if (ending == Ending::Complete) {
    finish();
  } else {
    failureEnding();
  }
}

}  // namespace

void GEDCOMinvoer() {
  ImportRun().run();
}

}  // namespace tolbrix::gedcom
