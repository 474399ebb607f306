// The first page of a chart as its lines, trailing empty lines left out: what a test of a
// renderer compares with the chart it expects.
#pragma once

#include <string>
#include <vector>

#include "reports/charts/chart_pages.h"

namespace tolbrix::reports {

inline std::vector<std::string> drawnPage(ChartCells& chart) {
  std::vector<std::string> page(static_cast<std::size_t>(chart.layout().pageLength));
  (void)drawPage(
      chart, {2, 2}, [] { return KeyVerdict::GoOn; },
      [&](int line, const std::string& text) {
        page[static_cast<std::size_t>(line - 1)] = text;
        return true;
      });
  while (!page.empty() && page.back().empty()) page.pop_back();
  return page;
}

}  // namespace tolbrix::reports
