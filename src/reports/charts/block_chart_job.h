// Drawing a block chart to the destination that the report's destination menu chose: the
// viewer when that is the screen, else the print dialog and the pages, page column by page
// column, into the open output.
#pragma once

#include <string>

#include "reports/charts/chart_viewer.h"

namespace tolbrix::reports {

// The texts of the page header.
struct ChartTitle {
  std::string report;  // RAPPORTTITEL
  std::string root;    // STARTPERSOONNAAM
};

// BlokSchemaMaak: the viewer opens, on a first showing, on the page of the root's row (BOOMBEGIN).
void BlokSchemaMaak(ViewedChart& chart, int rootRow, const ChartTitle& title);

// The chart area of the screen: its lines (even) and its width.
int screenChartLength();
constexpr int kScreenChartWidth = 80;

// The ancestor report's block chart of the root in CHAINRECORDNUMMER, with the definition
// chosen in its catalogue; built again after a fold for as long as the user asks.
void drawAncestorBlockChart(const std::string& definitionFile, const ChartTitle& title, bool ancestorLine);

}  // namespace tolbrix::reports
