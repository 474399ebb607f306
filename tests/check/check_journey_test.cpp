// The check from the main menu of a fresh installation: a fault planted in the example family
// is found, and after a second fault is planted, only that one is new.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/io/folders.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// Writes one date into a person of the example genealogy, as the record form would.
void plantDate(const fs::path& data, std::int32_t person, std::string_view field, std::string_view date) {
  auto& drives = platform::Drives::instance();
  drives.set(platform::Drive{'T', data, false, 0, 0});
  base::TEMPPATH = "T:\\";
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  std::string definition = "T:\\EXAMPLE.DEF";
  engine::LeesDefinitieFile(definition);
  ASSERT_FALSE(definition.empty());
  engine::useFieldAccess();
  ASSERT_EQ(engine::TabelOpenen("T:\\EXAMPLE", 0, 0), engine::kTablesOpen);
  engine::RecordLees(engine::kPersons, person);
  ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, engine::VeldNummer(field), date).ok());
  ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, person));
  engine::TabelSluiten(0);
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  drives.reload();
}

class CheckJourney : public ::testing::Test {
 protected:
  Journey start() {
    return Journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  }

  // The person list that comes first: its order and selection are what the check covers.
  static void chooseAPerson(Journey& journey) {
    ASSERT_TRUE(journey.waitFor("Enter starts the check"));
    journey.press("Enter");
  }

  // From the main menu: the check with persons without parents added, then back to the menu.
  void runCheck(Journey& journey, std::string_view show) {
    ASSERT_TRUE(journey.waitFor("Access"));  // the main menu's last window
    journey.press("k");
    chooseAPerson(journey);
    if (!show.empty()) {
      ASSERT_TRUE(journey.waitFor("Run a new check"));
      journey.press("n");
    }
    ASSERT_TRUE(journey.waitFor("Which checks?"));
    journey.press("a");
    journey.press("End");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("End of the report."));
    journey.press("Enter");
    if (!show.empty()) {
      ASSERT_TRUE(journey.waitFor("Only what is new"));
      ASSERT_TRUE(
          journey.waitUntil([&] { return journey.screen().find("End of the report.") == std::string::npos; },
                            "the log window cleared"));
      journey.press(show);
    }
  }

  // From the notice or the document that shows the report, or from the main menu.
  void leave(Journey& journey, bool fromReport = true) {
    if (fromReport) journey.press("Esc");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  fs::path data() const { return home / "TOLBRIX" / "GB" / "DATA"; }

  TempFolder home;
};

TEST_F(CheckJourney, FindsAPlantedFaultAndThenOnlyTheNextOneAsNew) {
  {
    Journey journey = start();
    ASSERT_TRUE(journey.waitFor("Consistency check"));
    leave(journey, false);
  }
  plantDate(data(), 55, "DeathDate", "01-01-1970");
  {
    Journey journey = start();
    runCheck(journey, "");
    leave(journey);
  }
  const std::string first = home.read("TOLBRIX/GB/DATA/EXAMPLE.CHK");
  EXPECT_NE(first.find("    55  Birth (12-07-1978) is after the death (01-01-1970)"), std::string::npos)
      << first;
  // The example family itself gives only what its vague dates, its twins and its founders must.
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != ' ' || line.find_first_not_of(' ') == std::string::npos) continue;
    const bool expected = line.find("is not a complete date") != std::string::npos ||
                          line.find("Has the same date of birth or baptism") != std::string::npos ||
                          line.find("Has no parents") != std::string::npos || line.find("    55  ") == 0 ||
                          line.find_first_not_of(' ') > 10;
    EXPECT_TRUE(expected) << line;
  }

  plantDate(data(), 56, "DeathDate", "01-01-1970");
  Journey journey = start();
  // Leaving the choice of checks with Esc keeps the report as it was.
  ASSERT_TRUE(journey.waitFor("Access"));
  journey.press("k");
  chooseAPerson(journey);
  ASSERT_TRUE(journey.waitFor("Run a new check"));
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Which checks?"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Access"));
  EXPECT_EQ(home.read("TOLBRIX/GB/DATA/EXAMPLE.CHK"), first);
  EXPECT_FALSE(fs::exists(data() / "EXAMPLE.CHB"));
  runCheck(journey, "n");
  const std::string fault = "    56  Birth (30-09-1980) is after the death (01-01-1970)";
  const std::string old = "    55  ";
  const std::string onlyNew = "TOLBRIX/TEMP/TQ{CHK}.TMP";
  // Shown as a document, or named in the notice that says where the report lies.
  const auto shown = [&] { return journey.screen().find(fault) != std::string::npos; };
  ASSERT_TRUE(
      journey.waitUntil([&] { return shown() || journey.screen().find("TQ{CHK}.TMP") != std::string::npos; },
                        "the new findings"));
  if (shown()) {
    EXPECT_EQ(journey.screen().find(old), std::string::npos);
  } else {
    const std::string news = home.read(onlyNew);
    EXPECT_NE(news.find(fault), std::string::npos) << news;
    EXPECT_EQ(news.find(old), std::string::npos) << news;
    EXPECT_NE(news.find("Findings about the persons"), std::string::npos) << news;
  }
  EXPECT_TRUE(fs::exists(data() / "EXAMPLE.CHB")) << "the previous report is kept";
}

// From the main menu, through the list and the form: person 17 born in 1790. Saving the form
// places the person anew in the list, ahead of everyone born later.
void changeBirthDateOf17(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Access"));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Enter change"));
  for (int down = 1; down < 17; ++down) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Form person [17]"));
  for (int field = 0; field < 6; ++field) journey.press("Tab");
  journey.type("01-01-1790");
  journey.press("Enter");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Enter change"));
  journey.press("Esc");
}

// The findings of one report file, without its head.
std::vector<std::string> findingsOf(const std::string& report) {
  std::vector<std::string> findings;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto digit = line.find_first_not_of(' ');
    if (digit != std::string::npos && digit > 0 && std::isdigit(static_cast<unsigned char>(line[digit])))
      findings.push_back(line);
  }
  return findings;
}

TEST_F(CheckJourney, OnlyWhatIsNewAfterTheFormMovedAPersonInTheList) {
  Journey journey = start();
  runCheck(journey, "");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  changeBirthDateOf17(journey);
  runCheck(journey, "n");
  ASSERT_TRUE(journey.waitFor("TQ{CHK}.TMP"));
  const std::string news = home.read("TOLBRIX/TEMP/TQ{CHK}.TMP");
  const std::vector<std::string> expected = {
      "    17  Lived beyond the greatest age (1790-1899)",
      "    17  Birth (01-01-1790) is before the father's birth (11-03-1797)",
      "    17  Birth (01-01-1790) is too soon after the father's birth (11-03-1797): he was too young",
      "    17  Birth (01-01-1790) is before the mother's birth (14-05-1802)",
      "    17  Birth (01-01-1790) is too soon after the mother's birth (14-05-1802): she was too young",
      "    17  Birth (01-01-1790) is before the parents' civil marriage (14-08-1831)",
  };
  EXPECT_EQ(findingsOf(news), expected) << news;
  leave(journey);
}

// A report that may not be changed is still shown as it stands, not the temporary one that a run
// would have written in its place.
TEST_F(CheckJourney, AReadOnlyPreviousReportIsShownAsItStands) {
  {
    Journey journey = start();
    runCheck(journey, "");
    leave(journey);
  }
  const fs::path report = data() / "EXAMPLE.CHK";
  const std::string written = home.read("TOLBRIX/GB/DATA/EXAMPLE.CHK");
  fs::permissions(report, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Journey journey = start();
  ASSERT_TRUE(journey.waitFor("Access"));
  journey.press("k");
  chooseAPerson(journey);
  ASSERT_TRUE(journey.waitFor("Show the previous report"));
  journey.press("p");
  ASSERT_TRUE(journey.waitFor("C:\\TOLBRIX\\GB\\DATA\\EXAMPLE.CHK"));
  ASSERT_TRUE(journey.waitFor("Output to"));
  EXPECT_FALSE(fs::exists(home.path() / "TOLBRIX" / "TEMP" / "TQ{CHK}.TMP"));
  leave(journey);
  EXPECT_EQ(home.read("TOLBRIX/GB/DATA/EXAMPLE.CHK"), written);
  fs::permissions(report, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace tolbrix::testing
