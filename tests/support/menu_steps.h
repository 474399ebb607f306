// A walk through menus by their keys: each key pressed, then the text that it brings up waited
// for, so that the journeys that go the same way through the menus say it as one list of steps.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "support/journey.h"

namespace tolbrix::testing {

struct MenuStep {
  std::string_view key;    // as Journey::press takes it
  std::string_view shows;  // a text of the screen that the key opens
};

// Fails at the first step whose text does not come, naming it and showing the screen.
[[nodiscard]] inline ::testing::AssertionResult pressThrough(Journey& journey,
                                                             std::initializer_list<MenuStep> steps) {
  for (const MenuStep& step : steps) {
    journey.press(step.key);
    if (auto shown = journey.waitFor(step.shows); !shown) return shown;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tolbrix::testing
