// Three generations entered by keys alone into an empty genealogy, through the family view and
// its form: a grandfather, his two wives, a son and a granddaughter. The program is killed right
// after the last save, and the next start finds everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

class ThreeGenerations {
 public:
  explicit ThreeGenerations(Journey& journey) : journey_(journey) {}

  [[nodiscard]] ::testing::AssertionResult start() {
    journey_.press("Down");
    journey_.press("Enter");
    return journey_.waitFor("Leave the program");
  }
  // Fills the form that is open on its first field, the surname, and saves it.
  [[nodiscard]] ::testing::AssertionResult fill(const std::string& surname, const std::string& given,
                                                const std::string& sex, const std::string& next = kView) {
    if (auto shown = journey_.waitFor("Tab next field"); !shown) return shown;
    if (!surname.empty()) journey_.type(surname);
    journey_.press("Tab");
    journey_.type(given);
    journey_.press("Tab");
    if (!sex.empty()) journey_.type(sex);
    return save(next);
  }
  // Saves the open form; `next` is what the screen shows then.
  [[nodiscard]] ::testing::AssertionResult save(const std::string& next = kView) {
    journey_.press("Esc");
    if (auto asked = journey_.waitFor("Save the changes?"); !asked) return asked;
    journey_.type("y");
    return journey_.waitFor(next);
  }
  static constexpr const char* kView = "A add or link";
  static constexpr const char* kNotice = "Press a key.";
  // The action at this place of the action menu, separators not counted.
  void action(int downs) {
    journey_.type("a");
    (void)journey_.waitFor("Add and link");
    for (int i = 0; i < downs; ++i) journey_.press("Down");
    journey_.press("Enter");
  }
  [[nodiscard]] ::testing::AssertionResult mainPerson(const std::string& name) {
    return journey_.waitUntil([&] { return journey_.row(6).find(name) != std::string::npos; },
                              name + " in the box");
  }

 private:
  Journey& journey_;
};

Journey::Start startOn(const std::string& genealogy) {
  return {installedCommand(), {"/FILE=" + genealogy}, {}, 25, 80};
}

TEST(ThreeGenerationsJourney, EntersAFamilyByKeysAndFindsItAfterAKill) {
  Journey journey(startOn("DATA\\FAMILY"));
  ThreeGenerations family(journey);
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to make this genealogy?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Leave the program"));

  journey.type("v");  // the family view of an empty genealogy asks for its first person
  ASSERT_TRUE(family.fill("Müller", "Jan", "M"));
  ASSERT_TRUE(family.mainPerson("Jan MÜLLER"));

  family.action(4);  // a new partner, then the form of their marriage
  ASSERT_TRUE(family.fill("Brouwer", "Élise", "", ThreeGenerations::kNotice));
  journey.press("x");
  journey.type("12-05-1850");  // typed at once: the form starts on the first field after the couple
  ASSERT_TRUE(journey.waitFor("Civil marriage: 12-05-1850")) << journey.screen();
  ASSERT_TRUE(family.save());
  family.action(4);  // a second wife
  ASSERT_TRUE(family.fill("Vos", "Anna", "", ThreeGenerations::kNotice));
  journey.press("x");
  ASSERT_TRUE(family.save());
  ASSERT_TRUE(journey.waitUntil([&] { return journey.row(7).find("Anna VOS") != std::string::npos; },
                                "the second wife below the first"));
  EXPECT_NE(journey.row(6).find("Élise BROUWER"), std::string::npos) << journey.screen();

  family.action(6);  // a son of Jan and Anna
  ASSERT_TRUE(family.fill("", "Karl", "M"));
  journey.press("Down");  // into the child row, and to the son
  journey.press("Enter");
  ASSERT_TRUE(family.mainPerson("Karl MÜLLER"));
  EXPECT_NE(journey.row(3).find("Jan MÜLLER"), std::string::npos) << journey.screen();
  EXPECT_NE(journey.row(3).find("Anna VOS"), std::string::npos) << journey.screen();

  family.action(2);  // his daughter
  ASSERT_TRUE(family.fill("", "Lena", "F"));
  journey.hangUp();  // killed right after the save
  ASSERT_TRUE(journey.waitForExit());

  // The next start, in an installation of its own, finds the files as the kill left them.
  Journey again(startOn("DATA\\FAMILY"));
  ThreeGenerations back(again);
  ASSERT_TRUE(again.waitFor("Nederlands"));
  const auto data = [](const Journey& j) { return j.home() / "TOLBRIX" / "GB" / "DATA"; };
  for (const auto& file : std::filesystem::directory_iterator(data(journey)))
    if (file.path().stem() == "FAMILY")
      std::filesystem::copy_file(file.path(), data(again) / file.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(back.start());
  again.type("v");
  ASSERT_TRUE(again.waitFor("A add or link"));
  ASSERT_TRUE(back.mainPerson("Jan MÜLLER"));  // the first person: the kill kept no current record
  EXPECT_NE(again.row(6).find("Élise BROUWER"), std::string::npos) << again.screen();
  EXPECT_NE(again.row(7).find("Anna VOS"), std::string::npos) << again.screen();
  again.press("Down");  // into the child row, to the son, and on to the granddaughter
  again.press("Enter");
  ASSERT_TRUE(back.mainPerson("Karl MÜLLER"));
  EXPECT_NE(again.row(3).find("Anna VOS"), std::string::npos) << again.screen();
  again.press("Down");
  again.press("Enter");
  ASSERT_TRUE(back.mainPerson("Lena MÜLLER"));
  again.press("Esc");
  ASSERT_TRUE(again.waitFor("Leave the program"));
  again.type("l");
  ASSERT_TRUE(again.waitForExit());
}

}  // namespace
}  // namespace tolbrix::testing
