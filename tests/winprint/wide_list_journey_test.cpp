// The person list on A4 in 15 points is wider than the page, and the list asks whether to print
// it all the same. In each language the yes letter prints it: the launcher's PDF holds every
// person on its pages. The no letter prints nothing, and nobody is told of a PDF file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/menu_steps.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kPersonsInTheExample = 59;

struct Language {
  const char* folder;
  const char* printPersonsKey;  // the main menu's key of the persons' output
  const char* yesKey;
  const char* destinationTitle;
  const char* question;
  const char* pdfNotice;
  const char* listTitle;
};

constexpr Language kLanguages[] = {
    {"NL", "u", "j", "Uitvoer naar", "Toch afdrukken? (J/N)",
     "De pagina's zijn afgedrukt in dit PDF-bestand:", "Personen met data"},
    {"GB", "t", "y", "Output to", "Print it all the same? (Y/N)",
     "The pages have been printed to this PDF file:", "Persons with dates"},
    {"D", "r", "j", "Ausgabe an", "Trotzdem drucken? (J/N)",
     "Die Seiten wurden in diese PDF-Datei gedruckt:", "Personen mit Daten"},
    {"F", "i", "o", "Sortie vers", "Imprimer quand même ? (O/N)",
     "Les pages ont été imprimées dans ce fichier PDF :", "Personnes et dates"},
};

// From the destination menu: the printer, A4 portrait, the last font (15 points) and the page
// layout as it stands, up to the width question with its answer N.
[[nodiscard]] ::testing::AssertionResult askedAboutTheWidth(Journey& journey, const Language& language) {
  journey.press("Home");
  journey.press("Down");
  if (auto walked = pressThrough(journey, {{"Enter", "A4 landscape"}, {"Enter", "( 63 x 48 )"}}); !walked)
    return walked;
  journey.press("End");
  journey.press("Enter");
  if (auto shown = journey.waitFor("◄───63"); !shown) return shown;
  journey.press("Enter");
  return journey.waitFor(std::string(language.question) + " N");
}

TEST(WideListJourney, TheYesLetterPrintsTheListAndTheNoLetterNothingInEveryLanguage) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.folder);
    Journey journey({installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
                     {std::string("/PATH=") + language.folder, "/WDEBUG=1"},
                     {}});
    ASSERT_TRUE(journey.waitFor("59 ")) << "the opened genealogy";
    ASSERT_TRUE(journey.waitFor(" + 24 "));
    journey.press(language.printPersonsKey);
    journey.press("Enter");
    journey.press("End");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(language.destinationTitle));

    ASSERT_TRUE(askedAboutTheWidth(journey, language));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(language.destinationTitle));
    EXPECT_FALSE(onScreen(journey, language.pdfNotice)) << journey.screen();
    ASSERT_TRUE(journey.waitUntil([&] { return !printFileWaiting(journey); }, "the refused job gone"));

    ASSERT_TRUE(askedAboutTheWidth(journey, language));
    journey.press(language.yesKey);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(language.pdfNotice));
    EXPECT_TRUE(onScreen(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF")) << journey.screen();

    const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
    ASSERT_TRUE(
        journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed list"));
    EXPECT_EQ(std::distance(fs::directory_iterator(pdf.parent_path()), fs::directory_iterator()), 1)
        << "the refused job made no file";
    const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<int> everyone(kPersonsInTheExample);
    for (int n = 0; n < kPersonsInTheExample; ++n) everyone[static_cast<std::size_t>(n)] = n + 1;
    EXPECT_EQ(printedRecordNumbers(text), everyone) << text;
    EXPECT_NE(text.find(language.listTitle), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tolbrix::testing
