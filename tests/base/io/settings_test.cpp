#include "base/io/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/io/sysinfo.h"
#include "drive_fixture.h"
#include "platform/files/folder.h"

namespace tolbrix::base {
namespace {

const SettingsContext kEnglish{"GB", "C:\\TOLBRIX", "C:\\TOLBRIX\\GB\\", 2024};
const SettingsContext kDutch{"NL", "D:\\TQ", "D:\\TQ\\NL\\", 1990};

// Every setting's value as text, the history included, for comparing two states.
std::map<int, std::string> snapshot() {
  std::map<int, std::string> values;
  for (const Setting& setting : settingsTable())
    values[setting.code] = std::visit(
        [](auto* field) -> std::string {
          if constexpr (std::is_same_v<std::remove_pointer_t<decltype(field)>, std::string>) {
            return *field;
          } else {
            return std::to_string(*field);
          }
        },
        setting.field);
  for (int entry = 0; entry < kHistoryEntries; ++entry) values[201 + entry] = INVOERHISTORIE[entry];
  return values;
}

// A value for each setting that no default has, within its field.
void giveEverySettingItsOwnValue() {
  for (const Setting& setting : settingsTable()) {
    std::visit(
        [&](auto* field) {
          if constexpr (std::is_same_v<std::remove_pointer_t<decltype(field)>, std::string>) {
            *field =
                ("v" + std::to_string(setting.code) + "xxxx").substr(0, setting.length ? setting.length : 99);
          } else {
            *field = static_cast<std::remove_pointer_t<decltype(field)>>(-7 * setting.code - 1);
          }
        },
        setting.field);
  }
  for (int entry = 0; entry < kHistoryEntries; ++entry)
    INVOERHISTORIE[entry] = "typed " + std::to_string(entry);
}

TEST(Settings, EverySettingComesBackFromWritingAndReading) {
  for (const SettingsContext& context : {kEnglish, kDutch}) {
    setDefaultSettings(context);
    const auto defaults = snapshot();
    const std::string defaultsFile = renderSettings();
    setDefaultSettings(context);
    applySettings(defaultsFile);
    EXPECT_EQ(snapshot(), defaults) << context.language;

    giveEverySettingItsOwnValue();
    const auto own = snapshot();
    const std::string ownFile = renderSettings();
    setDefaultSettings(context);
    applySettings(ownFile);
    EXPECT_EQ(snapshot(), own) << context.language;
  }
}

TEST(Settings, WritesEveryCodeOnceInTableOrderThenTheHistory) {
  setDefaultSettings(kEnglish);
  const std::string file = renderSettings();
  std::vector<int> codes;
  for (std::size_t at = 0; at < file.size(); at = file.find("\r\n", at) + 2)
    codes.push_back(std::stoi(file.substr(at, 3)));
  ASSERT_EQ(codes.size(), settingsTable().size() + kHistoryEntries);
  for (std::size_t i = 1; i < codes.size(); ++i) EXPECT_LT(codes[i - 1], codes[i]);
  EXPECT_EQ(codes.back(), 220);
}

TEST(Settings, WritesTheDefaultsAsTheFileFormatSays) {
  setDefaultSettings(kEnglish);
  const std::string file = renderSettings();
  for (const char* line :
       {"01 : DATA\\EXAMPLE\r\n", "04 : LPT1\r\n", "06 : C:\\TOLBRIX\\TEXT\\OUTPUT.TXT\r\n",
        "10 : 4 1 6 3\r\n", "12 : C:\\TOLBRIX\\GB\\TQ-EGA.COL\r\n", "14 : 243\r\n", "25 : GB\r\n",
        "39 : -18466\r\n", "53 : -1\r\n", "91 : 1949\r\n", "154 : C:\\TOLBRIX\\TEXT\\OUTPUT.GED\r\n",
        "172 : [privacy]\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
  setDefaultSettings(kDutch);
  EXPECT_NE(renderSettings().find("06 : D:\\TQ\\TEXT\\UITVOER.TXT\r\n"), std::string::npos);
  EXPECT_EQ(SYSINFO.STAMBOOMNAAM, "DATA\\VOORBLD");
}

TEST(Settings, ReadsLinesAsTheFileFormatSays) {
  setDefaultSettings(kEnglish);
  applySettings(
      "13 : x|B|\\BACKUP\r\n"
      "1 :   \r\n"
      "205 : fifth\r\n"
      "225 : beyond the history\r\n"
      "36 : 40000\r\n"
      "74 : MV\r\n"
      "67 :   header with blanks   \r\n"
      "26 : 12abc\r\n"
      "  45:7\n"
      "99 : not a setting\r\n"
      "garbage without a code\r\n");
  EXPECT_EQ(SYSINFO.BACKUPDRIVE, "B");
  EXPECT_EQ(SYSINFO.RESTOREDRIVE, "B");
  EXPECT_EQ(SYSINFO.BACKUPDIRECTORY, "\\BACKUP");
  EXPECT_EQ(SYSINFO.RESTOREDIRECTORY, "\\BACKUP");
  EXPECT_EQ(SYSINFO.STAMBOOMNAAM, "DATA\\EXAMPLE");  // an empty genealogy keeps the default
  EXPECT_EQ(INVOERHISTORIE[4], "fifth");
  EXPECT_EQ(SYSINFO.KWGENERATIES, -25536);
  EXPECT_EQ(SYSINFO.ADMGESLACHT, "M");  // cut to its field
  EXPECT_EQ(PAGINAKOPTEKST, "header with blanks");
  EXPECT_EQ(SYSINFO.BEPERKTEKAART, 12);
  EXPECT_EQ(SYSINFO.TOONPARTNERS, 7);

  applySettings("01 : DATA\\FAMILY\r\n39 : -18466\r\n");
  EXPECT_EQ(SYSINFO.STAMBOOMNAAM, "DATA\\FAMILY");
  EXPECT_EQ(static_cast<std::uint16_t>(SYSINFO.PDFOPTIES), 0xB7DE);
}

TEST(Settings, HeaderTextsKeepTrailingBlanksWhenWrittenOnly) {
  setDefaultSettings(kEnglish);
  DOCUMENTKOPTEKST = "Title   ";
  SYSINFO.ADMLAND = "Canada   ";
  const std::string file = renderSettings();
  EXPECT_NE(file.find("66 : Title   \r\n"), std::string::npos);
  EXPECT_NE(file.find("78 : Canada\r\n"), std::string::npos);
  applySettings(file);
  EXPECT_EQ(DOCUMENTKOPTEKST, "Title");
}

TEST(Settings, SettingsWithoutDefaultKeepTheirValues) {
  SYSINFO.VENSTERSTATUS = 5;
  SYSINFO.HTMLJANEE1 = "N";
  INVOERHISTORIENR = 3;
  INVOERHISTORIE[0] = "kept";
  setDefaultSettings(kEnglish);
  EXPECT_EQ(SYSINFO.VENSTERSTATUS, 5);
  EXPECT_EQ(SYSINFO.HTMLJANEE1, "N");
  EXPECT_EQ(INVOERHISTORIENR, 3);
  EXPECT_EQ(INVOERHISTORIE[0], "kept");
}

using SettingsFile = DriveT;

TEST_F(SettingsFile, SurvivesTheRoundTripThroughTheDisk) {
  SYSINFO.TAAL = "F  ";
  CfgLezen("T:\\TOLBRIX.CFG");  // there is none yet: the defaults
  EXPECT_EQ(SYSINFO.STAMBOOMNAAM, "DATA\\EXEMPLE");
  SYSINFO.EMAIL = "marie@example.org";
  ASSERT_TRUE(CfgSchrijven("T:\\TOLBRIX.CFG").ok());
  SYSINFO.EMAIL.clear();
  CfgLezen("T:\\tolbrix.cfg");
  EXPECT_EQ(SYSINFO.EMAIL, "marie@example.org");
  EXPECT_NE(folder.read("TOLBRIX.CFG").find("100 : marie@example.org\r\n"), std::string::npos);
}

TEST_F(SettingsFile, AFailedWriteSaysSoAndKeepsTheOldFile) {
  folder.write("TOLBRIX.CFG", "100 : old\r\n");
  ASSERT_TRUE(platform::setReadOnly("T:\\TOLBRIX.CFG", true).ok());
  EXPECT_FALSE(CfgSchrijven("T:\\TOLBRIX.CFG").ok());
  EXPECT_EQ(folder.read("TOLBRIX.CFG"), "100 : old\r\n");
  EXPECT_FALSE(CfgSchrijven("T:\\NO FOLDER\\TOLBRIX.CFG").ok());
}

}  // namespace
}  // namespace tolbrix::base
