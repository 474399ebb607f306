// A block chart printed the usual way in: the launcher starts the main program, the ancestor
// report writes the chart into the print file, and the launcher prints it to a PDF page whose
// box-drawing characters join as they do on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/block_chart_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/menu_steps.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

TEST(BlockChartPrintJourney, TheLauncherPrintsTheChartWithItsLinesJoined) {
  Journey journey({installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {}, {}, 25, 80});
  ASSERT_TRUE(reachHendriksBlockChart(journey));
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Courier New 10 pt"));
  journey.press("Home");
  for (int n = 0; n < 6; ++n) journey.press("Down");  // 10 points
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Page layout"));  // taken as it stands
  journey.press("Enter");
  ASSERT_TRUE(answerChartPrintDialog(journey));
  ASSERT_TRUE(acknowledgeThePdfFile(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF"));
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));

  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed chart"));
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Page 1-1"), std::string::npos) << text;
  // The launcher draws the box characters as joined lines; the text between them stays text.
  const auto father = text.find("Willem van der MEER"), child = text.find("Hendrik van der MEER   \u221E"),
             mother = text.find("Geertruida BOS");
  ASSERT_NE(child, std::string::npos) << text;
  EXPECT_LT(father, child) << text;
  EXPECT_GT(mother, child) << text;
  EXPECT_EQ(mother - text.rfind('\n', mother), father - text.rfind('\n', father)) << text;
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

// From the main menu to the destination menu of Zoë's detailed block chart.
::testing::AssertionResult reachZoesDetailedChart(Journey& journey) {
  if (auto shown = journey.waitFor("Pedigree"); !shown) return shown;
  journey.press("e");
  if (auto shown = journey.waitFor("Records: 59"); !shown) return shown;
  journey.press("End");  // the list may open where it was left
  if (auto shown = journey.waitFor("GIRARD, Zoë Anaïs"); !shown) return shown;
  for (int n = 0; n < 3; ++n) journey.press("Up");
  journey.press("Enter");
  if (auto shown = journey.waitFor("Zoë Anaïs GIRARD [56]"); !shown) return shown;
  if (auto shown = journey.waitFor("Go on to the output"); !shown) return shown;
  // A later report starts from the settings of the last one.
  if (onScreen(journey, "Definition         : Detailed: names and dates")) {
    journey.press("End");
    return pressThrough(journey, {{"Enter", "Output to"}});
  }
  journey.press("Home");
  if (auto shown = pressThrough(journey, {{"Enter", "PDF fan chart"}}); !shown) return shown;
  journey.press("Home");
  if (auto shown = pressThrough(journey, {{"Enter", "Compact: names only"}}); !shown) return shown;
  journey.press("Down");  // the definition
  if (auto shown = pressThrough(journey, {{"Enter", "Block charts of ancestors"}}); !shown) return shown;
  journey.press("Down");
  journey.press("Enter");
  if (auto shown = journey.waitFor("Definition         : Detailed: names and dates"); !shown) return shown;
  journey.press("End");
  return pressThrough(journey, {{"Enter", "Output to"}});
}

// From the destination menu, the chart to the launcher's PDF printer on A4 landscape in 10
// points, with page numbers, whole blocks and all pages; the notice names the file.
::testing::AssertionResult printTheChart(Journey& journey, std::string_view pdf) {
  journey.press("Home");
  journey.press("Down");
  if (auto shown = pressThrough(journey, {{"Enter", "A4 landscape"}}); !shown) return shown;
  journey.press("Home");  // the paper chosen last may stand anywhere in the list
  if (auto shown = pressThrough(journey, {{"Down", "A4 landscape"}, {"Enter", "10 pt"}}); !shown)
    return shown;
  journey.press("Home");
  for (int n = 0; n < 6; ++n) journey.press("Down");  // 10 points
  if (auto shown = pressThrough(journey, {{"Enter", "Page layout"}, {"Enter", "Page numbers"}}); !shown)
    return shown;
  journey.press("Home");  // with page numbers
  if (auto shown = pressThrough(journey, {{"Enter", "Blocks at the page edge"}}); !shown) return shown;
  journey.press("Home");  // whole blocks only
  if (auto shown = pressThrough(journey, {{"Enter", "Down 3 pages"}}); !shown) return shown;
  if (!onScreen(journey, "Across 2 pages")) return ::testing::AssertionFailure() << journey.screen();
  if (auto shown = pressThrough(journey, {{"Enter", "All pages"}}); !shown) return shown;
  journey.press("Home");
  journey.press("Enter");
  return acknowledgeThePdfFile(journey, std::string("C:\\TOLBRIX\\TEXT\\") + std::string(pdf));
}

// The text of every sheet of a printed chart.
std::vector<std::string> sheetsOf(const fs::path& pdf) {
  std::vector<std::string> sheets;
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  const int pages = at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
  for (int page = 1; page <= pages; ++page)
    sheets.push_back(commandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " '" + pdf.string() + "' -"));
  return sheets;
}

// Zoë's detailed chart on A4 landscape in 10 points, with page numbers and whole blocks, is
// two sheets across and three down; the sixth would hold nothing of the chart and is not
// printed. Zoë and her mother are alive: their blocks end with the birth, not a bare "+".
TEST(BlockChartPrintJourney, PrintsTheSheetsThatHoldTheChartAndNoBareSignOfAnUnknownDeath) {
  Journey journey(
      {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_TRUE(reachZoesDetailedChart(journey));
  ASSERT_TRUE(printTheChart(journey, "PRINT001.PDF"));

  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed chart"));
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           5"), std::string::npos) << info;
  const char* const headings[] = {"Page 1-1:", "Page 1-2:", "Page 1-3:", "Page 2-1:", "Page 2-2:"};
  for (int page = 1; page <= 5; ++page) {
    const std::string sheet = commandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + pdf.string() + "' -");
    EXPECT_TRUE(sheet.starts_with(headings[page - 1])) << sheet;
    EXPECT_NE(sheet.find(" * "), std::string::npos) << "a block on every sheet\n" << sheet;
    std::istringstream lines(sheet);
    for (std::string line; std::getline(lines, line);)
      EXPECT_FALSE(line.find_last_not_of(' ') != std::string::npos && line.back() == '+') << line;
  }
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  for (const char* living : {"Zoë Anaïs GIRARD", "Nathalie BÉRARD"}) {
    const auto at = text.find(std::string(living) + "\n");  // the block, not the headings
    ASSERT_NE(at, std::string::npos) << text;
    std::istringstream below(text.substr(text.find('\n', at) + 1));
    std::string born, next;
    std::getline(below, born);
    std::getline(below, next);
    EXPECT_NE(born.find("* "), std::string::npos) << living << "\n" << text;
    EXPECT_EQ(next.find('+'), std::string::npos) << living << ": " << next;
  }
}

// Under privacy no sheet names a protected person, its heading neither: the heading follows the
// privacy chosen for this output, set in the destination menu before the chart is printed, or
// set before the report began and lifted for this output. The report's own screen names her.
TEST(BlockChartPrintJourney, HeadingsFollowThePrivacyChosenForTheOutput) {
  Journey journey(
      {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/PATH=GB"}, {}, 25, 80});
  const fs::path text = journey.home() / "TOLBRIX" / "TEXT";
  ASSERT_TRUE(reachZoesDetailedChart(journey));
  ASSERT_TRUE(pressThrough(journey, {{"r", "Privacy of the output"},
                                     {"Up", "Confirm"},
                                     {"Enter", "Also persons born longer ago than the age limit"},
                                     {"Up", "Everybody"},
                                     {"Up", "Everybody"},
                                     {"Up", "Everybody"},
                                     {"Enter", "Age limit in years: 100"},
                                     {"End", "Confirm"},
                                     {"Enter", "Privacy: Also persons born longer ago than the age limit"}}));
  ASSERT_TRUE(printTheChart(journey, "PRINT001.PDF"));
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(text / "PRINT001.PDF") && !printFileWaiting(journey); },
                        "the protected chart"));
  const std::vector<std::string> guarded = sheetsOf(text / "PRINT001.PDF");
  ASSERT_EQ(guarded.size(), 5u);
  for (const std::string& sheet : guarded) {
    EXPECT_NE(sheet.find(": Ancestors of [privacy] [56]\n"), std::string::npos) << sheet;
    for (const char* living : {"Zoë", "GIRARD [56]", "Nathalie"})
      EXPECT_EQ(sheet.find(living), std::string::npos) << sheet;
  }

  // The report begins again under that privacy, and the output lifts it.
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_TRUE(reachZoesDetailedChart(journey));
  EXPECT_TRUE(onScreen(journey, "Zoë Anaïs GIRARD [56]")) << journey.screen();
  ASSERT_TRUE(pressThrough(journey, {{"r", "Privacy of the output"},
                                     {"Home", "Confirm"},
                                     {"Enter", "Everybody: no privacy"},
                                     {"End", "Everybody: no privacy"},
                                     {"Enter", "Confirm"},
                                     {"End", "Confirm"},
                                     {"Enter", "Privacy: Everybody: no privacy"}}));
  ASSERT_TRUE(printTheChart(journey, "PRINT002.PDF"));
  ASSERT_TRUE(journey.waitUntil(
      [&] { return fs::exists(text / "PRINT002.PDF") && !printFileWaiting(journey); }, "the open chart"));
  const std::vector<std::string> open = sheetsOf(text / "PRINT002.PDF");
  ASSERT_EQ(open.size(), 5u);
  for (const std::string& sheet : open)
    EXPECT_NE(sheet.find(": Ancestors of Zoë Anaïs GIRARD [56]\n"), std::string::npos) << sheet;
  const std::string all = commandOutput("pdftotext -layout '" + (text / "PRINT002.PDF").string() + "' -");
  EXPECT_NE(all.find("Zoë Anaïs GIRARD\n"), std::string::npos) << all;
}

// With dates written after the date template, a block too narrow for the longest written-out
// date shows the genealogy's own form: no date loses its year.
TEST(BlockChartPrintJourney, DatesInBlocksKeepTheirYears) {
  Journey journey(
      {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_TRUE(reachZoesDetailedChart(journey));
  ASSERT_TRUE(pressThrough(journey, {{"n", "Dates after the date format"}}));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return std::regex_search(journey.screen(), std::regex("Dates after the date format +Yes")); },
      "written-out dates on"));
  ASSERT_TRUE(pressThrough(journey, {{"Down", "Done"}}));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Dates after the date format"); },
                                "the options closed"));
  ASSERT_TRUE(printTheChart(journey, "PRINT001.PDF"));
  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed chart"));
  const std::string all = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  // Each sign of birth, death or marriage stands before a date that ends in its year, or before
  // a year alone with its qualifier.
  const std::regex dated("(?:[*+]|\xE2\x88\x9E) (\\S[^\\n]*?)(?=  |\\n|$)");
  int dates = 0;
  for (auto it = std::sregex_iterator(all.begin(), all.end(), dated); it != std::sregex_iterator(); ++it) {
    const std::string date = (*it)[1];
    ++dates;
    EXPECT_TRUE(std::regex_search(date, std::regex(R"(\b\d{4}$)"))) << "\"" << date << "\"\n" << all;
  }
  EXPECT_GT(dates, 30) << all;
}

}  // namespace
}  // namespace tolbrix::testing
