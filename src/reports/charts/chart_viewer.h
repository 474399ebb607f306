// The block chart on the screen: a page at a time in the chart area, moved by half or whole
// pages, and a cursor over the chart (the picker) with which a record is shown or a person is
// folded away, so that the report leaves his relatives out when it builds again. The moves are
// pure state changes, apart from the screen that draws them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "base/ui/key.h"
#include "reports/charts/chart_pages.h"

namespace tolbrix::reports {

// BOOMSTATUS, as the chart leaves it for the report.
enum class TreeState : std::int32_t { Rebuild = -1, Built = 0, RebuildBeforeNextRun = 1 };
inline TreeState BOOMSTATUS = TreeState::Built;

// INKLAPLIJST: the persons folded away for the rest of the print job.
inline std::unordered_set<std::int32_t> INKLAPLIJST;

// BLADKOLOM and BLADRIJ: the page last shown, kept so that the chart reopens there.
inline PagePosition shownChartPage;

// The viewer's moves over the pages.
struct ViewerState {
  PagePosition at;
  int pageColumns = 1, pageRows = 1;
  bool scrollPerPage = false;  // SCROLLPERPAGINA: arrows move whole pages

  void keepWithin();
};

enum class ViewerAction { None, Moved, Beep, Pick, ToggledStep, Leave };

ViewerAction viewerKey(ViewerState& state, const base::Key& key);

// The page that a first showing opens on: where the root stands.
PagePosition startPage(const ChartLayout& layout, bool across, bool rootAtEnd, int rootRow);

// The picker's cursor over the chart area (1-based screen row and column).
struct PickerState {
  ViewerState* viewer = nullptr;
  int row = 1, column = 1;
  int pageLength = 1, pageWidth = 1;
};

enum class PickerAction { None, Redraw, Show, Fold, Unfold, Leave, Rebuild, Details };

PickerAction pickerKey(PickerState& state, const base::Key& key, const base::Key& showKey,
                       const base::Key& rebuildKey);

// The chart cell (row, column) under a picker cursor on the page at a position.
struct ChartCell {
  int row = 0, column = 0;
  int line = 1, place = 1;  // the line and the column within the cell, from 1
};
ChartCell cellUnderCursor(const ChartLayout& layout, PagePosition at, int row, int column);

// What the viewer needs of the report's chart beyond its cells.
class ViewedChart {
 public:
  virtual ~ViewedChart() = default;
  virtual ChartCells& cells() = 0;
  // A person, a relation (negated) or 0.
  virtual std::int32_t PersoonOpPositie(ChartCell cell) = 0;
  virtual std::int32_t root() const = 0;
  // The page that a first showing opens on (startPage).
  virtual PagePosition firstPage(const ChartLayout& layout) const = 0;
  // Shows a record's sheet on the cleared screen and waits.
  virtual void showRecord(std::int32_t record) = 0;
  // What "?" shows of a cell on the last row; "" shows nothing.
  virtual std::string cellDetails(ChartCell /*cell*/) { return {}; }
};

// The viewer on the screen, until Esc or a fold that asks for a new build.
void runChartViewer(ViewedChart& chart, PagePosition start);

}  // namespace tolbrix::reports
