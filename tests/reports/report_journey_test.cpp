// The ancestor and descendant reports as a user reaches them from the main menu: told by the
// shipped programs of the example family, to a plain text file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"
#include "support/temp_folder.h"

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

// Descendants are told from a marriage: a person without one is refused with a word, and the
// list comes back for another choice, for both descendant reports.
TEST(DescendantJourney, RefusesAPersonWithoutAMarriageAndOffersTheListAgain) {
  const struct {
    const char* key;
    const char* title;
  } reports[] = {{"s", "Whose descendants?"}, {"c", "Whose descendant line?"}};
  for (const auto& [key, title] : reports) {
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
    ASSERT_TRUE(journey.waitFor("All descendants"));
    journey.press(key);
    ASSERT_TRUE(journey.waitFor(title));
    for (int i = 1; i < 56; ++i) journey.press("Down");
    ASSERT_TRUE(journey.waitFor("56│F│GIRARD, Zoë Anaïs"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("No marriage of this person is known.")) << key;
    EXPECT_TRUE(onScreen(journey, "Please choose a person with a marriage."));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "No marriage"); }, "the message closed"));
    EXPECT_TRUE(onScreen(journey, title)) << journey.screen();
    EXPECT_FALSE(onScreen(journey, "Output form"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    journey.press("l");
    EXPECT_TRUE(journey.waitForExit());
  }
}

// The question stands behind the person list's second help line, which leaves German the
// least room.
TEST(AncestorJourney, AsksForThePersonInFullBehindTheHelpLine) {
  Journey journey({installedCommand(), {"/PATH=D", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Ahnentafel"));
  journey.press("t");
  EXPECT_TRUE(journey.waitFor("Esc Ende,Wessen Ahnentafel?"));
}

// The entries of a told pedigree as they stand: the generation heading above each, its ancestor
// number and the rest of its first line.
struct ToldEntry {
  std::string generation, number, line;
};
std::vector<ToldEntry> toldEntries(const std::string& text) {
  std::vector<ToldEntry> entries;
  const std::regex told(R"((?:^|\n)(?:Generation ([IVX]+)\r|([0-9]+)  ([^\r]*)))");
  std::string generation;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), told); it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched)
      generation = (*it)[1];
    else
      entries.push_back({generation, (*it)[2], (*it)[3]});
  }
  return entries;
}

// From the main menu to the settings of the pedigree of the person at `place` in the list.
void choosePedigreeOf(Journey& journey, int place, std::string_view row) {
  ASSERT_TRUE(journey.waitFor("Pedigree"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Whose pedigree?"));
  for (int i = 1; i < place; ++i) journey.press("Down");
  ASSERT_TRUE(journey.waitFor(row));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Ancestors told generation by generation"));
}

// The same, on to the choice of the destination.
void openPedigreeOf(Journey& journey, int place, std::string_view row) {
  ASSERT_NO_FATAL_FAILURE(choosePedigreeOf(journey, place, row));
  journey.press("End");
  journey.press("Enter");  // go on
}

// Nobody in the example family stands twice in Zoë's pedigree: each ancestor is told once, under
// his own number, and named at no other place.
TEST(AncestorJourney, TellsEachAncestorOfTheExampleOnceUnderHisNumber) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openPedigreeOf(journey, 56, "56│F│GIRARD, Zoë Anaïs"));
  const std::string text = printToFile(journey, "Found: 19 persons");
  EXPECT_EQ(text.find("(also number"), std::string::npos) << text;
  EXPECT_EQ(text.find("(see number"), std::string::npos) << text;
  const struct {
    const char* generation;
    std::vector<std::string> numbers;
  } expected[] = {{"I", {"1"}},
                  {"II", {"2", "3"}},
                  {"III", {"4", "5"}},
                  {"IV", {"10", "11"}},
                  {"V", {"20", "21"}},
                  {"VI", {"40", "41", "42", "43"}},
                  {"VII", {"80", "81", "82", "83", "84", "85"}}};
  std::vector<std::pair<std::string, std::string>> want, got;
  for (const auto& [generation, numbers] : expected)
    for (const auto& number : numbers) want.emplace_back(generation, number);
  for (const ToldEntry& entry : toldEntries(text)) got.emplace_back(entry.generation, entry.number);
  EXPECT_EQ(got, want) << text;
  EXPECT_NE(text.find("1  Zoë Anaïs GIRARD, born 30-09-1980 in Lyon."), std::string::npos) << text;
  EXPECT_NE(text.find("85  Françoise DUBOIS"), std::string::npos) << text;
}

// An English installation tells Zoë's ancestors in French: the qualifiers of the English data
// are written in the French words of the same meaning.
TEST(AncestorJourney, WritesTheDateQualifiersInTheOutputLanguage) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(choosePedigreeOf(journey, 56, "56│F│GIRARD, Zoë Anaïs"));
  ASSERT_TRUE(chooseFrenchOutput(journey));
  journey.press("End");
  journey.press("Enter");  // go on
  const std::string text = printToFile(journey, "Found: 19 persons");
  for (const char* told : {"80  Willem van der MEER, né vers 1768 à Leiden, décédé 03-02-1831 à Leiden.",
                           "81  Geertruida BOS, née 14-09-1772 à Leiden, décédée avant 1840 à Leiden.",
                           "84  Jean-Baptiste LEFÈVRE, né 02-02-1771 à Lille, décédé après 1835 à Lille."})
    EXPECT_NE(text.find(told), std::string::npos) << told << "\n" << text;
  for (const char* english : {"abt ", "bef ", "aft "})
    EXPECT_EQ(text.find(english), std::string::npos) << text;
}

// The lines of each page of a PDF file, as pdftotext lays them out.
std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream lines(commandOutput("pdftotext -layout '" + pdf.string() + "' -"));
  for (std::string line; std::getline(lines, line);) {
    for (std::size_t feed; (feed = line.find('\f')) != std::string::npos;) {
      if (feed > 0) pages.back().push_back(line.substr(0, feed));
      pages.emplace_back();
      line.erase(0, feed + 1);
    }
    pages.back().push_back(line);
  }
  while (!pages.empty() && std::all_of(pages.back().begin(), pages.back().end(), [](const std::string& l) {
    return l.find_first_not_of(' ') == std::string::npos;
  }))
    pages.pop_back();
  return pages;
}

// From the destination menu: the report on the launcher's PDF printer, A4 in 10 points with the
// top margin given, and out of the program; the printed pages, once the launcher has printed
// them after the main program ended.
std::vector<std::vector<std::string>> printOnA4In10Points(Journey& journey, std::string_view found,
                                                          std::string_view topMargin) {
  EXPECT_TRUE(journey.waitFor("Output to"));
  journey.press("p");
  EXPECT_TRUE(journey.waitFor("A4 landscape"));
  journey.press("Home");
  journey.press("Enter");
  EXPECT_TRUE(journey.waitFor("Courier New 10 pt"));
  journey.press("Home");
  for (int n = 0; n < 6; ++n) journey.press("Down");  // 10 points
  journey.press("Enter");
  EXPECT_TRUE(journey.waitFor(found));
  journey.press("Enter");
  EXPECT_TRUE(journey.waitFor("Top margin"));
  for (int n = 0; n < 3; ++n) journey.press("Down");
  for (int n = 0; n < 3; ++n) journey.press("Backspace");
  journey.type(topMargin);
  for (int n = 0; n < 12 && !onScreen(journey, "PDF file:"); ++n) {
    journey.press("Enter");
    (void)journey.waitFor("PDF file:", std::chrono::seconds(2));
  }
  EXPECT_TRUE(acknowledgeThePdfFile(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF"));
  EXPECT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  EXPECT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  EXPECT_TRUE(journey.waitForExit());
  return pdfPages(journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF");
}

// Zoë's ancestors on A4 in 10 points, with 63 lines a page: the page would end on the heading of
// the seventh generation. The heading goes over with its first entry, and every ancestor is on
// paper once.
TEST(AncestorJourney, PrintsNoGenerationHeadingAloneAtTheFootOfAPage) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openPedigreeOf(journey, 56, "56│F│GIRARD, Zoë Anaïs"));
  const auto pages = printOnA4In10Points(journey, "Found: 19 persons", "9");
  ASSERT_EQ(pages.size(), 2u);
  const std::regex heading(R"(^\s*Generation [IVX]+\s*$)"), entry(R"(^\s*([0-9]+) +\S)");
  std::vector<int> numbers;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::string last;
    for (const std::string& line : pages[p]) {
      if (line.find_first_not_of(' ') != std::string::npos) last = line;
      if (std::smatch m; std::regex_search(line, m, entry)) numbers.push_back(std::stoi(m[1]));
    }
    EXPECT_FALSE(std::regex_match(last, heading)) << "page " << p + 1 << " ends on " << last;
  }
  EXPECT_EQ(numbers,
            (std::vector<int>{1, 2, 3, 4, 5, 10, 11, 20, 21, 40, 41, 42, 43, 80, 81, 82, 83, 84, 85}));
}

// Willem's descendants on A4 in 10 points with a top margin of 10, where two pages would end on
// the heading of a family's children: it goes over to the next page with its first child.
TEST(DescendantJourney, PrintsNoChildrenHeadingAloneAtTheFootOfAPage) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openDescendantsOfTheFirstPerson(journey));
  ASSERT_TRUE(journey.waitFor("Descendants told as a family history"));
  journey.press("End");
  journey.press("Enter");  // go on
  const auto pages = printOnA4In10Points(journey, "Found: 26 persons", "10");
  ASSERT_GE(pages.size(), 2u);
  int headings = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::string last;
    for (const std::string& line : pages[p]) {
      if (line.find_first_not_of(' ') != std::string::npos) last = line;
      if (line.find("Their children:") != std::string::npos) ++headings;
    }
    EXPECT_EQ(last.find("Their children:"), std::string::npos) << "page " << p + 1 << " ends on " << last;
  }
  EXPECT_GT(headings, 5);
}

// A child of first cousins: the two sisters Anna and Lies are her grandmothers, so their parents
// stand at 10 and 11 on her father's side and again at 14 and 15 on her mother's.
constexpr std::string_view kChildOfCousins =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Rosa /KOK/\n1 SEX F\n1 BIRT\n2 DATE 1950\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME Frans /KOK/\n1 SEX M\n1 BIRT\n2 DATE 1920\n1 FAMC @F2@\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Mila /DIJK/\n1 SEX F\n1 BIRT\n2 DATE 1922\n1 FAMC @F3@\n1 FAMS @F1@\n"
    "0 @I4@ INDI\n1 NAME Kees /KOK/\n1 SEX M\n1 FAMS @F2@\n"
    "0 @I5@ INDI\n1 NAME Anna /BAKKER/\n1 SEX F\n1 FAMC @F4@\n1 FAMS @F2@\n"
    "0 @I6@ INDI\n1 NAME Piet /DIJK/\n1 SEX M\n1 FAMS @F3@\n"
    "0 @I7@ INDI\n1 NAME Lies /BAKKER/\n1 SEX F\n1 FAMC @F4@\n1 FAMS @F3@\n"
    "0 @I8@ INDI\n1 NAME Jan /BAKKER/\n1 SEX M\n1 BIRT\n2 DATE 1860\n1 FAMC @F5@\n1 FAMS @F4@\n"
    "0 @I9@ INDI\n1 NAME Grietje /VOS/\n1 SEX F\n1 BIRT\n2 DATE 1862\n1 FAMS @F4@\n"
    "0 @I10@ INDI\n1 NAME Klaas /BAKKER/\n1 SEX M\n1 FAMS @F5@\n"
    "0 @I11@ INDI\n1 NAME Trijn /MOL/\n1 SEX F\n1 FAMS @F5@\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
    "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n"
    "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I3@\n"
    "0 @F4@ FAM\n1 HUSB @I8@\n1 WIFE @I9@\n1 CHIL @I5@\n1 CHIL @I7@\n"
    "0 @F5@ FAM\n1 HUSB @I10@\n1 WIFE @I11@\n1 CHIL @I8@\n"
    "0 TRLR\n";

// The child of cousins' pedigree through the real job: the couple who stand twice are told in
// full at the first of their places, where the other is named, and referred to from it.
TEST(AncestorJourney, TellsAnAncestorWhoStandsTwiceAtHisFirstPlace) {
  const TempFolder folder;
  const std::filesystem::path input = folder.write("cousins.ged", std::string(kChildOfCousins));
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), "COUSINS"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?", std::chrono::seconds(60)));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("11 persons + 5 marriages"));
  ASSERT_NO_FATAL_FAILURE(openPedigreeOf(journey, 1, "1│F│KOK, Rosa"));
  const std::string text = writeFile(journey, "Found: 11 persons");
  journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));
  const struct {
    const char* generation;
    const char* number;
    const char* line;
  } expected[] = {
      {"I", "1", "Rosa KOK, born 1950."},
      {"II", "2", "Frans KOK, born 1920."},
      {"II", "3", "Mila DIJK, born 1922."},
      {"III", "4", "Kees KOK."},
      {"III", "5", "Anna BAKKER."},
      {"III", "6", "Piet DIJK."},
      {"III", "7", "Lies BAKKER."},
      {"IV", "10", "Jan BAKKER, born 1860. (also number 14)"},
      {"IV", "11", "Grietje VOS, born 1862. (also number 15)"},
      {"IV", "14", "Jan BAKKER (see number 10)"},
      {"IV", "15", "Grietje VOS (see number 11)"},
      {"V", "20", "Klaas BAKKER."},
      {"V", "21", "Trijn MOL."},
  };
  const std::vector<ToldEntry> entries = toldEntries(text);
  ASSERT_EQ(entries.size(), std::size(expected)) << text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].generation, expected[i].generation) << entries[i].number;
    EXPECT_EQ(entries[i].number, expected[i].number) << text;
    EXPECT_EQ(entries[i].line, expected[i].line) << text;
  }
}

// Rosa's grandfather Jan stands three times in her pedigree: his daughters Anna, Lies and Dina
// are her grandmothers and a great-grandmother. His and his wife's dates are an estimate, a
// calculation, a range between two years and a range from one year to another.
constexpr std::string_view kAncestorThrice =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Rosa /KOK/\n1 SEX F\n1 BIRT\n2 DATE 1950\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME Frans /KOK/\n1 SEX M\n1 FAMC @F2@\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Mila /DIJK/\n1 SEX F\n1 FAMC @F3@\n1 FAMS @F1@\n"
    "0 @I4@ INDI\n1 NAME Kees /KOK/\n1 SEX M\n1 FAMC @F5@\n1 FAMS @F2@\n"
    "0 @I5@ INDI\n1 NAME Anna /BAKKER/\n1 SEX F\n1 FAMC @F4@\n1 FAMS @F2@\n"
    "0 @I6@ INDI\n1 NAME Piet /DIJK/\n1 SEX M\n1 FAMS @F3@\n"
    "0 @I7@ INDI\n1 NAME Lies /BAKKER/\n1 SEX F\n1 FAMC @F4@\n1 FAMS @F3@\n"
    "0 @I8@ INDI\n1 NAME Jan /BAKKER/\n1 SEX M\n1 BIRT\n2 DATE EST 1860\n1 DEAT\n2 DATE CAL 1930\n"
    "1 FAMS @F4@\n"
    "0 @I9@ INDI\n1 NAME Grietje /VOS/\n1 SEX F\n1 BIRT\n2 DATE BET 1860 AND 1865\n1 DEAT\n"
    "2 DATE FROM 1930 TO 1935\n1 FAMS @F4@\n"
    "0 @I10@ INDI\n1 NAME Wim /KOK/\n1 SEX M\n1 FAMS @F5@\n"
    "0 @I11@ INDI\n1 NAME Dina /BAKKER/\n1 SEX F\n1 FAMC @F4@\n1 FAMS @F5@\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
    "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n"
    "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I3@\n"
    "0 @F4@ FAM\n1 HUSB @I8@\n1 WIFE @I9@\n1 CHIL @I11@\n1 CHIL @I5@\n1 CHIL @I7@\n"
    "0 @F5@ FAM\n1 HUSB @I10@\n1 WIFE @I11@\n1 CHIL @I4@\n"
    "0 TRLR\n";

// A GEDCOM file imported into a new genealogy of that name, which is then open.
void importIntoANewGenealogy(Journey& journey, const std::filesystem::path& input, const std::string& name,
                             std::string_view counts) {
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), name));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?", std::chrono::seconds(60)));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor(counts));
}

// In the pedigree's settings, the language of the output chosen by its place in the menu of
// the installed languages; the cursor then stands on that item.
void chooseOutputLanguage(Journey& journey, int place, std::string_view name) {
  journey.press("End");
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Language of the output ═"));
  journey.press("Home");
  for (int i = 1; i < place; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Language of the output : " + std::string(name)));
}

// An English installation tells Rosa's pedigree in Dutch, German and French: every word, the
// one between the other numbers of an ancestor included, is the output's, and so are the
// estimated and calculated years and the ranges that the GEDCOM file gave.
TEST(AncestorJourney, TellsThePedigreeInTheWordsOfEachOutputLanguage) {
  const TempFolder folder;
  const std::filesystem::path input = folder.write("thrice.ged", std::string(kAncestorThrice));
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(importIntoANewGenealogy(journey, input, "THRICE", "11 persons + 5 marriages"));
  const struct {
    int place;
    const char* language;
    std::vector<std::string> told;
  } languages[] = {
      {1,
       "Dutch",
       {"10  Jan BAKKER, geboren geschat 1860, overleden berekend 1930. (ook nummer 14 en 18)",
        "11  Grietje VOS, geboren tussen 1860 en 1865, overleden van 1930 tot 1935. (ook nummer 15 en 19)",
        "14  Jan BAKKER (zie nummer 10)"}},
      {2,
       "German",
       {"10  Jan BAKKER, geboren geschätzt 1860, gestorben berechnet 1930. (auch Nummer 14 und 18)",
        "11  Grietje VOS, geboren zwischen 1860 und 1865, gestorben von 1930 bis 1935. (auch Nummer 15 und "
        "19)",
        "18  Jan BAKKER (siehe Nummer 10)"}},
      {4,
       "French",
       {"10  Jan BAKKER, né estimé 1860, décédé calculé 1930. (aussi numéro 14 et 18)",
        "11  Grietje VOS, née entre 1860 et 1865, décédée de 1930 à 1935. (aussi numéro 15 et 19)",
        "14  Jan BAKKER (voir numéro 10)"}},
  };
  for (const auto& [place, language, told] : languages) {
    ASSERT_NO_FATAL_FAILURE(choosePedigreeOf(journey, 1, "1│F│KOK, Rosa"));
    ASSERT_NO_FATAL_FAILURE(chooseOutputLanguage(journey, place, language));
    journey.press("End");
    journey.press("Enter");  // go on
    std::string text = writeFile(journey, "Found: 11 persons");
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Leave the program")) << language;
    std::filesystem::remove(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
    // A long entry runs on at the next line.
    text = std::regex_replace(text, std::regex("\r\n(?![0-9]+  |  |G)"), " ");
    for (const std::string& line : told)
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    for (const char* english : {" and ", "born", "died", "also", "see ", "between", "from ", " est ", " cal ",
                                "estimated", "calculated", "~", ".."})
      EXPECT_EQ(text.find(english), std::string::npos) << language << ": " << english << "\n" << text;
  }
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// With the numbering "Record number" the pedigree names each ancestor by his record number,
// and refers to it where he stands again.
TEST(AncestorJourney, NumbersThePedigreeByRecordWhenAskedTo) {
  const TempFolder folder;
  const std::filesystem::path input = folder.write("thrice.ged", std::string(kAncestorThrice));
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(importIntoANewGenealogy(journey, input, "THRICE", "11 persons + 5 marriages"));
  ASSERT_NO_FATAL_FAILURE(choosePedigreeOf(journey, 1, "1│F│KOK, Rosa"));
  journey.press("Home");
  for (int i = 0; i < 4; ++i) journey.press("Down");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Record number"}}));
  journey.press("Home");
  journey.press("Down");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Numbering              : Record number"}}));
  journey.press("End");
  journey.press("Enter");  // go on
  const std::string text = writeFile(journey, "Found: 11 persons");
  journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));
  std::vector<std::string> numbers;
  for (const ToldEntry& entry : toldEntries(text))
    numbers.push_back(entry.number + " " + entry.line.substr(0, 10));
  EXPECT_EQ(numbers, (std::vector<std::string>{
                         "1 Rosa KOK, ", "2 Frans KOK.", "3 Mila DIJK.", "4 Kees KOK.", "5 Anna BAKKE",
                         "6 Piet DIJK.", "7 Lies BAKKE", "10 Wim KOK.", "11 Dina BAKKE", "8 Jan BAKKER",
                         "9 Grietje VO", "8 Jan BAKKER", "9 Grietje VO", "8 Jan BAKKER", "9 Grietje VO"}))
      << text;
  EXPECT_NE(text.find("8  Jan BAKKER (see number 8)"), std::string::npos) << text;
  EXPECT_EQ(text.find("(also number"), std::string::npos) << text;
}

// A father whose family records no mother and no wedding, only a child: the descendant report
// does not call it a marriage, and names the child under "Children:".
constexpr std::string_view kFatherAndChild =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Willem /BOS/\n1 SEX M\n1 BIRT\n2 DATE 1900\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Jan /BOS/\n1 SEX M\n1 BIRT\n2 DATE 1925\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
    "0 TRLR\n";

TEST(DescendantJourney, CallsAFamilyWithoutAWeddingOrAWifeNoMarriage) {
  const TempFolder folder;
  const std::filesystem::path input = folder.write("father.ged", std::string(kFatherAndChild));
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(importIntoANewGenealogy(journey, input, "FATHER", "2 persons + 1 marriage"));
  ASSERT_NO_FATAL_FAILURE(openDescendantsOfTheFirstPerson(journey));
  ASSERT_TRUE(journey.waitFor("Descendants told as a family history"));
  journey.press("End");
  journey.press("Enter");  // go on
  const std::string text = writeFile(journey, "Found: 2 persons");
  journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_NE(text.find("Willem BOS, born 1900.\r\n  Children:\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Married"), std::string::npos) << text;
  EXPECT_EQ(text.find("Their children"), std::string::npos) << text;
}

// The start number is asked under its own label, without the menu's hotkey marker.
TEST(AncestorJourney, AsksForTheStartNumberUnderItsPlainLabel) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(choosePedigreeOf(journey, 56, "56│F│GIRARD, Zoë Anaïs"));
  journey.press("Home");
  for (int i = 0; i < 5; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("║ Start number 1"));
  EXPECT_EQ(journey.screen().find("█"), std::string::npos) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Go on to the output"));
}

// A fan chart goes to the Linux path typed over the offered file name, and nothing goes to the
// offered file.
TEST(AncestorJourney, DrawsTheFanChartIntoAFileGivenAsALinuxPath) {
  const TempFolder charts;
  const std::filesystem::path chart = charts / "jansen-fan.pdf";
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(choosePedigreeOf(journey, 56, "56│F│GIRARD, Zoë Anaïs"));
  journey.press("Home");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "PDF fan chart"}}));
  journey.press("End");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Output form        : PDF fan chart"}}));
  journey.press("End");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Output to"}}));
  journey.press("Home");
  ASSERT_TRUE(pressThrough(
      journey,
      {{"Enter", "Paper size"}, {"Enter", "Generations per sheet"}, {"Enter", "Sheet number top right"}}));
  journey.press("End");
  ASSERT_TRUE(pressThrough(
      journey, {{"Enter", "Number of the first sheet"}, {"Enter", "C:\\TOLBRIX\\TEXT\\OUTPUT.PDF"}}));
  journey.type(chart.string());
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Open the file now?"));
  journey.type("n");
  journey.press("Enter");
  ASSERT_TRUE(pressThrough(journey, {{"Esc", "Output to"}, {"Esc", "Leave the program"}}));
  ASSERT_TRUE(leaveDecliningBackup(journey));

  const std::string check = commandOutput("qpdf --check '" + chart.string() + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  EXPECT_NE(commandOutput("pdfinfo '" + chart.string() + "'").find("Pages:           4"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.PDF"));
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
