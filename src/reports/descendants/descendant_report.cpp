#include "reports/descendants/descendant_report.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "output/destination/chosen_output.h"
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
#include "reports/charts/block_chart_job.h"
#include "reports/charts/chart_definition.h"
#include "reports/charts/chart_viewer.h"
#include "reports/report_output.h"
#include "reports/report_screens.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::reports::descendants {
namespace {

constexpr std::int32_t kPickFlags = 0xB80;
constexpr std::int32_t kDestinationMode = output::kModeViewer | output::kModeOptions | output::kModeBack;
constexpr std::int16_t kBuildDisplayOptions = 0x60;
constexpr int kSurnameLength = 65;
constexpr int kTableRowsPerColumn = 15, kTableColumnWidth = 20;

RunningReport running;
bool reportRunning = false;

// The choices of job 8 that live as long as the program: the line and the surnames typed.
struct LineChoices {
  std::int32_t line = 1;
  std::string typed;
  std::string list = "|";
};
LineChoices lineChoices;

std::string_view catalogueOf(DescendantForm form) {
  switch (form) {
    case DescendantForm::BlockChart:
      return "DES-BLK.CAT";
    case DescendantForm::Program:
      return "DES-VTX.CAT";
    case DescendantForm::List:
      break;
  }
  return "TQ-LST-1.CAT";
}

// The forms whose output this installation can make.
std::vector<DescendantForm> formsBuilt() {
  return {DescendantForm::BlockChart, DescendantForm::Program, DescendantForm::List};
}

DescendantForm chosenForm() {
  return static_cast<DescendantForm>(base::SYSINFO.PARUITVOERVORM);
}

bool isMaleLetter(const std::string& sex) {
  return !sex.empty() && base::upperCase(static_cast<unsigned char>(sex.front())) ==
                             static_cast<unsigned char>(engine::BESTAND.KARAKTERMAN);
}

// The persons and marriages of the open genealogy, as the walk asks for them.
class GenealogySource final : public DescendantSource {
 public:
  explicit GenealogySource(std::unordered_set<RecordNumber> selection, bool restricted)
      : selection_(std::move(selection)), restricted_(restricted), layout_(engine::fileDateLayout()) {}

  std::vector<Marriage> marriagesOf(RecordNumber person) override {
    std::vector<Marriage> out;
    for (const RecordNumber r :
         engine::RelatieZoek(engine::kRelations, person, 0, engine::kEitherPointer).records) {
      const engine::PointerPair pair = engine::IndexFileGet(engine::kRelations, r);
      engine::RecordLees(engine::kRelations, r);
      const std::string date =
          engine::VeldInhoudGet(engine::kRelations, engine::BESTAND.VELDWETTELIJKDATUM).text;
      out.push_back({r, pair.first, pair.second, base::DatumGeldig(date, layout_)});
    }
    return out;
  }

  std::vector<Child> childrenOf(RecordNumber person) override {
    std::vector<Child> out;
    const auto& b = engine::BESTAND;
    for (const RecordNumber c :
         engine::RelatieZoek(engine::kPersons, person, 0, engine::kEitherPointer).records) {
      const engine::PointerPair parents = engine::IndexFileGet(engine::kPersons, c);
      engine::RecordLees(engine::kPersons, c);
      const std::string born = engine::VeldInhoudGet(engine::kPersons, b.VELDGEBOORTEDATUM).text;
      out.push_back({c, parents.first, parents.second,
                     isMaleLetter(engine::VeldInhoudGet(engine::kPersons, b.VELDGESLACHT).text),
                     base::DatumGeldig(born, layout_)});
    }
    return out;
  }

  bool male(RecordNumber person) override {
    engine::RecordLees(engine::kPersons, person);
    return isMaleLetter(engine::VeldInhoudGet(engine::kPersons, engine::BESTAND.VELDGESLACHT).text);
  }

  std::string surnameOf(RecordNumber person) override {
    engine::RecordLees(engine::kPersons, person);
    return engine::VeldInhoudGet(engine::kPersons, engine::BESTAND.VELDACHTERNAAM).text;
  }

  RecordNumber marriageOfPair(RecordNumber husband, RecordNumber wife) override {
    const auto found = engine::RelatieZoek(engine::kRelations, husband, wife, engine::kExactPair).records;
    return found.empty() ? 0 : found.front();
  }

  bool selected(RecordNumber person) override { return !restricted_ || selection_.contains(person); }

  bool folded(RecordNumber person) override { return INKLAPLIJST.contains(person); }

  bool cancelRequested() override { return base::isChar(base::InkeyAlt(), base::kEsc); }

  // One row of the count table beside the build: generation, persons found.
  void generationCounted(int g, std::int32_t count, bool busy) override {
    const int row = (g - 1) % kTableRowsPerColumn + 6;
    const int column = (g - 1) / kTableRowsPerColumn * kTableColumnWidth + 3;
    if (g % kTableRowsPerColumn == 1 && count == 1) {
      base::PrintAt(4, column, text(txt::kDescendantCountHeader));
      base::PrintAt(5, column, "\xC3\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
    }
    if (busy) base::Kleur(0, base::Shade::Inverse);
    base::PrintAt(row, column, count ? "\xB3 " + rightAligned(g, 2) + " \xB3" : std::string(6, ' '));
    if (busy) base::Kleur(0, base::Shade::Normal);
    base::PrintAt(row, column + 6, count ? rightAligned(count, 5) + "  \xB3" : std::string(8, ' '));
  }

 private:
  static std::string rightAligned(std::int64_t n, std::size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
  }

  std::unordered_set<RecordNumber> selection_;
  bool restricted_;
  base::DateLayout layout_;
};

class DescendantReport {
 public:
  void run();

 private:
  enum class DialogEnd { GoOn, Esc };
  using Prepared = FilePrepared;

  DescendantSituation situation() const;
  DescendantSettings settings() const;
  void store(const DescendantSettings& s);
  void describeChosenFile(DescendantForm form);
  DialogEnd dialog();
  void runItem(DescendantItem item, DescendantSettings& s);
  void askSurnames();
  Prepared prepare();
  void makeNames();
  void build();
  bool summaryAccepted(std::int64_t total) const;
  void showLoop(RecordNumber person) const;
  void writeSelection();
  void runForm();
  void runProgram();
  void leave();
  bool destinations();
  bool chartDestinations();
  void drawChart();

  DescendantJob job_ = DescendantJob::All;
  RecordNumber root_ = 0;
  std::string chosenFile_, description_, listText_;
  std::string title_, nameLine_, nameText_, head_;
  DescendantTree tree_;
  bool treeValid_ = false;
};

DescendantSituation DescendantReport::situation() const {
  const PersonSelection selection = personSelection();
  return {job_, selection.narrower, selection.ordered, formsBuilt()};
}

DescendantSettings DescendantReport::settings() const {
  const auto& s = base::SYSINFO;
  DescendantSettings d{.form = static_cast<DescendantForm>(s.PARUITVOERVORM),
                       .numbering = s.PARNRKEUZE,
                       .order = s.PARVOLGORDEKEUZE,
                       .direction = s.OUDNAARJONGKEUZE,
                       .partners = s.TOONPARTNERS,
                       .generations = s.PARGENERATIES,
                       .selection = s.RAPPORTKEUZE,
                       .line = lineChoices.line,
                       .fileDescription = description_,
                       .outputLanguage = output::outputLanguageName(s.UITVOERTAAL)};
  return d;
}

void DescendantReport::store(const DescendantSettings& d) {
  auto& s = base::SYSINFO;
  const bool reshaped = d.partners != s.TOONPARTNERS || d.line != lineChoices.line ||
                        d.selection != s.RAPPORTKEUZE || d.generations != s.PARGENERATIES;
  if (reshaped) treeValid_ = false;
  s.PARUITVOERVORM = static_cast<std::int32_t>(d.form);
  s.PARNRKEUZE = d.numbering;
  s.PARVOLGORDEKEUZE = d.order;
  s.OUDNAARJONGKEUZE = d.direction;
  s.TOONPARTNERS = d.partners;
  s.PARGENERATIES = d.generations;
  s.RAPPORTKEUZE = d.selection;
  lineChoices.line = d.line;
}

void DescendantReport::describeChosenFile(DescendantForm form) {
  engine::CatalogueChoice choice{chosenFile_, {}};
  description_.clear();
  if (engine::CatalogusKeuze(catalogueOf(form), choice, engine::kCallCurrent) !=
      engine::CatalogueOutcome::Done)
    return;
  chosenFile_ = engine::fieldText(choice.file);
  description_ = trimmedText(choice.description);
}

// The settings chosen from a menu of their values: the item, the setting, the menu's title and
// the texts of its first and last value.
struct MenuSetting {
  DescendantItem item;
  std::int32_t DescendantSettings::*setting;
  int title, first, last;
};
constexpr MenuSetting kMenuSettings[] = {
    {DescendantItem::Partners, &DescendantSettings::partners, txt::kPartnersLabel, txt::kPartnersShown,
     txt::kPartnersLeftOut},
    {DescendantItem::Line, &DescendantSettings::line, txt::kDescentLineLabel, txt::kDescentThroughMen,
     txt::kDescentNamesOnly},
    {DescendantItem::Direction, &DescendantSettings::direction, txt::kChartDirectionLabel,
     txt::kChartOldToYoung, txt::kChartYoungToOld},
    {DescendantItem::Selection, &DescendantSettings::selection, txt::kPersonsFollowedLabel, txt::kFollowAll,
     txt::kFollowSelected},
    {DescendantItem::Numbering, &DescendantSettings::numbering, txt::kDescendantNumberingLabel,
     txt::kDescendantNumberingNone, txt::kDescendantNumberingPosition},
};

void DescendantReport::runItem(DescendantItem item, DescendantSettings& s) {
  clearWorkArea();
  for (const MenuSetting& m : kMenuSettings) {
    if (m.item != item) continue;
    chooseInto(s.*m.setting, m.title, m.first, m.last);
    return;
  }
  switch (item) {
    case DescendantItem::Form: {
      auto form = static_cast<std::int32_t>(s.form);
      chooseInto(form, txt::kDescendantFormLabel, txt::kDescendantFormChart, txt::kDescendantFormList);
      const auto built = situation().formsBuilt;
      if (std::find(built.begin(), built.end(), static_cast<DescendantForm>(form)) != built.end())
        s.form = static_cast<DescendantForm>(form);
      break;
    }
    case DescendantItem::File: {
      // A cancelled pick, or one from an empty catalogue, returns to the dialog.
      engine::CatalogueChoice choice{chosenFile_, {}};
      base::Kleur(base::kPairMessage);
      if (engine::CatalogusKeuze(catalogueOf(s.form), choice, kPickFlags) == engine::CatalogueOutcome::Done &&
          !engine::fieldText(choice.file).empty())
        chosenFile_ = engine::fieldText(choice.file);
      break;
    }
    case DescendantItem::Order:
      chooseInto(s.order, txt::kDescendantOrderLabel, txt::kDescendantByGeneration,
                 situation().orderedSelection ? txt::kDescendantWalkOrder : txt::kDescendantSortOrder);
      break;
    case DescendantItem::Generations:
      if (const auto typed = typeNumber({txt::kDescendantGenerationsPrompt, txt::kDescendantGenerationsHint},
                                        std::to_string(s.generations), 2))
        s.generations = typedGenerations(*typed);
      break;
    case DescendantItem::Language:
      (void)output::UitvoerTaalKies();
      break;
    default:
      break;
  }
}

DescendantReport::DialogEnd DescendantReport::dialog() {
  if (base::CHAINFILE == ">") {
    base::CHAINFILE.clear();
    return DialogEnd::GoOn;
  }
  int choice = 1;
  for (;;) {
    clearWorkArea();
    DescendantSettings s = settings();
    settleSettings(s, situation());
    describeChosenFile(s.form);
    s.fileDescription = description_;
    const std::vector<DescendantLine> lines = dialogLines(s, situation());
    const auto chosen =
        chooseDialogLine(lines, txt::kDescendantOptionsGoOn, txt::kDescendantOptionsTitle, choice);
    store(s);
    if (!chosen) return DialogEnd::Esc;
    choice = *chosen;
    if (choice < 1 || choice > static_cast<int>(lines.size())) return DialogEnd::GoOn;
    runItem(lines[static_cast<std::size_t>(choice - 1)].item, s);
    store(s);
  }
}

void DescendantReport::askSurnames() {
  const base::ScreenGuard keep(10, 5, 15, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  base::PrintAt(11, 7, text(txt::kSurnamesPrompt));
  base::PrintAt(12, 7, text(txt::kSurnamesHint));
  std::string typed = lineChoices.typed;
  base::Key keys;  // Enter and Esc end the editing
  int flags = base::kEditScrolling | base::kEditInsert, length = kSurnameLength;
  base::Positie(14, 7);
  base::InvoerRegel(typed, flags, length, keys);
  typed.erase(typed.find_last_not_of(' ') + 1);
  if (typed != lineChoices.typed) treeValid_ = false;
  lineChoices.typed = typed;
  lineChoices.list = surnameList(typed);
}

DescendantReport::Prepared DescendantReport::prepare() {
  if (chosenForm() == DescendantForm::BlockChart) {
    if (chosenFile_.empty()) return Prepared::Again;
    return readChartDefinition(base::PadCompleet(base::RUNPATH, chosenFile_)) ? Prepared::Ready
                                                                              : Prepared::Again;
  }
  return prepareReportFile(chosenForm() == DescendantForm::Program, chosenFile_, listText_);
}

void DescendantReport::makeNames() {
  nameLine_ = personNameLine(root_);
  nameText_ = nameLine_;
  std::string shownTitle = title_;
  if (text(txt::kTableNameKeepsCapital) == "0") shownTitle = base::LOCASE(shownTitle);
  head_ = text(txt::kReportHeadBefore) + shownTitle + text(txt::kReportHeadBetween) + nameText_ +
          text(txt::kReportHeadAfter);
}

void DescendantReport::showLoop(RecordNumber person) const {
  const base::ScreenGuard keep(9, 5, 16, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(9, 5, 16, 75, base::kFrameDouble);
  base::PrintAt(11, 7, text(txt::kLoopBefore) + " " + std::to_string(person) + " " + text(txt::kLoopAfter));
  base::PrintAt(12, 7, text(txt::kLoopHint1));
  base::PrintAt(13, 7, text(txt::kLoopHint2));
  base::PrintAt(14, 7, text(txt::kLoopHint3));
  base::PrintAt(15, 7, text(txt::kPressAKey));
  beepIfEnabled();
  (void)base::ToetsLees();
  base::Kleur(base::kPairScreen);
}

bool DescendantReport::summaryAccepted(std::int64_t total) const {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(21, 3, 23, 78, base::kFrameDouble);
  base::PrintAt(
      22, 5, text(txt::kDescendantsFoundBefore) + std::to_string(total) + text(txt::kDescendantsFoundAfter));
  base::Kleur(base::kPairScreen);
  const base::Key key = base::ToetsLees();
  clearWorkArea();
  return !base::isChar(key, base::kEsc);
}

// Sort index 9 of the persons becomes the descendant selection, in the chosen order.
void DescendantReport::writeSelection() {
  const auto order = static_cast<DescendantOrder>(base::SYSINFO.PARVOLGORDEKEUZE);
  std::vector<RecordNumber> main;
  std::string sortText =
      text(order == DescendantOrder::ByGeneration ? txt::kSortedByGeneration : txt::kSortedByFamily);
  if (order == DescendantOrder::SortIndex) main = mainIndexEntries(sortText);
  writeSelectionIndex(selectionOf(tree_, order, main), sortText, head_);
}

void DescendantReport::build() {
  treeValid_ = false;
  reportRunning = false;
  clearWorkArea();
  const std::int16_t display = engine::WEERGAVEOPTIES;
  engine::WEERGAVEOPTIES = kBuildDisplayOptions;
  const auto& s = base::SYSINFO;
  const bool restricted = s.RAPPORTKEUZE == 2;
  std::unordered_set<RecordNumber> selection;
  if (restricted)
    for (const RecordNumber n : sortIndexEntries()) selection.insert(n);
  GenealogySource source(std::move(selection), restricted);
  const DescendantRules rules{.root = root_,
                              .job = job_,
                              .line = static_cast<LineRule>(std::clamp(lineChoices.line, 1, 3)),
                              .surnames = lineChoices.list,
                              .partners = s.TOONPARTNERS == 1,
                              .generations = s.PARGENERATIES};
  DescendantOutcome outcome;
  {
    const engine::RecordGuard keepPerson(engine::kPersons);
    const engine::RecordGuard keepRelation(engine::kRelations);
    outcome = buildDescendantTree(rules, source);
  }
  engine::WEERGAVEOPTIES = display;
  if (outcome.end == BuildEnd::Loop) showLoop(outcome.loopPerson);
  if (outcome.end != BuildEnd::Built) return;
  tree_ = std::move(outcome.tree);
  writeSelection();
  openMainIndex();
  treeValid_ = summaryAccepted(tree_.visitCount());
}

void DescendantReport::runProgram() {
  const std::int32_t order = base::SYSINFO.PARVOLGORDEKEUZE;
  if (!openReportOutput()) return;
  const engine::ScopedDatesInWords prose;
  writeSelection();
  runProgramPasses([&](std::int32_t options) {
    std::vector<RunEntry> entries;
    {
      const base::ScreenGuard keep(10, 5, 15, 75);
      base::Kleur(base::kPairMessage);
      base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
      base::PrintAt(12, 7, text(txt::kPreparingRun1));
      base::PrintAt(13, 7, text(txt::kPreparingRun2));
      base::PrintAt(14, 7, text(txt::kPreparingRun3));
      entries = runListOf(tree_, static_cast<DescendantOrder>(order), root_, sortIndexEntries());
    }
    base::Kleur(base::kPairScreen);
    RunListSource<RunEntry> list(std::move(entries));
    return vtx::VTXselectieRun(list, engine::kPersons, list.count(), options);
  });
  finishReportOutput();
  // A program that sorted the persons changed the order and index 9: both come back.
  base::SYSINFO.PARVOLGORDEKEUZE = order;
  writeSelection();
  openMainIndex();
}

void DescendantReport::runForm() {
  running = {job_, root_, &tree_};
  reportRunning = true;
  runReportOutput(root_, [this] {
    if (static_cast<DescendantForm>(base::SYSINFO.PARUITVOERVORM) == DescendantForm::Program)
      runProgram();
    else
      printReportList(listText_, [this] { writeSelection(); });
  });
  reportRunning = false;
}

// The destination menu, as often as the user sends the report somewhere; false when he leaves.
bool DescendantReport::destinations() {
  for (;;) {
    const std::int32_t choice = output::UitvoerApparaatKies(kDestinationMode);
    if (choice == output::kLeaveOutput) return false;
    if (choice == output::kStepBack) {
      vtx::BINprogrammaSluit();
      return true;
    }
    makeNames();
    if (!treeValid_) {
      build();
      if (!treeValid_) continue;
    }
    // A source edited since the last run makes the program again.
    if (chosenForm() == DescendantForm::Program) {
      const Prepared made = prepare();
      if (made == Prepared::Leave) return false;
      if (made == Prepared::Again) return true;
    }
    if (!output::pageLayoutAccepted(true)) continue;
    runForm();
  }
}

// The chart of the tree, built again for as long as the viewer's user asks for it after a fold.
void DescendantReport::drawChart() {
  for (;;) {
    if (!treeValid_) build();
    if (!treeValid_) return;
    const base::SavedScreen saved = base::SchermBewaar(1, 1, base::SYSINFO.INITREGELS, 80);
    drawDescendantBlockChart(tree_, {title_, nameLine_, head_}, base::SYSINFO.OUDNAARJONGKEUZE);
    base::SchermHerstel(0, 0, saved);
    if (BOOMSTATUS == TreeState::Built) return;
    treeValid_ = false;
    if (BOOMSTATUS == TreeState::RebuildBeforeNextRun) return;
  }
}

// The block chart: shown in the chart viewer, or printed page by page; false when he leaves.
bool DescendantReport::chartDestinations() {
  constexpr std::int32_t kChartDestination = output::kModeViewer | output::kModeOptions | output::kModeBack;
  for (;;) {
    const std::int32_t choice = output::UitvoerApparaatKies(kChartDestination);
    if (choice == output::kLeaveOutput) return false;
    if (choice == output::kStepBack) return true;
    makeNames();
    if (!output::pageLayoutAccepted(false)) continue;
    drawChart();
  }
}

void DescendantReport::leave() {
  vtx::BINprogrammaSluit();
  reportRunning = false;
}

void DescendantReport::run() {
  job_ = base::CHAINSTATUS == static_cast<std::int32_t>(DescendantJob::Line) ? DescendantJob::Line
                                                                             : DescendantJob::All;
  root_ = base::CHAINRECORDNUMMER;
  title_ = text(job_ == DescendantJob::Line ? txt::kDescendantLineTitle : txt::kDescendantsTitle);
  makeNames();
  INKLAPLIJST.clear();
  shownChartPage = {};
  drawReportScreen(title_, personNameLine(root_, NameFor::Screen), txt::kDescendantReportKeys);
  bool first = true;
  for (;;) {
    if (dialog() == DialogEnd::Esc && first) break;
    first = false;
    if (job_ == DescendantJob::Line && lineChoices.line > 1) askSurnames();
    const Prepared prepared = prepare();
    if (prepared == Prepared::Leave) break;
    if (prepared == Prepared::Again) continue;
    if (!(chosenForm() == DescendantForm::BlockChart ? chartDestinations() : destinations())) break;
  }
  leave();
}

}  // namespace

const RunningReport* runningDescendantReport() {
  return reportRunning ? &running : nullptr;
}

void Parenteel() {
  DescendantReport report;
  report.run();
}

}  // namespace tolbrix::reports::descendants
