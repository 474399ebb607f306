#include "winprint/start/options.h"

#include <gtest/gtest.h>

#include "winprint/files/file_helpers.h"

namespace tolbrix::winprint {
namespace {

TEST(LauncherOptions, FindsSwitchesAnywhereInAnyCase) {
  const struct {
    std::vector<std::string> arguments;
    bool usage;
    bool serveOnly;
    int debugBits;
    const char* temp;
  } cases[] = {
      {{"/?"}, true, false, 0, nullptr},
      {{"/?", "/NOLOGO"}, false, false, 0, nullptr},
      {{"/wdebug=5"}, false, false, 5, nullptr},
      {{"/WDEBUG:"}, false, false, 0, nullptr},
      {{"/WDEBUG:3", "/VPC"}, false, true, 3, nullptr},
      {{"/temp=~/Spool/", "/X"}, false, false, 0, "~/Spool/"},
      {{"/TEMP:"}, false, false, 0, ""},
  };
  for (const auto& c : cases) {
    const LauncherOptions options = parseOptions(c.arguments);
    EXPECT_EQ(options.usage, c.usage) << c.arguments[0];
    EXPECT_EQ(options.serveOnly, c.serveOnly) << c.arguments[0];
    EXPECT_EQ(options.debugBits, c.debugBits) << c.arguments[0];
    EXPECT_EQ(options.tempFolder.has_value(), c.temp != nullptr) << c.arguments[0];
    if (c.temp) {
      EXPECT_EQ(*options.tempFolder, c.temp);
    }
  }
}

TEST(LauncherOptions, HandsTheUsersOwnSwitchesOnAndAddsNoLogoOnARestart) {
  const auto plain = parseOptions({"/path=GB"});
  EXPECT_EQ(mainProgramArguments(plain, "TQ00ABCD.TMP", "TEMP\\", false),
            (std::vector<std::string>{"/WIN:TQ00ABCD.TMP", "/TEMP:TEMP\\", "/path=GB"}));
  EXPECT_EQ(mainProgramArguments(plain, "TQ00ABCD.TMP", "TEMP\\", true).back(), "/NOLOGO");
  const auto ownTemp = parseOptions({"/temp=X", "/NOLOGO"});
  EXPECT_EQ(mainProgramArguments(ownTemp, "TQ-VPC.TMP", "C:\\X\\", true),
            (std::vector<std::string>{"/WIN:TQ-VPC.TMP", "/temp=X", "/NOLOGO"}));
  // The language menu asked for at the start is not asked again when the program restarts.
  const auto choosing = parseOptions({"/language", "/NOLOGO"});
  EXPECT_EQ(mainProgramArguments(choosing, "TQ00ABCD.TMP", "TEMP\\", false)[2], "/language");
  EXPECT_EQ(mainProgramArguments(choosing, "TQ00ABCD.TMP", "TEMP\\", true),
            (std::vector<std::string>{"/WIN:TQ00ABCD.TMP", "/TEMP:TEMP\\", "/NOLOGO"}));
}

TEST(LauncherOptions, NamesThePrintFileWithSixHexadecimalDigits) {
  EXPECT_EQ(printFileName(parseOptions({}), 0xABC), "TQ000ABC.TMP");
  EXPECT_EQ(printFileName(parseOptions({}), 0xFFFFFFFF), "TQFFFFFF.TMP");
  EXPECT_EQ(printFileName(parseOptions({"/vpc"}), 7), "TQ-VPC.TMP");
}

TEST(SplitsVoor, CutsAtTheFirstSeparator) {
  const struct {
    const char* text;
    const char* separator;
    const char* before;
    const char* after;
  } cases[] = {
      {"C:\\SPOOL /NOLOGO", " ", "C:\\SPOOL", "/NOLOGO"},
      {"C:\\SPOOL", " ", "C:\\SPOOL", ""},
      {"C:\\SPOOL", "", "", "C:\\SPOOL"},
      {"01 : HP (600 dpi)", ":", "01 ", " HP (600 dpi)"},
  };
  for (const auto& [text, separator, before, after] : cases) {
    std::string rest = text;
    EXPECT_EQ(SplitsVoor(rest, separator), before) << text;
    EXPECT_EQ(rest, after) << text;
  }
}

}  // namespace
}  // namespace tolbrix::winprint
