// The output languages and the privacy choice, without a terminal: the order and names of the
// languages, and the privacy dialog's items, current level and keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/fields/display_state.h"
#include "output/dialogs/output_languages.h"
#include "output/dialogs/privacy_choice.h"
#include "support/temp_folder.h"

namespace tolbrix::output {
namespace {

TEST(OutputLanguages, PutTheStandardFilesFirst) {
  const std::vector<std::string> listed{"AA.LNG", "f.lng", "GB.LNG", "L.LNG", "NL.LNG", "D.LNG", "FR.LNG"};
  EXPECT_EQ(languageFileOrder(listed),
            (std::vector<std::string>{"NL.LNG", "D.LNG", "GB.LNG", "f.lng", "FR.LNG", "AA.LNG", "L.LNG"}));
}

TEST(OutputLanguages, AreNamedInTheInterfaceLanguage) {
  const struct {
    const char* language;
    int text;
  } cases[] = {{"NL", 32521}, {"D ", 32522}, {"GB", 32523}, {"F", 32524}, {"ES", 32525}, {"", 32525}};
  for (const auto& [language, text] : cases) EXPECT_EQ(languageNameText(language), text) << language;
  const std::string file = "32523:English\r\n 32524 :  Anglais\r\n32523:Second\r\n";
  EXPECT_EQ(languageFileText(file, 32523), "English");
  EXPECT_EQ(languageFileText(file, 32524), "Anglais");
  EXPECT_EQ(languageFileText(file, 32521), "");
}

TEST(OutputLanguages, AreShippedWithTheirNamesAndIncludes) {
  const auto tree = testing::buildFolder() / "share/tolbrix/TOLBRIX";
  for (const char* code : {"NL", "GB", "D", "F"}) {
    std::ifstream in(tree / (std::string(code) + ".LNG"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    for (int text = 32521; text <= 32525; ++text)
      EXPECT_NE(languageFileText(bytes.str(), text), "") << code << text;
    for (const char* folder : {"NL", "GB", "D", "F"})
      EXPECT_TRUE(std::filesystem::exists(tree / folder / "OUTPUT" / (std::string(code) + ".INC")))
          << folder << code;
  }
}

std::optional<std::int64_t> plainNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of(" -0123456789") != std::string_view::npos) return std::nullopt;
  return std::stoll(std::string(text));
}

TEST(PrivacyLevels, AreANumberAndAName) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
    const char* name;
  } cases[] = {{"50,Nothing known", 50, "Nothing known"},
               {"40", 40, ""},
               {"", std::nullopt, ""},
               {"x,Broken", std::nullopt, ""},
               {"0,Zero", std::nullopt, ""},
               {"-5,Less", std::nullopt, ""},
               {"100,All, really", 100, "All, really"}};
  for (const auto& [text, value, name] : cases) {
    const auto level = parsePrivacyLevel(text, plainNumber);
    ASSERT_EQ(level.has_value(), value.has_value()) << text;
    if (level) {
      EXPECT_EQ(level->value, *value);
      EXPECT_EQ(level->name, name);
    }
  }
}

TEST(PrivacyDialog, ShowsTheItemsThatTheLimitAsksFor) {
  using I = PrivacyItem;
  const struct {
    std::int32_t limit;
    std::vector<I> items;
  } cases[] = {{100, {I::Level, I::Confirm}},
               {40, {I::Level, I::AgeLimit, I::Text, I::Confirm}},
               {50, {I::Level, I::AgeLimit, I::Text, I::Confirm}},
               {60, {I::Level, I::Text, I::Confirm}},
               {80, {I::Level, I::Text, I::Confirm}}};
  for (const auto& [limit, items] : cases) EXPECT_EQ(privacyItems(limit), items) << limit;
}

TEST(PrivacyDialog, FindsTheCurrentLevel) {
  const std::vector<PrivacyLevel> levels{{"a", 40}, {"b", 100}, {"c", 40}, {"d", 100}};
  EXPECT_EQ(currentPrivacyLevel(levels, 40), 2u);  // the later of two
  EXPECT_EQ(currentPrivacyLevel(levels, 70), 1u);  // none: the first of 100
  EXPECT_EQ(currentPrivacyLevel({{"a", 40}}, 70), std::nullopt);
}

TEST(PrivacyDialog, MovesWithTheKeysAndPicksALevel) {
  const engine::ScopedPrivacyLimit limit(100);
  PrivacyDialog dialog({{"Dead", 30}, {"Older", 40}, {"All", 100}}, engine::PRIVACYGRENS);
  const std::vector<char> hotkeys{'W', 'C'};
  EXPECT_EQ(dialog.cursor(), PrivacyItem::Confirm);
  EXPECT_EQ(dialog.currentName(), "All");
  EXPECT_EQ(dialog.press(base::extendedKey(base::scan::kUp), hotkeys), PrivacyStep::Stay);
  EXPECT_EQ(dialog.cursor(), PrivacyItem::Level);
  EXPECT_EQ(dialog.press(base::extendedKey(base::scan::kUp), hotkeys), PrivacyStep::Stay);
  EXPECT_EQ(dialog.press(base::charKey(base::kEnter), hotkeys), PrivacyStep::EditLevel);
  dialog.choose(1);
  EXPECT_EQ(engine::PRIVACYGRENS, 40);
  EXPECT_EQ(dialog.items().size(), 4u);
  EXPECT_EQ(dialog.cursor(), PrivacyItem::Level);
  EXPECT_EQ(dialog.press(base::charKey('c'), {'W', 'L', 'T', 'C'}), PrivacyStep::Confirm);
  EXPECT_EQ(dialog.press(base::charKey('t'), {'W', 'L', 'T', 'C'}), PrivacyStep::EditText);
  EXPECT_EQ(dialog.press(base::charKey(base::kEsc), hotkeys), PrivacyStep::Leave);
}

}  // namespace
}  // namespace tolbrix::output
