// A GEDCOM file as a user brings it in and takes it out again, in an installation of its own:
// from the main menu through the utilities, by its Linux path, into a new genealogy, and back
// out to a file that Gedcom.pm reads with every link answered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "durability/durability_steps.h"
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

const char* samples() {
  return std::getenv("TOLBRIX_GEDCOM_SAMPLES");
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// From the main menu through the import wizard into a new genealogy on the standard
// definition, up to the question whether to link the fields.
void importUntilLinking(Journey& journey, const fs::path& input, const std::string& name,
                        const std::string& description) {
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), name, description));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to link the fields now?", std::chrono::seconds(60)));
}

// The place of UTF-8 in the export wizard's menu of character sets.
constexpr int kUtf8 = 3;

// The export wizard from the main menu with everyone and the character set at the given place of
// its menu, back to the main menu once the file is written; with `proposed`, the file that the
// wizard must offer first.
void startTheExport(Journey& journey, const fs::path& output, int characterSet,
                    const std::string& proposed = {}) {
  openExchange(journey);
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Which file do you want to export to?"));
  if (!proposed.empty()) {
    EXPECT_NE(journey.screen().find(proposed), std::string::npos) << journey.screen();
  }
  typeOver(journey, output.string());
  const auto shows = [&](std::string_view text) { return journey.screen().find(text) != std::string::npos; };
  ASSERT_TRUE(journey.waitUntil([&] { return shows("Your details as submitter") || shows("replace it?"); },
                                "the submitter's details"));
  if (shows("replace it?")) {
    journey.type("y");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Your details as submitter"));
  }
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Go on"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Privacy of the output"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Character set"));
  journey.press("Home");
  for (int i = 0; i < characterSet; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The export starts now"));
  journey.press("Enter");
}

void exportIn(Journey& journey, const fs::path& output, int characterSet, const std::string& proposed = {}) {
  ASSERT_NO_FATAL_FAILURE(startTheExport(journey, output, characterSet, proposed));
  ASSERT_TRUE(journey.waitUntil(
      [&] { return journey.row(1).find("Main menu") != std::string::npos && fs::exists(output); },
      "the main menu again, after the export", std::chrono::seconds(60)));
}

TEST(GedcomJourney, ImportsRoyal92ByItsLinuxPathAndExportsItAgain) {
  if (!samples()) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  const fs::path input = fs::path(samples()) / "royal92.ged";
  const std::string before = bytesOf(input);
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(importUntilLinking(journey, input, "ROYAL", "Royal families"));
  journey.press("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Press a key to continue", std::chrono::seconds(60)));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?"));
  // The report's window cut into the screen's frame; the question stands in the frame whole.
  for (const int row : {9, 12})
    EXPECT_TRUE(journey.row(row).starts_with("│") && journey.row(row).ends_with("│")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to see the report?"));
  journey.type("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("3010 persons + 1422 marriages"));

  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const std::string report = bytesOf(data / "ROYAL.REM");
  const auto notTaken = report.find("\r\nValues not imported, of tags that are linked to no field:\r\n");
  EXPECT_NE(notTaken, std::string::npos) << report;
  EXPECT_NE(report.find("\r\n     1398  INDI TITL\r\n", notTaken), std::string::npos) << report;
  EXPECT_EQ(bytesOf(input), before);
  for (const char* work : {"TQ{GED1}.TMP", "TQ{GED2}.TMP", "TQ{GED3}.TMP"})
    EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / work)) << work;

  const fs::path output = journey.home() / "royal-again.ged";
  ASSERT_NO_FATAL_FAILURE(exportIn(journey, output, kUtf8));

  const std::string exported = bytesOf(output);
  EXPECT_TRUE(
      exported.starts_with("\xEF\xBB\xBF"
                           "0 HEAD"));
  EXPECT_EQ(count(exported, " INDI\r\n"), 3010);
  EXPECT_EQ(count(exported, " FAM\r\n"), 1422);
  const fs::path checker = sourceFolder() / "tests/gedcom/export/reciprocal_links.pl";
  const std::string command = "perl '" + checker.string() + "' '" + output.string() + "' 2>&1";
  const std::string result = commandOutput(command);
  // One couple of the file has two relations: both list its children, FAMC names the first.
  EXPECT_NE(result.find("3010 persons, 1422 families, 2 one-sided links"), std::string::npos) << result;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST(GedcomJourney, StoppingTheImportRemovesTheNewGenealogyAndLeavesTheInputAlone) {
  if (!samples()) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  const fs::path input = fs::path(samples()) / "royal92.ged";
  const std::string before = bytesOf(input);
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(importUntilLinking(journey, input, "GONE", ""));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Do you want to stop the import?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Main menu"));

  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().filename().string().starts_with("GONE")) << entry.path();
  EXPECT_TRUE(fs::exists(data / "EXAMPLE.PER"));
  EXPECT_EQ(bytesOf(journey.home() / "TOLBRIX" / "GB" / "TOLBRIX.CAT").find("GONE"), std::string::npos);
  EXPECT_EQ(bytesOf(input), before);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Our own file into a new genealogy with every place whole, whose fields link by themselves; the
// report, when there is one, passed over; the new genealogy made the current one.
void importIntoNew(Journey& journey, const fs::path& input, const std::string& name) {
  const auto shown = [&](std::string_view text) { return journey.screen().find(text) != std::string::npos; };
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), name));
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");  // the options, which the settings keep from one import to the next
  ASSERT_TRUE(journey.waitFor("Place only up to the first comma"));
  if (journey.screen().find("first comma               Yes") != std::string::npos) {
    journey.press("Home");
    journey.press("Down");
    journey.press("Space");
    ASSERT_TRUE(journey.waitFor("first comma           No"));
  }
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(
      journey.waitUntil([&] { return !shown("Import options") && shown("Linking fields"); }, "the settings"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
  for (;;) {
    ASSERT_TRUE(journey.waitUntil(
        [&] {
          return shown("link the fields now?") || shown("Press a key to continue") ||
                 shown("work with this genealogy now");
        },
        "the import's question or its end", std::chrono::seconds(60)));
    if (shown("work with this genealogy now")) break;
    const bool linking = shown("link the fields now?");
    if (linking) journey.press("n");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil(
        [&] { return !shown(linking ? "link the fields now?" : "Press a key to continue"); },
        "the next step"));
  }
  journey.press("Enter");
}

// The records of an export, without the header, whose date, time and file name change, and
// without the change dates, which the import gives every record that had none.
std::string recordsOf(const fs::path& file) {
  const std::string text = bytesOf(file);
  const auto first = text.find("\n0 @");
  if (first == std::string::npos) return {};
  static const std::regex kChange("\r\n1 CHAN\r\n2 DATE [^\r]*");
  return std::regex_replace(text.substr(first), kChange, "");
}

TEST(GedcomJourney, ExportImportAndExportAgainAgreeInEachCharacterSet) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const struct {
    int place;  // in the wizard's menu
    const char* name;
  } sets[] = {{0, "ANSEL"}, {1, "ASCII"}, {2, "ANSI"}, {kUtf8, "UTF-8"}};
  for (const auto& [place, name] : sets) {
    const fs::path first = journey.home() / (std::string(name) + "-1.ged");
    const fs::path again = journey.home() / (std::string(name) + "-2.ged");
    // From the example family each time; the genealogy that the import makes is made current for
    // its own export, and the example is opened again afterwards.
    ASSERT_NO_FATAL_FAILURE(exportIn(journey, first, place));
    EXPECT_NE(bytesOf(first).find(std::string("1 CHAR ") + name), std::string::npos) << name;
    const std::string copy = std::string("RT") + std::to_string(place);
    ASSERT_NO_FATAL_FAILURE(importIntoNew(journey, first, copy));
    ASSERT_TRUE(journey.waitFor("data\\" + copy));
    ASSERT_NO_FATAL_FAILURE(exportIn(journey, again, place));
    EXPECT_FALSE(recordsOf(first).empty()) << name;
    EXPECT_EQ(recordsOf(again), recordsOf(first)) << name;
    journey.press("g");
    ASSERT_TRUE(journey.waitFor("DATA\\EXAMPLE"));
    journey.press("Home");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("data\\EXAMPLE"));
  }
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Constructs of other programs' files, each of which once lost data or was changed without a
// word: a child of a birth and a step family, ANSEL letters that code page 437 lacks, interpreted
// dates, places that start with empty parts, a burial whose TYPE holds brackets, a family
// without partners, a range within one year, and a day and month without a year.
const std::string kConstructs =
    "0 HEAD\r\n1 SOUR OTHER\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ANSEL\r\n"
    "0 @I1@ INDI\r\n1 NAME \xA1ukasz \xE1Nina /W\xF1"
    "asowicz \xA4or/\r\n1 SEX M\r\n"
    "1 BIRT\r\n2 DATE INT 1884 (about Christmas)\r\n2 PLAC ,,London,England\r\n"
    "1 DEAT\r\n2 DATE INT 1995 (FROM ESTIMATED AGE)\r\n2 PLAC ,,,Poland\r\n"
    "1 BURI\r\n2 TYPE Assumed (from the parish book)\r\n2 DATE 3 MAR 1995\r\n2 PLAC Warsaw\r\n"
    "1 NOTE Flat \xA9, prime \xA7 and thorn \xB4.\r\n1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Jan /Kowal/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Anna /Nowak/\r\n1 SEX F\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n"
    "0 @I4@ INDI\r\n1 NAME Piotr /Lis/\r\n1 SEX M\r\n1 FAMS @F2@\r\n"
    "0 @I5@ INDI\r\n1 NAME Marta /Kowal/\r\n1 SEX F\r\n1 BIRT\r\n2 TYPE Normal\r\n2 DATE 2 FEB 1950\r\n"
    "2 PLAC Krakow\r\n1 FAMC @F1@\r\n2 PEDI birth\r\n1 FAMC @F2@\r\n2 PEDI step\r\n"
    "0 @I6@ INDI\r\n1 NAME Ewa /Wolna/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE BET MAY 1979 AND AUG 1979\r\n"
    "1 FAMC @F3@\r\n"
    "0 @I7@ INDI\r\n1 NAME Adam /Wolny/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 10 JAN\r\n1 FAMC @F3@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n1 CHIL @I5@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I4@\r\n1 WIFE @I3@\r\n1 CHIL @I5@\r\n"
    "0 @F3@ FAM\r\n1 CHIL @I6@\r\n1 CHIL @I7@\r\n0 TRLR\r\n";

// The lines of one record of an export, from its level-0 line up to the next record's.
std::string recordIn(const std::string& text, const std::string& start) {
  const auto from = text.find("\r\n" + start + "\r\n");
  if (from == std::string::npos) return {};
  return text.substr(from + 2, text.find("\r\n0 ", from + 2) - from);
}

// The report from its messages to its end, as the import of kConstructs writes it.
const std::string kConstructsReport =
    "Messages:\r\n---------\r\n"
    "Person     1 The interpreted date of (@I1@) for the field BirthDate: (INT 1884 (about Christmas)); "
    "stored: 1884, the whole date is in the remarks.\r\n"
    "             The interpreted date of (@I1@) for the field DeathDate: (INT 1995 (FROM ESTIMATED AGE)); "
    "stored: 1995, the whole date is in the remarks.\r\n"
    "Person     6 The value of (@I6@) is too long for the field BirthDate: (BET MAY 1979 AND AUG 1979); "
    "stored: 1979~1979, the whole date is in the remarks.\r\n"
    " \r\nSummary:\r\n--------\r\n"
    "Kinds (TYPE) of events that no field keeps, imported without their kind:\r\n"
    "        1  INDI BIRT(NORMAL)\r\n"
    "        1  INDI BURI(ASSUMED_(FROM_THE_PARISH_BOOK))\r\n"
    "Places cut to their first part that is not empty: 2\r\n"
    "Characters that the genealogy cannot hold, changed or left out: 7\r\n"
    "The first records with such characters:\r\n"
    "  Person     1 @I1@ Lukasz Nina Wasowicz or\r\n"
    "Children of more than one family, who keep the parents of one of them:\r\n"
    "  Person     5 @I5@ Marta Kowal: parents from @F1@, not from @F2@ (step)\r\n"
    "Families without partners; their children are imported without parents:\r\n"
    "  Relation     3 @F3@:\r\n"
    "    Person     6 @I6@ Ewa Wolna\r\n"
    "    Person     7 @I7@ Adam Wolny\r\n"
    "End of the report.\r\n";

// From the main menu into a new genealogy with the options and links as offered, up to the main
// menu again with the new genealogy open.
void importAsOffered(Journey& journey, const fs::path& input, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), name));
  ASSERT_TRUE(pressThrough(journey, {{"End", "Import"},
                                     {"Enter", "The import starts now"},
                                     {"Enter", "Do you want to link the fields now?"},
                                     {"n", "Do you want to link the fields now? N"},
                                     {"Enter", "Press a key to continue"},
                                     {"Enter", "Do you want to work with this genealogy now?"},
                                     {"Enter", "Do you want to see the report?"},
                                     {"n", "Do you want to see the report? N"},
                                     {"Enter", "Main menu"}}));
}

TEST(GedcomJourney, ConstructsOfOtherProgramsKeepTheirDataAndTheReportSaysWhatChanged) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path input = journey.home() / "constructs.ged";
  std::ofstream(input, std::ios::binary) << kConstructs;
  ASSERT_NO_FATAL_FAILURE(importAsOffered(journey, input, "CONS"));
  ASSERT_TRUE(journey.waitFor("7 persons + 3 marriages"));
  const std::string report = bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "CONS.REM");
  const auto messages = report.find("\r\nMessages:\r\n");
  ASSERT_NE(messages, std::string::npos) << report;
  EXPECT_EQ(report.substr(messages + 2), kConstructsReport);

  const fs::path output = journey.home() / "constructs-again.ged";
  ASSERT_NO_FATAL_FAILURE(exportIn(journey, output, kUtf8));
  const std::string exported = bytesOf(output);
  EXPECT_EQ(exported.find("_WWW"), std::string::npos);
  const struct {
    const char* record;
    const char* lines;
  } kept[] = {
      {"0 @I1@ INDI",
       "1 BIRT\r\n2 DATE 1884\r\n2 PLAC London\r\n1 DEAT\r\n2 DATE 1995\r\n2 PLAC Poland\r\n"
       "1 BURI\r\n2 DATE 03 MAR 1995\r\n2 PLAC Warsaw\r\n1 NOTE BirthDate: INT 1884 (about Christmas)\r\n"
       "2 CONT DeathDate: INT 1995 (FROM ESTIMATED AGE)\r\n"},
      {"0 @I5@ INDI", "1 FAMC @F1@\r\n"},
      {"0 @I6@ INDI", "2 DATE BET 1979 AND 1979\r\n"},
      {"0 @I7@ INDI", "2 DATE (10 JAN)\r\n"},
      {"0 @F1@ FAM", "1 CHIL @I1@\r\n1 CHIL @I5@\r\n"},
  };
  for (const auto& [record, lines] : kept)
    EXPECT_NE(recordIn(exported, record).find(lines), std::string::npos) << recordIn(exported, record);
  EXPECT_EQ(recordIn(exported, "0 @I5@ INDI").find("@F2@"), std::string::npos);

  const fs::path folder = sourceFolder() / "tests/gedcom/export";
  const std::string links = commandOutput("perl '" + (folder / "reciprocal_links.pl").string() + "' '" +
                                          output.string() + "' 2>&1");
  // The family without partners goes out too, with nobody in it.
  EXPECT_NE(links.find("7 persons, 3 families, 0 one-sided links"), std::string::npos) << links;
  // Only the day and month without a year, which no GEDCOM date holds, goes out as a phrase.
  const std::string dates =
      commandOutput("perl '" + (folder / "gedcom_dates.pl").string() + "' '" + output.string() + "' 2>&1");
  EXPECT_NE(dates.find("date phrase: '(10 JAN)'\n"), std::string::npos) << dates;
  EXPECT_NE(dates.find(" dates, 1 phrases, 0 not GEDCOM dates"), std::string::npos) << dates;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// What other programs write, in ANSI, into a genealogy whose dates are YYYY-MM-DD: header lines
// that cannot be read, whose messages stand in the log when the import asks about linking, a
// burial whose TYPE has a line of its own, a line that jumps a level, a name with a TYPE, letters
// that code page 437 lacks, a family without partners that holds a marriage, and dates that a
// year-first format cannot keep whole. Nothing after such a line is lost, and the export writes it
// all back.
const std::string kOtherPrograms =
    "0 HEAD\r\n1 SOUR OTHER\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ANSI\r\n"
    "not a line\r\nnor this one\r\n"
    "0 @I1@ INDI\r\n1 NAME Peter /Paulson/\r\n2 TYPE birth\r\n1 SEX M\r\n"
    "1 BURI\r\n2 TYPE Assumed\r\n3 _X y\r\n2 DATE 15 JUN 1900\r\n2 PLAC Rome\r\n"
    "1 DEAT\r\n2 DATE 5 JUL 1874\r\n1 OCCU baker\r\n1 NOTE Kept to the end.\r\n"
    "0 @I2@ INDI\r\n1 NAME S\xF8ren /J\xF8rgensen/\r\n1 SEX M\r\n"
    "1 BIRT\r\n3 _X y\r\n2 DATE ABT 1900\r\n2 PLAC Odense\r\n1 OCCU smith\r\n"
    "0 @I3@ INDI\r\n1 NAME \x8Aimon /\x8Ei\x9Aka/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE INT 1884 (a guess)\r\n"
    "1 DEAT\r\n2 DATE 12 JAN\r\n1 NOTE \x8Cuvre\r\n"
    "0 @F1@ FAM\r\n1 MARR\r\n2 DATE 2 JUL 1892\r\n2 PLAC Warrick\r\n0 TRLR\r\n";

TEST(GedcomJourney, FilesOfOtherProgramsArriveWholeAndGoOutAgain) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path standard = journey.home() / "TOLBRIX" / "GB" / "STANDARD.DEF";
  std::string definition = bytesOf(standard);
  const auto format = definition.find("DATEFORMAT=DD-MM-YYYY");
  ASSERT_NE(format, std::string::npos);
  definition.replace(format, std::string("DATEFORMAT=DD-MM-YYYY").size(), "DATEFORMAT=YYYY-MM-DD");
  std::ofstream(standard, std::ios::binary) << definition;
  const fs::path input = journey.home() / "others.ged";
  std::ofstream(input, std::ios::binary) << kOtherPrograms;
  ASSERT_NO_FATAL_FAILURE(importAsOffered(journey, input, "OTHERS"));
  ASSERT_TRUE(journey.waitFor("3 persons + 1 marriage "));
  const std::string report = bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "OTHERS.REM");
  for (const char* said :
       {"Person     2 This line stands more than one level below the line before it (3 _X y); it and the "
        "lines below it are not imported, the lines after it are.\r\n",
        "imported without their kind:\r\n        1  INDI BURI(ASSUMED)\r\n        1  INDI NAME(BIRTH)\r\n",
        "linked to no field:\r\n        1  INDI BURI(ASSUMED) _X\r\nKinds",
        "Characters that the genealogy cannot hold, changed or left out: 6\r\n"})
    EXPECT_NE(report.find(said), std::string::npos) << said << report;
  // The name is no value left out, only its kind.
  EXPECT_EQ(report.find("NAME(BIRTH)"), report.rfind("NAME(BIRTH)")) << report;

  const fs::path output = journey.home() / "others-again.ged";
  constexpr int kAnsi = 2;
  // Not the file just imported, which the export would write over, nor the same name in capitals,
  // which names that file too.
  ASSERT_NO_FATAL_FAILURE(exportIn(journey, output, kAnsi, "C:\\OTHERS-1.GED "));
  const std::string exported = bytesOf(output);
  const struct {
    const char* record;
    const char* lines;
  } kept[] = {
      {"0 @I1@ INDI", "1 NAME Peter /Paulson/\r\n1 SEX M\r\n"},
      {"0 @I1@ INDI",
       "1 DEAT\r\n2 DATE 05 JUL 1874\r\n1 BURI\r\n2 DATE 15 JUN 1900\r\n2 PLAC Rome\r\n1 OCCU baker\r\n"
       "1 NOTE Kept to the end.\r\n"},
      {"0 @I2@ INDI", "1 NAME S\xF8ren /J\xF8rgensen/\r\n1 SEX M\r\n"},
      {"0 @I2@ INDI",
       "1 BIRT\r\n2 DATE 1900\r\n2 PLAC Odense\r\n1 OCCU smith\r\n1 NOTE BirthDate: ABT 1900\r\n"},
      {"0 @I3@ INDI", "1 NAME Simon /Ziska/\r\n1 SEX M\r\n"},
      {"0 @I3@ INDI", "1 BIRT\r\n2 DATE 1884\r\n1 DEAT\r\n2 DATE (12 JAN)\r\n"},
      {"0 @I3@ INDI", "2 CONT OEuvre\r\n"},
      {"0 @F1@ FAM", "1 MARR\r\n2 TYPE Civil\r\n2 DATE 02 JUL 1892\r\n2 PLAC Warrick\r\n"},
  };
  for (const auto& [record, lines] : kept)
    EXPECT_NE(recordIn(exported, record).find(lines), std::string::npos) << lines << "\n" << exported;

  const fs::path folder = sourceFolder() / "tests/gedcom/export";
  const std::string links = commandOutput("perl '" + (folder / "reciprocal_links.pl").string() + "' '" +
                                          output.string() + "' 2>&1");
  EXPECT_NE(links.find("3 persons, 1 families, 0 one-sided links"), std::string::npos) << links;
  const std::string dates =
      commandOutput("perl '" + (folder / "gedcom_dates.pl").string() + "' '" + output.string() + "' 2>&1");
  EXPECT_NE(dates.find(" dates, 1 phrases, 0 not GEDCOM dates"), std::string::npos) << dates;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// What other programs leave in a UTF-8 file: an identifier that two families carry, a letter cut
// over a CONC line, the φ, whose byte the genealogy keeps for the ø, links to records that the
// file lacks and a wife who is her own family's child. Both families arrive and go out again, the
// letter whole, and the report names every change.
const std::string kLeftByOthers =
    "0 HEAD\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Adam /Aerts/\r\n1 SEX M\r\n0 @I2@ INDI\r\n1 NAME Berta /Baert/\r\n1 SEX F\r\n"
    "0 @I3@ INDI\r\n1 NAME Cyriel /Claes/\r\n1 SEX M\r\n1 FAMC @F9@\r\n"
    "0 @I4@ INDI\r\n1 NAME Dora /Vos/\r\n1 SEX F\r\n"
    "0 @I5@ INDI\r\n1 NAME Emiel /Aerts/\r\n1 NOTE Zijn pr\xC3\r\n2 CONC \xA9mi\xC3\xA8re communie\r\n"
    "0 @I6@ INDI\r\n1 NAME Sofia /\xCF\x86ilippou/\r\n1 SEX F\r\n1 NOTE \xCF\x86 as in philosophy\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I5@\r\n1 MARR\r\n2 DATE 1 JAN 1900\r\n2 PLAC "
    "Ghent\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I3@\r\n1 WIFE @I4@\r\n1 MARR\r\n2 DATE 2 FEB 1910\r\n2 PLAC Bruges\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I77@\r\n1 WIFE @I6@\r\n1 CHIL @I6@\r\n0 TRLR\r\n";

TEST(GedcomJourney, WhatOtherProgramsLeftArrivesWholeAndTheReportNamesEachChange) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path input = journey.home() / "left-by-others.ged";
  std::ofstream(input, std::ios::binary) << kLeftByOthers;
  // Every tag of the file has its field, so the import asks nothing about linking.
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), "LEFT"));
  ASSERT_TRUE(pressThrough(journey, {{"End", "Import"},
                                     {"Enter", "The import starts now"},
                                     {"Enter", "Press a key to continue"},
                                     {"Enter", "Do you want to work with this genealogy now?"},
                                     {"Enter", "Do you want to see the report?"},
                                     {"n", "Do you want to see the report? N"},
                                     {"Enter", "6 persons + 3 marriages"}}));
  const std::string report = bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "LEFT.REM");
  const auto summary = report.find("\r\nSummary:\r\n");
  ASSERT_NE(summary, std::string::npos) << report;
  EXPECT_EQ(report.substr(summary + 2),
            "Summary:\r\n--------\r\n"
            "Characters that the genealogy cannot hold, changed or left out: 2\r\n"
            "The first records with such characters:\r\n"
            "  Person     6 @I6@ Sofia filippou\r\n"
            "Identifiers that two records carry; the second has a number of its own:\r\n"
            "  Relation     2 @F1@: links to the identifier lead to Relation     1\r\n"
            "Links to records that the file does not hold, left out:\r\n"
            "  Person     3 @I3@ Cyriel Claes: FAMC @F9@\r\n"
            "  Relation     3 @F2@: HUSB @I77@\r\n"
            "Partners whom their family also names as a child, left out as a child:\r\n"
            "  Person     6 @I6@ Sofia filippou: CHIL @F2@\r\n"
            "End of the report.\r\n");

  const fs::path output = journey.home() / "left-again.ged";
  ASSERT_NO_FATAL_FAILURE(exportIn(journey, output, kUtf8));
  const std::string exported = bytesOf(output);
  const struct {
    const char* record;
    const char* lines;
  } kept[] = {
      {"0 @F1@ FAM", "1 HUSB @I1@\r\n1 WIFE @I2@\r\n"},
      {"0 @F1@ FAM", "2 DATE 01 JAN 1900\r\n2 PLAC Ghent\r\n"},
      {"0 @F1@ FAM", "1 CHIL @I5@\r\n"},
      {"0 @F2@ FAM", "1 HUSB @I3@\r\n1 WIFE @I4@\r\n"},
      {"0 @F2@ FAM", "2 DATE 02 FEB 1910\r\n2 PLAC Bruges\r\n"},
      {"0 @I5@ INDI", "1 NOTE Zijn pr\xC3\xA9mi\xC3\xA8re communie\r\n"},
      {"0 @I6@ INDI", "1 NAME Sofia /filippou/\r\n"},
      {"0 @I6@ INDI", "1 NOTE f as in philosophy\r\n"},
  };
  for (const auto& [record, lines] : kept)
    EXPECT_NE(recordIn(exported, record).find(lines), std::string::npos) << lines << "\n" << exported;
  EXPECT_EQ(recordIn(exported, "0 @F3@ FAM").find("CHIL"), std::string::npos) << exported;

  const fs::path folder = sourceFolder() / "tests/gedcom/export";
  const std::string links = commandOutput("perl '" + (folder / "reciprocal_links.pl").string() + "' '" +
                                          output.string() + "' 2>&1");
  EXPECT_NE(links.find("6 persons, 3 families, 0 one-sided links"), std::string::npos) << links;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// A file that the user lets the export replace stays as it was when he leaves the wizard after
// that answer, before anything is written.
TEST(GedcomJourney, AnExportLeftInItsWizardLeavesTheFileItWasToReplace) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path output = journey.home() / "EARLIER.GED";
  std::ofstream(output, std::ios::binary) << "0 HEAD\r\n0 TRLR\r\n";
  openExchange(journey);
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Which file do you want to export to?"));
  typeOver(journey, output.string());
  ASSERT_TRUE(journey.waitFor("Do you want to replace it? N"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Your details as submitter"));
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        journey.press("Esc");
        return journey.waitFor("Main menu", std::chrono::seconds(1));
      },
      "the main menu, the wizard left"));
  EXPECT_EQ(bytesOf(output), "0 HEAD\r\n0 TRLR\r\n");
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// The export's privacy step opens on the level chosen for output, so the defaults of its wizard
// publish no living person.
TEST(GedcomJourney, TheDefaultsOfTheExportKeepTheProtectedPersonsOut) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(protectPersonsOfWhomSomethingIsKnown(journey));
  ASSERT_TRUE(backToTheMainMenu(journey));
  const fs::path output = journey.home() / "PUBLIC.GED";
  openExchange(journey);
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Which file do you want to export to?"));
  typeOver(journey, output.string());
  const auto shows = [&](std::string_view text) { return journey.screen().find(text) != std::string::npos; };
  ASSERT_TRUE(journey.waitUntil([&] { return shows("Your details as submitter") || shows("replace it?"); },
                                "the submitter's details"));
  if (shows("replace it?")) {
    journey.type("y");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Your details as submitter"));
  }
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Go on"},
                                     {"g", "Also persons of whom nothing is known"},
                                     {"Enter", "Character set"},
                                     {"Enter", "The export starts now"}}));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return journey.row(1).find("Main menu") != std::string::npos && fs::exists(output); },
      "the main menu again, after the export", std::chrono::seconds(60)));
  const std::string exported = bytesOf(output);
  EXPECT_EQ(count(exported, " INDI\r\n"), 59);
  EXPECT_NE(exported.find("1 NAME Pieter Jacob /van der Meer/"), std::string::npos) << exported;
  for (const char* living : {"Sophie", "Julien", "03 MAY 1960", "21 JAN 1964"})
    EXPECT_EQ(exported.find(living), std::string::npos) << living;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// The program with no file allowed to grow beyond the limit and nothing to stop the signal: the
// write that would cross it kills the program there, in the middle of the file it writes.
Journey::Start killedAtFileSize(Journey::Start start, std::uint64_t bytes) {
  std::vector<std::string> arguments{"--fsize=" + std::to_string(bytes), "--", start.program.string()};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  start.program = "/usr/bin/prlimit";
  start.arguments = std::move(arguments);
  return start;
}

// A step of an export over an earlier file: the copy beside it written, then flushed and renamed
// over it (the run's first plain rename, which strace names by the copy only).
struct ExportStep {
  const char* what;
  std::function<Journey::Start(Journey::Start)> stopped;
  bool killed;
};

const ExportStep kExportSteps[] = {
    {"killed while the copy is written",
     [](Journey::Start s) { return killedAtFileSize(std::move(s), 8000); }, true},
    {"killed before the copy takes the name",
     [](Journey::Start s) { return withFaultAt(std::move(s), {}, "rename", "signal=SIGKILL", 1); }, true},
    {"a full disk while the copy is written",
     [](Journey::Start s) { return withFileSizeLimit(std::move(s), 8000); }, false},
};

bool hiddenCopyBeside(const fs::path& file) {
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with("." + file.filename().string() + ".new")) return true;
  return false;
}

// An export stopped at each step leaves the earlier file as it was; a kill leaves a copy beside
// it, which the next start takes away and names, once; nothing else of the home changes.
TEST(GedcomJourney, AnExportStoppedAtEachStepLeavesTheEarlierFileAndTheNextStartNamesTheCopy) {
  const std::string earlier = "0 HEAD\r\n0 TRLR\r\n";
  for (const ExportStep& step : kExportSteps) {
    SCOPED_TRACE(step.what);
    Journey first(englishStart());
    ASSERT_TRUE(first.waitFor("Leave the program"));
    ASSERT_TRUE(leaveDecliningBackup(first));
    const fs::path home = first.home();
    const fs::path output = home / "TOLBRIX" / "TEXT" / "OUTPUT.GED";
    std::ofstream(output, std::ios::binary) << earlier;
    const auto before = filesBelowWithHashes(home);
    {
      Journey journey(step.stopped(englishStart()), home);
      ASSERT_NO_FATAL_FAILURE(startTheExport(journey, output, kUtf8));
      if (step.killed) {
        ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
        EXPECT_TRUE(hiddenCopyBeside(output));
      } else {
        ASSERT_TRUE(journey.waitFor("This GEDCOM file could not be written: C:\\TOLBRIX\\TEXT\\OUTPUT.GED"));
        EXPECT_TRUE(journey.waitFor("The incomplete file has been removed"));
        journey.press("Enter");
        for (int tries = 0; tries < 4 && !onTheMainMenu(journey); ++tries) {
          journey.press("Esc");
          (void)journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu");
        }
        ASSERT_TRUE(onTheMainMenu(journey)) << journey.screen();
        EXPECT_FALSE(hiddenCopyBeside(output));
        ASSERT_TRUE(leaveDecliningBackup(journey));
      }
    }
    EXPECT_EQ(bytesOf(output), earlier);
    const std::string notices = noticesOfTheNextStart(home);
    if (step.killed) {
      EXPECT_NE(notices.find("The program was stopped while it wrote these files:"), std::string::npos)
          << notices;
      EXPECT_NE(notices.find("C:\\TOLBRIX\\TEXT\\OUTPUT.GED"), std::string::npos) << notices;
      EXPECT_NE(notices.find("The half-written versions are taken away; the files are as before."),
                std::string::npos)
          << notices;
    } else {
      EXPECT_EQ(notices, "");
    }
    EXPECT_EQ(noticesOfTheNextStart(home), "") << "told once";
    EXPECT_FALSE(hiddenCopyBeside(output));
    for (const std::string& changed : filesThatDiffer(before, filesBelowWithHashes(home))) {
      // The wizard's answers are kept in the settings of a program that was left as usual.
      const bool answersKept = !step.killed && changed == "TOLBRIX/GB/TOLBRIX.CFG";
      EXPECT_TRUE(changed.starts_with("TOLBRIX/TEMP/") || changed.starts_with("TOLBRIX/GB/OUTPUT/") ||
                  answersKept)
          << changed;
    }
  }
}

}  // namespace
}  // namespace tolbrix::testing
