#include "reports/ancestors/ancestor_report.h"

#include <algorithm>
#include <string_view>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "output/destination/destination.h"
#include "output/destination/viewer_launch.h"
#include "output/dialogs/destination_menu.h"
#include "output/dialogs/output_languages.h"
#include "output/dialogs/page_layout.h"
#include "output/driver/device_record.h"
#include "reports/ancestors/ancestor_output.h"
#include "reports/charts/block_chart_job.h"
#include "reports/report_screens.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"
#include "vtx/program/open_program.h"
#include "web/fan/fan_entry.h"

namespace tolbrix::reports {
namespace {

constexpr int kMenuRow = 13, kMenuColumn = 41;
constexpr int kMenuFlags = 95;
constexpr int kFooterEditFlags = base::kEditScrolling | base::kEditInsert;
constexpr int kFooterLength = 65;
constexpr int kFirstSheetDepth = 4, kLastSheetDepth = 10;
constexpr std::int32_t kPdfDestination = output::kModeOptions | output::kModeBack | output::kModePdf;
constexpr std::string_view kBackgroundCatalogue = "PDF-BACK.CAT";
constexpr std::int32_t kPickFlags = 2944;

// The job's state beside the shared settings.
struct AncestorJobState {
  AncestorJob job = AncestorJob::Pedigree;
  std::uint64_t startNumber = 1;
  std::string chosenFile;
  std::string description;
  std::string title;
};

std::vector<OutputForm> formsBuilt() {
  return {OutputForm::BlockChart, OutputForm::Program, OutputForm::List, OutputForm::FanChart};
}

DialogSituation currentSituation(const AncestorJobState& state) {
  const PersonSelection selection = personSelection();
  return {state.job, selection.narrower, selection.ordered, formsBuilt()};
}

AncestorSettings settingsOf(const AncestorJobState& state) {
  const auto& s = base::SYSINFO;
  return {.form = static_cast<OutputForm>(s.KWUITVOERVORM),
          .numbering = s.KWNRKEUZE,
          .order = s.KWVOLGORDEKEUZE,
          .repeats = s.VERLIESKEUZE,
          .line = s.STAMREEKSLIJN,
          .direction = s.OUDNAARJONGSTAMREEKS,
          .generations = s.KWGENERATIES,
          .personsFollowed = s.RAPPORTKEUZE,
          .colourModel = s.PDFMODEL,
          .startNumber = state.startNumber,
          .fileDescription = state.description,
          .outputLanguage = output::outputLanguageName(s.UITVOERTAAL)};
}

void storeSettings(const AncestorSettings& a, AncestorJobState& state) {
  auto& s = base::SYSINFO;
  s.KWUITVOERVORM = static_cast<std::int32_t>(a.form);
  s.KWNRKEUZE = a.numbering;
  s.KWVOLGORDEKEUZE = a.order;
  s.VERLIESKEUZE = a.repeats;
  s.STAMREEKSLIJN = a.line;
  s.OUDNAARJONGSTAMREEKS = a.direction;
  s.KWGENERATIES = a.generations;
  s.RAPPORTKEUZE = a.personsFollowed;
  s.PDFMODEL = a.colourModel;
  state.startNumber = a.startNumber;
}

std::string_view catalogueOf(OutputForm form, AncestorJob job) {
  switch (form) {
    case OutputForm::BlockChart:
      return "ANC-BLK.CAT";
    case OutputForm::Program:
      return job == AncestorJob::Line ? "ANCL-VTX.CAT" : "ANC-VTX.CAT";
    case OutputForm::List:
      return "TQ-LST-1.CAT";
    case OutputForm::FanChart:
      break;
  }
  return kBackgroundCatalogue;
}

// The chosen file of the form and its description, without showing the catalogue.
void describeChosenFile(AncestorJobState& state, OutputForm form) {
  engine::CatalogueChoice choice{state.chosenFile, {}};
  if (engine::CatalogusKeuze(catalogueOf(form, state.job), choice, engine::kCallCurrent) !=
      engine::CatalogueOutcome::Done)
    return;
  state.chosenFile = engine::fieldText(choice.file);
  state.description = trimmedText(choice.description).substr(0, 40);
}

void pickFile(AncestorJobState& state, OutputForm form) {
  engine::CatalogueChoice choice{state.chosenFile, {}};
  const std::int32_t flags = kPickFlags | (form == OutputForm::FanChart ? engine::kCallDescriptionOnly : 0);
  if (engine::CatalogusKeuze(catalogueOf(form, state.job), choice, flags) != engine::CatalogueOutcome::Done)
    return;
  if (engine::fieldText(choice.file).empty() && choice.description.empty()) return;
  state.chosenFile = engine::fieldText(choice.file);
}

void runOption(AncestorOption option, AncestorSettings& a, AncestorJobState& state,
               const DialogSituation& situation) {
  clearWorkArea();
  const bool line = state.job == AncestorJob::Line;
  switch (option) {
    case AncestorOption::Form: {
      std::int32_t current = static_cast<std::int32_t>(a.form);
      if (const auto chosen =
              chooseFrom(txt::kOutputFormLabel, txt::kFormBlockChart,
                         txt::kOutputFormLabel + static_cast<int>(lastFormOnMenu(situation)), current)) {
        const auto form = static_cast<OutputForm>(*chosen);
        if (formOffered(form, situation)) a.form = form;
      }
      break;
    }
    case AncestorOption::File:
      pickFile(state, a.form);
      break;
    case AncestorOption::ColourModel:
      chooseInto(a.colourModel, txt::kColourModelLabel, txt::kColourModelPlain,
                 txt::kColourModelLabel + web::fan::kColourModels);
      break;
    case AncestorOption::Repeats:
      if (line)
        chooseInto(a.line, txt::kLineChoiceLabel, txt::kLineFathers, txt::kLineMothers);
      else
        chooseInto(a.repeats, txt::kRepeatedAncestorsLabel, txt::kRepeatedOnce, txt::kRepeatedInFull);
      break;
    case AncestorOption::Generations:
      if (const auto typed =
              typeNumber({txt::kGenerationsPrompt, txt::kGenerationsHint}, std::to_string(a.generations), 2))
        a.generations = typedGenerations(*typed);
      break;
    case AncestorOption::Numbering:
      chooseInto(a.numbering, txt::kNumberingLabel, txt::kAncestorNumberingNone, txt::kNumberingRoman);
      break;
    case AncestorOption::StartNumber:
      if (const auto typed = typeNumber({txt::kStartNumberLabel}, std::to_string(a.startNumber), 10)) {
        const std::uint64_t n = std::strtoull(typed->c_str(), nullptr, 10);
        a.startNumber = n == 0 ? 1 : n;
      }
      break;
    case AncestorOption::Order:
      chooseInto(a.order, txt::kOrderLabel, txt::kOrderByGeneration,
                 situation.orderedSelection ? txt::kOrderByGeneration : txt::kOrderBySortIndex);
      break;
    case AncestorOption::Direction:
      chooseInto(a.direction, txt::kLineDirectionLabel, txt::kOldestFirst, txt::kRootFirst);
      break;
    case AncestorOption::PersonsFollowed:
      chooseInto(a.personsFollowed, txt::kPersonsFollowedLabel, txt::kFollowAll, txt::kFollowSelected);
      break;
    case AncestorOption::Language:
      (void)output::UitvoerTaalKies();
      break;
    case AncestorOption::None:
      break;
  }
}

enum class DialogEnd { GoOn, Esc };

// The option dialog: shown again after every change until the user goes on or leaves.
DialogEnd runDialog(AncestorJobState& state) {
  if (base::CHAINFILE == ">") {
    base::CHAINFILE.clear();
    return DialogEnd::GoOn;
  }
  int choice = 1;
  for (;;) {
    clearWorkArea();
    const DialogSituation situation = currentSituation(state);
    AncestorSettings settings = settingsOf(state);
    settleSettings(settings, situation);
    describeChosenFile(state, settings.form);
    settings.fileDescription = state.description;
    const std::vector<DialogLine> lines = dialogLines(settings, situation);
    const auto chosen =
        chooseDialogLine(lines, txt::kAncestorOptionsGoOn, txt::kAncestorOptionsTitle, choice);
    if (!chosen) return DialogEnd::Esc;
    choice = *chosen;
    if (choice < 1 || choice > static_cast<int>(lines.size())) {
      storeSettings(settings, state);
      return DialogEnd::GoOn;
    }
    runOption(lines[static_cast<std::size_t>(choice - 1)].option, settings, state, situation);
    storeSettings(settings, state);
  }
}

// The fan chart's own questions; nothing when the user left one with Esc.
struct FanAnswers {
  std::int32_t sheetOffset = 0;
  std::string footer;
};

std::optional<FanAnswers> askFanQuestions() {
  auto& s = base::SYSINFO;
  std::vector<std::string> depths;
  for (int n = kFirstSheetDepth; n <= kLastSheetDepth; ++n)
    depths.push_back(" " + std::to_string(n) + " " + text(txt::kSheetDepthItem));
  base::Key keys;
  int choice = std::max(s.GENERATIESPERBLAD - (kFirstSheetDepth - 1), 1);
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kMenuRow, kMenuColumn, depths, 0, keys, choice, text(txt::kSheetDepthTitle), kMenuFlags);
  if (keys == base::charKey(base::kEsc) || choice < 1) return std::nullopt;
  s.GENERATIESPERBLAD = choice + kFirstSheetDepth - 1;
  if (!base::OptieMenu(static_cast<std::int16_t>(0xFFFF), s.PDFOPTIES, text(txt::kFanOptionsTitle),
                       txt::kFanBoldFathers))
    return std::nullopt;
  FanAnswers answers;
  const auto options = static_cast<std::uint16_t>(s.PDFOPTIES);
  if (options & web::fan::kSheetLabel) {
    const auto typed = typeNumber({txt::kFirstSheetNumber}, "   1", 4);
    if (!typed) return std::nullopt;
    answers.sheetOffset = sheetOffset(*typed);
  }
  if (options & web::fan::kFooter) {
    const base::ScreenGuard keep(10, 5, 15, 75);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
    base::PrintAt(12, 7, text(txt::kFooterPrompt));
    std::string footer = base::PAGINAVOETTEKST;
    base::Key editKeys;  // Enter and Esc end the editing
    int flags = kFooterEditFlags, length = kFooterLength;
    base::Positie(13, 7);
    base::InvoerRegel(footer, flags, length, editKeys);
    footer.erase(footer.find_last_not_of(' ') + 1);
    if (footer != base::PAGINAVOETTEKST) base::PAGINAVOETTEKST = footer;
    if (editKeys == base::charKey(base::kEsc)) return std::nullopt;
    answers.footer = footer;
  }
  return answers;
}

std::string backgroundFile(const AncestorJobState& state) {
  if (state.chosenFile.empty()) return {};
  const std::string full = base::PadCompleet(base::RUNPATH, state.chosenFile);
  return base::BestandBestaat(full) ? full : std::string{};
}

bool viewerOffered() {
  return base::SYSINFO.WINDOWS || base::CommandLineArgs().find("/DOSBOX") != std::string::npos;
}

// The PDF fan chart: its questions, the file, the chart and the offer to open it. The chart is
// drawn to the generations asked for, whatever the table of an earlier output holds.
void drawFanChart(const AncestorJobState& state) {
  const auto answers = askFanQuestions();
  clearWorkArea();
  if (!answers) return;
  std::string name = output::APPARAAT.NAAM;
  const int file = output::UitvoerOpenen(name);
  if (file == 0) return;
  const output::Form* form = output::APPARAAT.chosenForm();
  std::string paper = form ? std::string(output::DriverCode(form->NAAMCODE)) : std::string("A4");
  std::string footer = answers->footer;
  std::string background = backgroundFile(state);
  int fileNumber = file;
  const auto& s = base::SYSINFO;
  web::fan::RAPPORTTITEL = state.title;
  web::fan::PDFkwartierstaat(fileNumber, paper, base::CHAINRECORDNUMMER, state.startNumber,
                             s.GENERATIESPERBLAD, std::clamp(s.KWGENERATIES, 1, kMostGenerationsTyped),
                             s.PDFMODEL, static_cast<std::uint16_t>(s.PDFOPTIES), answers->sheetOffset,
                             footer, background);
  const std::string written = trimmedText(name);
  if (fileNumber == 0) {
    output::UitvoerVerwerpen();
    return;
  }
  (void)output::UitvoerSluiten();
  output::PRINTDEV = 0;
  clearWorkArea();
  if (!viewerOffered()) return;
  if (base::askYesNo({text(txt::kShowFileKeys), text(txt::kShowFileQuestion)}) == base::Answer::Yes)
    (void)output::ViewerOpen(written);
}

}  // namespace

namespace {

// The report's header, which names the selection it leaves behind.
std::string reportHead(const AncestorJobState& state) {
  std::string title = state.title;
  if (text(txt::kTableNameKeepsCapital) == "0") title = base::LOCASE(title);
  return text(txt::kHeaderBefore) + title + " " + personNameLine(base::CHAINRECORDNUMMER) +
         text(txt::kHeaderAfter);
}

// The destination menu of the fan chart, as often as the user draws it; false when he leaves.
bool fanChartDestinations(const AncestorJobState& state) {
  for (;;) {
    const std::int32_t destination = output::UitvoerApparaatKies(kPdfDestination);
    if (destination == output::kLeaveOutput) return false;
    if (destination == output::kStepBack) return true;
    const base::SavedScreen saved = base::SchermBewaar(1, 1, base::SYSINFO.INITREGELS, 80);
    drawFanChart(state);
    base::SchermHerstel(0, 0, saved);
  }
}

// The destination menu of a program or list; false when the user leaves the job.
// The block chart: shown in the chart viewer, or printed page by page.
bool blockChartDestinations(const AncestorJobState& state) {
  constexpr std::int32_t kChartDestination = output::kModeViewer | output::kModeOptions | output::kModeBack;
  for (;;) {
    const std::int32_t destination = output::UitvoerApparaatKies(kChartDestination);
    if (destination == output::kLeaveOutput) return false;
    if (destination == output::kStepBack) return true;
    if (!output::pageLayoutAccepted(false)) continue;
    const base::SavedScreen saved = base::SchermBewaar(1, 1, base::SYSINFO.INITREGELS, 80);
    // Named after the destination menu, under the privacy chosen there for this output.
    const std::string nameLine = personNameLine(base::CHAINRECORDNUMMER);
    drawAncestorBlockChart(state.chosenFile, {state.title, nameLine, reportHead(state)},
                           state.job == AncestorJob::Line);
    base::SchermHerstel(0, 0, saved);
  }
}

bool reportDestinations(const AncestorJobState& state, AncestorOutput& out, OutputForm form) {
  constexpr std::int32_t kReportDestination = output::kModeViewer | output::kModeOptions | output::kModeBack;
  for (;;) {
    const std::int32_t destination = output::UitvoerApparaatKies(kReportDestination);
    if (destination == output::kLeaveOutput) return false;
    if (destination == output::kStepBack) {
      vtx::BINprogrammaSluit();
      return true;
    }
    switch (out.ready(state.job, base::CHAINRECORDNUMMER, state.startNumber, reportHead(state))) {
      case AncestorOutput::Next::Destination:
        continue;
      case AncestorOutput::Next::Dialog:
        return true;
      case AncestorOutput::Next::Output:
        break;
    }
    // A source edited since the last run makes the program again.
    if (form == OutputForm::Program) {
      const AncestorOutput::Prepared made = out.prepare(form, state.chosenFile);
      if (made == AncestorOutput::Prepared::Leave) return false;
      if (made == AncestorOutput::Prepared::Again) return true;
    }
    if (!output::pageLayoutAccepted(true)) continue;
    out.run(form);
  }
}

}  // namespace

void Kwartierstaat() {
  AncestorJobState state;
  state.job = static_cast<AncestorJob>(base::CHAINSTATUS);
  state.title = text(state.job == AncestorJob::Line ? txt::kAncestorLineTitle : txt::kFanChartTitle);
  INKLAPLIJST.clear();
  shownChartPage = {};
  drawReportScreen(state.title, personNameLine(base::CHAINRECORDNUMMER, NameFor::Screen),
                   txt::kAncestorReportKeys);
  AncestorOutput out;
  bool menuShown = false;
  for (;;) {
    if (runDialog(state) == DialogEnd::Esc && !menuShown) break;
    menuShown = true;
    const auto form = static_cast<OutputForm>(base::SYSINFO.KWUITVOERVORM);
    if (!formOffered(form, currentSituation(state))) break;
    if (form == OutputForm::FanChart) {
      if (!fanChartDestinations(state)) break;
      continue;
    }
    if (form == OutputForm::BlockChart) {
      if (!blockChartDestinations(state)) break;
      continue;
    }
    const AncestorOutput::Prepared prepared = out.prepare(form, state.chosenFile);
    if (prepared == AncestorOutput::Prepared::Leave) break;
    if (prepared == AncestorOutput::Prepared::Again) continue;
    if (!reportDestinations(state, out, form)) break;
  }
  out.leave();
}

}  // namespace tolbrix::reports
