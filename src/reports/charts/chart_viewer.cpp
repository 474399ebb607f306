#include "reports/charts/chart_viewer.h"

#include <algorithm>
#include <optional>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/display_codes.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "texts/tq_print.h"

namespace tolbrix::reports {
namespace {

namespace scan = base::scan;
constexpr int kScreenWidth = 80;
constexpr int kStatusPositionWidth = 20;

bool extended(const base::Key& key, std::uint8_t code) {
  return base::isExtended(key, code);
}

std::int32_t moved(std::int32_t value, int step, int highest) {
  return std::clamp(value + step, 2, std::max(2, highest));
}

// A half-page position as the status line shows it: 3 is "1.5".
std::string halves(std::int32_t n) {
  return std::to_string(n / 2) + (n % 2 != 0 ? ".5" : "");
}

}  // namespace

void ViewerState::keepWithin() {
  at.column = std::min(at.column, 2 * pageColumns);
  at.row = std::min(at.row, 2 * pageRows);
}

ViewerAction viewerKey(ViewerState& v, const base::Key& key) {
  const int step = v.scrollPerPage ? 2 : 1, ctrlStep = v.scrollPerPage ? 1 : 2;
  const int lastColumn = 2 * v.pageColumns, lastRow = 2 * v.pageRows;
  auto row = [&](int by) {
    v.at.row = moved(v.at.row, by, lastRow);
    return ViewerAction::Moved;
  };
  auto column = [&](int by) {
    v.at.column = moved(v.at.column, by, lastColumn);
    return ViewerAction::Moved;
  };
  if (extended(key, scan::kCtrlF1)) {
    v.scrollPerPage = !v.scrollPerPage;
    return ViewerAction::ToggledStep;
  }
  if (extended(key, scan::kF1)) return ViewerAction::Pick;
  if (extended(key, scan::kHome)) {
    v.at = {2, 2};
    return ViewerAction::Moved;
  }
  if (extended(key, scan::kEnd) || base::isChar(key, '1')) {
    v.at = {lastColumn, lastRow};
    return ViewerAction::Moved;
  }
  if (base::isChar(key, base::kEsc)) {
    v.at = {0, 0};
    return ViewerAction::Leave;
  }
  if (base::isChar(key, base::kTab)) return column(2);
  struct Move {
    std::uint8_t scan;
    bool rows;
    int by;
  };
  const Move moves[] = {
      {scan::kUp, true, -step},
      {scan::kDown, true, step},
      {scan::kCtrlUp, true, -ctrlStep},
      {scan::kCtrlDown, true, ctrlStep},
      {scan::kPageUp, true, -2},
      {scan::kPageDown, true, 2},
      {scan::kLeft, false, -step},
      {scan::kRight, false, step},
      {scan::kCtrlLeft, false, -ctrlStep},
      {scan::kCtrlRight, false, ctrlStep},
      {scan::kShiftTab, false, -2},
  };
  for (const Move& m : moves)
    if (extended(key, m.scan)) return m.rows ? row(m.by) : column(m.by);
  return ViewerAction::Beep;
}

PagePosition startPage(const ChartLayout& layout, bool across, bool rootAtEnd, int rootRow) {
  const int lastColumn = 2 * layout.pageColumns(), lastRow = 2 * layout.pageRows();
  const auto fromRoot = [&](int cell, int page, int last) {
    if (rootRow == 0) return 2;
    return std::clamp(nearest(static_cast<double>(cell) * rootRow / page * 2 + 1), 2, last);
  };
  if (across) return {rootAtEnd ? lastColumn : 2, fromRoot(layout.cell.height, layout.pageLength, lastRow)};
  return {fromRoot(layout.cell.width, layout.pageWidth, lastColumn), rootAtEnd ? lastRow : 2};
}

namespace {

// An arrow moves the cursor two columns or one row; at the chart area's edge it moves the page
// by half and keeps the cursor over the same place of the chart.
std::optional<PickerAction> cursorMove(PickerState& p, const base::Key& key) {
  PagePosition& at = p.viewer->at;
  const int lastColumn = 2 * p.viewer->pageColumns, lastRow = 2 * p.viewer->pageRows;
  const auto step = [](int& cursor, bool inside, int by, std::int32_t& page, bool pageMoves, int pageBy,
                       int jump) {
    if (inside) {
      cursor += by;
      return PickerAction::None;
    }
    if (!pageMoves) return PickerAction::None;
    page += pageBy;
    cursor += jump;
    return PickerAction::Redraw;
  };
  if (extended(key, scan::kLeft))
    return step(p.column, p.column > 2, -2, at.column, at.column > 2, -1, p.pageWidth / 2 - 2);
  if (extended(key, scan::kRight))
    return step(p.column, p.column < p.pageWidth - 1, 2, at.column, at.column < lastColumn, 1,
                2 - p.pageWidth / 2);
  if (extended(key, scan::kUp))
    return step(p.row, p.row > 1, -1, at.row, at.row > 2, -1, p.pageLength / 2 - 1);
  if (extended(key, scan::kDown))
    return step(p.row, p.row < p.pageLength, 1, at.row, at.row < lastRow, 1, 1 - p.pageLength / 2);
  return std::nullopt;
}

// Ctrl with an arrow, Tab and the page keys move the page under the cursor by a whole page.
std::optional<PickerAction> pageJump(PickerState& p, const base::Key& key) {
  PagePosition& at = p.viewer->at;
  const int lastColumn = 2 * p.viewer->pageColumns, lastRow = 2 * p.viewer->pageRows;
  const auto jump = [](std::int32_t& page, bool allowed, std::int32_t to) {
    if (!allowed) return PickerAction::None;
    page = to;
    return PickerAction::Redraw;
  };
  if (extended(key, scan::kCtrlLeft) || extended(key, scan::kShiftTab))
    return jump(at.column, at.column > 2, std::max(2, at.column - 2));
  if (extended(key, scan::kCtrlRight) || base::isChar(key, base::kTab))
    return jump(at.column, at.column < lastColumn, std::min(at.column + 2, lastColumn));
  if (extended(key, scan::kCtrlUp) || extended(key, scan::kPageUp))
    return jump(at.row, at.row > 3, at.row - 2);
  if (extended(key, scan::kCtrlDown) || extended(key, scan::kPageDown))
    return jump(at.row, at.row < lastRow - 1, at.row + 2);
  return std::nullopt;
}

}  // namespace

PickerAction pickerKey(PickerState& p, const base::Key& key, const base::Key& showKey,
                       const base::Key& rebuildKey) {
  if (const auto moved = cursorMove(p, key)) return *moved;
  if (const auto jumped = pageJump(p, key)) return *jumped;
  if (base::isChar(key, base::kEnter) || (!showKey.empty() && key == showKey)) return PickerAction::Show;
  if (base::isChar(key, '?')) return PickerAction::Details;
  if (base::isChar(key, base::kEsc)) return PickerAction::Leave;
  if (!rebuildKey.empty() && key == rebuildKey) return PickerAction::Rebuild;
  if (extended(key, scan::kDelete)) return PickerAction::Fold;
  if (extended(key, scan::kInsert)) return PickerAction::Unfold;
  return PickerAction::None;
}

ChartCell cellUnderCursor(const ChartLayout& layout, PagePosition at, int row, int column) {
  const int top = nearest((at.row - 2) / 2.0 * layout.pageLength);
  const int left = nearest((at.column - 2) / 2.0 * layout.pageWidth);
  const int y = row + top - 1, x = column + left - 1;
  return {y / layout.cell.height + 1, x / layout.cell.width + 1, y % layout.cell.height + 1,
          x % layout.cell.width + 1};
}

namespace {

// The viewer on the terminal: the chart area is rows 1 to the page length, the status line
// the row below it.
class ScreenViewer {
 public:
  ScreenViewer(ViewedChart& chart, PagePosition start) : chart_(chart), layout_(chart.cells().layout()) {
    state_.at = start;
    state_.pageColumns = layout_.pageColumns();
    state_.pageRows = layout_.pageRows();
    state_.scrollPerPage = base::SYSINFO.SCROLLPERPAGINA != 0;
    state_.keepWithin();
  }

  void run() {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(1, 1, base::SYSINFO.INITREGELS, kScreenWidth, base::kFrameClear);
    for (;;) {
      if (!drawn_ || !(*drawn_ == state_.at)) {
        SchemaStatusToon(SchemaStatusRegel());
        SchermBlad(false);
        if (state_.at.stopped()) break;
      }
      const ViewerAction action = viewerKey(state_, base::ToetsLees());
      if (action == ViewerAction::Beep && base::optionSet(base::kOptionBeep)) base::terminal().beep();
      if (action == ViewerAction::ToggledStep) SchemaStatusToon(SchemaStatusRegel());
      if (action == ViewerAction::Leave) break;
      if (action == ViewerAction::Pick) {
        PersoonKiezen();
        if (BOOMSTATUS != TreeState::Built) break;
        SchemaStatusToon(SchemaStatusRegel());
      }
    }
    shownChartPage = state_.at;
    base::SYSINFO.SCROLLPERPAGINA = state_.scrollPerPage ? -1 : 0;
    base::Kleur(base::kPairScreen);
  }

 private:
  std::string SchemaStatusRegel() const {
    std::string position = base::ProgTekst(txt::kViewerColumn) + " " + halves(state_.at.column) +
                           base::ProgTekst(txt::kViewerRow) + halves(state_.at.row) +
                           base::ProgTekst(txt::kViewerAfterPosition);
    position.resize(kStatusPositionWidth, ' ');
    return position + base::ProgTekst(state_.scrollPerPage ? txt::kViewerStepPages : txt::kViewerStepHalves);
  }

  void SchemaStatusToon(const std::string& text) const {
    base::Kleur(base::kPairMessage);
    const int row = layout_.pageLength + 1;
    base::PrintAt(row, 1, std::string(kScreenWidth, ' '));
    base::PrintAt(row, 2, text.substr(0, kScreenWidth - 2));
    base::Kleur(base::kPairHelp);
  }

  // In the viewer a key stops the drawing and is handled next; in the picker it is dropped.
  void SchermBlad(bool picking) {
    base::Kleur(base::kPairHelp);
    base::KaderTeken(1, 1, layout_.pageLength, kScreenWidth, base::kFrameClear);
    const auto keys = [&] {
      const base::Key key = base::InkeyAlt();
      const KeyVerdict verdict =
          drawingVerdict(picking ? DrawingFor::Picker : DrawingFor::Viewer, key, !base::KEYBUFFER.empty());
      if (verdict == KeyVerdict::Stop) state_.at = {0, 0};
      if (verdict == KeyVerdict::EndForNextKey && !key.empty()) base::KEYBUFFER.prepend(key);
      return verdict;
    };
    const auto sink = [](int pageLine, const std::string& text) {
      if (text.empty()) return true;
      std::string plain = text;
      base::CodesVerwijderen(plain);
      base::PrintAt(pageLine, 1, plain.substr(0, kScreenWidth));
      return true;
    };
    (void)drawPage(chart_.cells(), state_.at, keys, sink);
    if (base::KEYBUFFER.empty())
      drawn_ = state_.at;
    else
      drawn_.reset();
  }

  void PersoonKiezen() {
    const base::Key showKey = base::ToetsCodes(base::ProgTekst(txt::kPickerViewKey));
    const base::Key rebuildKey = base::ToetsCodes(base::ProgTekst(txt::kPickerRebuildKey));
    PickerState p{&state_, layout_.pageLength / 2, kScreenWidth / 2, layout_.pageLength, layout_.pageWidth};
    SchemaStatusToon(
        base::ProgTekst(BOOMSTATUS == TreeState::Built ? txt::kPickerStatus : txt::kPickerFolded));
    base::ConsoleCursorSet(false, true);
    for (bool picking = true; picking;) {
      base::Positie(p.row, p.column);
      base::Key key = base::ToetsLees();
      if (base::isCharacter(key)) key = base::charKey(base::capitalOf(key[0]));
      const PickerAction action = pickerKey(p, key, showKey, rebuildKey);
      const ChartCell cell = cellUnderCursor(layout_, state_.at, p.row, p.column);
      switch (action) {
        case PickerAction::Redraw:
          SchermBlad(true);
          break;
        case PickerAction::Show:
          if (const std::int32_t record = chart_.PersoonOpPositie(cell)) {
            const base::SavedScreen saved = base::SchermBewaar(1, 1, base::SYSINFO.INITREGELS, kScreenWidth);
            chart_.showRecord(record);
            base::SchermHerstel(0, 0, saved);
          }
          break;
        case PickerAction::Fold:
          fold(chart_.PersoonOpPositie(cell));
          break;
        case PickerAction::Unfold:
          if (INKLAPLIJST.erase(chart_.PersoonOpPositie(cell)) != 0) SchermBlad(true);
          break;
        case PickerAction::Leave:
          if (BOOMSTATUS == TreeState::Rebuild) BOOMSTATUS = TreeState::RebuildBeforeNextRun;
          picking = false;
          break;
        case PickerAction::Rebuild:
          picking = BOOMSTATUS != TreeState::Rebuild;
          break;
        case PickerAction::Details:
          showDetails(chart_.cellDetails(cell));
          break;
        case PickerAction::None:
          break;
      }
      if (state_.at.stopped()) picking = false;
    }
    base::Positie(1, 1);
    base::ConsoleCursorSet(false, false);
  }

  void showDetails(const std::string& details) const {
    if (details.empty()) return;
    const int row = base::SYSINFO.INITREGELS;
    const base::SavedScreen saved = base::SchermBewaar(row, 1, row, kScreenWidth);
    base::Kleur(base::kPairScreen);
    base::PrintAt(row, 1, std::string(kScreenWidth, ' '));
    base::PrintAt(row, 1, details.substr(0, kScreenWidth));
    (void)base::ToetsLees();
    base::SchermHerstel(0, 0, saved);
  }

  void fold(std::int32_t person) {
    if (person <= 0 || INKLAPLIJST.contains(person) || person == chart_.root()) return;
    if (BOOMSTATUS == TreeState::Built) {
      BOOMSTATUS = TreeState::Rebuild;
      SchemaStatusToon(base::ProgTekst(txt::kPickerFolded));
    }
    INKLAPLIJST.insert(person);
    SchermBlad(true);
  }

  ViewedChart& chart_;
  const ChartLayout& layout_;
  ViewerState state_;
  std::optional<PagePosition> drawn_;
};

}  // namespace

void runChartViewer(ViewedChart& chart, PagePosition start) {
  ScreenViewer(chart, start).run();
}

}  // namespace tolbrix::reports
