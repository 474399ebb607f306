// The steps that the print journeys share: from the main menu to the descendant report of the
// example's first person, and the set-up steps between the destination menu's "File" and the
// file name, as the print journeys and the benchmark take them: the driver's paper and font and
// the page layout, each as it stands; the notice that names the PDF file of a print; and the
// privacy level that output obeys, as a user chooses it; and what a printed list is read by.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/journey.h"
#include "support/menu_steps.h"

namespace tolbrix::testing {

inline bool onScreen(Journey& journey, std::string_view text) {
  return journey.screen().find(text) != std::string::npos;
}

// From the main menu of an English installation to the dialog of the descendant report
// ("All descendants") of the first person in the list.
inline void openDescendantsOfTheFirstPerson(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("All descendants"));
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Whose descendants?"));
  journey.press("Enter");
}

// Presses Enter on each set-up step, one screen at a time, until the page layout shows with
// its cursor on the confirm item; false when a step does not come or does not close.
[[nodiscard]] inline bool reachThePageLayout(Journey& journey) {
  for (;;) {
    if (!journey.waitUntil(
            [&] {
              return onScreen(journey, "Paper size") || onScreen(journey, " pt") ||
                     onScreen(journey, "Font") || onScreen(journey, "Continuous paper");
            },
            "the next set-up step"))
      return false;
    if (onScreen(journey, "Continuous paper")) return true;
    const std::string step = onScreen(journey, "Paper size") ? "Paper size"
                             : onScreen(journey, "Font")     ? "Font"
                                                             : " pt";
    journey.press("Enter");
    if (!journey.waitUntil([&] { return !onScreen(journey, step); }, "the step to close")) return false;
  }
}

// As reachThePageLayout, with the page layout confirmed as it stands.
[[nodiscard]] inline bool acceptTheSetUpSteps(Journey& journey) {
  if (!reachThePageLayout(journey)) return false;
  journey.press("Enter");
  return true;
}

// From the main menu of an English installation, the privacy level "Also persons of whom
// nothing is known" chosen in the destination menu of the persons' list, as a user sets the level
// for output, and back to the main menu. The example family's living persons are then protected.
[[nodiscard]] inline ::testing::AssertionResult protectPersonsOfWhomSomethingIsKnown(Journey& journey) {
  if (auto shown = journey.waitFor("Print the persons"); !shown) return shown;
  if (auto walked = pressThrough(journey, {{"t", "Enter print"}, {"Enter", "List definition"}}); !walked)
    return walked;
  for (int i = 0; i < 5; ++i) journey.press("Down");
  return pressThrough(journey, {{"Enter", "Output to"},
                                {"r", "Privacy of the output"},
                                {"Up", "Confirm"},
                                {"Enter", "Everybody but those who refused publication"},
                                {"Up", "Everybody but those who refused publication"},
                                {"Up", "Everybody but those who refused publication"},
                                {"Enter", "Age limit in years"},
                                {"End", "Confirm"},
                                {"Enter", "Privacy: Also persons of whom nothing is known"}});
}

// Esc pressed until the main menu shows.
[[nodiscard]] inline bool backToTheMainMenu(Journey& journey) {
  for (int i = 0; i < 4; ++i) {
    const std::string title = journey.row(1);
    if (title.find("Main menu") != std::string::npos) return true;
    journey.press("Esc");
    if (!journey.waitUntil([&] { return journey.row(1) != title; }, "the screen behind")) return false;
  }
  return journey.row(1).find("Main menu") != std::string::npos;
}

// The notice after a job printed through the launcher's PDF printer: it names the file that
// receives the pages, and a key closes it; false when it does not come or does not name file.
[[nodiscard]] inline ::testing::AssertionResult acknowledgeThePdfFile(Journey& journey,
                                                                      std::string_view file) {
  if (auto shown = journey.waitFor("The pages have been printed to this PDF file:"); !shown) return shown;
  if (auto named = journey.waitFor(file); !named) return named;
  journey.press("Enter");
  return journey.waitUntil([&] { return !onScreen(journey, "PDF file:"); }, "the notice closed");
}

// In a job's settings, whose next to last item is the language of the output, French chosen
// (the last of the languages); the cursor then stands on that item.
[[nodiscard]] inline ::testing::AssertionResult chooseFrenchOutput(Journey& journey) {
  journey.press("End");
  journey.press("Up");
  journey.press("Enter");
  if (auto menu = journey.waitFor("Language of the output ═"); !menu) return menu;
  journey.press("End");
  journey.press("Enter");
  return journey.waitFor("Language of the output : French");
}

// The page layout confirmed as it stands, for a job to the launcher's PDF printer: the notice
// names the installation's first PDF file, and the destination menu comes back.
[[nodiscard]] inline ::testing::AssertionResult printToTheFirstPdfFile(Journey& journey) {
  if (auto shown = journey.waitFor("Confirm"); !shown) return shown;
  journey.press("Enter");
  if (auto told = acknowledgeThePdfFile(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF"); !told) return told;
  return journey.waitFor("Output to");
}

// The numbers that open the record lines of a printed list, in the order printed.
inline std::vector<int> printedRecordNumbers(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream lines(text);
  const std::regex recordLine(R"(^\s*(\d+) \S)");
  std::smatch match;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, match, recordLine)) numbers.push_back(std::stoi(match[1]));
  return numbers;
}

// Whether the launcher's print file is still there: it deletes the file once it has printed it.
inline bool printFileWaiting(const Journey& journey) {
  const std::regex printFile(R"(TQ[0-9A-F]{6}\.TMP)");
  for (const auto& entry : std::filesystem::directory_iterator(journey.home() / "TOLBRIX" / "TEMP"))
    if (std::regex_match(entry.path().filename().string(), printFile)) return true;
  return false;
}

}  // namespace tolbrix::testing
