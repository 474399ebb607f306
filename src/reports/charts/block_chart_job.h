// Drawing a block chart to the destination that the report's destination menu chose: the
// viewer when that is the screen, else the print dialog and the pages, page column by page
// column, into the open output.
#pragma once

#include <string>

#include "reports/charts/chart_viewer.h"
#include "reports/descendants/descendant_tree.h"

namespace tolbrix::reports {

// The texts of the page header.
struct ChartTitle {
  std::string report;  // RAPPORTTITEL
  std::string root;    // STARTPERSOONNAAM
  std::string head;    // RAPPORTKOP: the selection text of sort index 9
};

// BlokSchemaMaak: to the screen the viewer, which reopens on the page shown last (shownChartPage).
void BlokSchemaMaak(ViewedChart& chart, const ChartTitle& title);

// The chart area of the screen: its lines (even) and its width.
int screenChartLength();
constexpr int kScreenChartWidth = 80;

// The descendant report's block chart of a tree that has been built, with the definition in
// BLOKSCHEMA; BOOMSTATUS tells the caller whether the user asked for a new build.
void drawDescendantBlockChart(const descendants::DescendantTree& tree, const ChartTitle& title,
                              int direction);

// The ancestor report's block chart of the root in CHAINRECORDNUMMER, with the definition
// chosen in its catalogue; built again after a fold for as long as the user asks.
void drawAncestorBlockChart(const std::string& definitionFile, const ChartTitle& title, bool ancestorLine);

}  // namespace tolbrix::reports
