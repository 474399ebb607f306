// The memo editor on the screen: its window, reading a text file in and writing the memo out,
// copying a block, and reading only.
#include "records/memo/memo_editor.h"

#include <gtest/gtest.h>

#include "base/io/sysinfo.h"
#include "base/ui/clipboard.h"
#include "form_fixture.h"
#include "records/memo/memo_text.h"

namespace tolbrix::records {
namespace {

using testing::ext;
using testing::kEnter;
using testing::kEsc;
namespace scan = base::scan;

const base::Key kFileKey = ext(33), kMarkKey = ext(48), kCtrlEnter = "\n";

class MemoEditorScreen : public testing::Family {
 protected:
  void TearDown() override {
    MEMOBLOK.clear();
    MEMOBESTANDSNAAM.clear();
    Family::TearDown();
  }
  std::string edit(std::string text, int flags = 0) {
    text += std::string(kMemoTextEnd);
    changed = MemoEditor(text, 3, 77, "Notes", flags);
    return text.substr(0, text.find(kMemoTextEnd));
  }
  bool changed = false;
};

// Keys typed ahead wait while the file is read in; only Esc would stop it.
TEST_F(MemoEditorScreen, ReadsATextFileInAtTheCursorAsTypedText) {
  folder.write("IN.TXT", "first line\r\nsecond\x1b line\nlast");
  press({kFileKey, kEnter, "T:\\IN.TXT", kEnter, ext(scan::kHome), kEsc});
  EXPECT_EQ(edit("old"), "first line\x1b\rsecond line\x1b\rlastold");
  EXPECT_TRUE(changed);
  folder.write("END.TXT", "ends\r\n");
  press({kFileKey, kEnter, ext(scan::kCtrlEnd), "T:\\END.TXT", kEnter, ext(scan::kHome), kEsc});
  EXPECT_EQ(edit("old"), "ends\x1b\rold");
  // Esc waiting at the keyboard stops the reading before its next line.
  press({kFileKey, kEnter, ext(scan::kCtrlEnd), "T:\\END.TXT", kEnter, kEsc, kEsc});
  EXPECT_EQ(edit("old"), "old");
  EXPECT_TRUE(terminal.keys.empty());
}

TEST_F(MemoEditorScreen, SaysSoWhenAFileCannotBeRead) {
  press({kFileKey, kEnter, "T:\\NONE.TXT", kEnter, " ", kEsc});
  EXPECT_EQ(edit("old"), "old");
  EXPECT_FALSE(changed);
  EXPECT_TRUE(terminal.keys.empty());
}

TEST_F(MemoEditorScreen, WritesEachParagraphButTheLastWithALineEnd) {
  press({kFileKey, ext(scan::kDown), kEnter, "T:\\OUT.TXT", kEnter, kEsc});
  edit("one\x1b\rtwo\x1b\rthree");
  EXPECT_EQ(folder.read("OUT.TXT"), "one\r\ntwo\r\nthree");
  // An existing file is replaced after yes, or added to after no and then yes.
  press({kFileKey, ext(scan::kDown), kEnter, kEnter, "N", kEnter, "Y", kEnter, kEsc});
  edit("four");
  EXPECT_EQ(folder.read("OUT.TXT"), "one\r\ntwo\r\nthreefour");
  press({kFileKey, ext(scan::kDown), kEnter, kEnter, "Y", kEnter, kEsc});
  edit("");
  EXPECT_EQ(folder.read("OUT.TXT"), "");
}

// A Linux editor's file is UTF-8; an old one of the program's own is code page 437, in which
// 0x82 is "é" and 0x89 "ë". Either reads in with its accents, and what is written is UTF-8.
TEST_F(MemoEditorScreen, ReadsUtf8OrCodePage437AndWritesUtf8) {
  const struct {
    std::string bytes;
    std::string memo;
  } cases[] = {{"caf\xC3\xA9", "caf\x82"},
               {"\xEF\xBB\xBF"
                "caf\xC3\xA9",
                "caf\x82"},
               {"caf\x82 No\x89l", "caf\x82 No\x89l"}};
  for (const auto& [bytes, memo] : cases) {
    folder.write("IN.TXT", bytes);
    press({kFileKey, kEnter, "T:\\IN.TXT", kEnter, ext(scan::kHome), kEsc});
    EXPECT_EQ(edit(""), memo) << bytes;
    MEMOBESTANDSNAAM.clear();
  }
  press({kFileKey, ext(scan::kDown), kEnter, "T:\\OUT.TXT", kEnter, kEsc});
  edit("Zo\x89 M\x81ller\x1b\rcaf\x82");
  EXPECT_EQ(folder.read("OUT.TXT"), "Zo\xC3\xAB M\xC3\xBCller\r\ncaf\xC3\xA9");
}

TEST_F(MemoEditorScreen, CtrlEnterCyclesTheWindowAndTheChoiceIsKept) {
  base::SYSINFO.VENSTERSTATUS = 0;
  press({kCtrlEnter, kEsc});
  edit("text");
  EXPECT_EQ(base::SYSINFO.VENSTERSTATUS, kMemoWindowUpper);
  press({kCtrlEnter, kEsc});
  edit("text");
  EXPECT_EQ(base::SYSINFO.VENSTERSTATUS, kMemoWindowLower);
  // The lower window stands above the last rows; its first text row is 15 on 25 rows. The
  // screen is looked at while the editor waits, before it puts the caller's screen back.
  EXPECT_THROW(edit("text"), base::TerminalGone);
  EXPECT_EQ(terminal.rowText(15).substr(2, 4), "text");
  press({kEsc});
  edit("line", kMemoLineMode);
  EXPECT_EQ(base::SYSINFO.VENSTERSTATUS, kMemoWindowLower);
}

TEST_F(MemoEditorScreen, CopiesAMarkedBlockToTheClipboardAndTheBlockBuffer) {
  press({kMarkKey, ext(scan::kCtrlRight), ext(scan::kInsert), kEsc});
  EXPECT_EQ(edit("one two"), "one two");
  EXPECT_EQ(MEMOBLOK, "one ");
  EXPECT_EQ(base::KlembordData(), "one ");
  EXPECT_FALSE(changed);
  press({kMarkKey, ext(scan::kCtrlRight), ext(scan::kDelete), base::Key(1, base::kCtrlV), kEsc});
  EXPECT_EQ(edit("one two"), "one two");
  EXPECT_TRUE(changed);
}

TEST_F(MemoEditorScreen, ViewOnlyPagesAndChangesNothing) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\x1b\r";
  press({"x", kEnter, ext(scan::kDelete), base::Key(1, base::kBackspace), kEsc});
  EXPECT_EQ(edit(text, kMemoViewOnly), text);
  EXPECT_FALSE(changed);
  press({kEnter, kEnter});
  EXPECT_THROW(edit(text, kMemoViewOnly), base::TerminalGone);
  EXPECT_FALSE(terminal.cursorVisible);
  EXPECT_EQ(terminal.rowText(3).substr(2, 7), "line 21");
}

}  // namespace
}  // namespace tolbrix::records
