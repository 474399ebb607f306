#include "base/io/texts.h"

#include <gtest/gtest.h>

#include "base/io/sysinfo.h"
#include "drive_fixture.h"

namespace tolbrix::base {
namespace {

TEST(LanguageTexts, ReadsTextLinesAsTheFormatSays) {
  LanguageTexts texts;
  texts.load(
      "00001: Yes\r\n"
      "00012:Directly after the colon\r\n"
      "00007: \r\n"
      "  150: Indented number\r\n"
      "Comment line: not a text\r\n"
      "40000: Beyond the last number\r\n"
      "-0002: Negative\r\n"
      "00020: Unix line end\n"
      "00000: Zero\r\n"
      "00021: Last line without its end",
      TextStore::First, false);
  const struct {
    int number;
    const char* text;
  } cases[] = {{1, "Yes"},
               {12, "irectly after the colon"},  // the byte after the colon only separates
               {7, ""},
               {150, "Indented number"},
               {20, "Unix line end"},
               {0, "Zero"},
               {21, "Last line without its end"},
               {-1, ""},
               {32768, ""},
               {40000, ""},
               {2, ""},
               {99, ""}};
  for (const auto& [number, text] : cases) EXPECT_EQ(texts.text(number), text) << number;
  EXPECT_EQ(texts.count(), 7u);
}

TEST(LanguageTexts, TheFirstTextLoadedWithANumberWins) {
  LanguageTexts texts;
  texts.load("00005: shared\r\n00005: shared again\r\n", TextStore::First, false);
  texts.load("00005: module\r\n00006: module only\r\n", TextStore::Second, false);
  EXPECT_EQ(texts.text(5), "shared");
  EXPECT_EQ(texts.text(6), "module only");
}

TEST(LanguageTexts, AModuleStartCutsBackToTheCommonTexts) {
  LanguageTexts texts;
  texts.load("00001: Yes\r\n", TextStore::First, false);
  texts.load("32101: Save the changes?\r\n", TextStore::First, true);
  const std::size_t common = texts.count();
  texts.load("00010: first module\r\n", TextStore::Second, false);
  texts.cutBack(common);
  texts.load("00011: second module\r\n", TextStore::Second, false);
  EXPECT_EQ(texts.text(1), "Yes");
  EXPECT_EQ(texts.text(32101), "Save the changes?");
  EXPECT_EQ(texts.text(10), "");
  EXPECT_EQ(texts.text(11), "second module");
}

TEST(LanguageTexts, ReloadingAStoreForgetsWhatItHeld) {
  LanguageTexts texts;
  texts.load("00010: module one\r\n00011: only in one\r\n", TextStore::Second, false);
  texts.load("00010: module two\r\n", TextStore::Second, false);  // without cutting back
  EXPECT_EQ(texts.text(10), "module two");
  EXPECT_EQ(texts.text(11), "");
}

TEST(LanguageTexts, AppendingKeepsTheStore) {
  LanguageTexts texts;
  texts.load("00001: one", TextStore::First, false);
  texts.load("00002: two\r\n", TextStore::First, true);
  EXPECT_EQ(texts.text(1), "one");
  EXPECT_EQ(texts.text(2), "two");
}

using TextFiles = DriveT;

TEST_F(TextFiles, TheStartUpAndTheModulesLoadInTheirOrder) {
  SYSINFO.TAAL = "GB ";
  folder.write("TQRUN.TXT", "00000: No\r\n00001: yes\r\n00300: run\r\n");
  folder.write("GB.LNG", "00300: hidden by the run texts\r\n32001: Monday\r\n");
  folder.write("TOLBRIX.TXT", "00400: main menu\r\n");
  folder.write("TQ-CONF.TXT", "00400: configuration\r\n");
  folder.write("TQ-PRINT.TXT", "00500: print\r\n");
  // The language file lies in the current folder, as the programs run in the installation.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());

  loadStartupTexts();
  EXPECT_EQ(ProgTekst(300), "run");
  EXPECT_EQ(ProgTekst(32001), "Monday");
  EXPECT_EQ(ProgTekst(400), "main menu");
  EXPECT_EQ(JA, "Y");
  EXPECT_EQ(NEE, "N");

  loadModuleTexts("TQ-CONF");
  EXPECT_EQ(ProgTekst(400), "configuration");
  loadModuleTexts("TQ-MISSING");
  EXPECT_EQ(ProgTekst(400), "");
  EXPECT_EQ(ProgTekst(32001), "Monday");

  loadPrintModuleTexts();
  EXPECT_EQ(ProgTekst(500), "print");
  EXPECT_EQ(ProgTekst(32001), "Monday");
  reloadSharedTexts();
  EXPECT_EQ(ProgTekst(500), "");
  EXPECT_EQ(ProgTekst(32001), "Monday");
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace tolbrix::base
