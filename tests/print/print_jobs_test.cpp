#include <gtest/gtest.h>

#include <cstdlib>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/text/code_page.h"
#include "output/driver/driver_reader.h"
#include "platform/files/drive_path.h"
#include "print/documents.h"
#include "print/function_key_sheet.h"
#include "print/print_module.h"
#include "print/screen_image.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::print {
namespace {

TEST(Documents, CutsALineAtItsFormFeeds) {
  using Pieces = std::vector<std::pair<std::string, bool>>;
  const struct {
    const char* line;
    Pieces pieces;
  } cases[] = {
      {"plain", {{"plain", false}}},
      {"", {{"", false}}},   // an empty line is written
      {"\f", {{"", true}}},  // a lone form feed ends the page and writes nothing
      {"some\f\fmore", {{"some", true}, {"", true}, {"more", false}}},
      {"end of page\f", {{"end of page", true}}},
  };
  for (const auto& [line, expected] : cases) {
    Pieces pieces;
    for (const LinePiece& piece : pagePieces(line)) pieces.emplace_back(piece.text, piece.pageEnd);
    EXPECT_EQ(pieces, expected) << line;
  }
}

TEST(Documents, TellsAPdfDocumentByItsExtensionInAnyCase) {
  EXPECT_TRUE(isPdfDocument("C:\\TOLBRIX\\GB\\card.pdf"));
  EXPECT_TRUE(isPdfDocument("A.PDF"));
  EXPECT_FALSE(isPdfDocument(".PDF"));  // nothing but the extension: a text
  EXPECT_FALSE(isPdfDocument("GUIDE.DOC"));
}

TEST(FunctionKeySheet, NamesTheKeysOfEachGroup) {
  EXPECT_EQ(functionKeyName(1), "F1");
  EXPECT_EQ(functionKeyName(12), "F12");
  EXPECT_EQ(functionKeyName(13), "Shift-F1");
  EXPECT_EQ(functionKeyName(30), "Ctrl-F6");
  EXPECT_EQ(functionKeyName(48), "Alt-F12");
}

TEST(FunctionKeySheet, IsAPdfCardThatShowsEveryKeysText) {
  std::array<std::string, 49> keys;
  keys[1] = base::utf8ToCp437("Müller (Anna) & {Zoë}").text;
  keys[13] = std::string(41, 'b');
  keys[48] = "\\PATH\\TO";
  const testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
  {
    const base::FileNumberGuard file(base::OpenenBestand("T:\\F-KEY.PDF", "O", "W", ""));
    ASSERT_TRUE(file);
    ASSERT_TRUE(writeFunctionKeyCard(file.get(), keys, "Card of the function keys"));
  }
  platform::Drives::instance().reload();
  const std::string card = (folder.path() / "F-KEY.PDF").string();
  const std::string check = testing::commandOutput("qpdf --check '" + card + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  const std::string text = testing::commandOutput("pdftotext -layout '" + card + "' -");
  for (const std::string& shown :
       {std::string("Card of the function keys"), std::string("Müller (Anna) & {Zoë}"),
        std::string(35, 'b') + ".....", std::string("\\PATH\\TO"), std::string("Shift-F12"),
        std::string("Alt-F12")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  EXPECT_EQ(text.find(std::string(36, 'b')), std::string::npos) << text;
}

TEST(PrintModule, FindsTheLaunchersPrintFileOnTheCommandLine) {
  const std::string saved = base::TEMPPATH;
  base::TEMPPATH = "C:\\TEMP\\";
  const struct {
    const char *commandLine, *file;
  } cases[] = {
      {"/TEMP:C:\\TEMP /win:tq00a1b2.tmp /NOLOGO", "C:\\TEMP\\TQ00A1B2.TMP"},  // read in upper case
      {"/WIN=TQ000001.TMP", "C:\\TEMP\\TQ000001.TMP"},
      {"/NOLOGO /WIN", "C:\\TEMP\\TQ-PRINT.TMP"},         // nothing behind it
      {"/WIN /NOLOGO", "C:\\TEMP\\/NOLOGO"},              // the next word, whatever it is
      {"/WIN:D:\\SPOOL\\TQ1.TMP", "D:\\SPOOL\\TQ1.TMP"},  // a drive is kept
      {"/WIN:\\SPOOL\\TQ1.TMP", "C:\\SPOOL\\TQ1.TMP"},    // the temp folder's drive
  };
  for (const auto& [commandLine, file] : cases)
    EXPECT_EQ(launcherPrintFile(commandLine), file) << commandLine;
  base::TEMPPATH = saved;
}

TEST(PrintModule, OffersTheScreenSizesThatTheTerminalAllows) {
  EXPECT_EQ(screenSizes(25, 25), std::vector<int>{24});
  EXPECT_EQ(screenSizes(25, 50), (std::vector<int>{24, 42, 49}));
  EXPECT_EQ(screenSizes(25, 43), (std::vector<int>{24, 42}));
}

TEST(ScreenImage, FindsTheMemoBoxesByTheLineTheyEndOn) {
  engine::TableLayout layout;
  layout.screenLineCount = 6;
  layout.fieldCount = 4;
  const auto field = [](const char* name, std::int32_t type, int row, int lines) {
    engine::MenuItemType item;
    item.VELDNAAM = name;
    item.VELDTYPE = type;
    item.SCHERMREGEL = row;
    item.SCHERMKOLOM = 10;
    item.SCHERMBREEDTE = lines << 8 | 30;
    return item;
  };
  layout.fields[1] = field("NAME", 1, 1, 0);
  layout.fields[2] = field("NOTES", engine::kMemoLines, 2, 3);   // lines 2 to 4
  layout.fields[3] = field("SOURCE", engine::kMemoLine, 4, 0);   // one line, 4
  layout.fields[4] = field("HIDDEN", engine::kMemoLines, 0, 2);  // not on the screen
  const auto ending = memoBoxesEndingOn(layout);
  ASSERT_EQ(ending.size(), 7u);
  EXPECT_EQ(ending[4], (std::vector<std::int32_t>{2, 3}));
  for (const int line : {1, 2, 3, 5, 6}) EXPECT_TRUE(ending[static_cast<std::size_t>(line)].empty()) << line;
}

TEST(ScreenImage, PrintsTheRestOfEachMemoBelowTheLineItsBoxEndsOn) {
  const std::vector<std::string> sheet{"", "|Name: Anna      |", "|Notes: one two  |", "|----------------|"};
  // Two boxes end on line 2: one of one line at column 9 with three pieces, one at column 14
  // with two pieces of which the box shows the first.
  const std::vector<std::vector<MemoBoxText>> ending{
      {}, {}, {{9, 4, 1, {"one", "tree", "four"}}, {14, 3, 1, {"two", "six"}}}, {}};
  EXPECT_EQ(screenImageLines(sheet, 3, ending, true),
            (std::vector<std::string>{"|Name: Anna      |", "|Notes: one two  |", "|       tree six |",
                                      "|       four     |", "|----------------|"}));
  EXPECT_EQ(screenImageLines(sheet, 3, ending, false),
            (std::vector<std::string>{sheet[1], sheet[2], sheet[3]}));
  const std::vector<std::string> withBreaks{"", "|a\rb|"};
  const std::vector<std::vector<MemoBoxText>> breakBelow{{}, {{2, 3, 1, {"a", "c\rd"}}}};
  EXPECT_EQ(screenImageLines(withBreaks, 1, breakBelow, true), (std::vector<std::string>{"|a b|", "|c d|"}));
}

TEST(ScreenImage, WrapsAMemoAtBlanksIntoPiecesOfTheBoxWidth) {
  EXPECT_EQ(memoPieces("a linen weaver of Leiden", 10),
            (std::vector<std::string>{"a linen", "weaver of", "Leiden"}));
  EXPECT_TRUE(memoPieces("", 10).empty());
  EXPECT_TRUE(memoPieces("text", 0).empty());
}

}  // namespace
}  // namespace tolbrix::print
