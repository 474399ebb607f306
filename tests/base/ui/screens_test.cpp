#include <gtest/gtest.h>

#include <string>

#include "base/ui/clipboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/list_picker.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/special_characters.h"
#include "base/ui/title_line.h"
#include "ui_fixture.h"

namespace tolbrix::base {
namespace {

using Screen = UiTest;

// A memory terminal that keeps the rows it showed when the first key was asked for.
class ShownAtFirstKey : public MemoryTerminal {
 public:
  std::optional<KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (shown.empty())
      for (int row = 1; row <= rows(); ++row) shown.push_back(rowText(row));
    return MemoryTerminal::readKey(timeout);
  }
  std::vector<std::string> shown;
};

// The one-letter answer of a message window stands a blank behind its question, whether the
// question's text brings that blank or not.
TEST_F(Screen, AMessageWindowsAnswerStandsABlankBehindTheQuestion) {
  for (const std::string question : {"Stop the list (Y/N)?", "Stop the list (Y/N)? "}) {
    ShownAtFirstKey terminal;
    setTerminal(&terminal);
    terminal.type("\r");
    std::string answer = "N";
    int flags = kEditCapitals, length = 1;
    Key keys;
    MeldingVenster({"The list is ready.", question}, 0, answer, flags, length, keys, "YYNN");
    setTerminal(&screen);
    ASSERT_EQ(terminal.shown.size(), 25u);
    EXPECT_NE(terminal.shown[21].find("Stop the list (Y/N)? N "), std::string::npos) << terminal.shown[21];
  }
}

// A line longer than the window, as a long file name makes it, goes on over the next row, broken
// between words and indented as far as its first row: nothing stands on or past the frame.
TEST_F(Screen, AMessageLineTooLongForTheWindowGoesOnOverTheNextRow) {
  ShownAtFirstKey terminal;
  setTerminal(&terminal);
  terminal.type("\r");
  const std::string words = "  BEISPIEL.MEM ist abgebrochen; diesen Notizen fehlt das Ende oder alles:";
  (void)showMessage({"Files:", words}, 0);
  setTerminal(&screen);
  ASSERT_EQ(terminal.shown.size(), 25u);
  const std::string first = "  BEISPIEL.MEM ist abgebrochen; diesen Notizen fehlt das Ende oder";
  for (const std::size_t row : {19u, 20u, 21u}) EXPECT_EQ(terminal.shown[row].substr(75, 1), ch(186)) << row;
  EXPECT_EQ(terminal.shown[20].substr(6, first.size() + 1), first + " ");
  EXPECT_EQ(terminal.shown[21].substr(6, 9), "  alles: ");
}

TEST_F(Screen, FramesFollowTheirSideCode) {
  KaderTeken(1, 1, 3, 5, 111);
  EXPECT_EQ(screen.rowText(1).substr(0, 5), "     ");
  EXPECT_EQ(screen.rowText(3).substr(0, 5), ch(192) + std::string(3, char(196)) + ch(217));
  KaderTeken(5, 1, 7, 5, 12);
  EXPECT_EQ(screen.rowText(6).substr(0, 5), ch(186) + "    ");
  EXPECT_EQ(screen.rowText(7).substr(0, 5), ch(211) + std::string(4, char(196)));
  PrintAt(10, 2, "xyz");
  KaderTeken(9, 1, 11, 5, -1);
  EXPECT_EQ(screen.rowText(10).substr(0, 5), ch(179) + "xyz" + ch(179));
  KaderTeken(9, 1, 11, 5, 0);
  EXPECT_EQ(screen.rowText(10).substr(0, 5), "     ");
}

TEST_F(Screen, SeparatorsJoinTheFrame) {
  KaderTeken(1, 1, 5, 10, kFrameDouble);
  LijnHorizontaal(3, 1, 3, 10);
  EXPECT_EQ(screen.rowText(3).substr(0, 10), ch(199) + std::string(8, char(196)) + ch(182));
}

TEST_F(Screen, ColourFileLinesSetThePairs) {
  SYSINFO.MAXKLEUREN = 8;
  applyColourFile("1:14,1\r\n3:15\r\n9:1,2\r\nno pair\r\n");
  EXPECT_EQ(KLEURNORMAALV[1], 14);
  EXPECT_EQ(KLEURNORMAALA[1], 1);
  EXPECT_EQ(KLEURINVERSV[1], 1);
  EXPECT_EQ(KLEURINVERSA[1], 6);  // 14 AND 7
  EXPECT_EQ(KLEURNORMAALV[3], 15);
  EXPECT_EQ(KLEURNORMAALA[3], 0);
  EXPECT_EQ(KLEURSNELTOETSA[3], 7);
  EXPECT_EQ(KLEURNORMAALV[2], 7);  // untouched pairs keep the defaults
  SYSINFO.MAXKLEUREN = 16;
}

TEST_F(Screen, SavedRectanglesMoveAndComeBack) {
  PrintAt(3, 10, "abcdefghij");
  const SavedScreen saved = SchermBewaar(3, 10, 5, 19);
  EXPECT_EQ(saved.cells.size(), 30u);
  SchermHerstel(7, 0, saved);
  EXPECT_EQ(screen.rowText(7).substr(9, 10), "abcdefghij");
  {
    const ScreenGuard guard(3, 10, 3, 19);
    PrintAt(3, 10, "----------");
  }
  EXPECT_EQ(screen.rowText(3).substr(9, 10), "abcdefghij");
}

// The progress window shows a character below 32 as its code once the log has been reset, and
// a line without one as it stands.
TEST_F(Screen, ProgressWindowShowsControlCharactersAsCodesAfterAReset) {
  VOORTGANGTELLER = 0;
  VoortgangVenster("bell\x07 before");
  VoortgangVenster({}, kProgressReset);
  VoortgangVenster("bell\x07 after\t");
  VoortgangVenster("plain again");
  paintPendingProgress();
  EXPECT_EQ(screen.rowText(22).substr(2, 16), "bell<7> after<9>");
  EXPECT_EQ(screen.rowText(23).substr(2, 12), "plain again ");
  EXPECT_EQ(screen.rowText(21).find('<'), std::string::npos);
  VOORTGANGTELLER = 0;
}

// A finding wider than the window goes on in the next row at a blank, indented as its first.
TEST_F(Screen, ProgressWindowBreaksALongLineInsteadOfCuttingIt) {
  VOORTGANGTELLER = 0;
  const std::string finding =
      "  Person 40: the birth (03-05-1831) is before the parents' civil marriage (14-08-1831)";
  VoortgangVenster(finding);
  VoortgangVenster("next");
  paintPendingProgress();
  const std::string first = "  Person 40: the birth (03-05-1831) is before the parents' civil marriage";
  EXPECT_EQ(screen.rowText(21).substr(2, 76), first + std::string(76 - first.size(), ' '));
  EXPECT_EQ(screen.rowText(22).substr(2, 16), "  (14-08-1831)  ");
  EXPECT_EQ(screen.rowText(23).substr(2, 5), "next ");
  VOORTGANGTELLER = 0;
}

// The debugging flag 1 shows on the title line what memory and stack are left, before the
// program's name; without it the line is as always.
TEST_F(Screen, TheTitleLineShowsFreeMemoryUnderItsDebuggingFlag) {
  for (const std::uint32_t debug : {0u, 1u}) {
    SYSINFO.DEBUG = debug;
    StatusRegel("Main menu", 0);
    const std::string title = screen.rowText(1);
    EXPECT_NE(title.find(" Main menu "), std::string::npos) << title;
    EXPECT_NE(title.find("TOLBRIX 3.51"), std::string::npos) << title;
    const std::size_t memory = title.find(" Mem ");
    EXPECT_EQ(memory != std::string::npos, debug == 1) << title;
    if (memory != std::string::npos) {
      EXPECT_LT(memory, title.find("TOLBRIX 3.51"));
      EXPECT_NE(title.find("K Stack ", memory), std::string::npos) << title;
    }
  }
  SYSINFO.DEBUG = 0;
}

TEST(BitStrings, GrowOnlyToSet) {
  std::string bits;
  BitSet(bits, 17, true);
  EXPECT_EQ(bits, std::string("\0\0\1", 3));
  EXPECT_TRUE(BitGet(bits, 17));
  BitSet(bits, 40, false);
  EXPECT_EQ(bits.size(), 3u);
}

TEST(ListPickerState, MovesSkipSeparatorsAndHotkeysChoose) {
  const std::vector<std::string> items = {
      "\xDB"
      "Alpha",
      "",
      "\xDB"
      "Charlie",
      "\xDB"
      "apple",
      "Long item text"};
  ListPicker picker(items, 8, 0);
  EXPECT_EQ(picker.position(), 1);
  EXPECT_FALSE(picker.press(extendedKey(scan::kDown), ""));
  EXPECT_EQ(picker.position(), 3);
  EXPECT_EQ(picker.press(extendedKey(scan::kUp), " <0+72> "), std::nullopt);  // not on the first: a move
  EXPECT_EQ(picker.press(extendedKey(scan::kUp), " <0+72> "), extendedKey(scan::kUp));
  EXPECT_EQ(picker.press(charKey('a'), ""), charKey(kEnter));
  EXPECT_EQ(picker.position(), 1);  // the first of the two with A
  EXPECT_EQ(picker.items()[4].shown, "Long ite");
  ListPicker fromSeparator({"", "B"}, 5, 2);
  (void)fromSeparator.press(extendedKey(scan::kUp), "");
  EXPECT_EQ(fromSeparator.position(), 1);
}

TEST_F(Screen, MenuWithItsLastItemApart) {
  const std::vector<std::string> items = {"\xDBOne", "\xDBTwo", "\xDBLeave"};
  screen.press(scan::kUp);
  screen.type("\r");
  Key keys;
  int choice = 0;
  KeuzeMenu(5, 40, items, 20, keys, choice, "Menu", 87 | kMenuLastApart);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(keys, charKey(kEnter));
  screen.type("\r");
  choice = 0;
  KeuzeMenu(5, 40, items, 20, keys, choice, "Menu", 87 | kMenuLastApart);
  EXPECT_EQ(choice, 0);
}

TEST_F(Screen, MenuEndsOnListedKeys) {
  screen.press(scan::kDown);
  screen.press(scan::kF1);
  Key keys = " <0+59> ";
  int choice = 1;
  KeuzeMenu(5, 40,
            {"\xDB"
             "One",
             "\xDB"
             "Two"},
            20, keys, choice, "Menu", 95);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(keys, extendedKey(scan::kF1));
}

TEST_F(Screen, OptionMenuTogglesBitsAndEscGivesThemBack) {
  setUiTextSource([](int n) {
    return n == 1 ? std::string("Yes") : n == 0 ? std::string("No") : "Option " + std::to_string(n);
  });
  std::int16_t value = 0;
  screen.press(scan::kHome);
  screen.press(scan::kDown);
  screen.type(" ");
  screen.press(scan::kEnd);
  screen.type("\r");
  EXPECT_TRUE(OptieMenu(5, value, "Options", 100));
  EXPECT_EQ(value, 4);  // the second shown option is option 3
  screen.press(scan::kHome);
  screen.type(" \x1b");
  EXPECT_FALSE(OptieMenu(5, value, "Options", 100));
  EXPECT_EQ(value, 4);
  EXPECT_EQ(OptieBit(16), static_cast<std::int16_t>(-32768));
}

std::string typeInto(std::string text, int flags, int limit, int cursor, std::string_view keys,
                     std::string allowed = "") {
  LineEditor editor(std::move(text), flags | kEditCursorInLength, limit, cursor, "", std::move(allowed));
  for (const char k : keys) (void)editor.press(charKey(k));
  return editor.text();
}

TEST_F(Screen, LineEditorTyping) {
  const struct {
    std::string text;
    int flags, limit, cursor;
    std::string keys, allowed, result;
  } cases[] = {
      {"ABCDEFGHIJ", 0, 10, 11, "K", "", "ABCDEFGHIJ"},
      {" BCDEFGHIJ", 0, 10, 11, "K", "", "BCDEFGHIJK"},
      {"A", 0, 1, 1, "BC", "", "C"},
      {"", 0, 10, 1, "a1b2", "09", "12"},
      {"1234", kEditFirstKeyReplaces, 10, 1, "5", "", "5"},
      {"1234", kEditInsert, 10, 3, "x", "", "12x34"},
      {"1234", 0, 10, 3, "x\b", "", "124"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(typeInto(c.text, c.flags, c.limit, c.cursor, c.keys, c.allowed), c.result)
        << c.text << " " << c.keys;
}

// In a file or folder field a name ends where the typing ends: the first key typed takes the
// offered name's place whole, Ctrl+Home clears the field wherever the cursor stands, and a
// name edited after a move keeps what the user did not type over.
TEST_F(Screen, FileNameFieldKeepsNoTailOfTheOfferedName) {
  const std::string offered = "C:\\TOLBRIX\\TEXT\\JANSEN.PDF";
  const auto edited = [&](std::initializer_list<Key> keys) {
    LineEditor editor(offered, kEditFileName | kEditScrolling, 67, 1, "", "");
    for (const Key& key : keys) (void)editor.press(key);
    return editor.text();
  };
  EXPECT_EQ(edited({charKey('a'), charKey('.'), charKey('p')}), "a.p");
  EXPECT_EQ(edited({extendedKey(scan::kCtrlHome), charKey('b')}), "b");
  EXPECT_EQ(edited({extendedKey(scan::kEnd), extendedKey(scan::kLeft), extendedKey(scan::kCtrlHome)}), "");
  EXPECT_EQ(edited({extendedKey(scan::kEnd), charKey('X')}), offered + "X");
  EXPECT_EQ(edited({extendedKey(scan::kRight), charKey('D')}), "CD\\TOLBRIX\\TEXT\\JANSEN.PDF");
  EXPECT_EQ(edited({extendedKey(scan::kDown), extendedKey(scan::kUp), charKey('9')}), "9");
  EXPECT_EQ(typeInto(offered, 0, 67, 1, "a.p"), "a.pTOLBRIX\\TEXT\\JANSEN.PDF")
      << "other fields edit in place";
}

TEST_F(Screen, LineEditorHistory) {
  for (int i = 0; i < 2; ++i) {
    LineEditor editor("same", 0, 20, 1, "", "");
    EXPECT_EQ(editor.press(charKey(kEnter)), charKey(kEnter));
  }
  EXPECT_EQ(INVOERHISTORIENR, 2);
  LineEditor editor("now", 0, 20, 3, "", "");
  (void)editor.press(extendedKey(scan::kCtrlDown));
  EXPECT_EQ(editor.text(), "same");
  (void)editor.press(extendedKey(scan::kCtrlUp));
  EXPECT_EQ(editor.text(), "now");
  INVOERHISTORIE = {};
  INVOERHISTORIENR = 0;
  LineEditor fresh("text", 0, 20, 3, "", "");
  SYSINFO.OPTIES = kOptionBeep;
  (void)fresh.press(extendedKey(scan::kCtrlDown));
  EXPECT_EQ(fresh.text(), "text");
  EXPECT_EQ(fresh.cursor(), 1);
  EXPECT_EQ(screen.beeps, 1);
}

TEST_F(Screen, PastedTextCannotLeaveTheField) {
  KlembordDataZet(
      std::string("ab\x16\x1b"
                  "c\td\x14"));
  screen.type("\x16\r");
  std::string text;
  int flags = 0, length = 20;
  Key keys;
  Positie(5, 5);
  InvoerRegel(text, flags, length, keys);
  EXPECT_EQ(text, "abc d\x14");
  EXPECT_EQ(keys, charKey(kEnter));
  EXPECT_EQ(screen.rowText(5).substr(4, 6), "abc d\x14");
}

TEST_F(Screen, LineEditorKeyListsAndScrolling) {
  std::string text(100, 'x');
  int flags = kEditScrolling | kEditCursorAtEnd, length = 20;
  Key keys = " <0+72> <0+80> ";
  screen.press(scan::kDown);
  Positie(2, 1);
  InvoerRegel(text, flags, length, keys);
  EXPECT_EQ(keys, extendedKey(scan::kDown));
  EXPECT_EQ(screen.rowText(2)[0], char(174));
}

TEST_F(Screen, SpecialCharacterPicker) {
  CharacterGrid grid;
  (void)grid.press(charKey('\''));
  (void)grid.press(charKey('o'));
  EXPECT_EQ(grid.press(charKey(kEnter)), ch(162));
  screen.type("s\r");
  EXPECT_EQ(SpeciaalTekenKeuze("Characters"), ch(225));
}

// Each language's yes and no letter, typed in either case, is taken by a one-letter answer, and
// no other letter is; the letters of the four languages are not in alphabetical order.
TEST_F(Screen, YesNoAnswerTakesBothLettersOfEveryLanguage) {
  const struct {
    const char *yes, *no, *refused;
  } languages[] = {{"Ja", "Nee", "KMY"}, {"Yes", "No", "JOZ"}, {"Ja", "Nein", "KMO"}, {"Oui", "Non", "PMY"}};
  for (const auto& [yes, no, refused] : languages) {
    setUiTextSource([&](int number) { return std::string(number == txt::kYes ? yes : no); });
    const auto answered = [&](std::string typed) {
      screen.type(typed + "\r");
      std::string answer = "-";
      int flags = kEditCapitals, length = 1;
      Key keys;
      InvoerRegel(answer, flags, length, keys, yesNoRanges());
      return answer;
    };
    for (const char letter : {yes[0], no[0]}) {
      const char small = static_cast<char>(letter - 'A' + 'a');
      EXPECT_EQ(answered(std::string(1, letter)), std::string(1, letter)) << yes;
      EXPECT_EQ(answered(std::string(1, small)), std::string(1, letter)) << yes;
      EXPECT_EQ(answered(std::string("\b") + small), std::string(1, letter)) << yes << " after Backspace";
    }
    for (const char* other = refused; *other; ++other)
      EXPECT_EQ(answered(std::string(1, *other)), "-") << yes << " refuses " << *other;
  }
}

}  // namespace
}  // namespace tolbrix::base
