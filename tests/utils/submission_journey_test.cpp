// The surname submission from the main menu of a fresh installation, on the example family: the
// member's details and the settings, an unknown place entered by picking it from the list, the
// review, and the line files and dBASE tables below TEXT, which dbview reads. Line files taken in
// again after an editor has cut their trailing blanks are written back unchanged, and one that
// cannot be written is named in a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

std::uint32_t number(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int k = width - 1; k >= 0; --k)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return value;
}

// The lines that dbview prints of a table, one a record; nothing when it is not installed.
std::optional<std::vector<std::string>> dbviewRecords(const fs::path& table) {
  const std::string command = "dbview -b -t '" + table.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  if (pclose(pipe) != 0) return std::nullopt;
  return linesOf(output);
}

class SubmissionJourney : public ::testing::Test {
 protected:
  Journey start() {
    return Journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  }

  void openSubmission(Journey& journey) {
    ASSERT_TRUE(journey.waitFor("Access"));
    journey.press("u");
    ASSERT_TRUE(journey.waitFor("Surname index and lists"));
    journey.press("s");
    ASSERT_TRUE(journey.waitFor("Column export"));
    journey.press("a");
    ASSERT_TRUE(journey.waitFor("Compile a new submission"));
  }

  // Into the member form of a new submission, the member's number and surname typed in.
  void nameTheMember(Journey& journey) {
    openSubmission(journey);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Member number"));
    journey.type("4711");
    journey.press("Enter");
    journey.type("van der meer");
  }

  // Every unknown place: the first is picked from the places list, the others are left out.
  void resolvePlaces(Journey& journey) {
    bool picked = false;
    for (;;) {
      ASSERT_TRUE(journey.waitUntil(
          [&journey] {
            const std::string screen = journey.screen();
            return screen.find("not in the list of places") != std::string::npos ||
                   screen.find("Surnames, places and periods") != std::string::npos;
          },
          "a place to resolve or the review"));
      if (journey.screen().find("Surnames, places and periods") != std::string::npos) return;
      if (picked) {
        const std::string asked = journey.row(3) + journey.row(4);
        journey.press("Down");
        journey.press("Enter");
        ASSERT_TRUE(
            journey.waitUntil([&] { return journey.row(3) + journey.row(4) != asked; }, "the next place"));
        continue;
      }
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("F1 picks from the list"));
      journey.press("F1");
      ASSERT_TRUE(journey.waitFor("Hamburg"));
      journey.press("Home");
      journey.type("KR");
      ASSERT_TRUE(journey.waitFor("Krefeld"));
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("Province  : NW"));
      journey.press("Enter");
      journey.press("Enter");
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("Remember this choice"));
      journey.press("Enter");
      picked = true;
    }
  }

  // From the main menu through the conversion of the line files into the tables and back, up to
  // the answer that writes the line files over the ones that are there.
  void writeTheLineFilesOverThemselves(Journey& journey) {
    openSubmission(journey);
    journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Convert line files"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Surnames, places and periods"));
    journey.press("d");
    ASSERT_TRUE(journey.waitFor("Files correct"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("The files exist already"));
    journey.press("Down");
    journey.press("Enter");
  }

  // A new submission with the settings as they stand, under the privacy level in force for
  // output, written into the files it proposes.
  void compileTheSubmission(Journey& journey) {
    ASSERT_NO_FATAL_FAILURE(nameTheMember(journey));
    for (int line = 2; line <= 8; ++line) journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Town             :"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Settings correct"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Compile the submission now"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Privacy of the output"));
    journey.press("Enter");
    resolvePlaces(journey);
    journey.press("d");
    ASSERT_TRUE(journey.waitFor("Files correct"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("View or print the surname lines"));
    journey.press("Enter");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  TempFolder home;
};

TEST_F(SubmissionJourney, ASubmissionOfTheExampleFamilyWritesLineFilesAndTables) {
  {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(compileTheSubmission(journey));
  }
  const fs::path text = home / "TOLBRIX" / "TEXT";
  const std::vector<std::string> surnames = linesOf(home.read("TOLBRIX/TEXT/RVNNAAM.TXT"));
  ASSERT_GT(surnames.size(), 20u);
  bool krefeld = false;
  for (const std::string& line : surnames) {
    EXPECT_EQ(line.size(), 70u) << line;
    EXPECT_EQ(line.substr(64), "4711  ") << line;
    krefeld = krefeld || line.substr(25, 31) == "Krefeld                  NW DE ";
  }
  EXPECT_TRUE(krefeld) << "the place picked from the list";
  const std::string member = home.read("TOLBRIX/TEXT/RVNLID.TXT");
  EXPECT_EQ(member.substr(0, 31), "4711  van der Meer             ");
  EXPECT_EQ(member.size(), 121u);

  const std::string table = home.read("TOLBRIX/TEXT/RVNNAAM.DBF");
  ASSERT_GT(table.size(), 258u);
  EXPECT_EQ(table[0], 3);
  EXPECT_EQ(number(table, 4, 4), surnames.size());
  EXPECT_EQ(number(table, 8, 2), 258u);
  EXPECT_EQ(number(table, 10, 2), 71u);
  EXPECT_EQ(table.size(), 258 + 71 * surnames.size());
  EXPECT_EQ(table.substr(259, 70), surnames[0]);
  EXPECT_EQ(home.read("TOLBRIX/TEXT/RVNLID.DBF").size(), 474u);

  const auto viewed = dbviewRecords(text / "RVNNAAM.DBF");
  ASSERT_TRUE(viewed) << "dbview reads the surname table";
  EXPECT_EQ(viewed->size(), surnames.size());
  const auto members = dbviewRecords(text / "RVNLID.DBF");
  ASSERT_TRUE(members) << "dbview reads the member table";
  ASSERT_EQ(members->size(), 1u);
  EXPECT_EQ(members->front().substr(0, 18), "4711:van der Meer:");
  for (const char* work : {"TQ{UT1}.TMP", "TQ{UT2}.TMP", "TQ{UT3}.TMP", "TQ{UT4}.TMP"})
    EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "TEMP" / work)) << work;

  // Taken in again after an editor cut the trailing blanks, and written over themselves.
  const std::string memberBytes = home.read("TOLBRIX/TEXT/RVNLID.TXT");
  const std::string surnameBytes = home.read("TOLBRIX/TEXT/RVNNAAM.TXT");
  for (const char* file : {"RVNLID.TXT", "RVNNAAM.TXT"}) {
    const std::vector<std::string> lines = linesOf(home.read(std::string("TOLBRIX/TEXT/") + file));
    std::ofstream stripped(text / file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) stripped << line.substr(0, line.find_last_not_of(' ') + 1) << "\n";
  }
  {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(writeTheLineFilesOverThemselves(journey));
    ASSERT_TRUE(journey.waitFor("View or print the surname lines"));
    journey.press("Enter");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  EXPECT_EQ(home.read("TOLBRIX/TEXT/RVNLID.TXT"), memberBytes);
  EXPECT_EQ(home.read("TOLBRIX/TEXT/RVNNAAM.TXT"), surnameBytes);

  // A line file that cannot be written is named, and the form comes back with nothing lost.
  fs::permissions(text / "RVNNAAM.TXT", fs::perms::owner_write, fs::perm_options::remove);
  {
    Journey journey = start();
    ASSERT_NO_FATAL_FAILURE(writeTheLineFilesOverThemselves(journey));
    ASSERT_TRUE(journey.waitFor("This file cannot be opened or written"));
    EXPECT_NE(journey.screen().find("RVNNAAM.TXT"), std::string::npos);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Files correct"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Stop the submission"));
    journey.press("Enter");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  EXPECT_EQ(home.read("TOLBRIX/TEXT/RVNNAAM.TXT"), surnameBytes);
  for (const char* work : {"TQ{UT1}.TMP", "TQ{UT2}.TMP", "TQ{UT3}.TMP", "TQ{UT4}.TMP"})
    EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "TEMP" / work)) << work;
}

// The submission goes to a central index: under the privacy chosen for output it files no place
// or period of a protected person, of a marriage with a protected partner, or of a protected child
// under the surnames of the parents.
TEST_F(SubmissionJourney, ASubmissionFilesNothingOfAProtectedPerson) {
  {
    Journey journey = start();
    ASSERT_TRUE(protectPersonsOfWhomSomethingIsKnown(journey));
    ASSERT_TRUE(backToTheMainMenu(journey));
    ASSERT_NO_FATAL_FAILURE(compileTheSubmission(journey));
  }
  for (const char* file : {"TOLBRIX/TEXT/RVNNAAM.TXT", "TOLBRIX/TEXT/RVNNAAM.DBF"}) {
    const std::string written = home.read(file);
    EXPECT_NE(written.find("Rotterdam"), std::string::npos) << file << "\n" << written;
    for (const char* protectedPlace : {"Delft", "Lyon", ":1980", ":1978", "Jong"})
      EXPECT_EQ(written.find(protectedPlace), std::string::npos) << protectedPlace << " in " << file << "\n"
                                                                 << written;
  }
}

// A folder typed onto the end of the one shown moves the four file names into it on the screen
// at once, and Enter there goes on to the confirmation.
TEST_F(SubmissionJourney, AChangedFolderMovesTheFileNamesShown) {
  fs::create_directories(home / "TOLBRIX" / "TEXT" / "SUB");
  Journey journey = start();
  openSubmission(journey);
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Convert line files"));
  for (int line = 0; line < 5; ++line) journey.press("Up");
  journey.type("sub");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        for (int row = 10; row <= 13; ++row)
          if (journey.row(row).find("TEXT\\SUB\\RVN") == std::string::npos) return false;
        return true;
      },
      "the four names in the new folder"))
      << journey.screen();
  EXPECT_NE(journey.row(8).find("TEXT\\SUB\\"), std::string::npos) << journey.screen();
  journey.press("Enter");  // on the confirmation: the line files are not there
  EXPECT_TRUE(journey.waitFor("Press a key")) << journey.screen();
}

// A woman typed as "W" (German) or "F" (French and English) is kept as the "V" that the central
// index reads, and the form shows it so.
TEST_F(SubmissionJourney, AWomanTypedWOrFIsKeptAsV) {
  Journey journey = start();
  ASSERT_NO_FATAL_FAILURE(nameTheMember(journey));
  journey.press("Enter");
  journey.press("Enter");
  for (const char* typed : {"w", "F", "m"}) {
    journey.press("End");
    journey.press("Backspace");
    journey.type(typed);
    journey.press("Enter");
    const std::string kept = std::string(typed) == "m" ? "M" : "V";
    EXPECT_TRUE(journey.waitUntil(
        [&] { return journey.screen().find("Sex (M/V=female) : " + kept) != std::string::npos; },
        "the sex shown as " + kept))
        << typed << "\n"
        << journey.screen();
    journey.press("Up");
  }
}

}  // namespace
}  // namespace tolbrix::testing
