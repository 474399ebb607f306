// How a block chart is cut into pages: the cell grid of the chart, the page counts, the cells a
// page takes in and the page lines they give. The renderers of the two reports give the lines
// of one cell row; the page frame here takes the page's part of them and hands each page line
// to a sink, which prints it or shows it on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reports/charts/chart_definition.h"

namespace tolbrix::reports {

// Which tree the chart draws (BOOMSOORT 0 is the ancestor tree).
enum class TreeKind { Ancestors, Descendants };

struct CellSize {
  int height = 1, width = 1;
};

// The cell of a chart: an extra column (or line) beside the blocks carries the lines between
// generations.
CellSize cellSizeOf(const BlokSchema& schema, TreeKind tree);

// Page positions are counted in half pages: 2 is the first page, 4 the second (BLADKOLOM, BLADRIJ).
struct PagePosition {
  std::int32_t column = 0, row = 0;
  bool stopped() const { return column == 0; }
  bool operator==(const PagePosition&) const = default;
};

// The chart's grid and the page it is cut into.
struct ChartLayout {
  CellSize cell;
  int cellColumns = 1, cellRows = 1;
  int pageLength = 1, pageWidth = 1;

  int chartWidth() const { return cell.width * cellColumns; }
  int chartHeight() const { return cell.height * cellRows; }
  int pageColumns() const;  // BladenTellen
  int pageRows() const;
};

// The layout for n positions and the given generations.
ChartLayout layoutOf(const BlokSchema& schema, TreeKind tree, int positions, int generations, int pageLength,
                     int pageWidth);

// The whole-blocks choice: page sizes rounded down to whole cells where at least one fits.
void keepWholeBlocks(ChartLayout& layout);

struct CellWindow {
  int firstColumn = 1, lastColumn = 0, firstRow = 1, lastRow = 0;
};

// The cells that the page at a position takes in, one cell to its left included.
CellWindow windowOf(const ChartLayout& layout, PagePosition at);

// The lines of one cell row; `leftOffset` chart columns lie left of their first character.
struct RowLines {
  std::vector<std::string> lines;
  int leftOffset = 0;
};

// What a renderer draws: the lines of a cell row over a window's cell columns.
class ChartCells {
 public:
  virtual ~ChartCells() = default;
  virtual RowLines cellRow(int cellRow, const CellWindow& window) = 0;
  virtual const ChartLayout& layout() const = 0;
  // The page size, which the print dialog may change after the chart is made.
  virtual void setPageSize(int pageLength, int pageWidth) = 0;
  // A renderer may take in one cell more at a page's edge than the page frame does.
  virtual void widenWindow(CellWindow& /*window*/) const {}
};

// What stops a drawing half way.
enum class KeyVerdict { GoOn, Stop, EndForNextKey };

// Who draws a page: the viewer, the picker inside it, or printing.
enum class DrawingFor { Viewer, Picker, Printing };

// What a key polled during a drawing does ("" for none): Esc always stops it. The viewer ends
// the drawing to handle any other key, or keys already waiting, next; the picker drops the key
// but yields to waiting keys. Printing drops every other key, so that none can cut a page short.
KeyVerdict drawingVerdict(DrawingFor who, const std::string& key, bool keysWaiting);

// A page line (1..page length) and its visible text, trailing blanks removed; false stops.
using PageLineSink = std::function<bool(int pageLine, const std::string& text)>;

// Draws the page at a position: for each cell row first asks keys whether to go on, then hands
// the page's part of the row's lines to the sink. Gives false when the drawing was cut short.
bool drawPage(ChartCells& cells, PagePosition at, const std::function<KeyVerdict()>& keys,
              const PageLineSink& sink);

// Whether the page at a position holds any of the chart: a sheet that would show nothing
// but its heading is not printed.
bool pageHoldsChart(ChartCells& cells, PagePosition at);

// Half to even, as the page frame rounds.
int nearest(double x);

}  // namespace tolbrix::reports
