// The steps between the destination menu's "File" and a finished output file, as the print
// journeys take them: the first plain-text driver when a format is asked for, the driver's
// set-up screens and the page layout as they stand, and the file name offered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/journey.h"

namespace tolbrix::testing {

inline bool onScreen(Journey& journey, std::string_view text) {
  return journey.screen().find(text) != std::string::npos;
}

// Presses Enter on each set-up step, one screen at a time, up to the page layout's confirm item.
inline void acceptTheSetUpSteps(Journey& journey) {
  for (;;) {
    ASSERT_TRUE(journey.waitUntil(
        [&] {
          return onScreen(journey, "Paper size") || onScreen(journey, " pt") ||
                 onScreen(journey, "Continuous paper");
        },
        "the next set-up step"));
    const bool layout = onScreen(journey, "Continuous paper");
    const std::string step = layout                            ? "Continuous paper"
                             : onScreen(journey, "Paper size") ? "Paper size"
                                                               : " pt";
    journey.press("Enter");
    if (layout) return;
    ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, step); }, "the step to close"));
  }
}

}  // namespace tolbrix::testing
