// The steps that the journeys of the exchange modules share in an English installation: from the
// main menu to the menu of GEDCOM, ASCII and GENS DATA, a file field given a new name, and the
// form of a new target genealogy.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/journey.h"

namespace tolbrix::testing {

inline void openExchange(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Main menu"));
  ASSERT_TRUE(journey.waitFor("Utilities"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Exchange (GEDCOM"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Import from GENS DATA files"));
}

// The field under the cursor emptied, given the name, and left with Enter.
inline void typeOver(Journey& journey, const std::string& name) {
  for (int i = 0; i < 80; ++i) journey.press("Backspace");
  journey.type(name);
  journey.press("Enter");
}

// The form of a new genealogy from its name field on: the name, the description when one is
// given, the folder as proposed, and the standard definition.
inline void fillInANewGenealogy(Journey& journey, const std::string& name,
                                const std::string& description = {}) {
  journey.type(name);
  journey.press("Enter");
  if (!description.empty()) journey.type(description);
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
}

}  // namespace tolbrix::testing
