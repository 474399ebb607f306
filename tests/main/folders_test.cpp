#include "main/folders.h"

#include <gtest/gtest.h>

#include <array>

namespace tolbrix::main {
namespace {

TEST(Folders, LanguageIsTheLastFolderName) {
  EXPECT_EQ(languageOfFolder("C:\\TOLBRIX\\GB\\"), "GB");
  EXPECT_EQ(languageOfFolder("C:\\TOLBRIX\\gb"), "GB");
  EXPECT_EQ(languageOfFolder("C:\\TOLBRIX\\DEUTSCH\\"), "DEU");
  EXPECT_EQ(languageOfFolder("GB\\"), "NL");
}

TEST(Folders, ScreenModeFollowsTheSwitchAndTheTerminal) {
  const struct {
    ScreenSwitch screen;
    int largest, initial, rows, colours;
  } cases[] = {
      {ScreenSwitch::None, 60, 25, 50, 16},   {ScreenSwitch::Rows25, 60, 25, 25, 8},
      {ScreenSwitch::Vga, 60, 25, 50, 8},     {ScreenSwitch::Rows50, 60, 50, 50, 16},
      {ScreenSwitch::Rows50, 30, 25, 25, 16},
  };
  for (const auto& c : cases) {
    const ScreenMode mode = SchermModus(c.screen, c.largest);
    EXPECT_EQ(mode.initialRows, c.initial);
    EXPECT_EQ(mode.largestRows, c.rows);
    EXPECT_EQ(mode.colours, c.colours);
  }
}

TEST(Folders, PrefixesAreUpperCasedTrimmedAndBlankSeparated) {
  EXPECT_EQ(prefixesFromText("  van \r\nde\r\n\r\nvan der\n"), " VAN DE VAN DER ");
  EXPECT_EQ(prefixesFromText(""), "");
}

TEST(Folders, FunctionKeyLinesSetOnlyKeysOneToFortyEight) {
  std::array<std::string, 49> keys;
  keys[3] = "kept";
  keys[7] = "emptied";
  applyFunctionKeyText("12:\r\n2:Hello: there\r\n49:no\r\nnonsense\r\n 7\r\n13:unused\r\n", keys);
  EXPECT_EQ(keys[12], "");
  EXPECT_EQ(keys[7], "");
  EXPECT_EQ(keys[13], "unused");
  EXPECT_EQ(keys[2], "Hello: there");
  EXPECT_EQ(keys[3], "kept");
}

}  // namespace
}  // namespace tolbrix::main
