#include "pickers/sort_definitions.h"

#include <algorithm>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/swap_array.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/line_split.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "expr/scanner.h"
#include "sorting/external_sort.h"
#include "texts/tqrun.h"

namespace tolbrix::pickers {
namespace {

constexpr std::uint32_t kAsNumber = 0x40000002;  // silent number expression
constexpr std::uint32_t kAsText = 0xC0000001;    // silent text expression that may hold numbers
constexpr int kSortDefinitionMode = 8;           // of the condition editor
constexpr int kWriteAccess = 2;
constexpr int kMenuRow = 13, kMenuColumn = 41, kCursorRowAfterMenu = 21;
constexpr int kSaveTop = 10, kSaveBottom = 15, kSaveLeft = 5, kSaveRight = 75, kSaveColumn = 7;
constexpr int kLongestDescription = 67;
constexpr int kShowRows = 5, kShowWidth = 76, kShowColumn = 3;
constexpr int kFrameTopLineOnly = 1000;
constexpr int kTableNameSecond = 2, kTableNameLowerCase = 1;
constexpr char kEsc = 27, kEndCode = 26;
const std::string kShowEnd = {kEsc, kEndCode};

ConditionEditor& conditionEditor() {
  static ConditionEditor editor;
  return editor;
}

std::string reverseMarker() {
  return base::ProgTekst(txt::kReverseMarker);
}

std::string& currentDefinition(int table) {
  const auto index = static_cast<std::size_t>(engine::TABEL.at(static_cast<std::size_t>(table)).HUIDIGEINDEX);
  return engine::CURRENT_GENEALOGY.sort.at(static_cast<std::size_t>(table)).at(index);
}

int menuText(SortCommand command) {
  switch (command) {
    case SortCommand::Saved:
      return txt::kSortSavedOrders;
    case SortCommand::Build:
      return txt::kSortBuildOrder;
    case SortCommand::RecordOrder:
      return txt::kSortRecordOrder;
    case SortCommand::Save:
      return txt::kSortSaveOrder;
    case SortCommand::Reverse:
      return txt::kSortReverseOrder;
  }
  return 0;
}

}  // namespace

SortDefinitionParts withoutReversal(std::string_view definition, std::string_view marker) {
  const auto at = definition.find(" " + std::string(marker));
  if (marker.empty() || at == std::string_view::npos) return {std::string(definition), false};
  return {std::string(expr::trimTrailingBlanks(definition.substr(0, at))), true};
}

std::string toggledReversal(std::string_view definition, std::string_view marker) {
  const SortDefinitionParts parts = withoutReversal(definition, marker);
  return parts.reversed ? parts.definition : std::string(definition) + " " + std::string(marker);
}

std::string joinedSortParts(const std::array<std::string, 3>& rows) {
  std::string joined;
  for (const std::string& row : rows) {
    std::string part(expr::trimTrailingBlanks(row));
    if (part.empty()) continue;
    if (expr::findDelimiter(part, "+", 0)) part = "(" + part + ")";
    joined += (joined.empty() ? "" : " + ") + part;
  }
  return joined;
}

bool definitionCompiles(std::string_view definition) {
  std::string code;
  return expr::ExpressieCompileer(definition, code, kAsNumber) ||
         expr::ExpressieCompileer(definition, code, kAsText);
}

std::vector<SortMenuItem> sortMenuItems(const SortMenuConditions& conditions) {
  std::vector<SortMenuItem> items;
  const auto add = [&](SortCommand command) { items.push_back({menuText(command), command}); };
  const auto separator = [&] { items.push_back({0, SortCommand::Saved}); };
  if (conditions.catalogueExists) add(SortCommand::Saved);
  add(SortCommand::Build);
  if (!conditions.definitionEmpty) {
    separator();
    add(SortCommand::RecordOrder);
  }
  if (!conditions.definitionEmpty && conditions.definitionValid && conditions.saveOffered)
    add(SortCommand::Save);
  if (!conditions.definitionEmpty) {
    separator();
    add(SortCommand::Reverse);
  }
  return items;
}

std::string sortCatalogueName(int table) {
  return "TQ-SOR-" + std::to_string(table) + ".CAT";
}

void reverseSortIndex(int table) {
  const std::int32_t n = engine::TABEL.at(static_cast<std::size_t>(table)).SORTAANTAL;
  const auto signedEntry = [&](std::int32_t position) {
    const std::int32_t record = engine::TQsortIndexGet(table, position);
    return engine::TABEL.at(static_cast<std::size_t>(table)).SORTGEMARKEERD ? -record : record;
  };
  for (std::int32_t i = 1; i <= n / 2; ++i) {
    const std::int32_t low = signedEntry(i);
    const std::int32_t high = signedEntry(n + 1 - i);
    engine::TQsortIndexPut(table, i, high);
    engine::TQsortIndexPut(table, n + 1 - i, low);
  }
}

void putSortIndexInRecordOrder(int table) {
  engine::SelectionArrays sets = engine::SelectieArraysVul(table, true);
  const std::int32_t records = engine::TABEL.at(static_cast<std::size_t>(table)).AANTALRECORDS;
  std::int32_t position = 0;
  for (std::int32_t r = 1; r <= records; ++r) {
    if (base::ARRAYget(sets.all, r) == 0) continue;
    engine::TQsortIndexPut(table, ++position, base::ARRAYget(sets.marked, r) != 0 ? -r : r);
  }
  base::ArraySluiten(sets.all);
  base::ArraySluiten(sets.marked);
}

void setConditionEditor(ConditionEditor editor) {
  conditionEditor() = std::move(editor);
}

bool SorteerDefinitieTonen(std::string_view definition) {
  const bool valid = definitionCompiles(definition);
  const int bottom = base::optionSet(base::kOptionLowestRowAtLargestHeight) ? base::SYSINFO.MAXREGELS
                                                                            : base::SYSINFO.INITREGELS;
  base::inverseColour();
  base::VensterTeken(bottom - kShowRows, 1, bottom, base::kScreenColumns, kFrameTopLineOnly,
                     base::ProgTekst(txt::kSortDefinitionShown), base::kTitlePadded);
  const std::string text = std::string(expr::trimTrailingBlanks(definition)) + kShowEnd;
  int pos = 1;
  for (int row = bottom - kShowRows + 1; row <= bottom && pos > 0; ++row) {
    const base::TextPiece piece = base::TekstAfbreken(text, pos, kShowWidth, base::kSplitPlain);
    base::PrintAt(row, kShowColumn, piece.text);
    pos = piece.next;
  }
  base::normalColour();
  return valid;
}

namespace {

// The working state of one use of the menu.
class SortMenu {
 public:
  explicit SortMenu(int table)
      : table_(table),
        working_(currentDefinition(table)),
        starting_(working_),
        marker_(reverseMarker()),
        screen_(base::SchermBewaar(1, 1, base::terminal().rows(), base::kScreenColumns)) {}

  void run() {
    const bool valid = !working_.empty() && SorteerDefinitieTonen(working_);
    const std::vector<SortMenuItem> items = sortMenuItems(conditions(valid));
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text == 0 ? "" : " " + base::ProgTekst(item.text));
    base::Kleur(base::kPairMessage);
    base::Key keys;
    int choice = 1;
    const std::string title = base::ProgTekst(txt::kSortMenuTitle) + " " +
                              engine::TabelNaam(table_, kTableNameSecond, kTableNameLowerCase);
    base::KeuzeMenu(kMenuRow, kMenuColumn, texts, 0, keys, choice, title, base::kMenuAutoWidth);
    base::Positie(kCursorRowAfterMenu, 1);
    if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(items.size())) return;
    perform(items[static_cast<std::size_t>(choice - 1)].command);
    const std::string settled(expr::trimTrailingBlanks(working_));
    if (!working_.empty()) currentDefinition(table_) = settled;
  }

 private:
  SortMenuConditions conditions(bool valid) const {
    const std::string path = base::PadCompleet(base::CATPATH, sortCatalogueName(table_));
    const bool exists = base::BestandBestaat(path);
    const bool writable =
        !engine::programState(engine::kReadOnlySwitch) && base::BestandToegang(path, kWriteAccess);
    return {exists, working_.empty(), valid, !base::ProgTekst(txt::kSortSaveOrder).empty() && writable};
  }

  void perform(SortCommand command) {
    switch (command) {
      case SortCommand::RecordOrder:
        putSortIndexInRecordOrder(table_);
        working_ = " ";
        break;
      case SortCommand::Saved:
        pickSaved();
        break;
      case SortCommand::Build:
        build();
        break;
      case SortCommand::Save:
        save();
        break;
      case SortCommand::Reverse:
        working_ = toggledReversal(working_, marker_);
        reverseSortIndex(table_);
        break;
    }
  }

  void pickSaved() {
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice;
    if (engine::CatalogusKeuze(sortCatalogueName(table_), choice, 0) != engine::CatalogueOutcome::Done)
      return;
    if (choice.file.empty()) return;
    working_ = choice.file;
    putIntoEffect();
  }

  void build() {
    std::array<std::string, 3> rows;
    if (conditionEditor()) conditionEditor()(rows, table_, kSortDefinitionMode);
    const std::string joined = joinedSortParts(rows);
    working_ = joined.empty() ? starting_ : joined;
    if (!joined.empty()) putIntoEffect();
  }

  void save() {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(kSaveTop, kSaveLeft, kSaveBottom, kSaveRight, base::kFrameDouble);
    base::PrintAt(kSaveTop + 1, kSaveColumn, base::ProgTekst(txt::kSortSaveDescription));
    base::Positie(kSaveTop + 3, kSaveColumn);
    std::string description;
    int mode = base::kEditInverse;
    int length = kLongestDescription;
    base::Key keys;
    base::InvoerRegel(description, mode, length, keys);
    if (base::isChar(keys, base::kEsc)) return;
    engine::CatalogueChoice entry{working_, description};
    (void)engine::CatalogusKeuze(sortCatalogueName(table_), entry,
                                 engine::kCallAppend | engine::kCallSetDescription);
  }

  void putIntoEffect() {
    base::SchermHerstel(0, 0, screen_);
    SortDefinitionParts parts = withoutReversal(working_, marker_);
    std::int16_t mode = 0;
    sorting::SorteerIndexMaak(engine::TABEL.at(static_cast<std::size_t>(table_)).SORTAANTAL, table_,
                              parts.definition, mode);
    working_ = parts.definition;
    if (!working_.empty() && parts.reversed) {
      working_ += " " + marker_;
      reverseSortIndex(table_);
    }
  }

  int table_;
  std::string working_;
  std::string starting_;
  std::string marker_;
  base::SavedScreen screen_;
};

}  // namespace

void SorteerDefinitie(int table) {
  using engine::DisplayOption;
  const auto options = static_cast<std::uint16_t>(engine::WEERGAVEOPTIES);
  const auto forSorting = static_cast<std::int16_t>(
      (options & ~(engine::kFirstGivenNameOnly | engine::kGivenNameInitials)) | engine::kSurnameBeforePrefix);
  const engine::ScopedGlobal<std::int16_t> display(engine::WEERGAVEOPTIES, forSorting);
  SortMenu(table).run();
}

}  // namespace tolbrix::pickers
