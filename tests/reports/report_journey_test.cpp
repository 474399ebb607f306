// The ancestor and descendant reports as a user reaches them from the main menu: told by the
// shipped programs of the example family, to a plain text file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

// From the destination menu to the end of the output and back to that menu: a plain text file,
// the driver's paper and font, the count of the persons found (when the report is built for
// this run) and the page layout, each taken as it stands, one screen at a time. The file written.
std::string writeFile(Journey& journey, std::string_view found) {
  EXPECT_TRUE(journey.waitFor("Output to"));
  journey.press("f");
  EXPECT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Disk file formats") || onScreen(journey, "Paper size"); },
      "the file set-up"));
  if (onScreen(journey, "Disk file formats")) journey.press("Enter");  // plain text in UTF-8, asked once
  bool counted = false;
  for (;;) {
    if (!journey.waitUntil(
            [&] {
              return onScreen(journey, "Paper size") || onScreen(journey, " pt") ||
                     onScreen(journey, "Continuous paper") || onScreen(journey, "Found:");
            },
            "the next set-up step"))
      return {};
    const std::string step = onScreen(journey, "Found:")             ? "Found:"
                             : onScreen(journey, "Continuous paper") ? "Continuous paper"
                             : onScreen(journey, "Paper size")       ? "Paper size"
                                                                     : " pt";
    if (step == "Found:") {
      EXPECT_TRUE(onScreen(journey, found)) << journey.screen();
      counted = true;
    }
    journey.press("Enter");
    if (step == "Continuous paper") break;
    if (!journey.waitUntil([&] { return !onScreen(journey, step); }, "the step to close")) return {};
  }
  EXPECT_EQ(counted, !found.empty());
  EXPECT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  EXPECT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Open the file now?") || onScreen(journey, "Output to"); },
      "the end of the output"));
  if (onScreen(journey, "Open the file now?")) {
    journey.press("Esc");
    EXPECT_TRUE(journey.waitFor("Output to"));
  }
  return bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
}

// The file written as above; then back to the main menu and out.
std::string printToFile(Journey& journey, std::string_view found) {
  const std::string text = writeFile(journey, found);
  journey.press("Esc");
  EXPECT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  EXPECT_TRUE(journey.waitForExit());
  return text;
}

TEST(DescendantJourney, TellsTheDescendantsOfTheFirstPersonInAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openDescendantsOfTheFirstPerson(journey));
  ASSERT_TRUE(journey.waitFor("Descendants told as a family history"));
  for (int i = 0; i < 12; ++i) journey.press("Down");
  journey.press("Enter");  // go on
  const std::string text = printToFile(journey, "Found: 26 persons");
  EXPECT_NE(text.find("Generation I\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("I-1  Willem van der MEER, born abt 1768 in Leiden"), std::string::npos) << text;
  EXPECT_NE(text.find("Married 02-05-1796 in Leiden to Geertruida BOS"), std::string::npos) << text;
  // Each descendant is told once under his own number, and no number is given twice. Told
  // family by family, the generations come and go: each stands under its own heading.
  const std::regex told(R"((^|\n)(?:Generation ([IVX]+)\r|(([IVX]+)-[0-9]+)  ))");
  std::set<std::string> numbers;
  std::string generation;
  int persons = 0, headings = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), told); it != std::sregex_iterator(); ++it) {
    if ((*it)[2].matched) {
      generation = (*it)[2];
      ++headings;
      continue;
    }
    ++persons;
    EXPECT_TRUE(numbers.insert((*it)[3]).second) << (*it)[3];
    EXPECT_EQ((*it)[4], generation) << (*it)[3] << " under Generation " << generation;
  }
  EXPECT_GT(persons, 10);
  EXPECT_GT(headings, 7) << "the generations come back in the order of the families";
}

// The words of the output language are edited between two runs from the destination menu: the
// second run tells the report in the new words.
TEST(DescendantJourney, TellsASecondRunFromTheEditedSource) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openDescendantsOfTheFirstPerson(journey));
  ASSERT_TRUE(journey.waitFor("Descendants told as a family history"));
  journey.press("End");
  journey.press("Enter");  // go on
  EXPECT_NE(writeFile(journey, "Found: 26 persons").find("Willem van der MEER, born abt 1768"),
            std::string::npos);

  const std::filesystem::path output = journey.home() / "TOLBRIX" / "GB" / "OUTPUT";
  const std::filesystem::path words = output / "GB.INC";
  std::string text = bytesOf(words);
  const std::string born = "CONST #WBORN! = born\r\n";
  const std::size_t at = text.find(born);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, born.size(), "CONST #WBORN! = came into the world\r\n");
  std::ofstream(words, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::last_write_time(
      words, std::filesystem::last_write_time(output / "GB" / "DESCENT.BIN") + std::chrono::hours(1));

  std::filesystem::remove(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
  const std::string again = printToFile(journey, "");
  EXPECT_NE(again.find("Willem van der MEER, came into the world abt 1768"), std::string::npos) << again;
}

TEST(DescendantJourney, TellsTheDescendantLineOfTheFirstPersonThroughTheMenInAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Descendant line"));
  journey.press("c");
  ASSERT_TRUE(journey.waitFor("Whose descendant line?"));
  journey.press("Enter");  // the first person
  ASSERT_TRUE(journey.waitFor("Only through men"));
  journey.press("End");
  journey.press("Enter");  // go on
  const std::string text = printToFile(journey, "Found: 18 persons");
  EXPECT_NE(text.find("I-1  Willem van der MEER, born abt 1768 in Leiden"), std::string::npos) << text;
  // The line runs through the sons: a daughter's children are not told.
  EXPECT_EQ(text.find("VERHOEVEN, Gerrit"), std::string::npos) << text;
}

TEST(DescendantJourney, ShowsTheDescendantsOfTheFirstPersonAsABlockChart) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openDescendantsOfTheFirstPerson(journey));
  ASSERT_TRUE(journey.waitFor("Output form"));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Block chart"));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Compact: generations side by side"));
  journey.press("End");
  journey.press("Enter");  // go on
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Found: 26 persons"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Esc=back"));
  EXPECT_TRUE(onScreen(journey, "Willem van der MEER"));
  EXPECT_TRUE(onScreen(journey, "Geertruida BOS"));
  // The root's box is joined to the line of his children.
  EXPECT_TRUE(onScreen(journey, "\xE2\x94\x82Willem van der MEER \xE2\x94\x82\xE2\x94\x82"));
}

// The question stands behind the person list's second help line, which leaves German the
// least room.
TEST(AncestorJourney, AsksForThePersonInFullBehindTheHelpLine) {
  Journey journey({installedCommand(), {"/PATH=D", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Ahnentafel"));
  journey.press("t");
  EXPECT_TRUE(journey.waitFor("Esc Ende,Wessen Ahnentafel?"));
}

TEST(AncestorLineJourney, TellsTheLineOldestFirstUnderTheAncestorNumbers) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Ancestor line"));
  journey.press("i");
  ASSERT_TRUE(journey.waitFor("Whose ancestor line?"));
  for (int i = 0; i < 30; ++i) journey.press("Down");  // Marguerite van der MEER, the 31st
  ASSERT_TRUE(journey.waitFor("31│F│van der MEER, Marguerite"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The line told generation by generation"));
  for (int i = 0; i < 14; ++i) journey.press("Down");
  journey.press("Enter");  // go on
  const std::string text = printToFile(journey, "Found: 7 persons");
  const auto oldest = text.find("8  Willem van der MEER, born abt 1768 in Leiden");
  const auto root = text.find("1  Marguerite van der MEER");
  EXPECT_NE(oldest, std::string::npos) << text;
  EXPECT_NE(root, std::string::npos) << text;
  EXPECT_LT(oldest, root) << "the oldest generation comes first";
  EXPECT_NE(text.find("9  Geertruida BOS"), std::string::npos) << text;
}

}  // namespace
}  // namespace tolbrix::testing
