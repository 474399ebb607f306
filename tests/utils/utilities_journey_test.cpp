// The utilities from the main menu of a fresh installation, on the example family: the column
// export, the surname list and the person list are written to files below TEXT, and a person list
// taken in again after an editor has cut its trailing blanks is written back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/example_family.h"
#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/menu_steps.h"
#include "support/print_steps.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

class UtilitiesJourney : public ::testing::Test {
 protected:
  Journey start() {
    return Journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  }

  void openUtility(Journey& journey, std::string_view key, std::string_view shown) {
    ASSERT_TRUE(journey.waitFor("Access"));
    journey.press("u");
    ASSERT_TRUE(journey.waitFor("Surname index and lists"));
    journey.press("s");
    ASSERT_TRUE(journey.waitFor("Column export"));
    journey.press(key);
    ASSERT_TRUE(journey.waitFor(shown));
  }

  void leave(Journey& journey) { ASSERT_TRUE(leaveDecliningBackup(journey)); }

  // The column export with the submitter code K, under the privacy level in force for output,
  // into the file it proposes, TEXT/KLST.TXT; a file that is there already is overwritten. A code
  // given before is offered with its button chosen.
  void exportColumns(bool codeGivenBefore = false) {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(exportColumnsIn(journey, codeGivenBefore));
    leave(journey);
  }

  void exportColumnsIn(Journey& journey, bool codeGivenBefore = false) {
    openUtility(journey, "c", "Your submitter code");
    if (!codeGivenBefore) {
      journey.type("k");
      journey.press("Enter");
    }
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Export all persons to columns"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Privacy of the output"));
    ASSERT_TRUE(journey.waitFor("Choose what the export shows of protected persons"));
    journey.press("Enter");  // confirmed as it stands
    ASSERT_TRUE(journey.waitFor("Which file should receive the columns?"));
    ASSERT_TRUE(journey.waitFor("KLST.TXT"));
    const bool exists = fs::exists(home / "TOLBRIX" / "TEXT" / "KLST.TXT");
    journey.press("Enter");
    if (exists) {
      ASSERT_TRUE(journey.waitFor("Overwrite the file"));
      journey.press("Down");
      journey.press("Enter");
    }
    ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Which file should receive"); },
                                  "the columns written"));
  }

  // What Python's csv module, which we did not write, reads in TEXT/KLST.TXT: the statements
  // print what they take from its rows.
  std::string readBackColumns(const std::string& statements) {
    const fs::path exported = home / "TOLBRIX" / "TEXT" / "KLST.TXT";
    return commandOutput(
        "python3 -c 'import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding=\"cp437\", "
        "newline=\"\"))); " +
        statements + "' '" + exported.string() + "'");
  }

  // From the list made to the editor's "Done", then into TEXT/name.
  void saveReviewedList(Journey& journey, std::string_view prompt, std::string_view name) {
    ASSERT_TRUE(journey.waitFor("Done"));
    journey.press("d");
    ASSERT_TRUE(journey.waitFor(prompt));
    journey.press("End");
    journey.type(name);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("view or print it now"));
    journey.press("Enter");
    leave(journey);
  }

  // A new list of the utility under key: its first question answered with typed and Enter on
  // each of its lines, the list made and saved into TEXT/name.
  struct NewList {
    std::string_view key, question, typed;
    int lines;
    std::string_view makeNow, filePrompt, name;
  };
  void makeNewList(const NewList& list) {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(makeNewListIn(journey, list));
  }

  // The same in a program that runs already; the privacy step is confirmed as it opens, on the
  // level in force for output.
  void makeNewListIn(Journey& journey, const NewList& list) {
    openUtility(journey, list.key, "Make a new list");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(list.question));
    journey.type(list.typed);
    for (int line = 1; line <= list.lines; ++line) journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(list.makeNow));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Privacy of the output"));
    ASSERT_TRUE(journey.waitFor("Choose whom this file may show"));
    journey.press("Enter");
    saveReviewedList(journey, list.filePrompt, list.name);
  }

  static constexpr NewList kSurnameList{"s",
                                        "The sender's details",
                                        "Sender",
                                        9,
                                        "Make the surname list now",
                                        "Which file should receive the surname list?",
                                        "SURNAMES.TXT"};
  static constexpr NewList kPersonList{"p",
                                       "Your code",
                                       "ab",
                                       2,
                                       "Make the person list now",
                                       "Which file should receive the person list?",
                                       "PERSONS.TXT"};

  TempFolder home;
};

TEST_F(UtilitiesJourney, ColumnExportWritesAHeaderAndALinePerPerson) {
  ASSERT_NO_FATAL_FAILURE(exportColumns());
  const std::vector<std::string> lines = linesOf(home.read("TOLBRIX/TEXT/KLST.TXT"));
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(
      lines[0],
      R"("TOLBRIX CODE","Number","Surname","GivenNames","Sex","Father","Mother","BirthDate","BirthPlace",)"
      R"("DeathDate","DeathPlace","Occupation","MARRIAGES","CHILDREN")");
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 4), "\"K\",") << lines[i];
  // Every line of the file, the last too, ends in CR LF.
  const std::string bytes = home.read("TOLBRIX/TEXT/KLST.TXT");
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  std::size_t lineEnds = 0;
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << "at byte " << at;
    ++lineEnds;
  }
  EXPECT_EQ(lineEnds, lines.size());
  EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "TEMP" / "TQ{TQ1}.TMP"));
}

// A file that is there already is written over whole, however long it was, and stays the file it
// was: a name linked to it shows the export too.
TEST_F(UtilitiesJourney, ColumnExportOverwritesAnExistingFileWhole) {
  ASSERT_NO_FATAL_FAILURE(exportColumns());
  const fs::path exported = home / "TOLBRIX" / "TEXT" / "KLST.TXT";
  const std::string fresh = home.read("TOLBRIX/TEXT/KLST.TXT");
  std::ofstream(exported, std::ios::binary | std::ios::trunc) << std::string(fresh.size() * 3, 'x');
  const fs::path linked = home / "linked.txt";
  fs::create_hard_link(exported, linked);

  ASSERT_NO_FATAL_FAILURE(exportColumns(true));
  EXPECT_EQ(home.read("TOLBRIX/TEXT/KLST.TXT"), fresh);
  EXPECT_EQ(bytesOf(linked), fresh);
  EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "TEMP" / "TQ{TQ1}.TMP"));
}

// A name that holds double quotes and a comma, as GEDCOM files write a nickname, reads back
// whole with a reader of comma-separated values that we did not write.
TEST_F(UtilitiesJourney, ColumnExportReadsBackWithQuotesInAValue) {
  {
    Journey journey = start();
    ASSERT_TRUE(journey.waitFor("Access"));
    leave(journey);
  }
  std::string family = exampleFamilySource();
  const std::string willem = "name        Willem | van der Meer";
  ASSERT_NE(family.find(willem), std::string::npos);
  family.replace(family.find(willem), willem.size(), "name        Willem \"Wim\", the elder | van der Meer");
  ASSERT_TRUE(makeFamily(family, home / "TOLBRIX"));

  ASSERT_NO_FATAL_FAILURE(exportColumns());
  EXPECT_EQ(readBackColumns("print(len(rows), {len(r) for r in rows}); print(rows[1][3])"),
            "60 {14}\nWillem \"Wim\", the elder\n");
}

// A date is written as it reads, without the blanks that align it in the date format's width,
// also the dates of a GEDCOM import, which come so aligned: no value begins with a blank.
TEST_F(UtilitiesJourney, ColumnExportWritesDatesWithoutLeadingBlanks) {
  home.write("dates.ged",
             "0 HEAD\r\n1 CHAR ASCII\r\n0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 BIRT\r\n2 DATE 1831\r\n"
             "1 DEAT\r\n2 DATE ABT 1890\r\n0 @I2@ INDI\r\n1 NAME Mary /Smith/\r\n1 BIRT\r\n2 DATE 0814\r\n"
             "0 TRLR\r\n");
  {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, (home / "dates.ged").string(), "DATES"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("The import starts now"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?", std::chrono::seconds(60)));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("2 persons"));
    leave(journey);
  }
  ASSERT_NO_FATAL_FAILURE(exportColumns());
  EXPECT_EQ(readBackColumns(
                "print(sum(v != v.lstrip() for r in rows for v in r)); print([r[7:10] for r in rows[1:]])"),
            "0\n[['1831', '', 'abt 1890'], ['0814', '', '']]\n");
}

// The export shows protected persons only as far as the privacy chosen for output allows: the
// living keep neither their dates nor their places, and the dead are written in full.
TEST_F(UtilitiesJourney, ColumnExportKeepsProtectedPersonsOut) {
  Journey journey = start();
  ASSERT_TRUE(protectPersonsOfWhomSomethingIsKnown(journey));
  ASSERT_TRUE(backToTheMainMenu(journey));
  ASSERT_NO_FATAL_FAILURE(exportColumnsIn(journey));
  leave(journey);
  const std::string exported = home.read("TOLBRIX/TEXT/KLST.TXT");
  EXPECT_EQ(readBackColumns("print(len(rows), {len(r) for r in rows})"), "60 {14}\n");
  EXPECT_NE(exported.find("\r\n\"K\",56,\"[privacy]\",\"\",\"\",0,0,\"\",\"\","), std::string::npos)
      << exported;
  EXPECT_NE(exported.find("\"Willem\""), std::string::npos) << exported;
  // Nor does the count of his marriages and children tell of his family.
  EXPECT_EQ(readBackColumns("print([r[12:] for r in rows if r[1] == \"56\"])"),
            "[['[privacy]', '[privacy]']]\n");
  for (const char* living : {"Zo\x89", "30-09-1980", "Lyon", "Sophie", "03-05-1960"})
    EXPECT_EQ(exported.find(living), std::string::npos) << living;
}

// The person list and the surname list go to a central index: under the privacy chosen for
// output they hold nothing of a protected person, neither a line of his own nor his year or his
// place as the first or last of a surname.
TEST_F(UtilitiesJourney, ListsForTheCentralIndexLeaveProtectedPersonsOut) {
  bool protectedBefore = false;  // the level chosen for output is kept in the settings
  for (const NewList& list : {kPersonList, kSurnameList}) {
    Journey journey = start();
    if (!protectedBefore) {
      ASSERT_TRUE(protectPersonsOfWhomSomethingIsKnown(journey));
      ASSERT_TRUE(backToTheMainMenu(journey));
      protectedBefore = true;
    }
    ASSERT_NO_FATAL_FAILURE(makeNewListIn(journey, list));
    const std::string written = home.read("TOLBRIX/TEXT/" + std::string(list.name));
    EXPECT_NE(written.find("Leiden"), std::string::npos) << written;
    for (const char* living : {"Zo\x89", "Sophie", "Lyon", "1980", "1960"})
      EXPECT_EQ(written.find(living), std::string::npos) << living << " in\n" << written;
  }
}

// Four persons of whom three were born within the age limit of 100 years and live: under the
// level "Also persons born longer ago than the age limit" only Gerrit, who has died, may be
// listed.
constexpr std::string_view kFamilyOfFour =
    "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Sara /Smit/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 27 AUG 1981\r\n2 PLAC Utrecht\r\n"
    "1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Pieter /Smit/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1950\r\n2 PLAC Utrecht\r\n"
    "1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Anna /Jansen/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1952\r\n2 PLAC Delft\r\n"
    "1 FAMS @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME Gerrit /Smit/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1920\r\n2 PLAC Utrecht\r\n"
    "1 DEAT\r\n2 DATE 1990\r\n2 PLAC Utrecht\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n1 MARR\r\n2 DATE 1 MAY 1979\r\n"
    "0 TRLR\r\n";

TEST_F(UtilitiesJourney, ListsOfAFamilyOfFourHoldOnlyTheDeadUnderTheAgeLimit) {
  const fs::path input = home.write("four.ged", std::string(kFamilyOfFour));
  {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(chooseGedcomImportIntoExample(journey, input.string()));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("4 persons + 1 marriage"));
    ASSERT_TRUE(pressThrough(journey, {{"t", "Enter print"}, {"Enter", "List definition"}}));
    for (int i = 0; i < 5; ++i) journey.press("Down");
    ASSERT_TRUE(
        pressThrough(journey, {{"Enter", "Output to"},
                               {"r", "Privacy of the output"},
                               {"Up", "Confirm"},
                               {"Enter", "Everybody but those who refused publication"},
                               {"Up", "Everybody but those who refused publication"},
                               {"Up", "Everybody but those who refused publication"},
                               {"Up", "Everybody but those who refused publication"},
                               {"Enter", "Age limit in years: 100"},
                               {"End", "Confirm"},
                               {"Enter", "Privacy: Also persons born longer ago than the age limit"}}));
    ASSERT_TRUE(backToTheMainMenu(journey));
    ASSERT_NO_FATAL_FAILURE(makeNewListIn(journey, kPersonList));
  }
  {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(makeNewListIn(journey, kSurnameList));
  }
  const std::vector<std::string> persons = linesOf(home.read("TOLBRIX/TEXT/PERSONS.TXT"));
  ASSERT_EQ(persons.size(), 1u) << home.read("TOLBRIX/TEXT/PERSONS.TXT");
  EXPECT_NE(persons[0].find("SMIT Gerrit"), std::string::npos) << persons[0];
  EXPECT_NE(persons[0].find("!1920:1990!Utrecht"), std::string::npos) << persons[0];
  const std::string surnames = home.read("TOLBRIX/TEXT/SURNAMES.TXT");
  EXPECT_NE(surnames.find("\r\nS530 1920*1920*Smit\\Utrecht/Utrecht\r\n"), std::string::npos) << surnames;
  EXPECT_NE(surnames.find("\r\nZ 1 "), std::string::npos) << surnames;
  for (const char* protectedOne : {"J525", "Jansen", "Delft", "1950", "1952", "1981"})
    EXPECT_EQ(surnames.find(protectedOne), std::string::npos) << protectedOne << " in\n" << surnames;
}

// Each surname line holds the soundex code, the years "FROM*TO*", the surname and after a
// backslash the first and last values: the persons of one surname make one line, in name order.
TEST_F(UtilitiesJourney, TheSurnameListGivesEachSurnameOnceInNameOrder) {
  ASSERT_NO_FATAL_FAILURE(makeNewList(kSurnameList));
  const std::vector<std::string> lines = linesOf(home.read("TOLBRIX/TEXT/SURNAMES.TXT"));
  const auto count = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.starts_with("Z "); });
  ASSERT_NE(count, lines.end());
  std::vector<std::string> surnames;
  for (auto line = count + 1; line != lines.end() && line->size() > 15 && (*line)[1] != ' '; ++line) {
    const std::string rest = line->substr(15);
    ASSERT_NE(rest.find('\\'), std::string::npos) << *line;
    EXPECT_LE(std::stoi(line->substr(5, 4)), std::stoi(line->substr(10, 4))) << *line;
    EXPECT_EQ(line->substr(9, 1) + line->substr(14, 1), "**") << *line;
    surnames.push_back(rest.substr(0, rest.find('\\')));
  }
  ASSERT_GT(surnames.size(), 3u);
  EXPECT_EQ(std::adjacent_find(surnames.begin(), surnames.end(), std::greater_equal<>()), surnames.end())
      << "a surname twice or out of order";
}

TEST_F(UtilitiesJourney, APersonListTakenInAgainIsWrittenBackUnchanged) {
  ASSERT_NO_FATAL_FAILURE(makeNewList(kPersonList));
  const fs::path list = home / "TOLBRIX" / "TEXT" / "PERSONS.TXT";
  const std::string written = home.read("TOLBRIX/TEXT/PERSONS.TXT");
  const std::vector<std::string> lines = linesOf(written);
  ASSERT_GT(lines.size(), 10u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 78u) << line;
    EXPECT_EQ(line.substr(0, 4), "AB  ") << line;
  }
  // In name order each surname is one run of lines, although the file holds families mixed.
  std::vector<std::string> runs;
  bool inRecordOrder = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string surname = lines[i].substr(10, lines[i].find(' ', 10) - 10);
    if (runs.empty() || runs.back() != surname) runs.push_back(surname);
    if (i > 0 && std::stoi(lines[i].substr(4, 6)) < std::stoi(lines[i - 1].substr(4, 6)))
      inRecordOrder = false;
  }
  EXPECT_FALSE(inRecordOrder);
  std::vector<std::string> distinct = runs;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "a surname in two runs";
  {
    std::ofstream stripped(list, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) stripped << line.substr(0, line.find_last_not_of(' ') + 1) << "\n";
  }
  {
    Journey journey = start();
    openUtility(journey, "p", "Make a new list");
    journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Name of the existing person list"));
    journey.press("End");
    journey.type("PERSONS.TXT");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Done"));
    journey.press("d");
    ASSERT_TRUE(journey.waitFor("Which file should receive the person list?"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("already exists"));
    journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("view or print it now"));
    journey.press("Enter");
    leave(journey);
  }
  EXPECT_EQ(home.read("TOLBRIX/TEXT/PERSONS.TXT"), written);
}

}  // namespace
}  // namespace tolbrix::testing
