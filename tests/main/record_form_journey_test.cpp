// A new person entered from the main menu of a fresh installation through the record form:
// a name with accents, a long memo written in the memo editor, the save question, and the
// program killed right after the save, with the person and the memo found in the files; and
// lines pasted into a memo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

// A memo's text as the memo file holds it: 28 text bytes behind each 4-byte link.
std::string memoBytes(const std::string& file) {
  std::string text;
  for (std::size_t block = 0; block + 32 <= file.size(); block += 32) text += file.substr(block + 4, 28);
  return text;
}

TEST(RecordFormJourney, EntersAPersonWithAMemoAndKeepsThemWhenKilledAfterSaving) {
  Journey journey({installedCommand(), {}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Tab next field"));
  journey.type("Müller");
  journey.press("Tab");
  journey.type("Zoë Anaïs");
  journey.press("Alt+B");
  journey.type("3-9-1921");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("03-09-1921"));

  journey.press("Alt+N");
  ASSERT_TRUE(journey.waitFor("open and edit the memo"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Line     1 Column  1"));
  const std::string first = "Zoë was born in the mill at Ålbæk and learnt the trade from her father. ";
  for (int i = 0; i < 3; ++i) journey.type(first);
  journey.press("Enter");
  journey.type("Later she kept the books of the whole village.");
  ASSERT_TRUE(journey.waitFor("Line     4 Column 47"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Notes         : Zoë was born in the mill"));
  EXPECT_NE(journey.screen().find("Ålbæk and»"), std::string::npos) << journey.screen();

  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.hangUp();
  ASSERT_TRUE(journey.waitForExit());

  const auto data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const std::string persons = bytesOf(data / "EXAMPLE.PER");
  EXPECT_NE(persons.find("M\x81ller"), std::string::npos);
  EXPECT_NE(persons.find("Zo\x89 Ana\x8Bs"), std::string::npos);
  EXPECT_NE(persons.find("03-09-1921"), std::string::npos);
  const std::string memo = memoBytes(bytesOf(data / "EXAMPLE.MEM"));
  EXPECT_NE(memo.find("Zo\x89 was born in the mill at \x8Flb\x91k and"), std::string::npos);
  EXPECT_NE(memo.find("\x1B\rLater she kept the books of the whole village.\x1B\x1A"), std::string::npos);
}

// Letters that code page 437 lacks, typed or pasted into a form, become the near letters that a
// GEDCOM import gives them, at once on the screen and so in the record, whatever the locale.
TEST(RecordFormJourney, ALetterTheCodePageLacksIsStoredAsItsNearLettersAndShownSo) {
  for (const char* locale : {"LANG=C", "LANG=C.UTF-8"}) {
    SCOPED_TRACE(locale);
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {locale}, 25, 80});
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    journey.press("n");
    ASSERT_TRUE(journey.waitFor("Form person [60]"));
    journey.type("Çelik-Ørsted");
    ASSERT_TRUE(journey.waitFor("Surname       : Çelik-Orsted"));
    journey.press("Tab");
    journey.type("Zoë ŁŚ");
    ASSERT_TRUE(journey.waitFor("Given names   : Zoë LS"));
    journey.paste(" Anna ø Œ");
    ASSERT_TRUE(journey.waitFor("Given names   : Zoë LS Anna φ OE"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Save the changes?"));
    journey.type("y");
    ASSERT_TRUE(leaveDecliningBackup(journey));
    EXPECT_NE(
        bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.PER").find("Zo\x89 LS Anna \xED OE"),
        std::string::npos);

    Journey again({installedCommand(), {"/PATH=GB", "/NOLOGO", "/REC=60,1"}, {locale}, 25, 80},
                  journey.home());
    ASSERT_TRUE(again.waitFor("All Persons"));
    EXPECT_TRUE(again.waitFor("ÇELIK-ORSTED, Zoë LS Anna φ OE")) << again.screen();
    again.press("Esc");
    ASSERT_TRUE(leaveDecliningBackup(again));
  }
}

// From the main menu: a new person with this surname, in the memo editor of its notes.
void openTheNotesOfANewPerson(Journey& journey, std::string_view surname) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Tab next field"));
  journey.type(surname);
  journey.press("Alt+N");
  ASSERT_TRUE(journey.waitFor("open and edit the memo"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Line     1 Column  1"));
}

// From the memo editor: the person saved, the program left, and the memo file's text.
std::string saveAndLeave(Journey& journey) {
  journey.press("Esc");
  journey.press("Esc");
  EXPECT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
  EXPECT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
  return memoBytes(bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.MEM"));
}

// Lines pasted into the memo editor stay lines, whether the terminal brackets the paste or
// sends it as typed keys.
TEST(RecordFormJourney, PastedLinesStayLinesInTheMemo) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openTheNotesOfANewPerson(journey, "Plak"));
  journey.paste("A\r\nB\rC\n");
  ASSERT_TRUE(journey.waitFor("Line     4 Column  1")) << journey.screen();
  journey.sendBytes("D\rE");
  ASSERT_TRUE(journey.waitFor("Line     5 Column  2")) << journey.screen();
  const std::string memo = saveAndLeave(journey);
  EXPECT_NE(memo.find("A\x1B\rB\x1B\rC\x1B\rD\x1B\rE\x1B\x1A"), std::string::npos);
}

// A paste from the terminal longer than a memo can hold: what fits is taken at the cursor, the
// rest of the paste is left out and counted on the screen, and the text after the cursor stays
// behind the pasted part, whole.
TEST(RecordFormJourney, APasteThatDoesNotFitIsCutAtItsEndAndSaysHowMuch) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openTheNotesOfANewPerson(journey, "Paste"));
  journey.type("First. Last.");
  journey.press("Home");
  journey.press("Ctrl+Right");
  ASSERT_TRUE(journey.waitFor("Line     1 Column  8"));
  std::string paste;
  for (int word = 0; paste.size() < 75'000; ++word) paste += "w" + std::to_string(100'000 + word) + " ";
  paste.resize(75'000);
  journey.paste(paste);
  // A memo holds 63,932 characters with its end mark, all of which the memo file gives back:
  // 14 are taken already.
  const std::size_t fits = 63'932 - 14;
  ASSERT_TRUE(journey.waitFor(std::to_string(paste.size() - fits) + " characters did not fit in the memo"));
  const std::string memo = saveAndLeave(journey);
  const std::string expected = "First. " + paste.substr(0, fits) + "Last.\x1B\x1A";
  EXPECT_NE(memo.find(expected), std::string::npos) << memo.substr(0, 2000);
}

// A memo written out with Alt+F is UTF-8, as every Linux editor reads it; a UTF-8 file read
// in shows its accents.
TEST(RecordFormJourney, AMemoGoesToAndComesFromATextFileInUtf8) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openTheNotesOfANewPerson(journey, "Accents"));
  journey.type("Zoë Müller");
  journey.press("Alt+F");
  ASSERT_TRUE(journey.waitFor("Write the memo to a text file"));
  journey.press("w");
  ASSERT_TRUE(journey.waitFor("To which text file do you want to write the memo?"));
  journey.type("C:\\ZOE.TXT");
  journey.press("Enter");
  const std::filesystem::path written = journey.home() / "ZOE.TXT";
  ASSERT_TRUE(journey.waitUntil(
      [&] { return std::filesystem::exists(written) && bytesOf(written).size() == 12; }, "the memo written"));
  EXPECT_EQ(bytesOf(written), "Zo\xC3\xAB M\xC3\xBCller");

  std::ofstream(journey.home() / "CAFE.TXT", std::ios::binary) << " caf\xC3\xA9";
  journey.press("Alt+F");
  ASSERT_TRUE(journey.waitFor("Read a text file in at the cursor"));
  journey.press("r");
  ASSERT_TRUE(journey.waitFor("Which text file do you want to read in?"));
  journey.press("Ctrl+End");
  journey.press("Ctrl+Home");
  journey.type("C:\\CAFE.TXT");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Zoë Müller café")) << journey.screen();
  const std::string memo = saveAndLeave(journey);
  EXPECT_NE(memo.find("Zo\x89 M\x81ller caf\x82\x1B\x1A"), std::string::npos) << memo.substr(0, 200);
}

// A woman chosen as the husband of a new marriage is refused, and the screen says why before
// the list comes back; the marriage keeps no husband.
TEST(RecordFormJourney, AWomanChosenAsHusbandIsRefusedWithTheReason) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("a");
  ASSERT_TRUE(journey.waitFor("Form marriage"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Husband in marriage"));
  journey.press("Home");
  journey.press("Down");  // Geertruida Bos
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Only a man can be the husband.")) << journey.screen();
  ASSERT_TRUE(journey.waitFor("Sex of the chosen person: F"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find("Only a man") == std::string::npos; },
                                "the reason taken away"));
  ASSERT_TRUE(journey.waitFor("Husband in marriage"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Form marriage"));
  EXPECT_NE(journey.screen().find("Husband       :     ?"), std::string::npos) << journey.screen();
}

}  // namespace
}  // namespace tolbrix::testing
