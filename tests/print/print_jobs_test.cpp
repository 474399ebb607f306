#include <gtest/gtest.h>

#include "base/io/folders.h"
#include "print/documents.h"
#include "print/function_key_sheet.h"
#include "print/print_module.h"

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

TEST(FunctionKeySheet, WritesTheKeysThatHoldATextThroughTheDriversTable) {
  std::array<std::string, 49> keys;
  keys[1] = std::string(40, 'a');
  keys[13] = std::string(41, 'b');
  keys[48] = "Smith & <Jones>";
  output::TranslationTable table = output::TranslationTable::standard();
  table.add('&', "&amp;");
  table.add('<', "&lt;");
  table.add('>', "&gt;");
  const std::string sheet = functionKeySheet(keys, "C:\\TOLBRIX\\GB\\PRINTER\\F-KEYS.PDF", table);
  const std::string expected =
      "<?xml version='1.0' encoding='UTF-8'?>\r\n"
      "<xfdf xmlns='http://ns.adobe.com/xfdf/' xml:space='preserve'>\r\n"
      "<fields>\r\n"
      "<field name='F1'><value>" +
      std::string(40, 'a') +
      "</value></field>\r\n"
      "<field name='Shift-F1'><value>" +
      std::string(35, 'b') +
      ".....</value></field>\r\n"
      "<field name='Alt-F12'><value>Smith &amp; &lt;Jones&gt;</value></field>\r\n"
      "</fields>\r\n"
      "<f href='C:\\TOLBRIX\\GB\\PRINTER\\F-KEYS.PDF'/>\r\n"
      "</xfdf>\r\n";
  EXPECT_EQ(sheet, expected);
  EXPECT_NE(functionKeySheet({}, "x.pdf", table).find("<fields>\r\n</fields>"), std::string::npos);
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

}  // namespace
}  // namespace tolbrix::print
