#include "config/restart/start_settings.h"

#include <gtest/gtest.h>

namespace tolbrix::config {
namespace {

TEST(KeyboardBatch, TheCodeComesFromTheDriverLine) {
  const struct {
    std::vector<std::string> lines;
    const char* code;
  } cases[] = {
      {{"KEYB NL 437"}, "NL"},
      {{"@ECHO OFF", "KB16 US 437"}, "US"},
      {{"@ECHO OFF", "REM KEYB NL"}, ""},
      {{"@ECHO OFF"}, ""},
      {{}, ""},
  };
  for (const auto& [lines, code] : cases) EXPECT_EQ(keyboardCodeOf(lines), code) << lines.size();
}

TEST(KeyboardBatch, TheBatchNamesTheDriverOnlyForACode) {
  EXPECT_EQ(keyboardBatchLines("uk", true), (std::vector<std::string>{"@ECHO OFF", "KEYB UK 437"}));
  EXPECT_EQ(keyboardBatchLines("NL", false), (std::vector<std::string>{"@ECHO OFF", "KB16 NL 437"}));
  EXPECT_EQ(keyboardBatchLines("", false), (std::vector<std::string>{"@ECHO OFF"}));
}

TEST(DosboxScreen, BothResolutionsChangeAndNothingOfTheOldValueRemains) {
  const std::string configuration =
      "[sdl]\r\nfullresolution=1280x1024\r\nwindowresolution=1280x800\r\noutput=opengl";
  ASSERT_EQ(windowResolution(configuration), "1280x800");
  EXPECT_EQ(resolutionItem("1280x800"), 4);
  EXPECT_EQ(withResolution(configuration, 1),
            "[sdl]\r\nfullresolution=640x480\r\nwindowresolution=640x400\r\noutput=opengl");
  EXPECT_EQ(withResolution("x\r\nwindowresolution=original", 4), "x\r\nwindowresolution=1280x800");
  EXPECT_EQ(resolutionItem("original"), 1);
}

TEST(DosboxScreen, ASettingOnTheFirstLineIsNotFound) {
  EXPECT_FALSE(windowResolution("windowresolution=800x500\r\n"));
  EXPECT_FALSE(withResolution("windowresolution=800x500\r\n", 2));
  EXPECT_FALSE(windowResolution("[sdl]\r\nWindowResolution=800x500"));
}

TEST(ConsoleFont, TheKeyIsNamedAfterTheProgramsFolder) {
  EXPECT_EQ(consoleFontKey("C:\\TOLBRIX"), "Console\\C:_TOLBRIX_TOLBRIX-32.exe");
  EXPECT_EQ(consoleFontKey("C:\\TOLBRIX\\"), "Console\\C:_TOLBRIX_TOLBRIX-32.exe");
  EXPECT_EQ(fontHeightOf(0), 18);
  EXPECT_EQ(fontHeightOf((16u << 16) | 9u), 16);
}

TEST(CommandLine, SwitchesAreFoundAnywhereInExactCase) {
  EXPECT_TRUE(hasSwitch("/NOLOGO /WIN", "/WIN"));
  EXPECT_FALSE(hasSwitch("/win", "/WIN"));
}

}  // namespace
}  // namespace tolbrix::config
