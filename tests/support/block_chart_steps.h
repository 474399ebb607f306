// The steps that the block-chart journeys share in an English installation: from the language
// choice to the destination menu of Hendrik van der Meer's block chart (his parents Willem and
// Geertruida have none), and the chart's print dialog answered with page numbers on.
#pragma once

#include <gtest/gtest.h>

#include "support/journey.h"

namespace tolbrix::testing {

// The first start of an installation asks for the language; a later one starts in the
// language chosen then.
enum class StartOfInstallation { First, Later };

inline ::testing::AssertionResult reachHendriksBlockChart(
    Journey& journey, StartOfInstallation start = StartOfInstallation::First) {
  const auto step = [&](std::string_view key, std::string_view then) {
    journey.press(key);
    return journey.waitFor(then);
  };
  if (start == StartOfInstallation::First) {
    if (auto shown = journey.waitFor("Nederlands"); !shown) return shown;
    journey.press("Down");
    journey.press("Enter");
  }
  if (auto shown = journey.waitFor("Pedigree"); !shown) return shown;
  if (auto shown = step("e", "Page 1 of 4"); !shown) return shown;
  for (int n = 0; n < 6; ++n) journey.press("Down");
  if (auto shown = step("Enter", "Hendrik van der MEER [7]"); !shown) return shown;
  if (auto shown = journey.waitFor("Go on to the output"); !shown) return shown;
  // The first form of the option dialog, with the first chart of its catalogue.
  journey.press("Home");
  if (auto shown = step("Enter", "PDF fan chart"); !shown) return shown;
  journey.press("Home");
  if (auto shown = step("Enter", "Compact: names only"); !shown) return shown;
  journey.press("End");
  return step("Enter", "Output to");
}

inline ::testing::AssertionResult answerChartPrintDialog(Journey& journey) {
  if (auto shown = journey.waitFor("Page numbers"); !shown) return shown;
  journey.press("Home");  // with page numbers
  journey.press("Enter");
  for (const char* next : {"Blocks at the page edge", "Across 1 pages", "All pages"}) {
    if (auto shown = journey.waitFor(next); !shown) return shown;
    journey.press("Enter");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tolbrix::testing
