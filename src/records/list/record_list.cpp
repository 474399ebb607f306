// The record list: one table's records in the order of its current sort index, a line each,
// or the record sheet of the record at the cursor. The list state and its drawing live here;
// the commands that the keys start are in list_commands.cpp.
#include "records/list/record_list.h"

#include <algorithm>

#include "base/io/fatal.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "pickers/record_sheet.h"
#include "pickers/sort_definitions.h"
#include "records/history.h"
#include "records/list/list_lines.h"
#include "records/select/select_screens.h"
#include "texts/tq_main.h"

namespace tolbrix::records {

ListMemory LIST_MEMORY;

namespace {

constexpr int kFirstListRow = 5;
constexpr char kMarkStar = '*';
constexpr char kDownArrow = 25, kUpArrow = 24;

std::int16_t displayOptionsOf(int table) {
  return table == engine::BESTAND.TABELPERSONEN ? base::PERWEERGAVEOPTIES : base::HUWWEERGAVEOPTIES;
}

}  // namespace

std::uint8_t attributeOf(int pair, base::Shade shade) {
  base::Kleur(pair, shade);
  const std::uint8_t attribute = base::currentAttribute();
  base::Kleur(pair);
  return attribute;
}

RecordList::RecordList(std::string_view title, int table, std::int32_t& record, std::int32_t flags)
    : title_(title), table_(table), record_(record), flags_(flags) {
  rows_ = base::optionSet(base::kOptionLowestRowAtLargestHeight) ? base::SYSINFO.MAXREGELS
                                                                 : base::SYSINFO.INITREGELS;
  pageSize_ = rows_ - 7;
}

engine::TabelType& RecordList::tabel() const {
  return engine::TABEL[static_cast<std::size_t>(table_)];
}

std::int32_t RecordList::living() const {
  return tabel().AANTALRECORDS - tabel().AANTALGEWIST;
}

std::int32_t RecordList::marks() const {
  return engine::CURRENT_GENEALOGY.markCount[static_cast<std::size_t>(table_)][static_cast<std::size_t>(
      std::clamp(tabel().HUIDIGEINDEX, 0, 9))];
}

std::int32_t& RecordList::markCount() {
  return engine::CURRENT_GENEALOGY.markCount[static_cast<std::size_t>(table_)][static_cast<std::size_t>(
      std::clamp(tabel().HUIDIGEINDEX, 0, 9))];
}

std::string& RecordList::markText() {
  return engine::CURRENT_GENEALOGY.mark[static_cast<std::size_t>(table_)]
                                       [static_cast<std::size_t>(std::clamp(tabel().HUIDIGEINDEX, 0, 9))];
}

std::int32_t RecordList::entryAt(std::int32_t position) const {
  if (position < 1 || position > tabel().SORTAANTAL) {
    tabel().SORTGEMARKEERD = false;
    return 0;
  }
  return engine::TQsortIndexGet(table_, position);
}

void RecordList::keepPositionInList() {
  LIST_MEMORY.position = std::max(1, std::min(LIST_MEMORY.position, tabel().SORTAANTAL));
}

void RecordList::openTable() {
  engine::WEERGAVEOPTIES = displayOptionsOf(table_);
  const bool empty = tabel().AANTALRECORDS == 0;
  const std::string firstOrder = empty ? firstSavedOrder() : std::string();
  if (empty) {
    tabel().AANTALINDEXEN = 1;
    tabel().HUIDIGEINDEX = 1;
    tabel().SORTAANTAL = 0;
  }
  engine::SortIndexOpenen(table_, tabel().HUIDIGEINDEX == 0 ? 8 : tabel().HUIDIGEINDEX);
  record_ = tabel().HUIDIGRECORD;
  loadFirstLayout();
  LIST_MEMORY.sheet = false;
  pickers::BLADOPSCHERM = 0;
  decodeKeys();
  if (tabel().SORTAANTAL == 0) engine::SortIndexOpenen(table_, tabel().HUIDIGEINDEX - 1);
  // Rebuilding an index starts it without a definition: an empty table keeps its first order.
  if (empty) engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table_)][1] = firstOrder;
  base::SchermBreedte(base::kScreenColumns, rows_, 0);
  base::Kleur(base::kPairEdit);
  LIST_MEMORY.pageShown = 0;
  base::KaderTeken(1, 1, rows_, base::kScreenColumns, base::kFrameClear);
}

// The first saved order of the table's sort catalogue, which an empty table is given.
std::string RecordList::firstSavedOrder() const {
  engine::CatalogueChoice first;
  (void)engine::CatalogusKeuze(pickers::sortCatalogueName(table_), first, engine::kCallFirst);
  return engine::fieldText(first.file);
}

bool RecordList::tryLayout(const std::string& name) {
  std::string& remembered = engine::CURRENT_GENEALOGY.listFile[static_cast<std::size_t>(table_)];
  if (!name.empty()) {
    ListLayout layout;
    if (LijstKopMaak(table_, base::PadCompleet(base::RUNPATH, name), layout) && layout.valueLines == 1) {
      layout_ = std::move(layout);
      remembered = name;
      return true;
    }
  }
  layout_ = builtInLayout(table_);
  remembered.clear();
  return false;
}

void RecordList::loadFirstLayout() {
  const std::string remembered = engine::CURRENT_GENEALOGY.listFile[static_cast<std::size_t>(table_)];
  if (!remembered.empty() && tryLayout(remembered)) return;
  if (table_ == engine::BESTAND.TABELPERSONEN && tryLayout(engine::STAMFILE + ".LST")) return;
  (void)tryLayout(rightTrimmed(tabel().VOORKEURLIJST));
}

// ---- drawing ----

// A terminal that shrank while the list stood at its largest height leaves the program fewer
// rows: the list is laid out and drawn again in them.
void RecordList::fitToScreen() {
  if (rows_ <= base::SYSINFO.MAXREGELS) return;
  rows_ = base::SYSINFO.MAXREGELS;
  pageSize_ = rows_ - 7;
  LIST_MEMORY.pageShown = 0;
  pickers::BLADOPSCHERM = 0;
}

void RecordList::fullRedraw() {
  base::SchermBreedte(base::kScreenColumns, rows_, 0);
  base::Kleur(base::kPairScreen);
  const int titleText = tabel().SORTAANTAL == living() ? txt::kListTitleAll : txt::kListTitleSelection;
  base::StatusRegel(base::ProgTekst(titleText) + engine::TabelNaam(table_, 2, 0), 0);
  base::Kleur(base::kPairEdit);
  drawColumnHeaders();
  drawHelpLine(rows_ - 1, helpItems(base::ProgTekst(txt::kListHelpLine1), false));
  std::string second = helpItems(base::ProgTekst(txt::kListHelpLine2), false);
  if (!title_.empty()) second += (second.empty() ? "" : ",") + title_;
  drawHelpLine(rows_, second);
  pickers::BLADOPSCHERM = kListOnScreen;
  LIST_MEMORY.pageShown = 0;
  if (record_ > 0) {
    LIST_MEMORY.position = engine::SortIndexPositie(table_, record_);
  } else {
    LIST_MEMORY.position = 1;
    record_ = entryAt(1);
  }
}

void RecordList::drawHelpLine(int row, const std::string& items) {
  base::Positie(row, 1);
  base::Print(" ");
  base::TekstSneltoets(items);
  const int column = base::terminal().cursorColumn();
  if (column <= base::kScreenColumns && column > 1)
    base::Print(std::string(base::kScreenColumns - column + 1, ' '));
}

std::string RecordList::helpItems(const std::string& numbers, bool inSheet) const {
  const auto keyOff = [this](CommandKey key) { return commandKeys_[static_cast<std::size_t>(key)].empty(); };
  const auto dropped = [&](int number) {
    switch (number) {
      case txt::kHelpAllRecords:
        return tabel().SORTAANTAL == living();
      case txt::kHelpClearMarks:
        return !(tabel().SORTAANTAL == living() && marks() > 0);
      case txt::kHelpListOnly:
        return inSheet;
      case txt::kHelpDelete:
        return inSheet || (flags_ & kListChoose) != 0;
      case txt::kHelpFather:
        return keyOff(CommandKey::Father);
      case txt::kHelpMother:
        return keyOff(CommandKey::Mother);
      case txt::kHelpRecordView:
        return keyOff(CommandKey::RecordView);
      default:
        return false;
    }
  };
  return records::helpItems(
      numbers, [](int n) { return base::ProgTekst(n); }, dropped);
}

void RecordList::drawColumnHeaders() {
  if (!layout_.loaded) {
    const bool persons = table_ == engine::BESTAND.TABELPERSONEN;
    base::PrintAt(3, 1, fitted(base::ProgTekst(persons ? txt::kPersonColumns1 : txt::kRelationColumns1), 80));
    base::PrintAt(4, 1, fitted(base::ProgTekst(persons ? txt::kPersonColumns2 : txt::kRelationColumns2), 80));
    return;
  }
  for (int h = 1; h <= layout_.columnHeadLines; ++h) {
    const std::string line = columnsLine(
        layout_, [&](int k) { return layout_.head(k, h); }, false);
    base::PrintAt(kFirstListRow - layout_.columnHeadLines + h - 1, 1, fitted(" " + line, 80));
  }
}

void RecordList::drawClosingLine(int row, std::int32_t lastDrawn, std::int32_t page) {
  std::string line;
  if (!layout_.loaded) {
    const bool persons = table_ == engine::BESTAND.TABELPERSONEN;
    line = base::ProgTekst(persons ? txt::kPersonClosing : txt::kRelationClosing);
  } else {
    line = " " + columnsLine(
                     layout_, [&](int k) { return layout_.closing(k, 1); }, false);
  }
  base::PrintAt(row, 1, fitted(line, 80));
  if (lastDrawn < tabel().SORTAANTAL) base::ScreenCharPutAt(rows_ - 2, 1, kDownArrow);
  base::PrintAt(4, 1, std::string(1, page > 1 ? kUpArrow : ' '));
}

std::string RecordList::recordLine() const {
  if (layout_.loaded)
    return columnsLine(
        layout_, [&](int k) { return compiledLineValue(layout_.value(k), table_); }, true);
  return table_ == engine::BESTAND.TABELPERSONEN ? builtInPersonLine() : builtInRelationLine();
}

std::string RecordList::builtInPersonLine() const {
  const auto& b = engine::BESTAND;
  const auto text = [this](int field) {
    return field == 0 ? std::string() : engine::VeldInhoudGet(table_, field, 5).text;
  };
  const auto number = [this](int field) {
    return field == 0 ? 0 : engine::VeldInhoudGet(table_, field, 0).number;
  };
  PersonLineFields fields{record_,
                          text(b.VELDGESLACHT),
                          text(b.VELDACHTERNAAM),
                          text(b.VELDVOORNAAM),
                          text(b.VELDGEBOORTEDATUM),
                          text(b.VELDOVERLIJDENSDATUM),
                          number(b.VELDVADER),
                          number(b.VELDMOEDER)};
  return personLine(fields);
}

std::string RecordList::builtInRelationLine() const {
  const auto& b = engine::BESTAND;
  const auto text = [this](int field) {
    return field == 0 ? std::string() : engine::VeldInhoudGet(table_, field, 5).text;
  };
  const auto partner = [&](int field) -> std::string {
    const std::int32_t person = field == 0 ? 0 : engine::VeldInhoudGet(table_, field, 0).number;
    if (person <= 0) return {};
    const int persons = b.TABELPERSONEN;
    engine::RecordLees(persons, person);
    return nameOf(engine::VeldInhoudGet(persons, b.VELDACHTERNAAM, 5).text,
                  engine::VeldInhoudGet(persons, b.VELDVOORNAAM, 5).text);
  };
  RelationLineFields fields;
  fields.record = record_;
  fields.civil = text(b.VELDWETTELIJKDATUM);
  fields.church = text(b.VELDKERKELIJKDATUM);
  fields.husband = partner(b.VELDMAN);
  fields.wife = partner(b.VELDVROUW);
  return relationLine(fields);
}

void RecordList::drawLine(std::int32_t n, std::int32_t page) {
  const int row = (n - 1) % pageSize_ + kFirstListRow;
  const std::int32_t count = tabel().SORTAANTAL;
  base::Positie(row, 1);
  if (n <= count) {
    record_ = entryAt(n);
    const bool marked = tabel().SORTGEMARKEERD;
    if (marked) base::Kleur(0, base::Shade::Hotkey);
    base::Print(std::string(1, marked ? kMarkStar : ' '));
    engine::RecordLees(table_, record_);
    base::Print(fitted(recordLine(), 79));
    base::Kleur(0);
    if (n % pageSize_ == 0) drawClosingLine(rows_ - 2, n, page);
  } else if (n == count + 1) {
    drawClosingLine(row, n, page);
  } else {
    base::Print(std::string(80, ' '));
  }
  if (n > count && n % pageSize_ == 0) base::PrintAt(rows_ - 2, 1, std::string(80, ' '));
}

RecordList::PageDrawing RecordList::drawPage(std::int32_t page) {
  LIST_MEMORY.pageShown = -1;
  std::string typeahead;
  bool cut = false;
  for (int i = 1; i <= pageSize_ && !cut; ++i) {
    const base::Key key = base::InkeyAlt();
    if (!key.empty()) {
      if (base::isExtended(key, base::scan::kPageDown) && pageSize_ * page < tabel().SORTAANTAL) {
        LIST_MEMORY.position += pageSize_;
        cut = true;
        continue;
      }
      if (base::isExtended(key, base::scan::kPageUp) && page > 1) {
        LIST_MEMORY.position -= pageSize_;
        cut = true;
        continue;
      }
      if (base::isChar(key, base::kEsc)) return PageDrawing::Escaped;
      if (key != " " && !matches(CommandKey::Mark, key)) typeahead += key;
    }
    drawLine((page - 1) * pageSize_ + i, page);
  }
  if (cut) {
    const std::int32_t beyond = tabel().SORTAANTAL + 10;
    for (std::int32_t n = beyond; n <= beyond + pageSize_; ++n) drawLine(n, page);
    return PageDrawing::Cut;
  }
  LIST_MEMORY.pageShown = page;
  base::KEYBUFFER.prepend(typeahead);
  return PageDrawing::Drawn;
}

void RecordList::drawStatusLine(std::int32_t page) {
  const StatusLabels labels{base::ProgTekst(txt::kStatusLiving), base::ProgTekst(txt::kStatusSelected),
                            base::ProgTekst(txt::kStatusMarked), base::ProgTekst(txt::kStatusPage),
                            base::ProgTekst(txt::kStatusOf)};
  const StatusCounts counts{tabel().SORTAANTAL, living(), marks(), page,
                            pageCount(tabel().SORTAANTAL, pageSize_)};
  base::PrintAt(2, 1, statusLine(labels, counts));
}

// ---- the key loop ----

// Shows the page or the sheet of the cursor; the key the sheet ended with, or nothing for the list.
RecordList::Showing RecordList::showCurrent() {
  for (;;) {
    keepPositionInList();
    const std::int32_t page = pageOf(LIST_MEMORY.position, pageSize_);
    if (LIST_MEMORY.sheet) {
      record_ = entryAt(LIST_MEMORY.position);
      const bool marked = tabel().SORTGEMARKEERD;
      engine::RecordLees(table_, record_);
      const std::string help = helpItems(base::ProgTekst(txt::kSheetHelp), true);
      return {pickers::VulTabelBlad(table_, record_, help,
                                    pickers::kSheetShow | (marked ? pickers::kSheetStarInTitle : 0u)),
              false};
    }
    base::Kleur(base::kPairEdit);
    drawStatusLine(page);
    if (LIST_MEMORY.pageShown == page) return {};
    switch (drawPage(page)) {
      case PageDrawing::Drawn:
        return {};
      case PageDrawing::Escaped:
        return {{}, true};
      case PageDrawing::Cut:
        break;
    }
  }
}

base::Key RecordList::readKeyOnBar() {
  const int row = (LIST_MEMORY.position - 1) % pageSize_ + kFirstListRow;
  const bool marked = tabel().SORTGEMARKEERD;
  base::PrintAt(row, 1, std::string(1, marked ? kMarkStar : ' '));
  base::AttribuutZet(row, 1, row, 80, attributeOf(base::kPairEdit, base::Shade::Inverse));
  const base::ResizeEndsKeyWait fitsAtOnce;
  base::Key key = base::ToetsLees();
  base::AttribuutZet(row, 1, row, 80,
                     attributeOf(base::kPairEdit, marked ? base::Shade::Hotkey : base::Shade::Normal));
  return key;
}

void RecordList::run() {
  if (table_ != engine::BESTAND.TABELPERSONEN && table_ != engine::BESTAND.TABELHUWELIJKEN)
    base::fatal("RecordKeuzeLijst", "Tabel", std::to_string(table_));
  openTable();
  for (;;) {
    fitToScreen();
    if (!LIST_MEMORY.sheet && pickers::BLADOPSCHERM != kListOnScreen) fullRedraw();
    const Showing shown = showCurrent();
    if (shown.escaped) {
      record_ = entryAt(LIST_MEMORY.position);
      tabel().HUIDIGRECORD = record_;
      record_ = 0;
      break;
    }
    base::Kleur(0);
    if (tabel().SORTAANTAL == 0) {
      beepIfEnabled();
      base::KEYBUFFER.prepend(std::string(1, base::kEsc));
    }
    record_ = entryAt(LIST_MEMORY.position);
    const bool marked = tabel().SORTGEMARKEERD;
    (void)HistoryPush(table_, LIST_MEMORY.sheet ? Shown::ListForm : Shown::ListChoice, record_);
    tabel().SORTGEMARKEERD = marked;
    base::Key key = LIST_MEMORY.sheet ? shown.key : readKeyOnBar();
    fitToScreen();  // the key may have come after the terminal shrank
    if (key == base::screenResized()) continue;
    if (base::isCharacter(key)) key = base::charKey(base::capitalOf(key[0]));
    if (dispatch(key) == Outcome::Leave) break;
  }
  leave();
}

void RecordList::leave() {
  if (record_ != 0) tabel().HUIDIGRECORD = record_;
  if ((flags_ & kListChoose) == 0) engine::SortIndexKopSchrijf(0);
  base::SchermBreedte(base::kScreenColumns, base::SYSINFO.INITREGELS, 0);
}

void RecordKeuzeLijst(std::string_view title, std::int32_t table, std::int32_t& record, std::int32_t flags) {
  RecordList list(title, table, record, flags);
  list.run();
}

}  // namespace tolbrix::records
