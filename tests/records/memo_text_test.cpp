// The memo editor's text model: word wrap in the window, the line buffer written back, the
// joins of Delete and Backspace, paragraph ends, blocks, data typed in, and the size limit.
#include "records/memo/memo_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolbrix::records {
namespace {

std::string memo(std::string_view text) {
  return std::string(text) + std::string(kMemoTextEnd);
}

// The text without its end marker, paragraph ends shown as "|", the line being edited included.
std::string plain(MemoText& model) {
  model.writeBack();
  std::string text = model.text();
  text.erase(text.size() - kMemoTextEnd.size());
  for (std::size_t at; (at = text.find(kParagraphEnd)) != std::string::npos;) text.replace(at, 2, "|");
  return text;
}

TEST(MemoText, AnEmptyMemoShowsOneLineWithTheEndMarker) {
  MemoText model(memo(""), 10, 4, false);
  EXPECT_EQ(model.rowText(1), std::string(1, kEndMarker));
  EXPECT_EQ(model.rowText(2), "");
  EXPECT_FALSE(model.changed());
  model.type("a");
  model.writeBack();
  EXPECT_TRUE(model.changed());
  EXPECT_EQ(plain(model), "a");
}

TEST(MemoText, TypingPastTheEdgeMovesTheLastWordAndTheCursorFollows) {
  MemoText model(memo(""), 10, 4, false);
  model.type("aaaa bbbbb");
  EXPECT_EQ(model.cursorColumn(), 11);
  model.type("c");
  EXPECT_EQ(model.rowText(1), "aaaa");
  EXPECT_EQ(model.rowText(2), "bbbbbc" + std::string(1, kEndMarker));
  EXPECT_EQ(model.cursorRow(), 2);
  EXPECT_EQ(model.cursorColumn(), 7);
  MemoText unbroken(memo(""), 5, 4, false);
  unbroken.type("abcdefg");
  EXPECT_EQ(unbroken.rowText(1), "abcde");
  EXPECT_EQ(unbroken.rowText(2), "fg" + std::string(1, kEndMarker));
}

TEST(MemoText, EnterMakesParagraphsAndOverwriteOnlyMovesOn) {
  MemoText model(memo("one two"), 20, 4, false);
  model.end();
  model.left();
  model.left();
  model.left();
  model.enter();
  EXPECT_EQ(plain(model), "one |two");
  EXPECT_EQ(model.rowText(1), "one " + std::string(1, kParagraphMarker));
  EXPECT_EQ(model.cursorRow(), 2);
  EXPECT_EQ(model.cursorColumn(), 1);
  model.toggleInsert();
  model.up();
  model.enter();  // overwrite, not the last line: to the next line's start
  EXPECT_EQ(plain(model), "one |two");
  EXPECT_EQ(model.lineNumber(), 2);
  model.enter();  // overwrite on the last line: a new line after it
  EXPECT_EQ(plain(model), "one |two|");
  EXPECT_EQ(model.lineNumber(), 3);
}

TEST(MemoText, DeleteAndBackspaceJoinLinesByWhatSeparatesThem) {
  {  // a paragraph end
    MemoText model(memo("ab\x1b\rcd"), 10, 4, false);
    model.down();
    model.home();
    model.backspace();
    EXPECT_EQ(plain(model), "abcd");
    EXPECT_EQ(model.cursorColumn(), 3);
  }
  {  // a break blank
    MemoText model(memo("aaaa bbbbbbb"), 8, 4, false);
    ASSERT_EQ(model.rowText(1), "aaaa");
    model.end();
    model.deleteCharacter();
    EXPECT_EQ(plain(model), "aaaabbbbbbb");
  }
  {  // a line cut without a blank: Backspace takes the character before the cursor
    MemoText model(memo("abcdefgh"), 5, 4, false);
    ASSERT_EQ(model.rowText(2), "fgh" + std::string(1, kEndMarker));
    model.down();
    model.home();
    model.backspace();
    EXPECT_EQ(plain(model), "abcdfgh");
  }
  {  // and Delete at the end of such a line the one after it
    MemoText model(memo("abcdefgh"), 5, 4, false);
    model.end();
    model.deleteCharacter();
    EXPECT_EQ(plain(model), "abcdegh");
  }
  {  // nothing before the first line, nothing after the last
    MemoText model(memo("ab"), 5, 4, false);
    model.backspace();
    model.end();
    model.deleteCharacter();
    EXPECT_EQ(plain(model), "ab");
    EXPECT_EQ(model.takeRefusals(), 1);
  }
}

TEST(MemoText, CtrlEndKeepsTheParagraphEnd) {
  MemoText model(memo("abcdef\x1b\rnext"), 20, 4, false);
  model.right();
  model.right();
  model.deleteToLineEnd();
  EXPECT_EQ(plain(model), "ab|next");
}

TEST(MemoText, PagesByHalfWindowsAndStopsAtTheEnds) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line" + std::to_string(i) + (i < 30 ? "\x1b\r" : "");
  MemoText model(memo(text), 20, 8, false);
  model.pageUp();
  EXPECT_EQ(model.lineNumber(), 1);
  EXPECT_EQ(model.cursorColumn(), 1);
  for (int i = 0; i < 10; ++i) model.pageDown();
  EXPECT_EQ(model.lineNumber(), 30);
  EXPECT_EQ(model.cursorColumn(), 7);
  EXPECT_EQ((model.top() - 1) % 4, 0);
  for (int i = 0; i < 10; ++i) model.up();
  EXPECT_EQ(model.lineNumber(), 20);
  EXPECT_EQ(model.rowText(model.cursorRow()).substr(0, 6), "line20");
}

TEST(MemoText, ABlockIsCopiedOrCutForwardFromItsStart) {
  MemoText model(memo("one two\x1b\rthree"), 20, 4, false);
  model.wordRight();
  model.startBlock();
  model.left();  // cannot go before the start
  EXPECT_EQ(model.cursorColumn(), 5);
  model.down();
  model.home();
  model.right();
  EXPECT_EQ(model.blockColumns(1), (ColumnSpan{5, 8}));
  EXPECT_EQ(model.blockColumns(2), (ColumnSpan{1, 1}));
  model.type("x");  // no typing while marking
  const std::string copied = model.copyBlock();
  EXPECT_EQ(copied, "two\x1b\rt");
  EXPECT_FALSE(model.marking());
  EXPECT_FALSE(model.changed());
  model.home();
  model.up();
  model.end();
  model.startBlock();
  EXPECT_EQ(model.cutBlock(), "");  // nothing marked: nothing goes
  EXPECT_FALSE(model.changed());
  model.home();
  model.startBlock();
  model.wordRight();
  EXPECT_EQ(model.cutBlock(), "one ");
  EXPECT_TRUE(model.changed());
  EXPECT_EQ(plain(model), "two|three");
}

// A move onto a shorter line brings the cursor to that line's end, so that what is typed next
// lands there; a block marked upward from a long line snaps back to its start.
TEST(MemoText, TheCursorNeverStandsPastTheEndOfItsLine) {
  using Step = void (MemoText::*)();
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* typed;
  } cases[] = {
      {"Up", {&MemoText::end, &MemoText::up}, "ab x|cdefghij"},
      {"Page Up", {&MemoText::end, &MemoText::pageUp}, "xab |cdefghij"},
      {"Left at line start", {&MemoText::end, &MemoText::home, &MemoText::left}, "ab x|cdefghij"},
      {"a block marked upward",
       {&MemoText::end, &MemoText::startBlock, &MemoText::up, &MemoText::stopBlock, &MemoText::up},
       "ab x|cdefghij"},
  };
  for (const auto& [name, steps, typed] : cases) {
    MemoText model(memo("ab \x1b\rcdefghij"), 20, 4, false);
    model.down();
    for (const Step step : steps) (model.*step)();
    EXPECT_LE(model.cursorColumn(), static_cast<int>(model.rowText(model.cursorRow()).size())) << name;
    model.type("x");
    EXPECT_EQ(plain(model), typed) << name;
  }
}

TEST(MemoText, DataIsTypedAndItsControlCharactersAreNotCommands) {
  MemoText model(memo(""), 40, 4, false);
  model.typeData("first\r\nsecond\nthird\x1b\x16\x08 end\t!");
  EXPECT_EQ(plain(model), "first|second|third end !");
  MemoText overwrite(memo("abc\x1b\rdef"), 40, 4, false);
  overwrite.toggleInsert();
  overwrite.typeData("XY\rZ");
  EXPECT_EQ(plain(overwrite), "XYc|Zef");
}

TEST(MemoText, AMemoLineGetsNoParagraphEnds) {
  MemoText model(memo("a line"), 40, 4, true);
  model.enter();
  model.typeData("more\rstill");
  EXPECT_EQ(plain(model), "a linemorestill");
}

TEST(MemoText, AFullTextTakesWhatFitsAndKeepsWhatWasWritten) {
  const std::string almost(kMostMemoCharacters - kMemoTextEnd.size() - 3, 'x');
  MemoText model(memo(almost), 75, 20, false);
  model.pageDown();
  model.end();
  model.type("ab");
  EXPECT_TRUE(model.writeBack());
  model.type("cd");
  EXPECT_TRUE(model.writeBack());
  EXPECT_EQ(model.takeLeftOut(), 1u);
  EXPECT_FALSE(model.takeFull());
  const std::string text = plain(model);
  EXPECT_EQ(text.size(), almost.size() + 3);
  EXPECT_NE(text.find("abc"), std::string::npos);
  EXPECT_EQ(text.find('d'), std::string::npos);
  EXPECT_TRUE(model.changed());
}

// A paste longer than the room left: what fits goes in at the cursor, the rest of the paste is
// left out and counted, and the text after the cursor stays after the pasted part. Whether it
// comes in one piece or key by key from the terminal makes no difference.
TEST(MemoText, WhatDoesNotFitIsLeftOutFromTheEndAndCounted) {
  const std::size_t room = kMostMemoCharacters - std::string("Start. End.").size() - kMemoTextEnd.size();
  const std::string ys(room, 'y');
  const std::string paste = "para one\r\n" + ys;
  const std::string expected = "Start. para one|" + ys.substr(0, room - 10) + "End.";
  for (const bool keyByKey : {false, true}) {
    MemoText model(memo("Start. End."), 75, 20, false);
    model.wordRight();
    if (keyByKey) {
      for (const char c : paste)
        if (c == '\r')
          model.enter();
        else if (c != '\n')
          model.type(std::string(1, c));
    } else {
      model.typeData(paste);
    }
    EXPECT_EQ(model.takeLeftOut(), 10u) << keyByKey;
    EXPECT_TRUE(plain(model) == expected) << keyByKey;
    EXPECT_EQ(model.text().size(), kMostMemoCharacters) << keyByKey;
    EXPECT_FALSE(model.takeFull()) << keyByKey;
    // A full text takes nothing more.
    model.type("z");
    EXPECT_EQ(model.takeLeftOut(), 1u);
    EXPECT_TRUE(plain(model) == expected) << keyByKey;
  }
}

}  // namespace
}  // namespace tolbrix::records
