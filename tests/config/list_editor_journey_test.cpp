// The list editor from the utilities' definitions menu of a fresh installation: a column heading
// changed in the person list with dates is written back to its file, whole to its last line end, and heads
// the record list after a new start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

// Bits of a list's header options, as its file holds them.
constexpr int kSelectionInHeader = 0x4, kFileNameAndDate = 0x40;

// From the main menu into the list editor with the persons' list with dates, to change it or
// to make a new list from it.
void openTheListOfPersonsWithDates(Journey& journey, bool change) {
  ASSERT_TRUE(journey.waitFor("Access"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Definitions (lists, charts, genealogies)"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Lists of persons"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Make a new one from a definition"));
  if (change) journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor(change ? "Persons with dates" : "Choose the definition to start from"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Total width: 79"));
}

// From the list editor: the changed list saved in its own file, and the program left.
void saveInPlaceAndLeave(Journey& journey) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Genealogy layouts"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Open genealogy"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST(ListEditorJourney, AChangedHeadingShowsInThePersonList) {
  TempFolder home;
  {
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {"TOLBRIX_HOME=" + home.path().string()}});
    ASSERT_NO_FATAL_FAILURE(openTheListOfPersonsWithDates(journey, true));
    journey.press("Tab");
    ASSERT_TRUE(journey.waitFor("Column 2"));
    for (int i = 0; i < 8; ++i) journey.press("Down");
    journey.type("Full name");
    journey.press("Tab");
    ASSERT_TRUE(journey.waitFor("Column 3"));
    ASSERT_NO_FATAL_FAILURE(saveInPlaceAndLeave(journey));
  }
  Journey again({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(again.waitFor("Access"));
  again.press("Enter");
  ASSERT_TRUE(again.waitFor("All Persons"));
  again.press("D");
  ASSERT_TRUE(again.waitFor("Another list layout"));
  again.press("Down");
  again.press("Enter");
  ASSERT_TRUE(again.waitFor("Persons with dates"));
  again.press("Enter");
  EXPECT_TRUE(again.waitFor("Full name"));
  again.press("Esc");
  ASSERT_TRUE(again.waitFor("Access"));
  ASSERT_TRUE(leaveDecliningBackup(again));
  const std::string file = home.read("TOLBRIX/GB/NAMEDATE.LST");
  EXPECT_NE(file.find("\xB3,"
                      "Full name"),
            std::string::npos);
  EXPECT_TRUE(file.ends_with("\r\n")) << "the saved list ends without a line end";
}

// A yes typed into the header options stands where the field is, and on the last option it
// stays there: a yes too many does not land in the column below. Both options are saved.
TEST(ListEditorJourney, AYesTypedIntoTheHeaderOptionsStaysInItsField) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}});
  ASSERT_NO_FATAL_FAILURE(openTheListOfPersonsWithDates(journey, true));
  const std::filesystem::path list = journey.home() / "TOLBRIX" / "GB" / "NAMEDATE.LST";
  const auto headerOptions = [&list] {
    const std::string file = bytesOf(list);
    return std::stoi(file.substr(file.find(',', file.find(',') + 1) + 1));
  };
  const int before = headerOptions();
  ASSERT_EQ(before & (kSelectionInHeader | kFileNameAndDate), 0) << before;
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Selection condition in the header :  Y")) << journey.screen();
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("y");
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("File name and date                :  Y")) << journey.screen();
  EXPECT_NE(journey.row(14).find("    No│Name"), std::string::npos) << journey.screen();
  ASSERT_NO_FATAL_FAILURE(saveInPlaceAndLeave(journey));
  EXPECT_EQ(headerOptions(), before | kSelectionInHeader | kFileNameAndDate);
  EXPECT_NE(bytesOf(list).find(",    No\xB3,"), std::string::npos) << bytesOf(list).substr(0, 120);
}

// A list made from another asks for its file name on the definitions' own screen, with
// nothing of the editor's left around the question.
TEST(ListEditorJourney, TheNameOfANewListIsAskedOnAClearScreen) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}});
  ASSERT_NO_FATAL_FAILURE(openTheListOfPersonsWithDates(journey, false));
  journey.press("Down");
  journey.press("Down");
  journey.press("y");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Give the new definition a file name and a description."));
  const std::string empty = "│" + std::string(78, ' ') + "│";
  for (const int row : {2, 3, 5}) EXPECT_EQ(journey.row(row), empty) << row << "\n" << journey.screen();
  EXPECT_TRUE(journey.row(4).starts_with("│   Made from: ")) << journey.screen();
  EXPECT_TRUE(journey.row(6).starts_with("│   Give the new definition")) << journey.screen();
}

}  // namespace
}  // namespace tolbrix::testing
