#include "main/command_line.h"

#include <gtest/gtest.h>

namespace tolbrix::main {
namespace {

TEST(CommandLine, FindsFolderSwitchesAnywhereInEverySpelling) {
  const struct {
    const char* line;
    const char* language;
    const char* catalogue;
  } cases[] = {
      {"/PATH=C:\\TOLBRIX\\GB", "C:\\TOLBRIX\\GB", nullptr},
      {"/ro /path:c:\\tolbrix\\gb", "C:\\TOLBRIX\\GB", nullptr},
      {"/NOLOGO /PATH C:\\X /CAT=D:\\CAT", "C:\\X", "D:\\CAT"},
      {"/cat:TEXT\\", nullptr, "TEXT\\"},
  };
  for (const auto& [line, language, catalogue] : cases) {
    const StartOptions options = parseCommandLine(line);
    EXPECT_EQ(options.languageFolder.value_or("-"), language ? language : "-") << line;
    EXPECT_EQ(options.catalogueFolder.value_or("-"), catalogue ? catalogue : "-") << line;
  }
}

TEST(CommandLine, ALinuxPathKeepsItsCaseAndHidesTheSwitchesItSpells) {
  const StartOptions options = parseCommandLine("/PATH=/srv/rome/GB /NOL");
  EXPECT_FALSE(options.readOnly);  // "/rome" is part of the path, not "/RO"
  EXPECT_TRUE(options.noLogo);
  ASSERT_TRUE(options.languageFolder);
  EXPECT_EQ(options.languageFolder->find('/'), std::string::npos);
  EXPECT_NE(options.languageFolder->find("rome"), std::string::npos) << *options.languageFolder;
}

TEST(CommandLine, ReadsValuesAndFlags) {
  const struct {
    const char* line;
    std::int16_t debug;
    bool readOnly;
    const char* rights;
    std::int32_t record;
    std::int32_t table;
  } cases[] = {
      {"/DEBUG=65535", -1, false, "", 0, 0}, {"/DEBUG /RO", 0, true, "", 0, 0},
      {"/RO=ABC", 0, true, "ABC", 0, 0},     {"/REC=12,2", 0, false, "", 12, 2},
      {"/REC=12", 0, false, "", 12, 1},      {"/REC=25 2", 0, false, "", 25, 2},
      {"/REC=25 /RO", 0, true, "", 25, 1},   {"/ROX", 0, true, "", 0, 0},
  };
  for (const auto& [line, debug, readOnly, rights, record, table] : cases) {
    const StartOptions options = parseCommandLine(line);
    EXPECT_EQ(options.debug, debug) << line;
    EXPECT_EQ(options.readOnly, readOnly) << line;
    EXPECT_EQ(options.readOnlyRights, rights) << line;
    EXPECT_EQ(options.record ? options.record->record : 0, record) << line;
    EXPECT_EQ(options.record ? options.record->table : 0, table) << line;
  }
}

TEST(CommandLine, QuotedTitleKeepsBlanksAndCase) {
  const StartOptions options = parseCommandLine("/TITLE=\"My Family /RO\" /NOL");
  EXPECT_EQ(options.title.value_or(""), "My Family /RO");
  EXPECT_FALSE(options.readOnly);
  EXPECT_TRUE(options.noLogo);
  EXPECT_TRUE(parseCommandLine("/TITLE").titleFromFolder);
  EXPECT_FALSE(parseCommandLine("/TITLEX").titleFromFolder);
}

TEST(CommandLine, ScreenSwitchesAreCaseSensitiveAndHelpWins) {
  EXPECT_EQ(parseCommandLine("/vga").screen, ScreenSwitch::None);
  EXPECT_EQ(parseCommandLine("/VGA").screen, ScreenSwitch::Vga);
  EXPECT_EQ(parseCommandLine("/50 /25").screen, ScreenSwitch::Rows25);
  EXPECT_TRUE(parseCommandLine("/RO /?").help);
  EXPECT_TRUE(parseCommandLine("//??").moreHelp);
  EXPECT_GT(usageText(true).size(), usageText(false).size());
  EXPECT_TRUE(parseCommandLine("/WIN:TQ000001.TMP").printMode);
}

}  // namespace
}  // namespace tolbrix::main
