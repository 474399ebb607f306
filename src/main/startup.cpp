#include "main/startup.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "backup/update/installation_update.h"
#include "base/io/fatal.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/code_page.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "config/rename_mark.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "exchange/import_target.h"
#include "main/abandoned_copies.h"
#include "main/broken_off_backups.h"
#include "main/command_line.h"
#include "main/floor_wiring.h"
#include "main/folders.h"
#include "main/genealogy_opening.h"
#include "main/logo.h"
#include "main/module_table.h"
#include "main/unfinished_conversions.h"
#include "main/update_handover.h"
#include "platform/files/drive_path.h"
#include "platform/terminal/console.h"
#include "texts/tolbrix.h"
#include "web/site/site_mark.h"

namespace tolbrix::main {

Clock::time_point LOGOSTART;

namespace {

using namespace std::chrono_literals;

constexpr const char* kBuildDate = "09-02-2022";
constexpr std::string_view kDefaultColours = "TQ-EGA.COL";

// A start-up message is shown on the screen, then printed once the terminal is back, so that
// it stays readable after the program has gone.
[[noreturn]] void endWith(std::vector<std::string> lines, bool waitForKey) {
  if (waitForKey) {
    base::setCurrentAttribute(0x07);
    base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
    int row = 1;
    for (const auto& line : lines) {
      if (row > base::terminal().rows()) break;
      base::PrintAt(row++, 1, line);
    }
    (void)base::ToetsLees();
  }
  throw ProgramEnds{0, std::move(lines)};
}

[[noreturn]] void folderNotFound(std::string_view switchName) {
  endWith({"ERROR : directory from " + std::string(switchName) + " not found."}, false);
}

void setIdentity() {
  base::SYSINFO.VERSIELETTER.clear();
  base::SYSINFO.VERSIEDATUM = kBuildDate;
  base::PROGRAMMAINFO.MODULENAAM = "TOLBRIX";
  base::PROGRAMMAINFO.MODULENUMMER = 1;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  base::SYSINFO.STARTDATUM = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  base::SYSINFO.STARTTIJD = local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
  engine::PROGRAMMASTATUS = engine::kStartedThroughStartup;
  base::EXTPER = ".PER";
  base::EXTREL = ".REL";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The language of a start without "/PATH=": the one chosen before, unless "/LANGUAGE" asks
// again, else the menu's; a choice from the menu is kept for the next start.
std::optional<Language> languageToStartIn(const StartOptions& options) {
  if (!options.chooseLanguage) {
    if (const auto remembered = rememberedLanguage()) return remembered;
  }
  const auto chosen = TaalKeuze();
  if (chosen) rememberLanguage(*chosen);
  return chosen;
}

// RUNPATH and TAAL, from "/PATH=" or the language chosen.
void fixLanguageFolder(const StartOptions& options) {
  base::SYSINFO.TAAL = "NL";
  if (options.languageFolder) {
    const auto folder = provedFolder(*options.languageFolder);
    if (!folder) folderNotFound("/PATH=");
    base::RUNPATH = *folder;
    if (!folder->empty()) base::SYSINFO.TAAL = languageOfFolder(*folder);
    return;
  }
  base::RUNPATH.clear();
  if (base::BestandBestaat("TOLBRIX.TXT")) return;
  const auto chosen = languageToStartIn(options);
  if (!chosen) throw ProgramEnds{};
  base::RUNPATH = platform::Drives::instance().currentFolder() + std::string(chosen->folder);
  base::SYSINFO.TAAL = std::string(chosen->folder.substr(0, chosen->folder.size() - 1));
}

std::string folderOr(const std::optional<std::string>& value, std::string_view switchName) {
  if (!value) return base::RUNPATH;
  const auto folder = provedFolder(*value);
  if (!folder) folderNotFound(switchName);
  return *folder;
}

void fixTempFolder(const StartOptions& options) {
  if (!options.tempFolder) {
    base::TEMPPATH = fallbackTempFolder();
    return;
  }
  if (options.tempFolder->empty()) {
    base::TEMPPATH = "C:\\";
    return;
  }
  if (const auto folder = provedFolder(*options.tempFolder)) {
    base::TEMPPATH = *folder;
    return;
  }
  std::string shown = *options.tempFolder;
  if (shown.size() > 1 && shown.back() == '\\') shown.pop_back();
  endWith({"ERROR : directory from /TEMP= not found.", "", "commandline = " + options.upper,
           "    tempdir = " + shown, "", "Press any key..."},
          true);
}

std::string currentFolderName() {
  std::string current = platform::Drives::instance().currentFolder();
  if (current.size() > 3 && current.back() == '\\') current.pop_back();
  if (current.size() <= 3) return current.substr(0, 2);
  return current.substr(current.rfind('\\') + 1);
}

void takeTitleMacroAndDebug(const StartOptions& options) {
  std::string title = options.title.value_or(options.titleFromFolder ? currentFolderName() : std::string());
  base::setCommandLineTitle(title);
  if (options.macroFile) {
    if (const auto keys = base::readWholeFile(base::PadCompleet(base::CATPATH, *options.macroFile))) {
      base::MAKROTOETSENBUFFER = *keys;
      base::KEYBUFFER.replace(*keys);
    }
  }
  base::SYSINFO.DEBUG = static_cast<std::uint16_t>(options.debug);
  if (options.debug < 0) base::SYSINFO.DEBUG = 0xFFFFFFFFu;
}

void setScreen(const StartOptions& options) {
  const ScreenMode mode = SchermModus(options.screen, base::ConsoleMaxRows());
  base::SYSINFO.INITREGELS = mode.initialRows;
  base::SYSINFO.MAXREGELS = mode.largestRows;
  base::SYSINFO.MAXKLEUREN = mode.colours;
  base::SYSINFO.WINDOWS = !base::EnvironmentValue("windir").empty() ||
                          !base::EnvironmentValue("winbootdir").empty() ||
                          !base::EnvironmentValue("OS").empty() ||
                          base::EnvironmentValue("PATH").find("WIN") != std::string::npos;
  base::SchermBreedte(base::kScreenColumns, mode.initialRows, 1);
}

void readSettingsAndFiles(const StartOptions& options) {
  base::CfgLezen(base::CATPATH + "TOLBRIX.CFG");
  if (options.genealogy) base::SYSINFO.STAMBOOMNAAM = *options.genealogy;
  if (options.readOnly) {
    engine::PROGRAMMASTATUS |= engine::kGenealogiesReadOnly | engine::kReadOnlySwitch;
    base::SYSINFO.READONLYRECHTEN = options.readOnlyRights;
  }
  std::string colours = base::SYSINFO.COLFILE;
  while (!colours.empty() && colours.back() == ' ') colours.pop_back();
  std::string colourFile = base::PadCompleet(base::RUNPATH, colours);
  if (colours.empty() || !base::BestandBestaat(colourFile)) {
    base::SYSINFO.COLFILE = kDefaultColours;
    colourFile = base::PadCompleet(base::RUNPATH, kDefaultColours);
  }
  base::KleurenLaden(colourFile);
  VoorvoegselsLaden(base::RUNPATH + "TOLBRIX.PFX");
  ToetsDefinitiesLaden(base::CATPATH + "TOLBRIX.KEY");
  base::loadStartupTexts();
  resetTabStops();
}

void showLogoUnlessAsked(const StartOptions& options) {
  base::CHAINSTATUS = 0;
  if (options.noLogo && !engine::programState(engine::kReadOnlySwitch)) {
    base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
    return;
  }
  engine::PROGRAMMASTATUS |= engine::kLogoWaitPending;
  LOGOSTART = Clock::now();
  LogoScherm();
}

void takeRecordRequest(const StartOptions& options) {
  if (!options.record) return;
  base::CHAINRECORDNUMMER = options.record->record;
  base::CHAINSTATUS = 400 + options.record->table;
  engine::PROGRAMMASTATUS &= ~engine::kLogoWaitPending;
}

void leave() {
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  base::CHAINSTATUS = kLeaveProgram;
  base::ModuleStart(kBackupModule);
  base::CHAINSTATUS = 0;
}

void tellRemovedGenealogies(const std::vector<std::string>& removed) {
  std::vector<std::string> lines = {base::ProgTekst(txt::kImportBrokenOff),
                                    base::ProgTekst(txt::kUnfinishedGenealogyRemoved)};
  for (const std::string& genealogy : removed) lines.push_back("  " + genealogy);
  lines.insert(lines.end(),
               {base::ProgTekst(txt::kImportAgain), {}, base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

// A take-over broken off took away what it had made, which the other installation still holds.
void tellTakeOversTakenAway(const std::vector<std::string>& genealogies) {
  std::vector<std::string> lines = {base::ProgTekst(txt::kTakeOverBrokenOff)};
  for (const std::string& genealogy : genealogies) lines.push_back("  " + genealogy);
  lines.insert(lines.end(), {base::ProgTekst(txt::kTakeOverRemoved),
                             base::ProgTekst(txt::kTakeOverAgain),
                             {},
                             base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

// The command leaves this file in the program folder when it had to make the home private
// again; its one line is the mode that the home had. The notice is shown once.
constexpr std::string_view kHomeMadePrivateFile = "PRIVATE.TQ";

void tellHomeMadePrivate() {
  const std::string file = platform::Drives::instance().currentFolder() + std::string(kHomeMadePrivateFile);
  const std::optional<std::string> text = base::readWholeFile(file);
  if (!text) return;
  (void)base::WissenBestand(file);
  std::string mode = text->substr(0, text->find_first_of("\r\n"));
  if (mode.size() > 4 || mode.find_first_not_of("01234567") != std::string::npos) mode = "?";
  const std::string home = base::utf8ToCp437(base::EnvironmentValue("TOLBRIX_HOME")).text;
  (void)base::showMessage({base::ProgTekst(txt::kHomeWasOpen),
                           "  " + home,
                           base::ProgTekst(txt::kHomeNowPrivate) + mode + ".",
                           {},
                           base::ProgTekst(txt::kStartupPressAKey)},
                          base::kMessageBeep | base::kMessageCentred);
}

// An existing genealogy keeps what the import wrote into it; the user hears that it is not
// whole and what it holds, and its mark goes once he has.
void tellHalfFilledGenealogy(const std::string& genealogy) {
  const std::optional<std::string> holds = rebuiltRecordCounts(genealogy);
  std::vector<std::string> lines = {base::ProgTekst(txt::kImportBrokenOff),
                                    base::ProgTekst(txt::kImportStoppedFilling), "  " + genealogy,
                                    base::ProgTekst(txt::kGenealogyNotWhole)};
  if (holds) lines.push_back("  " + *holds);
  lines.insert(lines.end(),
               {base::ProgTekst(txt::kImportAgain), {}, base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
  exchange::dropUnfinishedMark(genealogy);
}

// A read-only start changes nothing, so it cannot put a genealogy in order; it still says
// which ones an import or a take-over left unfinished, before opening one can call its records
// whole.
void tellUnfinishedLeftAsTheyAre(const exchange::UnfinishedImports& found) {
  std::vector<std::string> lines;
  if (!found.halfMade.empty() || !found.existing.empty())
    lines.push_back(base::ProgTekst(txt::kImportBrokenOff));
  const auto name = [&](int text, const std::vector<std::string>& genealogies) {
    if (genealogies.empty()) return;
    lines.push_back(base::ProgTekst(text));
    for (const std::string& genealogy : genealogies) lines.push_back("  " + genealogy);
  };
  name(txt::kImportStoppedMaking, found.halfMade);
  name(txt::kImportStoppedFilling, found.existing);
  name(txt::kTakeOverBrokenOff, found.takenOver);
  lines.insert(lines.end(), {base::ProgTekst(txt::kUnfinishedLeftAsItIs),
                             base::ProgTekst(txt::kUnfinishedPutInOrderLater),
                             {},
                             base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

// What imports killed before their end left, and the user hears of it once.
void takeUpUnfinishedImports() {
  if ((engine::PROGRAMMASTATUS & engine::kGenealogiesReadOnly) != 0) {
    if (const exchange::UnfinishedImports found = exchange::unfinishedImports();
        !found.halfMade.empty() || !found.existing.empty() || !found.takenOver.empty())
      tellUnfinishedLeftAsTheyAre(found);
    return;
  }
  const exchange::UnfinishedImports found = exchange::takeUpUnfinishedImports();
  if (!found.halfMade.empty()) tellRemovedGenealogies(found.halfMade);
  if (!found.takenOver.empty()) tellTakeOversTakenAway(found.takenOver);
  for (const std::string& genealogy : found.existing) tellHalfFilledGenealogy(genealogy);
}

// A rename that a killed program left half done is finished or undone, and the user hears which.
void takeUpBrokenOffRename() {
  if ((engine::PROGRAMMASTATUS & engine::kGenealogiesReadOnly) != 0) return;
  const auto taken = config::takeUpBrokenOffRename();
  if (!taken) return;
  (void)base::showMessage(
      {base::ProgTekst(txt::kRenameBrokenOff),
       "  " + taken->oldStem,
       base::ProgTekst(txt::kRenameBrokenOffTo),
       "  " + taken->newStem,
       base::ProgTekst(taken->finished ? txt::kRenameBrokenOffFinished : txt::kRenameBrokenOffUndone),
       base::ProgTekst(txt::kRenameBrokenOffFilesMoved) + std::to_string(taken->filesMoved),
       {},
       base::ProgTekst(txt::kStartupPressAKey)},
      base::kMessageBeep | base::kMessageCentred);
}

// What a program stopped while it wrote a file anew left beside the file goes; the user hears
// which files they were.
void takeAwayHalfWrittenCopies() {
  if ((engine::PROGRAMMASTATUS & engine::kGenealogiesReadOnly) != 0) return;
  const std::vector<std::string> files = removeAbandonedCopiesOfEndedPrograms();
  if (files.empty()) return;
  constexpr std::size_t kNamedAtMost = 10;
  std::vector<std::string> lines = {base::ProgTekst(txt::kHalfWrittenCopiesFound)};
  for (std::size_t i = 0; i < files.size() && i < kNamedAtMost; ++i) lines.push_back("  " + files[i]);
  if (files.size() > kNamedAtMost)
    lines.push_back(base::ProgTekst(txt::kHalfWrittenCopiesMore) +
                    std::to_string(files.size() - kNamedAtMost));
  lines.insert(
      lines.end(),
      {base::ProgTekst(txt::kHalfWrittenCopiesRemoved), {}, base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageCentred);
}

// The sites whose making a killed program broke off are named once: what they hold is no site.
void nameBrokenOffSites() {
  if ((engine::PROGRAMMASTATUS & engine::kGenealogiesReadOnly) != 0) return;
  const std::vector<std::string> folders = web::site::takeUpBrokenOffSites();
  if (folders.empty()) return;
  std::vector<std::string> lines = {base::ProgTekst(txt::kSiteBrokenOff),
                                    base::ProgTekst(txt::kSiteBrokenOffNotComplete)};
  for (const std::string& folder : folders) lines.push_back("  " + folder);
  lines.insert(lines.end(),
               {base::ProgTekst(txt::kSiteBrokenOffMakeAgain), {}, base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

void run() {
  // "--help" answers before the screen is taken, so that it also works in a pipe.
  if (const StartOptions asked = parseCommandLine(base::CommandLineArgs()); asked.helpWithoutKey)
    throw ProgramEnds{0, linesOf(usageText(asked.moreHelp))};
  if (auto opened = base::WindowsInit(); !opened) {
    throw ProgramEnds{0, {opened.error().message}};
  }
  base::useConsoleTerminal();
  base::installFatalPresenter();
  registerModules();
  wireFloors();
  setIdentity();
  if (!base::EnvironmentValue("TQ").empty()) endWith({"Type EXIT to return to TOLBRIX."}, false);

  const StartOptions options = parseCommandLine(base::CommandLineArgs());
  if (options.help) endWith(linesOf(usageText(options.moreHelp)), true);
  fixLanguageFolder(options);
  announceLanguage(base::SYSINFO.TAAL);
  if (options.printMode) engine::PROGRAMMASTATUS |= engine::kStartedByPrintUtility;
  base::CATPATH = folderOr(options.catalogueFolder, "/CAT=");
  base::SYSINFO.READONLYRECHTEN.clear();
  WerkMappenMaken();
  fixTempFolder(options);
  base::LOCALPATH = folderOr(options.localFolder, "/LOCAL=");
  takeTitleMacroAndDebug(options);
  setScreen(options);
  readSettingsAndFiles(options);
  showLogoUnlessAsked(options);
  takeRecordRequest(options);
  if (auto handedOver = offerUpdatePackages(options.upper); !handedOver) {
    throw ProgramEnds{kExitInstallerNotStarted,
                      {base::ProgTekst(txt::kInstallerNotStarted), handedOver.error().message}};
  }
  (void)backup::mergeDeliveredFiles();
  tellHomeMadePrivate();
  takeUpUnfinishedImports();
  takeUpUnfinishedConversions();
  takeUpBrokenOffBackups();
  takeUpBrokenOffRename();
  nameBrokenOffSites();
  takeAwayHalfWrittenCopies();
  base::ModuleStart(base::kMainModule);
  leave();
}

}  // namespace

void waitForLogo(std::chrono::milliseconds limit) {
  if (!base::KEYBUFFER.empty()) {
    (void)base::ToetsLees();
    return;
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - LOGOSTART);
  if (waited >= limit) return;
  (void)base::terminal().readKey(limit - waited);
}

int OpstartCode() {
  try {
    run();
    return 0;
  } catch (const ProgramEnds& end) {
    platform::Console::instance().close();
    for (const auto& line : end.lines)
      std::fprintf(end.exitCode == 0 ? stdout : stderr, "%s\n", line.c_str());
    return end.exitCode;
  }
}

}  // namespace tolbrix::main
