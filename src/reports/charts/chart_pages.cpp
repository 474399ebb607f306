#include "reports/charts/chart_pages.h"

#include <algorithm>
#include <cmath>

#include "base/text/display_codes.h"

namespace tolbrix::reports {
namespace {

int ceilingOf(int total, int part) {
  return part <= 0 ? 1 : std::max(1, (total + part - 1) / part);
}

std::string rightTrimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

int nearest(double x) {
  return static_cast<int>(std::nearbyint(x));
}

KeyVerdict drawingVerdict(DrawingFor who, const std::string& key, bool keysWaiting) {
  constexpr char kEsc = 27;
  if (key.size() == 1 && key[0] == kEsc) return KeyVerdict::Stop;
  if (who == DrawingFor::Printing) return KeyVerdict::GoOn;
  if (who == DrawingFor::Viewer && !key.empty()) return KeyVerdict::EndForNextKey;
  return keysWaiting ? KeyVerdict::EndForNextKey : KeyVerdict::GoOn;
}

CellSize cellSizeOf(const BlokSchema& s, TreeKind tree) {
  const BlokVorm& person = s.PERSOONBLOK;
  const BlokVorm& relation = s.RELATIEBLOK;
  if (!isAcross(s.SCHEMASOORT)) return {person.BLOKHOOGTE + 1, relation.BLOKBREEDTE + person.BLOKBREEDTE};
  const int height =
      tree == TreeKind::Ancestors ? person.BLOKHOOGTE : person.BLOKHOOGTE + relation.BLOKHOOGTE;
  return {height, person.BLOKBREEDTE + 1};
}

int ChartLayout::pageColumns() const {
  return ceilingOf(chartWidth(), pageWidth);
}

int ChartLayout::pageRows() const {
  return ceilingOf(chartHeight(), pageLength);
}

ChartLayout layoutOf(const BlokSchema& schema, TreeKind tree, int positions, int generations, int pageLength,
                     int pageWidth) {
  ChartLayout layout;
  layout.cell = cellSizeOf(schema, tree);
  const bool across = isAcross(schema.SCHEMASOORT);
  layout.cellColumns = std::max(1, across ? generations : positions);
  layout.cellRows = std::max(1, across ? positions : generations);
  layout.pageLength = std::max(1, pageLength);
  layout.pageWidth = std::max(1, pageWidth);
  return layout;
}

void keepWholeBlocks(ChartLayout& layout) {
  if (layout.pageWidth >= layout.cell.width) layout.pageWidth -= layout.pageWidth % layout.cell.width;
  if (layout.pageLength >= layout.cell.height) layout.pageLength -= layout.pageLength % layout.cell.height;
}

CellWindow windowOf(const ChartLayout& layout, PagePosition at) {
  const double p = at.column / 2.0, q = at.row / 2.0;
  const int length = layout.pageLength, width = layout.pageWidth;
  CellWindow window;
  window.firstColumn = std::max(1, nearest((p - 1) * width + 1) / layout.cell.width);
  window.lastColumn =
      std::min(layout.cellColumns, static_cast<int>(std::ceil(p * width / layout.cell.width)));
  window.firstRow = std::max(1, nearest((q - 1) * length) / layout.cell.height + 1);
  window.lastRow = std::min(layout.cellRows, nearest(q * length) / layout.cell.height + 1);
  return window;
}

bool drawPage(ChartCells& cells, PagePosition at, const std::function<KeyVerdict()>& keys,
              const PageLineSink& sink) {
  const ChartLayout& layout = cells.layout();
  CellWindow window = windowOf(layout, at);
  cells.widenWindow(window);
  const double p = at.column / 2.0, q = at.row / 2.0;
  for (int r = window.firstRow; r <= window.lastRow; ++r) {
    if (keys() != KeyVerdict::GoOn) return false;
    const RowLines row = cells.cellRow(r, window);
    for (int d = 1; d <= layout.cell.height; ++d) {
      const int pageLine = nearest((r - 1) * layout.cell.height + d - (q - 1) * layout.pageLength);
      if (pageLine < 1 || pageLine > layout.pageLength) continue;
      const std::size_t index = static_cast<std::size_t>(d - 1);
      const std::string& line = index < row.lines.size() ? row.lines[index] : std::string{};
      const int from = std::max(1, nearest((p - 1) * layout.pageWidth + 1 - row.leftOffset));
      if (!sink(pageLine, rightTrimmed(base::CodeTekstMid(line, from, layout.pageWidth)))) return false;
    }
  }
  return true;
}

bool pageHoldsChart(ChartCells& cells, PagePosition at) {
  bool holds = false;
  const auto look = [&](int, const std::string& line) {
    holds = !line.empty();
    return !holds;  // the first line with text settles it
  };
  (void)drawPage(
      cells, at, [] { return KeyVerdict::GoOn; }, look);
  return holds;
}

}  // namespace tolbrix::reports
