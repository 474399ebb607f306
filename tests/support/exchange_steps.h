// The steps that the journeys of the exchange modules share in an English installation: from the
// main menu to the menu of GEDCOM, ASCII and GENS DATA, a file field given a new name, the form
// of a new target genealogy, and the import wizards of GEDCOM, ASCII and GENS DATA.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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

// The two names of the table form, each typed over what stands there.
inline void typeFiles(Journey& journey, const std::filesystem::path& persons,
                      const std::filesystem::path& relations) {
  for (const std::filesystem::path* file : {&persons, &relations}) typeOver(journey, file->string());
  journey.press("Enter");
}

// The two files into a new genealogy on the standard definition that keeps their numbers.
inline void importKeepingNumbers(Journey& journey, const std::string& name,
                                 const std::filesystem::path& persons,
                                 const std::filesystem::path& relations) {
  openExchange(journey);
  journey.press("m");
  ASSERT_TRUE(journey.waitFor("a new genealogy"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Name"));
  ASSERT_NO_FATAL_FAILURE(fillInANewGenealogy(journey, name));
  ASSERT_TRUE(journey.waitFor("Input files"));
  typeFiles(journey, persons, relations);
  ASSERT_TRUE(journey.waitFor("keep the file's numbers"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Look at the links?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Import now?"));
  journey.press("Enter");
}

// From the main menu into the GEDCOM import wizard with the file, up to the choice of the target.
inline void startGedcomImportOf(Journey& journey, const std::string& input) {
  openExchange(journey);
  journey.press("i");
  ASSERT_TRUE(journey.waitFor("Which GEDCOM file do you want to import?"));
  typeOver(journey, input);
  ASSERT_TRUE(journey.waitFor("Into which genealogy?"));
}

// The example genealogy chosen as the existing target of an import, with yes to the warning.
inline void chooseTheExampleAsTarget(Journey& journey, const std::string& warning) {
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("DATA\\EXAMPLE"));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor(warning));
  journey.type("y");
  journey.press("Enter");
}

// From the main menu through the GEDCOM import wizard into a new genealogy on the standard
// definition, up to the page of its settings.
inline void chooseGedcomImport(Journey& journey, const std::string& input, const std::string& name,
                               const std::string& description = "") {
  ASSERT_NO_FATAL_FAILURE(startGedcomImportOf(journey, input));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Name the new genealogy"));
  ASSERT_NO_FATAL_FAILURE(fillInANewGenealogy(journey, name, description));
  ASSERT_TRUE(journey.waitFor("Settings"));
}

// From the main menu through the GEDCOM import wizard into the example genealogy, with yes to
// emptying it, the standard definition and the settings as they stand, up to "Go ahead?".
inline void chooseGedcomImportIntoExample(Journey& journey, const std::string& input) {
  ASSERT_NO_FATAL_FAILURE(startGedcomImportOf(journey, input));
  ASSERT_NO_FATAL_FAILURE(chooseTheExampleAsTarget(journey, "Do you want to empty this genealogy?"));
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Settings"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now. Go ahead?"));
}

// The GENS DATA import: the four names from the person file's, up to the choice of the target.
inline void nameGdFiles(Journey& journey, const std::filesystem::path& persons) {
  openExchange(journey);
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Persons"));
  typeOver(journey, persons.string());
  for (int field = 2; field <= 5; ++field) journey.press("Enter");
}

// From the target's definition on: the standard one, the options and links as offered, and go.
inline void startGdImportWithDefaults(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Date qualifiers"));
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to link the fields yourself?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to start the import now?"));
  journey.press("Enter");
}

// The file set of the person file into a new genealogy on the standard definition, with the
// default links, up to the start of the import.
inline void gdImportInto(Journey& journey, const std::filesystem::path& persons, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(nameGdFiles(journey, persons));
  ASSERT_TRUE(journey.waitFor("A new genealogy"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Name of the new genealogy"));
  journey.type(name);
  journey.press("Enter");
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_NO_FATAL_FAILURE(startGdImportWithDefaults(journey));
}

}  // namespace tolbrix::testing
