// The record list as a user meets it from the main menu of a fresh installation: sorting and
// reversing, searching by key, selecting by a condition and by family, marking and deleting,
// and the start on a record with /REC= that leaves on Esc with /ESC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

constexpr int kFirstListRow = 5, kLastListRow = 22;
constexpr int kBarBackground = 7;  // the cursor bar: black on white

Journey::Start startWith(std::vector<std::string> arguments) {
  return {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
          std::move(arguments),
          {},
          25,
          80};
}

// The English example genealogy's person list.
void openPersonList(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("List of all persons"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("All Persons"));
  ASSERT_TRUE(journey.waitFor("Page 1 of 4"));
}

// The selection menu's general condition: the editor of a field, a comparison and a value.
void openTheConditionEditor(Journey& journey) {
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("General condition"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Choose a field, a comparison and a value."));
}

// Sorts the list by the first saved order, surname, given names and birth.
void sortByFirstSavedOrder(Journey& journey) {
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Choose a saved order"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Surname, given names, birth"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Page 3 of 4"));
}

// Waits until the text has left the screen.
::testing::AssertionResult gone(Journey& journey, const std::string& text) {
  return journey.waitUntil([&] { return journey.screen().find(text) == std::string::npos; }, text + " gone");
}

int cursorRow(const Journey& journey) {
  for (int row = kFirstListRow; row <= kLastListRow; ++row)
    if (journey.cell(row, 10).background == kBarBackground) return row;
  return 0;
}

::testing::AssertionResult cursorOn(Journey& journey, const std::string& text) {
  return journey.waitUntil(
      [&] {
        const int row = cursorRow(journey);
        return row != 0 && journey.row(row).find(text) != std::string::npos;
      },
      "the cursor on " + text);
}

// Leaves the list and the program; after a change the program offers a backup, which is declined.
void leaveList(Journey& journey, bool changed = false) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  if (changed) {
    ASSERT_TRUE(journey.waitFor("back up the genealogies that have changed?"));
    journey.type("n");
    journey.press("Enter");
  }
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
}

TEST(RecordListJourney, SortsByABuiltOrderReversesItAndFindsBySortKey) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Build an order of your own"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("First part"));
  journey.type("Surname");
  journey.press("Enter");
  journey.type("GivenNames");
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Accept"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Page 3 of 4")) << "the cursor follows Willem van der Meer to his place";
  journey.press("Home");
  ASSERT_TRUE(cursorOn(journey, "BAKKER, Jeroen")) << journey.screen();
  EXPECT_NE(journey.row(7).find("B\u00d6HM, Katharina"), std::string::npos) << "Ö sorts as O";
  EXPECT_NE(journey.row(8).find("BOS, Geertruida"), std::string::npos) << journey.screen();

  journey.press("k");
  ASSERT_TRUE(journey.waitFor("Type the values to look up."));
  journey.type("schr");
  journey.press("Tab");
  ASSERT_TRUE(cursorOn(journey, "SCHR\u00d6DER, Dieter")) << journey.screen();

  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Reverse the order"));
  journey.press("End");
  journey.press("Enter");
  journey.press("End");
  ASSERT_TRUE(journey.waitFor("Page 4 of 4"));
  ASSERT_TRUE(cursorOn(journey, "BAKKER, Jeroen")) << "the first is last: " << journey.screen();
  leaveList(journey);
}

// The shipped orders write their parts as UCASE$(Surname) and DVAL(BirthDate); the search
// still takes them as the fields, the date included, and labels them by the field.
TEST(RecordListJourney, FindsBySortKeyUnderAShippedOrder) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  sortByFirstSavedOrder(journey);
  const struct {
    const char* birth;
    const char* found;
  } cases[] = {{"01-07-1826", "SCHR\u00d6DER, Heinrich"}, {"03-07-1826", "SCHR\u00d6DER, Johann Georg"}};
  for (const auto& [birth, found] : cases) {
    journey.press("k");
    ASSERT_TRUE(journey.waitFor("BirthDate")) << journey.screen();
    EXPECT_EQ(journey.screen().find("DVAL("), std::string::npos) << journey.screen();
    EXPECT_EQ(journey.screen().find("UCASE$("), std::string::npos) << journey.screen();
    journey.type("schr");
    journey.press("Down");
    ASSERT_TRUE(journey.waitFor("Schr\u00f6der"));
    journey.type("heinrich");
    journey.press("Down");
    ASSERT_TRUE(journey.waitFor("Heinrich"));
    journey.type(birth);
    journey.press("Tab");
    ASSERT_TRUE(gone(journey, "Type the values"));
    EXPECT_TRUE(cursorOn(journey, found)) << birth << "\n" << journey.screen();
  }
  leaveList(journey);
}

// Looking up in a list in record order offers to sort it, and then goes on to the search.
TEST(RecordListJourney, LooksUpRightAfterSortingWhenAskedTo) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.press("k");
  ASSERT_TRUE(journey.waitFor("Sort now (Y/N)?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Type the values to look up.")) << journey.screen();
  journey.type("schr");
  journey.press("Tab");
  ASSERT_TRUE(gone(journey, "Type the values"));
  EXPECT_TRUE(cursorOn(journey, "SCHR\u00d6DER, Dieter")) << journey.screen();
  leaveList(journey);
}

// Ctrl+C in a line editor copies its text; with no desktop at hand the copy goes to the
// terminal, which hands it on to the desktop of the user's own machine.
TEST(RecordListJourney, CopiesATypedValueToTheTerminalsClipboard) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  sortByFirstSavedOrder(journey);
  journey.press("k");
  ASSERT_TRUE(journey.waitFor("Type the values to look up."));
  journey.type("schr");
  ASSERT_TRUE(journey.waitFor("schr"));
  journey.sendBytes("\x03");  // Ctrl+C as the terminal sends it
  ASSERT_TRUE(
      journey.waitUntil([&] { return journey.output().find("\x1b]52;c;c2Nocg==\x07") != std::string::npos; },
                        "the copy sent to the terminal"));
  journey.press("Esc");
  ASSERT_TRUE(gone(journey, "Type the values"));
  leaveList(journey);
}

// A saved condition that names an output program hands the selection to the program.
TEST(RecordListJourney, SelectsByASavedOutputProgram) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("General condition"));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Married more than once"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Selection of Persons"));
  ASSERT_TRUE(journey.waitFor("Selected: 2"));
  // The count can show before the rows under the progress window are painted again.
  const auto bothListed = [&] {
    const std::string listed = journey.row(kFirstListRow) + journey.row(kFirstListRow + 1);
    return listed.find("GIRARD, Andr\u00e9") != std::string::npos &&
           listed.find("van der MEER, Hendrik") != std::string::npos;
  };
  EXPECT_TRUE(journey.waitUntil(bothListed, "the two persons selected listed")) << journey.screen();
  leaveList(journey);
}

TEST(RecordListJourney, SelectsByConditionMarksAndDeletesTheMarked) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  ASSERT_NO_FATAL_FAILURE(openTheConditionEditor(journey));
  EXPECT_NE(journey.row(21).find(" Accept "), std::string::npos) << "the confirm button shows at once";
  journey.type("Surname");
  journey.press("Enter");
  journey.type("~");
  journey.press("Enter");
  journey.type("\"MEER\"");
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Selection of Persons"));
  ASSERT_TRUE(journey.waitFor("Selected: 18"));
  ASSERT_TRUE(journey.waitFor("van der MEER, Hanna"));
  for (int row = kFirstListRow; row < kFirstListRow + 18; ++row)
    EXPECT_NE(journey.row(row).find("van der MEER"), std::string::npos) << journey.row(row);

  journey.press("m");
  ASSERT_TRUE(journey.waitFor("Marked: 1"));
  journey.press("m");
  ASSERT_TRUE(journey.waitFor("Marked: 2"));
  EXPECT_EQ(journey.row(5).substr(0, 1), "*");
  EXPECT_EQ(journey.row(6).substr(0, 1), "*");
  journey.press("Ctrl+Del");
  ASSERT_TRUE(journey.waitFor("Delete all marked records (Y/N)?"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Are you sure?"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Selected: 16"));
  ASSERT_TRUE(journey.waitFor("Records: 57"));
  EXPECT_EQ(journey.screen().find("Marked:"), std::string::npos) << journey.screen();

  journey.press("a");
  ASSERT_TRUE(journey.waitFor("All Persons"));
  ASSERT_TRUE(journey.waitFor("Records: 57"));
  leaveList(journey, true);
}

// The record numbers in the list's first column, from the top row down.
std::vector<int> listedNumbers(const Journey& journey) {
  std::vector<int> numbers;
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    const std::string line = journey.row(row);
    const auto bar = line.find("│");
    if (bar == std::string::npos || line.find_first_not_of(' ') >= bar) continue;
    numbers.push_back(std::stoi(line.substr(0, bar)));
  }
  return numbers;
}

::testing::AssertionResult inNumberOrder(const Journey& journey) {
  const std::vector<int> numbers = listedNumbers(journey);
  if (numbers.size() > 1 && std::is_sorted(numbers.begin(), numbers.end()))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the list reads\n" << journey.screen();
}

// Once the page of the list is drawn whole (its eighteen rows), whether they are in number order.
::testing::AssertionResult wholeAndInNumberOrder(Journey& journey) {
  if (auto drawn = journey.waitUntil([&] { return listedNumbers(journey).size() == 18u; }, "a whole page");
      !drawn)
    return drawn;
  return inNumberOrder(journey);
}

// The list in number order stays so when a person is changed, deleted and entered, also at the
// next start: a changed person's number was once placed as a text, 12 between 1 and 2.
TEST(RecordListJourney, StaysInNumberOrderAfterAChangeADeletionAndAnEntry) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  for (int i = 0; i < 11; ++i) journey.press("Down");
  ASSERT_TRUE(cursorOn(journey, "WEIß, Luise"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Form person [12]"));
  journey.press("End");
  journey.type("x");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitFor("WEIßX, Luise"));
  EXPECT_TRUE(wholeAndInNumberOrder(journey)) << "after the change";

  journey.press("Up");
  ASSERT_TRUE(cursorOn(journey, "SCHRÖDER, Wilhelmina"));
  journey.press("Del");
  ASSERT_TRUE(journey.waitFor("to be deleted for good"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Records: 58"));
  EXPECT_TRUE(wholeAndInNumberOrder(journey)) << "after the deletion";

  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("n");  // a new person, who takes the free number 11
  ASSERT_TRUE(journey.waitFor("Form person [11]"));
  journey.type("NEWCOMER");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("p");
  ASSERT_TRUE(journey.waitFor("Records: 59"));
  ASSERT_TRUE(journey.waitFor("NEWCOMER"));
  EXPECT_TRUE(wholeAndInNumberOrder(journey)) << "after the entry";
  ASSERT_NO_FATAL_FAILURE(leaveList(journey, true));

  Journey again(startWith({"/NOLOGO"}), journey.home());
  ASSERT_TRUE(again.waitFor("Leave the program"));
  again.press("p");
  ASSERT_TRUE(again.waitFor("NEWCOMER"));
  EXPECT_TRUE(wholeAndInNumberOrder(again)) << "at the next start";
  ASSERT_NO_FATAL_FAILURE(leaveList(again, true));  // the genealogy changed since its last backup
}

// Backspace steps back through the records the list stood on, and Alt+Backspace forward again.
TEST(RecordListJourney, BackspaceAndAltBackspaceWalkTheHistory) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  for (const char* record : {"15", "3"}) {
    journey.type(record);
    journey.press("Enter");
  }
  ASSERT_TRUE(cursorOn(journey, "SCHR\u00d6DER, Johann Georg"));
  journey.press("Backspace");
  ASSERT_TRUE(cursorOn(journey, "van der MEER, Jan Hendrik"));
  journey.press("Backspace");
  ASSERT_TRUE(cursorOn(journey, "van der MEER, Willem"));
  journey.press("Alt+Backspace");
  EXPECT_TRUE(cursorOn(journey, "van der MEER, Jan Hendrik"));
  journey.press("Alt+Backspace");
  EXPECT_TRUE(cursorOn(journey, "SCHR\u00d6DER, Johann Georg"));
  leaveList(journey);
}

// A condition that cannot be worked out is not reported as one that no record meets.
TEST(RecordListJourney, AConditionThatCannotBeWorkedOutSaysSo) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  ASSERT_NO_FATAL_FAILURE(openTheConditionEditor(journey));
  for (const char* typed : {"1/0", "=", "1"}) {
    journey.type(typed);
    journey.press("Enter");
  }
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The condition could not be worked out.")) << journey.screen();
  EXPECT_EQ(journey.screen().find("No record meets the condition."), std::string::npos);
  EXPECT_TRUE(journey.waitFor("The selection and the marks stay as they were."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("All Persons"));
  leaveList(journey);
}

TEST(RecordListJourney, SelectsTheAncestorsOfTheCurrentPerson) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.type("15");
  journey.press("Enter");
  ASSERT_TRUE(cursorOn(journey, "van der MEER, Jan Hendrik"));
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Family of the person"));
  journey.press("l");
  ASSERT_TRUE(journey.waitFor("of record 15"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Selection of Persons"));
  // Jan Hendrik (15), his parents Hendrik (7) and Anna Catharina Brouwer (9), and Hendrik's
  // parents Willem (1) and Geertruida Bos (2).
  ASSERT_TRUE(journey.waitFor("Selected: 5"));
  leaveList(journey);
}

TEST(RecordListJourney, QueryByFormFindsTheFirstMatch) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.press("q");
  ASSERT_TRUE(journey.waitFor("Search by form: person"));
  journey.press("Tab");  // from the number to the surname
  journey.type("Schr");
  journey.press("F10");  // from the start
  ASSERT_TRUE(journey.waitFor("All Persons"));
  ASSERT_TRUE(cursorOn(journey, "SCHR\u00d6DER, Johann Georg")) << journey.screen();
  leaveList(journey);
}

TEST(RecordListJourney, StartsOnARecordAndLeavesTheProgramOnEsc) {
  Journey journey(startWith({"/NOLOGO", "/RO", "/REC=12,1", "/ESC"}));
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("All Persons"));
  ASSERT_TRUE(cursorOn(journey, "WEI\u00df, Luise")) << journey.screen();
  EXPECT_TRUE(journey.waitUntil([&] { return journey.row(25).find("Enter show") != std::string::npos; },
                                "the key line of a read-only list"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
}

// A general condition on the sound of a surname finds the persons whose surname has prefix
// words: the eighteen "van der Meer" of the example family and Moreau sound like "Meer".
// The condition editor keeps its values a blank off the longest label.
TEST(RecordListJourney, SelectsBySoundAlikeSurnamesWhateverTheirPrefix) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("General condition"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Choose a field, a comparison and a value."));
  journey.type("SOUNDEX$(Surname)");
  journey.press("Down");
  journey.press("F1");
  ASSERT_TRUE(journey.waitFor("=  equal to"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Comparison ="));
  journey.press("Down");
  journey.type("SOUNDEX$(\"Meer\")");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Selected: 19")) << journey.screen();
  ASSERT_TRUE(journey.waitFor("MOREAU, Claire"));
  leaveList(journey);
}

// The list's display options are the list's own, and their window says so.
TEST(RecordListJourney, TheDisplayOptionsWindowBearsItsItemsName) {
  Journey journey(startWith({"/NOLOGO"}));
  openPersonList(journey);
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Another list layout"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Surname before its prefix"));
  EXPECT_NE(journey.screen().find("═ Display options ═"), std::string::npos) << journey.screen();
  EXPECT_EQ(journey.screen().find("in the output"), std::string::npos) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find("Surname before") == std::string::npos; },
                                "the options closed"));
  leaveList(journey);
}

// A list at the largest height of a 50-line terminal that then shrinks to 80 by 25: the
// program goes on in 25 lines, as one started in such a terminal does, the list drawn in them at
// once, and takes keys.
TEST(RecordListJourney, ATerminalThatShrinksBelowTheTallListLeavesTheProgramIn25Lines) {
  Journey first(startWith({"/PATH=GB", "/NOLOGO"}));
  ASSERT_TRUE(first.waitFor("Leave the program"));
  first.press("l");
  ASSERT_TRUE(first.waitForExit());
  // Both tall-screen options on: the list and the record sheets at the largest height.
  const std::filesystem::path settings = first.home() / "TOLBRIX" / "GB" / "TOLBRIX.CFG";
  std::string text = bytesOf(settings);
  const std::size_t options = text.find("\r\n14 : ");
  ASSERT_NE(options, std::string::npos) << text;
  const std::size_t end = text.find("\r\n", options + 2);
  text.replace(options, end - options, "\r\n14 : 255");
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;

  Journey::Start tall = startWith({"/PATH=GB", "/NOLOGO"});
  tall.rows = 50;
  tall.columns = 132;
  Journey journey(tall, first.home());
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("All Persons"));
  ASSERT_TRUE(journey.waitFor("Page 1 of 2")) << journey.screen();
  journey.resize(25, 80);
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.screen().find("80 x 50") == std::string::npos &&
               journey.screen().find("All Persons") != std::string::npos;
      },
      "the list in 25 lines"))
      << journey.screen();
  EXPECT_EQ(journey.screen().find("Please enlarge"), std::string::npos) << journey.screen();
  // The list lays itself out again in the 25 lines without waiting for a key, and keys page on.
  ASSERT_TRUE(journey.waitFor("Page 1 of 4")) << journey.screen();
  journey.press("PgDn");
  ASSERT_TRUE(journey.waitFor("Page 2 of 4")) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program")) << journey.screen();
  // Opened again, the list keeps to the 25 lines: four pages, on the one it was left on.
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Page 2 of 4")) << journey.screen();
  leaveList(journey);
}

// The main menu and the family view, started at 50 lines, lay themselves out in 25 the moment
// the terminal shrinks to 80 by 25, without waiting for a key: the menu's information window
// and the view's frame and key line stand in the rows left.
TEST(RecordListJourney, TheMenuAndTheFamilyViewFitAShrunkTerminalAtOnce) {
  const struct {
    std::vector<std::string> keys;
    const char* shown;
    int row;
    const char* there;
  } cases[] = {
      {{}, "Leave the program", 20, "Genealogy   :"},
      {{"Down", "Down", "Enter"}, "A add or link", 25, "A add or link"},
  };
  for (const auto& [keys, shown, row, there] : cases) {
    Journey::Start tall = startWith({"/PATH=GB", "/NOLOGO", "/50"});
    tall.rows = 50;
    tall.columns = 132;
    Journey journey(tall);
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    for (const std::string& key : keys) journey.press(key);
    ASSERT_TRUE(journey.waitFor(shown)) << journey.screen();
    ASSERT_EQ(journey.row(row).find(there), std::string::npos) << journey.screen();
    journey.resize(25, 80);
    EXPECT_TRUE(journey.waitUntil([&] { return journey.row(row).find(there) != std::string::npos; },
                                  std::string(there) + " on row " + std::to_string(row)))
        << journey.screen();
  }
}

}  // namespace
}  // namespace tolbrix::testing
