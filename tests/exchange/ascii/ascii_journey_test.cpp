// Delimited ASCII files as a user makes and reads them, in an installation of its own: the
// example family out to two files, which a CSV reader that we did not write accepts, those files
// into a new genealogy that keeps their numbers, and that genealogy out again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// The open genealogy exported to the two files, with the columns as offered and the privacy
// level in force; closing gets the screen that says what the export hid.
void exportTo(Journey& journey, const fs::path& persons, const fs::path& relations,
              std::string* closing = nullptr) {
  openExchange(journey);
  journey.press("a");
  ASSERT_TRUE(journey.waitFor("Output files"));
  typeFiles(journey, persons, relations);
  ASSERT_TRUE(journey.waitFor("Columns of Person"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Privacy of the output"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Write the files now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The files are written with this privacy level:"));
  if (closing) *closing = journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return journey.row(1).find("Main menu") != std::string::npos && fs::exists(relations); },
      "the main menu again, after the export"));
}

// What Python's csv module reads of a file: rows and the fields of each, one line a row.
std::string csvSummary(const fs::path& file) {
  const std::string command =
      "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp437', newline='')));"
      " print(len(rows), sorted(set(len(r) for r in rows)))\" '" +
      file.string() + "' 2>&1";
  return commandOutput(command);
}

TEST(AsciiJourney, ExportImportAndExportAgainGiveTheSameFiles) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path persons = journey.home() / "PERSONS.TXT", relations = journey.home() / "RELATIONS.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, persons, relations));
  EXPECT_EQ(csvSummary(persons), "60 [22]\n");
  EXPECT_EQ(csvSummary(relations), "25 [13]\n");

  ASSERT_NO_FATAL_FAILURE(importKeepingNumbers(journey, "ASCOPY", persons, relations));
  ASSERT_TRUE(journey.waitFor("Do you want to work with it now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("data\\ASCOPY"));
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));

  const fs::path personsAgain = journey.home() / "PERSONS2.TXT";
  const fs::path relationsAgain = journey.home() / "RELATIONS2.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, personsAgain, relationsAgain));
  EXPECT_EQ(bytesOf(personsAgain), bytesOf(persons));
  EXPECT_EQ(bytesOf(relationsAgain), bytesOf(relations));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// The export obeys the privacy level chosen for output: a protected person keeps only the
// number of its record and the text in place of protected data, and the user is told the level
// and how many persons and marriages it hid.
// The export's two files named over files that exist, each to be replaced.
void nameFilesToReplace(Journey& journey, const fs::path& persons, const fs::path& relations) {
  openExchange(journey);
  journey.press("a");
  ASSERT_TRUE(journey.waitFor("Output files"));
  for (const fs::path* file : {&persons, &relations}) {
    typeOver(journey, file->string());
    ASSERT_TRUE(journey.waitFor("Do you want to replace it? N"));
    journey.type("y");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Do you want to replace it?"); },
                                  "the question answered"));
  }
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Columns of Person"));
}

// Files that the user lets the export replace stay as they were when he leaves it before it
// writes them, and are replaced whole when it runs.
TEST(AsciiJourney, FilesToBeReplacedStayAsTheyWereUntilTheExportWritesThem) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path persons = journey.home() / "OLDPER.TXT", relations = journey.home() / "OLDREL.TXT";
  std::ofstream(persons, std::ios::binary) << "old persons\r\n";
  std::ofstream(relations, std::ios::binary) << "old marriages\r\n";
  ASSERT_NO_FATAL_FAILURE(nameFilesToReplace(journey, persons, relations));
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        journey.press("Esc");
        return journey.waitFor("Main menu", std::chrono::seconds(1));
      },
      "the main menu, the export left"));
  EXPECT_EQ(bytesOf(persons), "old persons\r\n");
  EXPECT_EQ(bytesOf(relations), "old marriages\r\n");

  ASSERT_NO_FATAL_FAILURE(nameFilesToReplace(journey, persons, relations));
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Privacy of the output"}, {"End", "Confirm"}}));
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Write the files now?"},
                                     {"Enter", "The files are written with this privacy level:"},
                                     {"Enter", "Main menu"}}));
  EXPECT_TRUE(bytesOf(persons).starts_with("#TOLBRIX# Number,Surname")) << bytesOf(persons);
  EXPECT_EQ(csvSummary(persons), "60 [22]\n");
  EXPECT_NE(bytesOf(relations).find("\r\n24,"), std::string::npos) << bytesOf(relations);
  for (const auto& entry : fs::directory_iterator(journey.home()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".OLD")) << entry.path();
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST(AsciiJourney, KeepsTheProtectedPersonsOutAndSaysSo) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(protectPersonsOfWhomSomethingIsKnown(journey));
  ASSERT_TRUE(backToTheMainMenu(journey));
  const fs::path persons = journey.home() / "PERSONS.TXT", relations = journey.home() / "RELATIONS.TXT";
  std::string closing;
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, persons, relations, &closing));
  const std::string exported = bytesOf(persons);
  const auto rows = [](const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  const int hidden = rows(exported, ",\"[privacy]\",");
  EXPECT_GT(hidden, 0);
  EXPECT_NE(closing.find("Also persons of whom nothing is known"), std::string::npos) << closing;
  EXPECT_NE(closing.find("Persons hidden: " + std::to_string(hidden) + " "), std::string::npos) << closing;
  // A marriage hidden with its partners: its number, no partners, and every value empty.
  const std::string marriages = bytesOf(relations);
  const std::regex emptiedRow("\r\n[0-9]+,0,0(,\"\")+(?=\r\n)");
  const auto emptied = std::distance(std::sregex_iterator(marriages.begin(), marriages.end(), emptiedRow),
                                     std::sregex_iterator());
  EXPECT_NE(closing.find("Marriages hidden: " + std::to_string(emptied) + " "), std::string::npos) << closing;
  EXPECT_EQ(csvSummary(persons), "60 [22]\n");
  EXPECT_NE(exported.find("\"Pieter Jacob\""), std::string::npos) << exported;
  EXPECT_NE(exported.find("\r\n57,\"[privacy]\",\"\",\"\",0,0,"), std::string::npos) << exported;
  for (const char* living : {"Sophie", "Julien", "03-05-1960", "21-01-1964"})
    EXPECT_EQ(exported.find(living), std::string::npos) << living;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST(AsciiJourney, ARecordNumberBeyondTheBoundIsSkippedAndReferencesToItBecomeNone) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path persons = journey.home() / "BIG.TXT", relations = journey.home() / "BIGREL.TXT";
  std::ofstream(persons, std::ios::binary) << "#TOLBRIX# Number,Surname,GivenNames,Father\r\n"
                                              "1,\"Jansen\",\"Pieter\",0\r\n"
                                              "2600000,\"Huge\",\"Number\",0\r\n"
                                              "3,\"Jansen\",\"Klaas\",2600000\r\n";
  std::ofstream(relations, std::ios::binary) << "#TOLBRIX# MarriageNumber,Husband,Wife\r\n1,1,2600000\r\n";
  ASSERT_NO_FATAL_FAILURE(importKeepingNumbers(journey, "ASCBIG", persons, relations));
  ASSERT_TRUE(journey.waitFor("Press a key to continue"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to work with it now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to see the report?"));
  journey.press("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("data\\ASCBIG"));
  const std::string report = bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "ASCBIG.REM");
  EXPECT_NE(report.find("The record number is too large; the line is skipped."), std::string::npos) << report;

  const fs::path personsAgain = journey.home() / "BIG2.TXT", relationsAgain = journey.home() / "BIGREL2.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, personsAgain, relationsAgain));
  const std::string exported = bytesOf(personsAgain);
  EXPECT_EQ(exported.find("2600000"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\r\n3,\"Jansen\",\"Klaas\",\"\",0,0,"), std::string::npos) << exported;
  EXPECT_NE(bytesOf(relationsAgain).find("\r\n1,1,0,"), std::string::npos) << bytesOf(relationsAgain);
  EXPECT_LT(fs::file_size(journey.home() / "TOLBRIX" / "GB" / "DATA" / "ASCBIG.PER"), 10'000u);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// The columns of a line of an exported file, split at commas outside quotes.
std::vector<std::string> columnsOf(const std::string& line) {
  std::vector<std::string> columns(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      columns.emplace_back();
    } else {
      columns.back() += c;
    }
  }
  return columns;
}

// The lines of an exported file, by record number.
std::map<std::string, std::vector<std::string>> recordsOf(const fs::path& file) {
  std::map<std::string, std::vector<std::string>> records;
  for (const std::string& line : linesOf(bytesOf(file))) {
    const auto columns = columnsOf(line);
    records[columns.front()] = columns;
  }
  return records;
}

// A persons file in another order than its numbers, as one exported after a sort, with the
// last person given again under another surname: each person comes in at its own number, and
// the number given twice keeps the later line.
TEST(AsciiJourney, PersonsInAnotherOrderComeInAtTheirNumbersAndANumberTwiceKeepsItsLastLine) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path persons = journey.home() / "PERSONS.TXT", relations = journey.home() / "RELATIONS.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, persons, relations));
  std::vector<std::string> lines = linesOf(bytesOf(persons));
  ASSERT_EQ(lines.size(), 60u);
  std::vector<std::string> changed = columnsOf(lines.back());
  changed[1] = "\"Twice\"";
  std::string changedLine;
  for (const std::string& column : changed) changedLine += (changedLine.empty() ? "" : ",") + column;
  std::reverse(lines.begin() + 1, lines.end());
  lines.push_back(changedLine);
  const fs::path scattered = journey.home() / "SCATTER.TXT";
  {
    std::ofstream out(scattered, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }

  ASSERT_NO_FATAL_FAILURE(importKeepingNumbers(journey, "ASCSCAT", scattered, relations));
  ASSERT_TRUE(journey.waitFor("Do you want to work with it now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  const fs::path personsAgain = journey.home() / "PERSONS2.TXT";
  const fs::path relationsAgain = journey.home() / "RELATIONS2.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, personsAgain, relationsAgain));
  std::vector<std::string> expected = linesOf(bytesOf(persons));
  expected.back() = changedLine;
  EXPECT_EQ(linesOf(bytesOf(personsAgain)), expected);
  EXPECT_EQ(bytesOf(relationsAgain), bytesOf(relations));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// The example genealogy chosen for an update, and the warning that it will change accepted.
void chooseTheExampleToUpdate(Journey& journey) {
  openExchange(journey);
  journey.press("m");
  ASSERT_TRUE(journey.waitFor("an existing genealogy (update)"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("DATA\\EXAMPLE"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("You are updating this genealogy"));
  journey.press("y");
  journey.press("Enter");
}

// The example genealogy updated from a persons file alone, up to the start of the import.
void startUpdate(Journey& journey, const fs::path& update) {
  ASSERT_NO_FATAL_FAILURE(chooseTheExampleToUpdate(journey));
  ASSERT_TRUE(journey.waitFor("Input files"));
  typeOver(journey, update.string());
  for (int i = 0; i < 80; ++i) journey.press("Backspace");  // no relations file
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Look at the links?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("only on records that change"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Import now?"));
  journey.press("Enter");
}

// After an update the lists are sorted anew, so that a record it added is listed.
TEST(AsciiJourney, TheListAfterAnUpdateHoldsTheRecordItAdded) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path update = journey.home() / "UPDATE.TXT";
  std::ofstream(update, std::ios::binary) << "#TOLBRIX# Number,Surname\r\n70,\"Nieuwenhuis\"\r\n";
  ASSERT_NO_FATAL_FAILURE(startUpdate(journey, update));
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("p");
  ASSERT_TRUE(journey.waitFor("Records: 60"));
  journey.press("End");
  EXPECT_TRUE(journey.waitFor("NIEUWENHUIS")) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Main menu"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// A genealogy whose definition cannot be read is refused once, and the list of genealogies
// comes back to choose another.
TEST(AsciiJourney, AnUnreadableDefinitionSendsTheUpdateBackToTheGenealogies) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  std::ofstream(journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.DEF",
                std::ios::binary | std::ios::trunc)
      << "no definition\r\n";
  ASSERT_NO_FATAL_FAILURE(chooseTheExampleToUpdate(journey));
  ASSERT_TRUE(journey.waitFor("The definition cannot be read:"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Choose the genealogy to update:")) << journey.screen();
  EXPECT_TRUE(journey.waitUntil(
      [&] { return journey.screen().find("The definition cannot be read:") == std::string::npos; },
      "the message gone"));
}

TEST(AsciiJourney, AnUpdateChangesOnlyTheLinkedFieldAndTheChangeDateAndReportsAnOverlongValue) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path before = journey.home() / "BEFORE.TXT", beforeRelations = journey.home() / "BEFOREREL.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, before, beforeRelations));
  const std::string surname = "Weissenfelsenbergerhausenstockmannschmidtwurster";
  const fs::path update = journey.home() / "UPDATE.TXT";
  std::ofstream(update, std::ios::binary) << "#TOLBRIX# Number,Surname\r\n12,\"" << surname << "\"\r\n";

  ASSERT_NO_FATAL_FAILURE(startUpdate(journey, update));
  ASSERT_TRUE(journey.waitFor("Press a key to continue"));
  EXPECT_TRUE(journey.waitFor("The field Surname is too short for the value"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.screen().find("Main menu") != std::string::npos ||
               journey.screen().find("(Y/N)") != std::string::npos ||
               journey.screen().find("report?") != std::string::npos;
      },
      "the end of the import"));
  if (journey.row(1).find("Main menu") == std::string::npos) {
    journey.press("n");
    journey.press("Enter");
  }

  const fs::path after = journey.home() / "AFTER.TXT", afterRelations = journey.home() / "AFTERREL.TXT";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, after, afterRelations));
  EXPECT_EQ(bytesOf(afterRelations), bytesOf(beforeRelations));
  const auto old = recordsOf(before), now = recordsOf(after);
  ASSERT_EQ(old.size(), now.size());
  const std::vector<std::string> header = columnsOf(linesOf(bytesOf(before)).front());
  ASSERT_NE(std::find(header.begin(), header.end(), "Surname"), header.end());
  for (const auto& [record, columns] : now) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const bool changed = columns[c] != old.at(record)[c];
      const std::string name = c < header.size() ? header[c] : "?";
      const bool mayChange =
          record == "12" && (name == "Surname" || name.find("Change") != std::string::npos);
      EXPECT_TRUE(!changed || mayChange) << "record " << record << ", column " << name;
      if (record == "12" && name == "Surname") {
        EXPECT_TRUE(changed);
        EXPECT_EQ(columns[c].front(), '"');
        EXPECT_TRUE(surname.starts_with(columns[c].substr(1, columns[c].size() - 2))) << columns[c];
      }
    }
  }
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
