// A new person entered from the main menu of a fresh installation through the record form:
// a name with accents, a long memo written in the memo editor, the save question, and the
// program killed right after the save, with the person and the memo found in the files; and
// lines pasted into a memo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

// Lines pasted into the memo editor stay lines, whether the terminal brackets the paste or
// sends it as typed keys.
TEST(RecordFormJourney, PastedLinesStayLinesInTheMemo) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Tab next field"));
  journey.type("Plak");
  journey.press("Alt+N");
  ASSERT_TRUE(journey.waitFor("open and edit the memo"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Line     1 Column  1"));
  journey.paste("A\r\nB\rC\n");
  ASSERT_TRUE(journey.waitFor("Line     4 Column  1")) << journey.screen();
  journey.sendBytes("D\rE");
  ASSERT_TRUE(journey.waitFor("Line     5 Column  2")) << journey.screen();
  journey.press("Esc");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  const std::string memo = memoBytes(bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.MEM"));
  EXPECT_NE(memo.find("A\x1B\rB\x1B\rC\x1B\rD\x1B\rE\x1B\x1A"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::testing
