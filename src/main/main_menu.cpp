#include "main/main_menu.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/work_file.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/list_picker.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "main/genealogy_opening.h"
#include "main/menu_information.h"
#include "main/module_table.h"
#include "main/screen_steps.h"
#include "main/shell.h"
#include "main/tech_info.h"
#include "main/utilities_menu.h"
#include "records/screens.h"
#include "records/view/info_lines.h"
#include "records/view/linking.h"
#include "records/view/record_view.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::main {
namespace {

constexpr int kItemLabelBase = 100;
constexpr int kLeftColumn = 5, kRightColumn = 42, kColumnRow = 5, kColumnWidth = 35;
constexpr std::int32_t kFirstGenealogyChoiceFlags = engine::kCallFileCreatable | engine::kCallFileUpperCase |
                                                    engine::kCallFileUnique | engine::kCallDefinitionFiles;
constexpr std::int32_t kDocumentsJob = 101;
constexpr std::int32_t kPersonListJob = 1;
constexpr std::int32_t kConfigurationJob = 1;
constexpr std::int32_t kNewRecordFlags = 0x400;
constexpr std::int32_t kAncestorLineJob = 6, kPedigreeJob = 7;
constexpr std::int32_t kDescendantLineJob = 8, kAllDescendantsJob = 9;
constexpr std::string_view kConfigurationModule = "TQ-CONF";
constexpr std::string_view kCheckModule = "TQ-CHECK";

// The items and the kind of their trailing table name.
enum class NameAfter { None, Singular, Plural };
struct ItemNaming {
  int item;
  int table;
  NameAfter name;
};
constexpr ItemNaming kNamedItems[] = {
    {1, engine::kPersons, NameAfter::Singular},  {3, engine::kRelations, NameAfter::Singular},
    {2, engine::kPersons, NameAfter::Plural},    {12, engine::kPersons, NameAfter::Plural},
    {21, engine::kPersons, NameAfter::Plural},   {4, engine::kRelations, NameAfter::Plural},
    {14, engine::kRelations, NameAfter::Plural}, {22, engine::kRelations, NameAfter::Plural},
};

bool anyOf(int item, std::initializer_list<int> items) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The description of the open genealogy, kept from turn to turn.
std::string genealogyDescription;

// The genealogy that was open when another was chosen, with its description: it is opened again
// when the one chosen does not open, so that a failed choice leaves the user where he was.
struct OpenBefore {
  std::string name;
  std::string description;
};
std::optional<OpenBefore> openBeforeChoice;

bool hasRecordLength(int table) {
  return table >= 1 && table <= engine::kTableCount &&
         engine::TABEL[static_cast<std::size_t>(table)].RECORDLENGTE > 0;
}

// Whether the work of an item is built. An item that hands a job to a module is built when the
// module takes that job; the others when their screen is.
bool itemBuilt(int item) {
  switch (item) {
    case 6:
      return moduleOffers(kCheckModule, kNoJob);
    case 8:
      return moduleOffers(kConfigurationModule, kConfigurationJob);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 12:
    case 14:
    case 15:
    case kLeaveItem:
    case 28:
      return true;
    case 27:
      return utilitiesOffered();
    case 29:
    case 30:
      return moduleOffers(kPrintModule, kDocumentsJob);
    case 21:
    case 22:
      return moduleOffers(kPrintModule, kPersonListJob);
    case 23:
      return moduleOffers(kPrintModule, kAncestorLineJob);
    case 24:
      return moduleOffers(kPrintModule, kPedigreeJob);
    case 25:
      return moduleOffers(kPrintModule, kDescendantLineJob);
    case 26:
      return moduleOffers(kPrintModule, kAllDescendantsJob);
    default:
      return false;
  }
}

std::optional<std::string> entryText(int item, const MenuConditions& conditions) {
  const int shown = availableItem(item, conditions);
  if (shown == 0 || !itemBuilt(shown)) return std::nullopt;
  const std::string label = base::ProgTekst(kItemLabelBase + shown);
  if (label.empty()) return std::nullopt;
  std::string text = rightTrimmed(label);
  if (text.empty() || text.back() != base::kHotkeyMarker) text += ' ';
  for (const auto& naming : kNamedItems) {
    if (naming.item != shown) continue;
    const int table =
        naming.table == engine::kPersons ? engine::BESTAND.TABELPERSONEN : engine::BESTAND.TABELHUWELIJKEN;
    text += engine::TabelNaam(table, naming.name == NameAfter::Singular ? 1 : 2, engine::kNameInSentence);
  }
  return " " + text;
}

// The genealogy is closed: the next turn opens it again.
void closeGenealogy() {
  records::view::forgetInfoLines();
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::emptyMemoCache();
}

void chooseAnotherGenealogy() {
  base::Kleur(base::kPairMessage);
  engine::CatalogueChoice choice{rightTrimmed(base::SYSINFO.STAMBOOMNAAM), {}};
  if (engine::CatalogusKeuze("TOLBRIX.CAT", choice, kFirstGenealogyChoiceFlags) !=
      engine::CatalogueOutcome::Done)
    return;
  const std::string chosen = engine::fieldText(choice.file);
  if (chosen.empty()) {
    genealogyDescription.clear();
    return;
  }
  if (chosen == rightTrimmed(base::SYSINFO.STAMBOOMNAAM)) return;
  openBeforeChoice.reset();
  if (engine::FILESOPEN == engine::kTablesOpen)
    openBeforeChoice = OpenBefore{rightTrimmed(base::SYSINFO.STAMBOOMNAAM), genealogyDescription};
  closeGenealogy();
  base::SYSINFO.STAMBOOMNAAM = chosen;
  genealogyDescription = choice.description;
}

void runExternalProgram() {
  base::StatusRegel(base::withoutMarkers(base::ProgTekst(txt::kMenuExternalProgram)));
  base::Kleur(base::kPairMessage);
  engine::CatalogueChoice choice;
  if (engine::CatalogusKeuze("EXTERNAL.CAT", choice, 0) == engine::CatalogueOutcome::Done &&
      !engine::fieldText(choice.file).empty()) {
    ShellBatch(engine::fieldText(choice.file), engine::kPersons);
  }
  closeGenealogy();
}

void runModule(std::string_view module, std::int32_t job, std::string file) {
  base::CHAINSTATUS = job;
  base::CHAINFILE = std::move(file);
  base::ModuleStart(module);
  base::CHAINSTATUS = 0;
  MainModuleInit();
}

// The record list of a table for browsing. With "/ESC" on the command line, leaving the list
// ends the program.
void browseList(int table) {
  const bool readOnly = engine::programState(engine::kGenealogiesReadOnly);
  std::int32_t record = 0;
  records::RecordKeuzeLijst(base::ProgTekst(readOnly ? txt::kBrowseReadOnlyHelp : txt::kBrowseHelp), table,
                            record,
                            readOnly ? records::kListBrowse | records::kListChoose : records::kListBrowse);
  if (base::CommandLineArgs().find("/ESC") == std::string::npos) return;
  runModule(kBackupModule, kSaveSettingsAndLeave, {});
}

// The consistency check runs over the person list's order and selection, which the user sets
// in the list and confirms by choosing a person.
void runConsistencyCheck() {
  std::int32_t chosen = 0;
  records::RecordKeuzeLijst(base::ProgTekst(txt::kCheckChoiceHelp), engine::BESTAND.TABELPERSONEN, chosen,
                            records::kListChoose);
  if (chosen != 0) runModule(kCheckModule, kNoJob, {});
}

// The record list of a table printed, from the record the user chooses; the job is the table.
void printRecordList(int table) {
  std::int32_t record = engine::TABEL[static_cast<std::size_t>(table)].HUIDIGRECORD;
  records::RecordKeuzeLijst(base::ProgTekst(txt::kPrintListChoice), table, record, records::kListChoose);
  if (record <= 0) return;
  base::CHAINRECORDNUMMER = record;
  runModule(kPrintModule, table, {});
}

// A new record of the table, numbered as the first deleted one, else one past the last.
void enterNewRecord(int table) {
  std::int32_t written = 0;
  records::RecordInvoer(table, records::view::newRecordNumber(table), kNewRecordFlags, written);
}

// The record view of the persons, opened on the current person and marriage; a genealogy
// without persons first gets its first person entered.
void showRecordView() {
  const int persons = engine::BESTAND.TABELPERSONEN;
  if (livingRecords(persons) <= 0) {
    std::int32_t written = 0;
    records::RecordInvoer(persons, 1, kNewRecordFlags, written);
  }
  if (livingRecords(persons) <= 0) return;
  const bool readOnly = engine::programState(engine::kGenealogiesReadOnly);
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>(
      base::PERWEERGAVEOPTIES | (base::HUWWEERGAVEOPTIES & engine::kRelationReplacements));
  auto& person = engine::TABEL[static_cast<std::size_t>(persons)].HUIDIGRECORD;
  auto& marriage = engine::TABEL[static_cast<std::size_t>(engine::BESTAND.TABELHUWELIJKEN)].HUIDIGRECORD;
  std::int32_t shownPerson = person != 0 ? person : 1;
  std::int32_t shownMarriage = marriage;
  (void)records::RecordBeeld(shownPerson, shownMarriage, readOnly ? records::view::kViewReadOnly : 0);
  person = shownPerson;
  marriage = shownMarriage;
  engine::WEERGAVEOPTIES = base::PERWEERGAVEOPTIES;
  engine::SortIndexKopSchrijf(0);
}

// What a report asks of the person it starts from, and the two lines that refuse another.
struct ReportStart {
  bool (*fits)(std::int32_t person);
  int refusal, advice;
};

bool hasAParent(std::int32_t person) {
  engine::RecordLees(engine::kPersons, person);
  const auto& b = engine::BESTAND;
  const auto father = engine::VeldInhoudGet(engine::kPersons, b.VELDVADER, engine::kUnmasked).number;
  const auto mother = engine::VeldInhoudGet(engine::kPersons, b.VELDMOEDER, engine::kUnmasked).number;
  return father > 0 || mother > 0;
}

bool hasAMarriage(std::int32_t person) {
  return !engine::RelatieZoek(engine::kRelations, person, 0, engine::kEitherPointer).records.empty();
}

constexpr ReportStart kAncestorStart{hasAParent, txt::kNoParentsKnown, txt::kChooseAnotherPerson};
constexpr ReportStart kDescendantStart{hasAMarriage, txt::kNoMarriageKnown, txt::kChoosePersonWithMarriage};

// A report of a person chosen from the list; a person the report cannot start from is refused
// and the list comes back.
void runReportOf(std::int32_t job, int title, const ReportStart& start) {
  for (;;) {
    std::int32_t person = 0;
    records::RecordKeuzeLijst(base::ProgTekst(title), engine::kPersons, person, records::kListChoose);
    if (person <= 0) return;
    if (start.fits(person)) {
      base::CHAINRECORDNUMMER = person;
      runModule(kPrintModule, job, {});
      return;
    }
    beepIfEnabled();
    const base::ScreenGuard keep(10, 5, 16, 75);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(10, 5, 16, 75, base::kFrameDouble);
    base::PrintAt(12, 7, base::ProgTekst(start.refusal));
    base::PrintAt(13, 7, base::ProgTekst(start.advice));
    base::PrintAt(15, 7, base::ProgTekst(txt::kPressAKey));
    (void)base::ToetsLees();
    base::Kleur(base::kPairScreen);
  }
}

// Runs the item; false when it leaves the menu.
bool runItem(int item) {
  switch (item) {
    case 2:
    case 12:
      browseList(engine::BESTAND.TABELPERSONEN);
      break;
    case 4:
    case 14:
      browseList(engine::BESTAND.TABELHUWELIJKEN);
      break;
    case kLeaveItem:
      return false;
    case 6:
      runConsistencyCheck();
      break;
    case 1:
      enterNewRecord(engine::BESTAND.TABELPERSONEN);
      break;
    case 3:
      enterNewRecord(engine::BESTAND.TABELHUWELIJKEN);
      break;
    case 5:
    case 15:
      showRecordView();
      break;
    case 8:
      runModule(kConfigurationModule, kConfigurationJob, {});
      break;
    case 9:
      chooseAnotherGenealogy();
      break;
    case 27:
      runUtilitiesMenu();
      break;
    case 28:
      runExternalProgram();
      break;
    case 21:
      printRecordList(engine::BESTAND.TABELPERSONEN);
      break;
    case 22:
      printRecordList(engine::BESTAND.TABELHUWELIJKEN);
      break;
    case 23:
      runReportOf(kAncestorLineJob, txt::kChooseAncestorLinePerson, kAncestorStart);
      break;
    case 24:
      runReportOf(kPedigreeJob, txt::kChoosePedigreePerson, kAncestorStart);
      break;
    case 25:
      runReportOf(kDescendantLineJob, txt::kChooseDescendantLinePerson, kDescendantStart);
      break;
    case 26:
      runReportOf(kAllDescendantsJob, txt::kChooseDescendantsPerson, kDescendantStart);
      break;
    case 29:
      runModule(kPrintModule, kDocumentsJob, {});
      break;
    case 30:
      runModule(kPrintModule, kDocumentsJob, engine::STAMFILE + ".DOC");
      break;
    default:
      beepIfEnabled();
      break;
  }
  return true;
}

// A job stopped because a work file found no room comes back here: the work files it opened
// go, the user is told which file it was, and the menu goes on.
bool runItemUntilTheDiskIsFull(int item) {
  const base::WorkFilesOfAJob workFiles;
  try {
    return runItem(item);
  } catch (const base::WorkFileFull& full) {
    workFiles.closeThoseOpenedSince();
    base::CHAINSTATUS = 0;
    MainModuleInit();
    base::Kleur(base::kPairMessage);
    (void)base::showMessage({base::ProgTekst(txt::kNoRoomForWorkFile), full.file(),
                             base::ProgTekst(txt::kJobStoppedBeforeItsEnd),
                             base::ProgTekst(txt::kMakeRoomAndStartAgain)});
    base::Kleur(base::kPairScreen);
    return true;
  }
}

// One turn's columns and cursor.
struct Turn {
  MenuColumn left, right;
  int position = 1;
  int leavePosition = 1;
};

Turn buildTurn() {
  const MenuConditions conditions = currentConditions();
  const ItemText text = [&conditions](int item) { return entryText(item, conditions); };
  Turn turn;
  turn.left = buildColumn(base::ProgTekst(txt::kLeftColumnItems), kBuiltInLeft, text);
  turn.right = buildColumn(base::ProgTekst(txt::kRightColumnItems), kBuiltInRight, text);
  const std::string leave = std::to_string(kLeaveItem);
  turn.leavePosition = positionOf(turn.left, turn.right, leave);
  if (HOOFDMENUTREFWOORD.empty() && !turn.left.empty()) HOOFDMENUTREFWOORD = turn.left.front().code;
  turn.position = positionOf(turn.left, turn.right, HOOFDMENUTREFWOORD);
  return turn;
}

std::vector<std::string> textsOf(const MenuColumn& column) {
  std::vector<std::string> texts;
  for (const auto& entry : column) texts.push_back(entry.text);
  return texts;
}

std::string hotkeyList(const MenuColumn& column) {
  std::string list;
  for (const auto& [letter, index] : columnHotkeys(column)) {
    list += std::string(1, letter) + ' ';
    list += std::string(1, static_cast<char>(base::lowerCase(static_cast<unsigned char>(letter)))) + ' ';
  }
  return list;
}

bool inRight(int position) {
  return position > kRightColumnStart;
}

void drawInactive(const Turn& turn) {
  base::Key stop(base::kKeyListStop);
  int unused = 1;
  if (inRight(turn.position)) {
    if (!turn.left.empty())
      base::LijstBrowser(kColumnRow, kLeftColumn, textsOf(turn.left), kColumnWidth, stop, unused);
  } else if (!turn.right.empty()) {
    base::LijstBrowser(kColumnRow, kRightColumn, textsOf(turn.right), kColumnWidth, stop, unused);
  }
}

void drawMenu(const Turn& turn) {
  base::StatusRegel(base::ProgTekst(txt::kMainMenuTitle));
  drawInformationWindow(genealogyDescription);
  base::Kleur(base::kPairMessage);
  const int height = static_cast<int>(std::max(turn.left.size(), turn.right.size()));
  base::KaderTeken(3, 3, height + 6, 78, base::kFrameDouble);
}

// The key loop on the active column until an entry is chosen: its position.
// What chooseEntry gives when the terminal shrank under the menu: no position of an entry.
constexpr int kLayOutAgain = -1;

int chooseEntry(Turn& turn) {
  for (;;) {
    drawInactive(turn);
    const bool right = inRight(turn.position);
    const MenuColumn& active = right ? turn.right : turn.left;
    const MenuColumn& other = right ? turn.left : turn.right;
    base::Key keys = " <0+75> <9> <0+15> <0+77> <0+255> ? " + hotkeyList(other);
    int index = right ? turn.position - kRightColumnStart : turn.position;
    base::Kleur(base::kPairMessage);
    {
      const base::ResizeEndsKeyWait fitsAtOnce;
      base::LijstBrowser(kColumnRow, right ? kRightColumn : kLeftColumn, textsOf(active), kColumnWidth, keys,
                         index);
    }
    turn.position = right ? index + kRightColumnStart : index;
    if (keys == base::screenResized()) return kLayOutAgain;
    if (base::isCharacter(keys) && keys[0] != base::kEnter && keys[0] != base::kEsc && keys != "?") {
      for (const auto& [letter, at] : columnHotkeys(other)) {
        if (letter != base::capitalOf(keys[0])) continue;
        return right ? at : at + kRightColumnStart;
      }
    }
    if (keys == "?") {
      TechInfo();
      drawMenu(turn);
    } else if (base::isChar(keys, base::kEsc)) {
      turn.position = turn.leavePosition;
      beepIfEnabled();
    } else if (base::isExtended(keys, base::scan::kLeft)) {
      if (right) turn.position = positionInOtherColumn(turn.position, turn.left, turn.right);
    } else if (base::isExtended(keys, base::scan::kRight)) {
      if (!right && !turn.right.empty())
        turn.position = positionInOtherColumn(turn.position, turn.left, turn.right);
    } else if (base::isChar(keys, base::kTab) || base::isExtended(keys, base::scan::kShiftTab)) {
      const int moved = positionInOtherColumn(turn.position, turn.left, turn.right);
      if (!(inRight(moved) ? turn.right : turn.left).empty()) turn.position = moved;
    } else {
      return turn.position;
    }
  }
}

const MenuEntry* entryAt(const Turn& turn, int position) {
  const MenuColumn& column = inRight(position) ? turn.right : turn.left;
  const int index = inRight(position) ? position - kRightColumnStart : position;
  if (index < 1 || index > static_cast<int>(column.size())) return nullptr;
  return &column[static_cast<std::size_t>(index - 1)];
}

void openNamed(const std::string& name) {
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, rightTrimmed(name));
  if (engine::FILESOPEN == engine::kTablesOpen) return;
  genealogyDescription.clear();
  (void)openGenealogy();
}

void openWhenClosed() {
  openNamed(base::SYSINFO.STAMBOOMNAAM);
  if (const auto before = std::exchange(openBeforeChoice, std::nullopt);
      before && engine::FILESOPEN != engine::kTablesOpen) {
    base::SYSINFO.STAMBOOMNAAM = before->name;
    openNamed(before->name);
    if (engine::FILESOPEN == engine::kTablesOpen) genealogyDescription = before->description;
  }
  if (engine::FILESOPEN != engine::kTableNotOpened) {
    (void)engine::TabelFlush(engine::BESTAND.TABELPERSONEN);
    (void)engine::TabelFlush(engine::BESTAND.TABELHUWELIJKEN);
  }
  base::setTitleGenealogy(engine::FILESOPEN == engine::kTablesOpen ? base::PadSplitsen(engine::STAMFILE).name
                                                                   : "");
}

// A module or "/REC=" asks for the list of table d (the d-th entry of the left column) on a
// record: 221 to 229, or 401 to 409 with the base sort index. Nothing when none is asked.
std::optional<int> automaticPosition(int position) {
  const std::int32_t status = base::CHAINSTATUS;
  const bool fromModule = status >= 221 && status <= 229, fromStart = status >= 401 && status <= 409;
  if (!fromModule && !fromStart) return std::nullopt;
  const int d = status % 10;
  if (d == 1 || d == 2) {
    position = d;
    auto& tabel = engine::TABEL[static_cast<std::size_t>(d)];
    tabel.HUIDIGRECORD = base::CHAINRECORDNUMMER;
    if (fromStart) tabel.HUIDIGEINDEX = 1;
  }
  base::CHAINSTATUS = 0;
  return position;
}

}  // namespace

std::string HOOFDMENUTREFWOORD;

MenuColumn buildColumn(std::string_view list, std::string_view builtIn, const ItemText& itemText) {
  if (rightTrimmed(std::string(list)).empty()) list = builtIn;
  MenuColumn column;
  bool previousSeparator = true;
  std::size_t from = 0;
  while (from <= list.size() && column.size() < static_cast<std::size_t>(kColumnMostEntries)) {
    const auto comma = list.find(',', from);
    const std::string piece(
        list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    from = comma == std::string_view::npos ? list.size() + 1 : comma + 1;
    const int item = std::atoi(piece.c_str());
    const auto text = item != 0 ? itemText(item) : std::nullopt;
    if (text) {
      column.push_back({*text, std::to_string(item)});
      previousSeparator = false;
    } else if (!previousSeparator) {
      column.push_back({});
      previousSeparator = true;
    }
  }
  while (!column.empty() && column.back().code.empty()) column.pop_back();
  return column;
}

MenuConditions currentConditions() {
  MenuConditions c;
  c.startedReadOnly = engine::programState(engine::kReadOnlySwitch);
  c.readOnlyRights = base::SYSINFO.READONLYRECHTEN;
  c.openReadOnly = engine::programState(engine::kGenealogiesReadOnly);
  c.fullGenealogy = (engine::BESTAND.STATUS & engine::kFullGenealogy) != 0;
  c.genealogyOpen = engine::FILESOPEN != engine::kTableNotOpened && !engine::STAMFILE.empty();
  c.livingPersons = engine::BESTAND.TABELPERSONEN != 0 ? livingRecords(engine::BESTAND.TABELPERSONEN) : 0;
  c.livingRelations =
      engine::BESTAND.TABELHUWELIJKEN != 0 ? livingRecords(engine::BESTAND.TABELHUWELIJKEN) : 0;
  c.personRecords = engine::BESTAND.TABELPERSONEN != 0 && hasRecordLength(engine::BESTAND.TABELPERSONEN);
  c.relationRecords =
      engine::BESTAND.TABELHUWELIJKEN != 0 && hasRecordLength(engine::BESTAND.TABELHUWELIJKEN);
  c.documentExists = !engine::STAMFILE.empty() && base::BestandBestaat(engine::STAMFILE + ".DOC");
  return c;
}

int availableItem(int item, const MenuConditions& c) {
  const auto lacksRight = [&c](char letter) { return c.readOnlyRights.find(letter) == std::string::npos; };
  if (c.startedReadOnly &&
      ((item == 8 && lacksRight('I')) || (item == 9 && lacksRight('K')) || (item == 28 && lacksRight('D'))))
    return 0;
  if (c.openReadOnly) {
    if (item == 1 || item == 3) return 0;
    if (item == 2 || item == 4 || item == 5) item += 10;
  }
  if (!c.fullGenealogy && anyOf(item, {5, 15, 23, 24, 25, 26})) return 0;
  if (c.livingPersons <= 0 && anyOf(item, {2, 6, 12, 21, 23, 24, 25, 26})) return 0;
  if (c.livingRelations <= 0 && anyOf(item, {4, 14, 22})) return 0;
  if (!c.genealogyOpen && anyOf(item, {1, 3, 5, 15, 30})) return 0;
  if (!c.documentExists && item == 30) return 0;
  if (!c.personRecords && anyOf(item, {1, 5, 15})) return 0;
  if (!c.relationRecords && anyOf(item, {3, 5, 15})) return 0;
  return item;
}

int positionOf(const MenuColumn& left, const MenuColumn& right, std::string_view code) {
  const auto find = [code](const MenuColumn& column) {
    for (std::size_t i = 0; i < column.size(); ++i)
      if (!code.empty() && column[i].code == code) return static_cast<int>(i) + 1;
    return 0;
  };
  if (const int at = find(left)) return at;
  if (const int at = find(right)) return at + kRightColumnStart;
  return 1;
}

std::vector<std::pair<char, int>> columnHotkeys(const MenuColumn& column) {
  std::vector<std::pair<char, int>> keys;
  for (std::size_t i = 0; i < column.size(); ++i) {
    const auto& text = column[i].text;
    const auto marker = text.find(base::kHotkeyMarker);
    if (marker == std::string::npos || marker + 1 >= text.size()) continue;
    keys.emplace_back(base::capitalOf(text[marker + 1]), static_cast<int>(i) + 1);
  }
  return keys;
}

int positionInOtherColumn(int position, const MenuColumn& left, const MenuColumn& right) {
  const bool toLeft = inRight(position);
  const MenuColumn& target = toLeft ? left : right;
  if (target.empty()) return position;
  int index = std::min(toLeft ? position - kRightColumnStart : position, static_cast<int>(target.size()));
  while (index < static_cast<int>(target.size()) && target[static_cast<std::size_t>(index - 1)].code.empty())
    ++index;
  return toLeft ? index : index + kRightColumnStart;
}

void HoofdMenu() {
  for (;;) {
    base::SchermBreedte(base::kScreenColumns, base::SYSINFO.INITREGELS, 0);
    clearScreen();
    openWhenClosed();
    Turn turn = buildTurn();
    if (const auto automatic = automaticPosition(turn.position)) {
      turn.position = *automatic;
    } else {
      drawMenu(turn);
      const int chosen = chooseEntry(turn);
      if (chosen == kLayOutAgain) {  // the terminal shrank: the menu is drawn in the rows left
        if (const MenuEntry* standing = entryAt(turn, turn.position)) HOOFDMENUTREFWOORD = standing->code;
        continue;
      }
      turn.position = chosen;
    }
    const MenuEntry* chosen = entryAt(turn, turn.position);
    const std::string code = chosen != nullptr ? chosen->code : std::string();
    HOOFDMENUTREFWOORD = code;
    base::Kleur(base::kPairScreen);
    base::KaderTeken(2, 1, 25, base::kScreenColumns, base::kFrameClear);
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    if (code.empty() || !runItemUntilTheDiskIsFull(std::atoi(code.c_str()))) return;
  }
}

}  // namespace tolbrix::main
