#include "check/check_module.h"

#include <ctime>
#include <optional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "check/check_run.h"
#include "check/genealogy_facts.h"
#include "check/report.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "texts/tq_check.h"
#include "texts/tqrun.h"

namespace tolbrix::check {
namespace {

constexpr int kMenuFlags = 87;
constexpr int kMenuRow = 11, kMenuColumn = 40;
constexpr int kFooterRow = 25;
constexpr char kFrameVertical = static_cast<char>(179);
constexpr int kCheckCount = 12;

ReportViewer& viewer() {
  static ReportViewer shown;
  return shown;
}

std::string text(int number) {
  return base::ProgTekst(number);
}

std::string trimmed(std::string_view value) {
  const auto first = value.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(value.substr(first, value.find_last_not_of(' ') - first + 1));
}

void footer(int number) {
  base::Positie(kFooterRow, 2);
  base::TekstSneltoets(text(number));
  const int column = 2 + static_cast<int>(base::withoutMarkers(text(number)).size());
  if (column <= base::kScreenColumns)
    base::PrintAt(kFooterRow, column,
                  std::string(static_cast<std::size_t>(base::kScreenColumns - column + 1), ' '));
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

// The files of a run beside the genealogy, and the one in the temporary folder.
struct ReportFiles {
  std::string genealogy;  // STAMFILE, which the report head names
  std::string current, previous, temporary;
};

ReportFiles reportFiles() {
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, base::UPCASE(trimmed(base::SYSINFO.STAMBOOMNAAM)));
  return {engine::STAMFILE, engine::STAMFILE + ".CHK", engine::STAMFILE + ".CHB",
          base::TEMPPATH + "TQ{CHK}.TMP"};
}

// The report's place: beside the genealogy, else in the temporary folder; nothing when neither
// can be written.
std::optional<std::string> writableReport(const ReportFiles& files) {
  if (base::BestandToegang(files.current, 2)) return files.current;
  if (base::BestandToegang(files.temporary, 2)) return files.temporary;
  (void)base::showMessage({text(txt::kCheckReportNotWritable) + " " + files.temporary,
                           text(txt::kCheckReportNotWritableWhy), text(txt::kCheckReportNotWritableHelp), "",
                           text(txt::kPressAKey)});
  return std::nullopt;
}

// A menu of two items; 0 when left with Esc or another key than Enter.
int twoItemMenu(int title, int first, int second) {
  clearWorkArea();
  base::Kleur(base::kPairMessage);
  const std::string heading = text(title).empty() ? std::string() : " " + text(title) + " ";
  base::Key key;
  int choice = 1;
  base::KeuzeMenu(kMenuRow, kMenuColumn, {text(first), text(second)}, 0, key, choice, heading, kMenuFlags);
  base::Kleur(base::kPairScreen);
  return key == base::charKey(base::kEnter) ? choice : 0;
}

// The checks that the definition can serve: each needs its role fields.
std::int16_t offeredChecks() {
  const auto& b = engine::BESTAND;
  const bool parents = b.VELDVADER != 0 && b.VELDMOEDER != 0;
  const bool partners = b.VELDMAN != 0 && b.VELDVROUW != 0;
  std::int32_t mask = kCheckDuplicates | kCheckNames | kCheckDateForms | kCheckIncompleteDates |
                      kCheckChronology | kCheckAgeLimits;
  if (b.VELDGESLACHT != 0) mask |= kCheckSex;
  if (parents && partners) mask |= kCheckIsolated | kCheckParentsMarriage;
  if (partners) mask |= kCheckMarriagePartners | kCheckMarriagesWithoutPartners;
  if (parents) mask |= kCheckWithoutParents;
  return static_cast<std::int16_t>(mask);
}

std::optional<std::int32_t> chooseChecks() {
  const std::int16_t mask = offeredChecks();
  std::int16_t value = static_cast<std::int16_t>(base::CHECKOPTIES & mask);
  if (!base::OptieMenu(mask, value, text(txt::kCheckOptionsTitle), txt::kCheckOptionDuplicates))
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string clockTime() {
  const std::time_t now = std::time(nullptr);
  char time[16] = "";
  if (const std::tm* local = std::localtime(&now)) std::strftime(time, sizeof time, "%H:%M:%S", local);
  return time;
}

void queueReportHead(const ReportFiles& files, std::int32_t options) {
  base::VoortgangVenster(text(txt::kReportTitle), base::kProgressQueue | base::kProgressReset);
  base::VoortgangVenster(text(txt::kReportTitleLine), base::kProgressQueue);
  base::VoortgangVenster(text(txt::kReportGenealogy) + files.genealogy, base::kProgressQueue);
  std::string format;
  const base::DateLayout layout{engine::BESTAND.DATUMFORMAAT, engine::BESTAND.POSDD, engine::BESTAND.POSMM,
                                engine::BESTAND.POSYYYY};
  base::VoortgangVenster(
      text(txt::kReportWhen) + base::DatumNorm(format, layout, base::localDateToday()) + " " + clockTime(),
      base::kProgressQueue);
  std::vector<std::string> names;
  for (int bit = 0; bit < kCheckCount; ++bit)
    if ((options & (1 << bit)) != 0) names.push_back(checkName(text(txt::kCheckOptionDuplicates + bit)));
  for (const std::string& line : checkListLines(text(txt::kReportChecks), names))
    base::VoortgangVenster(line, base::kProgressQueue);
}

void queueGeneralHeading() {
  for (const int heading : {txt::kReportGeneralGap, txt::kReportGeneral, txt::kReportGeneralLine})
    base::VoortgangVenster(text(heading), base::kProgressQueue);
}

void queueSectionHeading(int table) {
  base::VoortgangVenster(text(txt::kReportSectionGap), base::kProgressQueue);
  base::VoortgangVenster(text(txt::kReportSection) + engine::TabelNaam(table, 2, engine::kNameInSentence),
                         base::kProgressQueue);
  base::VoortgangVenster(text(txt::kReportSectionLine), base::kProgressQueue);
}

// The role fields that the definition lacks, each with its remark.
void showMissingRoles() {
  const auto& b = engine::BESTAND;
  const struct {
    std::int32_t field;
    int remark;
  } roles[] = {
      {b.VELDPERSOONRECORD, txt::kMissingRecordNumber},
      {b.VELDVADER, txt::kMissingFather},
      {b.VELDMOEDER, txt::kMissingMother},
      {b.VELDVOORNAAM, txt::kMissingGivenNames},
      {b.VELDACHTERNAAM, txt::kMissingSurname},
      {b.VELDGESLACHT, txt::kMissingSex},
      {b.VELDGEBOORTEDATUM, txt::kMissingBirthDate},
      {b.VELDDOOPDATUM, txt::kMissingBaptismDate},
      {b.VELDOVERLIJDENSDATUM, txt::kMissingDeathDate},
      {b.VELDBEGRAFENISDATUM, txt::kMissingBurialDate},
      {b.VELDRELATIERECORD, txt::kMissingMarriageNumber},
      {b.VELDMAN, txt::kMissingHusband},
      {b.VELDVROUW, txt::kMissingWife},
      {b.VELDWETTELIJKDATUM, txt::kMissingCivilDate},
      {b.VELDKERKELIJKDATUM, txt::kMissingChurchDate},
  };
  for (const auto& role : roles)
    if (role.field == 0) base::VoortgangVenster(text(role.remark));
}

// Where each table's progress bar begins: behind the table's name on its row.
int barColumn(int row, int table) {
  const std::string name = engine::TabelNaam(table, 2, engine::kNamePadded) + " ";
  base::PrintAt(row, 5, name);
  return 5 + static_cast<int>(name.size());
}

struct Bars {
  int persons = 0, marriages = 0;
};

Bars drawRunScreen(std::int32_t options) {
  clearWorkArea();
  base::VensterTeken(3, 3, 7, 78, -1, text(txt::kCheckRunTitle), base::kTitleInverse | base::kTitlePadded);
  footer(txt::kCheckRunKeys);
  Bars bars;
  if ((options & kPersonChecks) != 0 && engine::BESTAND.TABELPERSONEN != 0)
    bars.persons = barColumn(5, engine::kPersons);
  if ((options & kMarriageChecks) != 0 && engine::BESTAND.TABELHUWELIJKEN != 0)
    bars.marriages = barColumn(6, engine::kRelations);
  return bars;
}

using TableCheck = RunEnd (*)(const GenealogyFacts&, const CheckSettings&, int);

// One table's section: its heading waits in the queue until the section shows a finding.
RunEnd checkTable(const ReportFiles& files, const GenealogyFacts& facts, const CheckSettings& settings,
                  int table, int column, TableCheck run) {
  if (base::VOORTGANGTELLER == 0)
    queueReportHead(files, settings.options);
  else
    base::VoortgangVenster({}, base::kProgressReset);
  queueSectionHeading(table);
  const engine::ScopedDisplayOptions surnameFirst(engine::kSurnameBeforePrefix);
  return run(facts, settings, column);
}

// The whole run into the report; false when the user stopped it.
bool runChecks(const ReportFiles& files, std::int32_t options) {
  const Bars bars = drawRunScreen(options);
  const CheckSettings settings = currentSettings(options);
  const GenealogyFacts facts(settings);
  queueReportHead(files, options);
  queueGeneralHeading();
  showMissingRoles();
  if ((options & kPersonChecks) != 0 && checkTable(files, facts, settings, engine::kPersons, bars.persons,
                                                   ControleerPersonen) == RunEnd::Stopped)
    return false;
  if ((options & kMarriageChecks) != 0 && checkTable(files, facts, settings, engine::kRelations,
                                                     bars.marriages, ControleerHuwelijken) == RunEnd::Stopped)
    return false;
  if (base::VOORTGANGTELLER == 0) {
    queueReportHead(files, options);
    queueGeneralHeading();
    base::VoortgangVenster(text(txt::kReportNothingFound));
  }
  base::VoortgangVenster({}, base::kProgressReset);
  base::VoortgangVenster(text(txt::kReportEnd));
  return true;
}

void closeReport() {
  base::VoortgangVenster({}, base::kProgressCloseLog);
}

void waitAtTheEnd() {
  base::Kleur(base::kPairScreen);
  footer(txt::kPressAKey);
  (void)base::ToetsLees();
  clearWorkArea();
  base::PrintAt(9, 1, std::string(1, kFrameVertical));
  base::PrintAt(9, base::kScreenColumns, std::string(1, kFrameVertical));
  footer(txt::kCheckReportKeys);
}

std::vector<std::string> readLines(const std::string& name) {
  std::vector<std::string> lines;
  const base::FileNumberGuard file(base::OpenenBestand(name, "I", "R", "W"));
  if (!file) return lines;
  while (auto line = base::readLine(file.get())) lines.push_back(std::move(*line));
  return lines;
}

// Writes the findings that are new since the previous report into the temporary report.
void writeOnlyNew(const ReportFiles& files) {
  if (!base::BestandBestaat(files.previous) || !base::BestandBestaat(files.current)) return;
  const SectionHeadings headings{
      text(txt::kReportSection) + engine::TabelNaam(engine::kPersons, 2, engine::kNameInSentence),
      text(txt::kReportSection) + engine::TabelNaam(engine::kRelations, 2, engine::kNameInSentence),
      text(txt::kReportGeneral)};
  const std::vector<std::string> lines =
      onlyNew(readLines(files.current), readLines(files.previous), headings);
  const base::FileNumberGuard out(base::OpenenBestand(files.temporary, "O", "W", "RW"));
  if (!out) return;
  for (const std::string& line : lines)
    if (!base::writeLine(out.get(), line)) return;
}

void show(const std::string& file, ReportJob job) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  if (viewer() && viewer()(file, job)) return;
  (void)base::showMessage({text(txt::kCheckReportKept), file, "", text(txt::kPressAKey)}, 0);
}

// The report goes to be shown: whole, or only what is new when a previous report exists.
void handOver(const ReportFiles& files, const std::string& report) {
  if (report == files.temporary) return show(report, kShowAndDeleteReport);
  if (!base::BestandBestaat(files.previous) || !base::BestandBestaat(files.current))
    return show(files.current, kShowReport);
  switch (twoItemMenu(txt::kCheckShowTitle, txt::kCheckShowWhole, txt::kCheckShowNew)) {
    case 1:
      return show(files.current, kShowReport);
    case 2:
      writeOnlyNew(files);
      return show(files.temporary, kShowAndDeleteReport);
    default:
      return;
  }
}

// The previous report gives way to the new one only once the new run is certain.
void keepPreviousReport(const ReportFiles& files, const std::string& report) {
  if (report != files.current || !base::BestandBestaat(files.current)) return;
  (void)base::WissenBestand(files.previous);
  (void)base::BestandVerplaatsen(files.current, files.previous);
}

void ControleUitvoeren() {
  base::VOORTGANGTELLER = 0;
  base::Kleur(base::kPairScreen);
  base::StatusRegel(text(txt::kCheckTitle), base::kTitleFrameSingle);
  footer(txt::kCheckStartKeys);
  const ReportFiles files = reportFiles();
  const auto report = writableReport(files);
  if (!report) return;
  base::VOORTGANGLOG = *report;
  if (base::BestandBestaat(files.current)) {
    switch (twoItemMenu(txt::kCheckPreviousTitle, txt::kCheckRunNew, txt::kCheckShowPrevious)) {
      case 1:
        break;
      case 2:
        return handOver(files, files.current);
      default:
        return;
    }
  }
  const auto options = chooseChecks();
  if (!options) return;
  base::CHECKOPTIES = *options;
  keepPreviousReport(files, *report);
  if (!runChecks(files, *options)) {
    closeReport();
    (void)base::WissenBestand(*report);
    return;
  }
  waitAtTheEnd();
  closeReport();
  handOver(files, *report);
}

}  // namespace

void setReportViewer(ReportViewer shown) {
  viewer() = std::move(shown);
}

void CheckModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kCheckModuleName);
  base::PROGRAMMAINFO.MODULENUMMER = kCheckModuleNumber;
  base::loadModuleTexts(kCheckModuleName);
  ControleUitvoeren();
  engine::TabelSluiten(0);
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

}  // namespace tolbrix::check
