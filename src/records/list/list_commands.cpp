// The commands of the record list: moving, choosing and leaving, searching, marking, selecting
// and sorting, the record sheet and the record view, the display options, deleting, jumping
// to a number or a relative, the history, the index check and the external programs.
#include <algorithm>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/engine_screen.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/index_rebuild.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "pickers/record_sheet.h"
#include "pickers/sort_definitions.h"
#include "records/history.h"
#include "records/list/key_search.h"
#include "records/list/list_hooks.h"
#include "records/list/list_lines.h"
#include "records/list/query_form.h"
#include "records/list/record_list.h"
#include "records/outside_programs.h"
#include "records/select/select_screens.h"
#include "records/select/selection.h"
#include "records/view/record_writes.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::records {
namespace {

// The forward step through the history: this code, which no key of a PC keyboard gives, and
// Alt+Backspace, as in the family view.
constexpr std::uint8_t kHistoryForward = 224;
constexpr std::int32_t kRecordViewFromRelation = 0x400;
constexpr std::int32_t kFormReadOnly = 0x80;
constexpr int kQueryFormFlags = kQueryMode;
constexpr int kLongestRecordNumber = 7;
constexpr int kPrintZone = 14;

bool genealogyReadOnly() {
  return engine::programState(engine::kGenealogiesReadOnly) || engine::programState(engine::kReadOnlySwitch);
}

// The progress of the index-file rebuild in the engine's window.
class WindowProgress final : public engine::Progress {
 public:
  WindowProgress() { engine::engineScreen().progressStart(base::ProgTekst(txt::kRebuildingIndexFiles), ""); }
  ~WindowProgress() override { engine::engineScreen().progressEnd(); }
  WindowProgress(const WindowProgress&) = delete;
  WindowProgress& operator=(const WindowProgress&) = delete;
  void advance(std::int64_t done, std::int64_t total) override {
    engine::engineScreen().progressStep(done, total);
  }
};

}  // namespace

namespace {
std::function<void()>& mainTextsReloader() {
  static std::function<void()> reload;
  return reload;
}
}  // namespace

void setMainTextsReloader(std::function<void()> reload) {
  mainTextsReloader() = std::move(reload);
}

void reloadMainTexts() {
  if (mainTextsReloader()) mainTextsReloader()();
}

void RecordList::decodeKeys() {
  const bool persons = table_ == engine::BESTAND.TABELPERSONEN;
  const bool bothTables = engine::BESTAND.TABELPERSONEN != 0 && engine::BESTAND.TABELHUWELIJKEN != 0 &&
                          (engine::BESTAND.STATUS & engine::kFullGenealogy) != 0;
  for (int i = 0; i < static_cast<int>(CommandKey::Count); ++i) {
    const auto command = static_cast<CommandKey>(i);
    const int text = i == static_cast<int>(CommandKey::MarkMenu) ? txt::kKeyMarkMenu : txt::kKeyChoose + i;
    bool set = true;
    if (command == CommandKey::Father) set = persons && engine::BESTAND.VELDVADER != 0;
    if (command == CommandKey::Mother) set = persons && engine::BESTAND.VELDMOEDER != 0;
    if (command == CommandKey::RecordView) set = bothTables;
    commandKeys_[static_cast<std::size_t>(i)] = set ? base::ToetsCodes(base::ProgTekst(text)) : base::Key();
  }
}

bool RecordList::matches(CommandKey command, const base::Key& key) const {
  const base::Key& wanted = commandKeys_[static_cast<std::size_t>(command)];
  return !wanted.empty() && wanted == key;
}

void RecordList::redrawAll() {
  pickers::BLADOPSCHERM = 0;
}

bool RecordList::locate(std::int32_t record) {
  const std::int32_t old = LIST_MEMORY.position;
  std::int32_t at = engine::SortIndexPositie(table_, record);
  if (at != 0 && entryAt(at) != record) at = 0;
  if (at == 0) {
    beepIfEnabled();
    LIST_MEMORY.position = old;
    return false;
  }
  LIST_MEMORY.position = at;
  return true;
}

RecordList::Outcome RecordList::dispatch(base::Key key) {
  const bool inList = !LIST_MEMORY.sheet;
  if (base::isChar(key, base::kBackspace) || base::isExtended(key, kHistoryForward) ||
      base::isExtended(key, base::scan::kAltBackspace))
    historyStep(base::isChar(key, base::kBackspace), key);
  if (inList && (matches(CommandKey::SelectionMenu, key) || matches(CommandKey::MarkMenu, key))) {
    selectionMenu(matches(CommandKey::MarkMenu, key) ? kMarkMode : 0);
  } else if (inList && matches(CommandKey::SortDefinition, key)) {
    if (tabel().SORTAANTAL > 1) sortDefinition();
  } else if (!commandKeys_[static_cast<std::size_t>(CommandKey::Mark)].empty() &&
             (matches(CommandKey::Mark, key) || key == " ")) {
    toggleMark();
  } else if (matches(CommandKey::KeySearch, key)) {
    keySearch();
  } else if (matches(CommandKey::Father, key)) {
    toRelative(engine::BESTAND.VELDVADER);
  } else if (matches(CommandKey::Mother, key)) {
    toRelative(engine::BESTAND.VELDMOEDER);
  } else if (matches(CommandKey::RecordView, key)) {
    recordView();
  } else if (inList && layout_.loaded &&
             (base::isExtended(key, base::scan::kRight) || base::isExtended(key, base::scan::kCtrlRight))) {
    scrollColumns(true, base::isExtended(key, base::scan::kCtrlRight));
  } else if (inList && layout_.loaded &&
             (base::isExtended(key, base::scan::kLeft) || base::isExtended(key, base::scan::kCtrlLeft))) {
    scrollColumns(false, base::isExtended(key, base::scan::kCtrlLeft));
  } else if (matches(CommandKey::Sheet, key)) {
    toggleSheet();
  } else if (matches(CommandKey::Query, key)) {
    querySearch(CommandKey::Query);
  } else if (matches(CommandKey::SearchFirst, key)) {
    querySearch(CommandKey::SearchFirst);
  } else if (matches(CommandKey::SearchNext, key)) {
    querySearch(CommandKey::SearchNext);
  } else if (inList && matches(CommandKey::DisplayOptions, key)) {
    displayOptionsMenu();
  } else if (inList && matches(CommandKey::AllRecords, key)) {
    allRecordsOrClearMarks();
  } else if (base::isExtended(key, base::scan::kCtrlInsert)) {
    rebuildIndexFile();
  } else if (inList && (flags_ & kListChoose) == 0 && matches(CommandKey::Delete, key)) {
    deleteRecord();
  } else if (inList && (flags_ & kListChoose) == 0 && base::isExtended(key, base::scan::kCtrlDelete)) {
    if (marks() > 0) deleteMarked();
  } else if (base::isExtended(key, base::scan::kCtrlUp)) {
    toMarked(-1);
  } else if (base::isExtended(key, base::scan::kCtrlDown)) {
    toMarked(+1);
  } else if (key == "-") {
    recordNumberStep(-1);
  } else if (key == "+") {
    recordNumberStep(+1);
  } else if (base::isChar(key, base::kEnter) ||
             ((flags_ & kListChoose) == 0 && matches(CommandKey::Choose, key))) {
    return choose();
  } else if (base::isChar(key, base::kEsc)) {
    return escape();
  } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
    jumpToNumber(key);
  } else if (matches(CommandKey::ExternalPrograms, key)) {
    externalPrograms(0);
  } else if (matches(CommandKey::ExternalPrograms2, key)) {
    externalPrograms(1);
  } else if (inList && key == "?") {
    indexCheck();
  } else {
    movePosition(key);
  }
  return Outcome::Stay;
}

void RecordList::movePosition(base::Key key) {
  const bool inList = !LIST_MEMORY.sheet;
  std::int32_t& position = LIST_MEMORY.position;
  const std::int32_t page = inList ? pageSize_ : 1;
  switch (base::scanOf(key)) {
    case base::scan::kUp:
      if (inList && position > 1) --position;
      break;
    case base::scan::kDown:
      if (inList && position < tabel().SORTAANTAL) ++position;
      break;
    case base::scan::kPageUp:
      position = std::max(1, position - page);
      break;
    case base::scan::kPageDown:
      position = std::min(std::max(tabel().SORTAANTAL, 1), position + page);
      break;
    case base::scan::kHome:
      position = 1;
      break;
    case base::scan::kEnd:
      position = std::max(tabel().SORTAANTAL, 1);
      break;
    default:
      break;
  }
}

void RecordList::historyStep(bool back, base::Key& key) {
  const std::int32_t n = back ? HistoryBack(table_) : HistoryForward(table_);
  if (n <= 0) return;
  Shown kind = HistoryKind(table_);
  if (n <= tabel().AANTALRECORDS) {
    record_ = n;
    if (!locate(n)) kind = Shown::None;
  }
  if (kind == Shown::ListChoice) LIST_MEMORY.sheet = false;
  if (kind == Shown::ListForm) LIST_MEMORY.sheet = true;
  if (kind == Shown::View) key = commandKeys_[static_cast<std::size_t>(CommandKey::RecordView)];
}

void RecordList::selectionMenu(std::int32_t flags) {
  record_ = entryAt(LIST_MEMORY.position);
  tabel().HUIDIGRECORD = record_;
  const engine::ScopedDisplayOptions keep(engine::WEERGAVEOPTIES);
  SelectieMenu(table_, flags);
  base::Kleur(base::kPairEdit);
  redrawAll();
  if (base::CHAINSTATUS >= 221 && base::CHAINSTATUS <= 229) {
    std::string none;
    std::int32_t unused = 0;
    SelectieUitvoer(base::CHAINSTATUS % 10, command::kNothingFound, none, "", "", unused, 0);
  }
  base::CHAINSTATUS = 0;
}

void RecordList::sortDefinition() {
  record_ = entryAt(LIST_MEMORY.position);
  pickers::SorteerDefinitie(table_);
  base::Kleur(base::kPairEdit);
  redrawAll();
}

void RecordList::toggleMark() {
  record_ = entryAt(LIST_MEMORY.position);
  if (record_ == 0) return;
  const bool marked = tabel().SORTGEMARKEERD;
  engine::TQsortIndexPut(table_, LIST_MEMORY.position, marked ? record_ : -record_);
  std::int32_t& count = markCount();
  count += marked ? -1 : 1;
  if ((marked && count == 0) || (!marked && count == 1)) redrawAll();
  markText() = count != 0 ? base::ProgTekst(txt::kMarkedOneByOne) : std::string();
  if (!LIST_MEMORY.sheet) {
    drawLine(LIST_MEMORY.position, pageOf(LIST_MEMORY.position, pageSize_));
    base::KEYBUFFER.prepend(base::extendedKey(base::scan::kDown));
  }
}

void RecordList::keySearch() {
  engine::RecordLees(table_, entryAt(LIST_MEMORY.position));
  std::string& definition =
      engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table_)]
                                    [static_cast<std::size_t>(std::clamp(tabel().HUIDIGEINDEX, 0, 9))];
  const std::int32_t found = SorteerSleutelZoek(definition, table_, tabel().SORTAANTAL);
  if (found != 0) LIST_MEMORY.position = found;
  LIST_MEMORY.pageShown = 0;  // the table may have been sorted first
  base::Kleur(base::kPairEdit);
}

void RecordList::toRelative(int field) {
  engine::RecordLees(table_, entryAt(LIST_MEMORY.position));
  const std::int32_t relative = engine::VeldInhoudGet(table_, field, engine::kUnmasked).number;
  if (relative == 0) {
    beepIfEnabled();
    return;
  }
  record_ = relative;
  (void)locate(relative);
}

void RecordList::recordView() {
  const int persons = engine::BESTAND.TABELPERSONEN, relations = engine::BESTAND.TABELHUWELIJKEN;
  if (persons == 0 || relations == 0) return;
  const std::int32_t old = LIST_MEMORY.position;
  record_ = entryAt(LIST_MEMORY.position);
  const base::SavedScreen screen = base::SchermBewaar(1, 1, rows_, base::kScreenColumns);
  base::SchermBreedte(base::kScreenColumns, base::SYSINFO.INITREGELS, 0);
  {
    const auto withReplacements = static_cast<std::int16_t>(
        base::PERWEERGAVEOPTIES | (base::HUWWEERGAVEOPTIES & engine::kRelationReplacements));
    const engine::ScopedDisplayOptions options(withReplacements);
    if (table_ == persons) {
      std::int32_t relation = engine::TABEL[static_cast<std::size_t>(relations)].HUIDIGRECORD;
      (void)RecordBeeld(record_, relation, flags_);
      if (relation != 0) engine::TABEL[static_cast<std::size_t>(relations)].HUIDIGRECORD = relation;
    } else {
      engine::RecordLees(table_, record_);
      const std::int32_t husband =
          engine::VeldInhoudGet(table_, engine::BESTAND.VELDMAN, engine::kUnmasked).number;
      const std::int32_t wife =
          engine::VeldInhoudGet(table_, engine::BESTAND.VELDVROUW, engine::kUnmasked).number;
      std::int32_t person = husband != 0 ? husband : wife;
      if (wife > 0 && wife == engine::TABEL[static_cast<std::size_t>(persons)].HUIDIGRECORD) person = wife;
      if (person != 0) {
        const std::int32_t before = record_;
        (void)RecordBeeld(person, record_, flags_ | kRecordViewFromRelation);
        if (record_ == 0) record_ = before;
        if (person != 0) engine::TABEL[static_cast<std::size_t>(persons)].HUIDIGRECORD = person;
      }
    }
  }
  for (int other = 1; other <= engine::kTableCount; ++other)
    if (other != table_ && engine::sortIndexOpen(other)) engine::SortIndexKopSchrijf(other);
  base::SchermBreedte(base::kScreenColumns, rows_, 0);
  base::SchermHerstel(0, 0, screen);
  base::Kleur(base::kPairEdit);
  if (record_ == 0 || !locate(record_)) {
    beepIfEnabled();
    LIST_MEMORY.position = old;
    record_ = entryAt(old);
  }
}

void RecordList::scrollColumns(bool right, bool all) {
  const auto remaining = [this] {
    int width = 0;
    for (int k = layout_.firstColumn; k <= layout_.columnCount; ++k) width += layout_.column(k).fullWidth;
    return width;
  };
  if (!right) {
    if (layout_.firstColumn <= 1) return;
    layout_.firstColumn = all ? 1 : layout_.firstColumn - 1;
    redrawAll();
    return;
  }
  while (layout_.firstColumn < layout_.columnCount && remaining() >= 80) {
    ++layout_.firstColumn;
    redrawAll();
    if (!all) break;
  }
}

void RecordList::toggleSheet() {
  if (!LIST_MEMORY.sheet) {
    listScreen_ = base::SchermBewaar(1, 1, rows_, base::kScreenColumns);
    LIST_MEMORY.sheet = true;
    return;
  }
  LIST_MEMORY.sheet = false;
  base::SchermBreedte(base::kScreenColumns, rows_, 0);
  base::SchermHerstel(0, 0, listScreen_);
  base::Kleur(base::kPairEdit);
  redrawAll();
}

void RecordList::querySearch(CommandKey command) {
  if (!condition_ || command == CommandKey::Query) {
    base::Key left;
    if (!askQuery(left)) return;
    command = matches(CommandKey::SearchNext, left) ? CommandKey::SearchNext : CommandKey::SearchFirst;
  }
  search(command == CommandKey::SearchNext ? Search::Next : Search::First);
}

// The query by form; false when no search should follow.
bool RecordList::askQuery(base::Key& keys) {
  std::int32_t formFlags = kQueryFormFlags;
  {
    const base::ScreenGuard keep(1, 1, rows_, base::kScreenColumns);
    engine::RecordNieuw(table_);
    keys = " " + base::keyTag(commandKeys_[static_cast<std::size_t>(CommandKey::SearchNext)]) + " ";
    ZoekFormulier(table_, base::ProgTekst(txt::kQueryTitle), formFlags, keys, LIST_MEMORY.query);
    base::SchermBreedte(base::kScreenColumns, rows_, 0);
  }
  base::Kleur(base::kPairEdit);
  condition_.reset();
  if (LIST_MEMORY.query.empty()) return false;
  condition_ = compiledCondition(LIST_MEMORY.query);
  if (!condition_) {
    (void)conditionErrorWindow();
    base::Kleur(base::kPairEdit);
    return false;
  }
  return true;
}

void RecordList::search(Search from) {
  const base::ScreenGuard keep(1, 1, rows_, base::kScreenColumns);
  const std::int32_t old = LIST_MEMORY.position;
  std::int32_t position = from == Search::First ? 1 : LIST_MEMORY.position + 1;
  {
    const auto plain = static_cast<std::int16_t>(
        engine::WEERGAVEOPTIES &
        ~(engine::kSurnameBeforePrefix | engine::kFirstGivenNameOnly | engine::kGivenNameInitials));
    const engine::ScopedDisplayOptions options(plain);
    const SearchingWindow window;
    std::string query = LIST_MEMORY.query;
    SelectieUitvoer(table_, command::kFind, query, condition_.value_or(""), "", position, table_);
  }
  if (position == 0) {
    beepIfEnabled();
    LIST_MEMORY.position = old;
  } else {
    LIST_MEMORY.position = position;
  }
  base::Kleur(base::kPairEdit);
  pickers::BLADOPSCHERM = kListOnScreen;
}

void RecordList::displayOptionsMenu() {
  const std::vector<std::string> items = {base::ProgTekst(txt::kMenuDisplayOptions),
                                          base::ProgTekst(txt::kMenuOtherListDefinition),
                                          base::ProgTekst(txt::kMenuPreferredList)};
  base::Kleur(base::kPairMessage);
  base::Key keys;
  int choice = 1;
  base::KeuzeMenu(13, 41, items, 0, keys, choice, " " + base::ProgTekst(txt::kDisplayMenuTitle) + " ", 0x5F);
  if (!base::isChar(keys, base::kEsc)) {
    const bool persons = table_ == engine::BESTAND.TABELPERSONEN;
    if (choice == 1) {
      const auto mask =
          static_cast<std::int16_t>((base::optionSet(base::kOptionSurnamePrefixes) ? 15 : 14) |
                                    (persons ? engine::kPersonReplacements : engine::kRelationReplacements));
      std::int16_t value = engine::WEERGAVEOPTIES;
      // The window is the list's own: it bears the name of the item that opened it.
      (void)base::OptieMenu(mask, value, base::withoutMarkers(items[0]), txt::kOptionSurnameFirst);
      (persons ? base::PERWEERGAVEOPTIES : base::HUWWEERGAVEOPTIES) = value;
      engine::WEERGAVEOPTIES = value;
    } else if (choice == 2) {
      base::Kleur(base::kPairMessage);
      engine::CatalogueChoice chosen;
      const std::string catalogue = "TQ-LST-" + std::to_string(table_) + ".CAT";
      const auto outcome = engine::CatalogusKeuze(catalogue, chosen, 0xB80);
      base::Kleur(base::kPairScreen);
      if (outcome == engine::CatalogueOutcome::Done && !engine::fieldText(chosen.file).empty())
        (void)tryLayout(engine::fieldText(chosen.file));
    } else if (choice == 3) {
      (void)tryLayout(rightTrimmed(tabel().VOORKEURLIJST));
    }
    redrawAll();
  }
  base::Kleur(base::kPairEdit);
}

void RecordList::allRecordsOrClearMarks() {
  std::string none;
  std::int32_t position = 1;
  if (tabel().HUIDIGEINDEX > 1) {
    SelectieUitvoer(table_, command::kAll, none, "", "", position, 1);
    LIST_MEMORY.position = std::max(1, engine::SortIndexPositie(table_, record_));
  } else if (marks() > 0) {
    engine::SortIndexOpenen(table_, 1);
    SelectieUitvoer(table_, command::kClearMarks, none, "", "", position, kMarkMode);
  } else if (tabel().SORTAANTAL != living()) {
    engine::SortIndexOpenen(table_, 0);
    tabel().AANTALGEWIST = engine::VrijRecordZoek(table_).count;
  } else {
    return;
  }
  redrawAll();
}

void RecordList::rebuildIndexFile() {
  if (!genealogyReadOnly()) {
    WindowProgress progress;
    (void)engine::IndexFileHerbouw(table_, progress);
  }
  engine::SortIndexOpenen(table_, 0);
  tabel().AANTALGEWIST = engine::VrijRecordZoek(table_).count;
  redrawAll();
}

void RecordList::deleteRecord() {
  RecordVerwijder(table_, record_, 0);
  base::Kleur(base::kPairEdit);
  keepPositionInList();
  record_ = entryAt(LIST_MEMORY.position);
}

bool RecordList::confirmMarkedDeletion() {
  const auto ask = [] {
    std::string answer(1, base::noLetter());
    int editFlags = base::kEditCapitals | base::kEditPadded | base::kEditInverse, length = 1;
    base::Key keys;
    const std::string allowed = std::string(2, base::yesLetter()) + std::string(2, base::noLetter());
    base::Positie(13, 7 + static_cast<int>(base::ProgTekst(txt::kDeleteMarkedQuestion).size()) + 1);
    base::InvoerRegel(answer, editFlags, length, keys, allowed);
    return base::isChar(keys, base::kEnter) &&
           base::capitalOf(answer.empty() ? ' ' : answer[0]) == base::yesLetter();
  };
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  base::PrintAt(12, 7, base::ProgTekst(txt::kDeleteMarkedCount) + " " + std::to_string(marks()));
  base::PrintAt(13, 7, base::ProgTekst(txt::kDeleteMarkedQuestion));
  if (!ask()) return false;
  base::PrintAt(14, 7, base::ProgTekst(txt::kDeleteMarkedSure));
  return ask();
}

void RecordList::deleteMarked() {
  {
    const base::ScreenGuard keep(9, 4, 16, 76);
    if (confirmMarkedDeletion()) {
      std::vector<std::int32_t> marked;
      for (std::int32_t e = 1; e <= tabel().SORTAANTAL; ++e) {
        const std::int32_t record = entryAt(e);
        if (tabel().SORTGEMARKEERD) marked.push_back(record);
      }
      for (const auto record : marked)
        RecordVerwijder(table_, record, kDeleteWithoutQuestion | kDeleteKeepSortIndexes);
      (void)view::flushChange();
      removeFromSortIndexes(table_, marked);
      keepPositionInList();
      record_ = entryAt(LIST_MEMORY.position);
      redrawAll();
    }
  }
  base::Kleur(base::kPairEdit);
}

void RecordList::toMarked(int step) {
  if (marks() == 0) return;
  const SearchingWindow window;
  for (std::int32_t e = LIST_MEMORY.position + step; e >= 1 && e <= tabel().SORTAANTAL; e += step) {
    (void)entryAt(e);
    if (tabel().SORTGEMARKEERD) {
      LIST_MEMORY.position = e;
      return;
    }
  }
}

void RecordList::recordNumberStep(int step) {
  const std::int32_t n = entryAt(LIST_MEMORY.position);
  if ((step < 0 && n < 2) || (step > 0 && n >= tabel().AANTALRECORDS)) {
    beepIfEnabled();
    return;
  }
  record_ = n + step;
  (void)locate(record_);
}

RecordList::Outcome RecordList::choose() {
  if ((flags_ & kListBrowse) == 0) return Outcome::Leave;
  {
    const base::ScreenGuard keep(1, 1, rows_, base::kScreenColumns);
    std::int32_t written = 0;
    if (engine::programState(engine::kGenealogiesReadOnly)) {
      RecordInvoer(table_, record_, kFormReadOnly, written);
    } else {
      RecordInvoer(table_, record_, 0, written);
      LIST_MEMORY.pageShown = 0;
      if (!locate(record_)) LIST_MEMORY.position = 1;
    }
    base::SchermBreedte(base::kScreenColumns, rows_, 0);
  }
  base::Kleur(base::kPairEdit);
  return Outcome::Stay;
}

RecordList::Outcome RecordList::escape() {
  if (!LIST_MEMORY.sheet) {
    tabel().HUIDIGRECORD = record_;
    record_ = 0;
    return Outcome::Leave;
  }
  toggleSheet();
  return Outcome::Stay;
}

void RecordList::jumpToNumber(const base::Key& digit) {
  const int row = LIST_MEMORY.sheet ? base::terminal().rows() : rows_;
  std::string number = digit;
  base::Key keys;
  {
    const base::ScreenGuard keep(row, 1, row, base::kScreenColumns);
    base::PrintAt(row, 1, std::string(80, ' '));
    base::PrintAt(row, 2, base::ProgTekst(txt::kJumpToRecordNumber) + " ");
    int editFlags = base::kEditCursorAtEnd, length = kLongestRecordNumber;
    base::InvoerRegel(number, editFlags, length, keys, "09");
  }
  if (base::isChar(keys, base::kEsc)) return;
  const std::int32_t n = std::atoi(number.c_str());
  if (n < 1 || n > tabel().AANTALRECORDS) {
    beepIfEnabled();
    return;
  }
  record_ = n;
  (void)locate(n);
}

void RecordList::externalPrograms(int menu) {
  engine::RecordLees(table_, entryAt(LIST_MEMORY.position));
  ShellMenu(table_, LIST_MEMORY.sheet ? base::SYSINFO.INITREGELS : rows_, menu);
  base::Kleur(base::kPairEdit);
  redrawAll();
}

void RecordList::indexCheck() {
  const base::ScreenGuard keep(1, 1, rows_, base::kScreenColumns);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(5, 3, 9, 78, base::kFrameSingle);
  base::PrintAt(6, 5, base::ProgTekst(txt::kRebuildingIndexFiles));
  const std::string name = engine::TabelNaam(table_, 2, 0);
  base::PrintAt(8, 5, name);
  const int column = 5 + static_cast<int>(name.size()) + 1;
  const std::int32_t count = tabel().AANTALRECORDS;
  base::Voortgangsbalk(8, column, 77 - column, 0, count, base::kBarStart);
  const bool persons = table_ == engine::BESTAND.TABELPERSONEN;
  const bool relations = table_ == engine::BESTAND.TABELHUWELIJKEN;
  std::vector<std::string> report;
  for (std::int32_t r = 1; r <= count; ++r) {
    if (r % 10 == 0) base::Voortgangsbalk(8, column, 77 - column, r, count, 0);
    engine::RecordLees(table_, r);
    engine::PointerPair expected{0, 0};
    const auto pointer = [this](int field) {
      return field == 0 ? 0 : engine::VeldInhoudGet(table_, field, engine::kUnmasked).number;
    };
    if (engine::RecordGewist(table_)) {
      expected = {-1, -1};
    } else if (persons) {
      expected = {pointer(engine::BESTAND.VELDVADER), pointer(engine::BESTAND.VELDMOEDER)};
    } else if (relations) {
      expected = {pointer(engine::BESTAND.VELDMAN), pointer(engine::BESTAND.VELDVROUW)};
    }
    const engine::PointerPair stored = engine::IndexFileGet(table_, r);
    if (stored.first != expected.first || stored.second != expected.second)
      report.push_back(" " + std::to_string(r) + "=[" + std::to_string(expected.first) + "," +
                       std::to_string(expected.second) + "],index(" + std::to_string(stored.first) + "," +
                       std::to_string(stored.second) + ")");
  }
  base::Voortgangsbalk(8, column, 77 - column, count, count, base::kBarFinish);
  if (report.empty()) return;
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, rows_, base::kScreenColumns, base::kFrameClear);
  int row = 1;
  for (const auto& line : inPrintZones(report, kPrintZone, base::kScreenColumns))
    if (row < rows_) base::PrintAt(row++, 1, line);
  base::PrintAt(std::min(row, rows_), 1,
                " " + std::to_string(report.size()) + " foute index records in bestand " +
                    rightTrimmed(engine::BESTAND.FILENAAM) + ", tabel " + name);
  (void)base::ToetsLees();
}

}  // namespace tolbrix::records
