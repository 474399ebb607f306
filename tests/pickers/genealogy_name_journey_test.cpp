// A new genealogy named through the form in a real pseudo-terminal and registered in the
// catalogue of genealogies; files already in the folder are replaced only after a yes.
#include <string>

#include "support/journey.h"

namespace tolbrix::testing {
namespace {

constexpr std::string_view kCatalogue =
    "59\r\nGenealogies\r\nGenealogy\r\nFile\r\nDescription\r\nDATA\\\r\n\r\nDATA\\EXAMPLE,Example\r\n";

Journey::Start dialogue(const TempFolder& folder, const std::string& options) {
  const auto texts = shippedTree() / "GB" / "TQRUN.TXT";
  return {buildFolder() / "tests" / "genealogy-name",
          {folder.path().string(), texts.string(), options},
          {},
          25,
          80};
}

TEST(GenealogyNameJourney, NamesANewGenealogyAndRegistersIt) {
  TempFolder folder;
  folder.write("TOLBRIX.CAT", std::string(kCatalogue));
  folder.write("DATA/KEEP.TXT", "");
  Journey journey(dialogue(folder, "0"));
  ASSERT_TRUE(journey.waitFor("Confirm"));
  ASSERT_TRUE(journey.waitFor("Description"));
  journey.press("Enter");  // an empty name stays
  journey.type("example");
  journey.press("Enter");
  journey.type("Our family");
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("This file is already in the list."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Confirm"));
  journey.press("Ctrl+Home");
  journey.press("Ctrl+End");
  journey.type("newtree");
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("New genealogy: [DATA\\NEWTREE]"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(folder.read("TOLBRIX.CAT"), std::string(kCatalogue) + "DATA\\NEWTREE,Our family\r\n");
}

TEST(GenealogyNameJourney, AsksBeforeANameWhoseFilesAreThere) {
  TempFolder folder;
  folder.write("TOLBRIX.CAT", std::string(kCatalogue));
  folder.write("TREES/OLD.PER", "persons");
  // With complete paths the folder is shown, and a Linux path may be typed into it.
  Journey journey(dialogue(folder, "0x200"));
  ASSERT_TRUE(journey.waitFor("Folder"));
  journey.press("Up");
  journey.press("Home");
  journey.press("Ctrl+End");
  journey.type((folder.path() / "trees").string());
  journey.press("Enter");
  journey.type("old");
  for (int i = 0; i < 3; ++i) journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to replace them with the new genealogy?"));
  journey.type("n");
  ASSERT_TRUE(journey.waitFor("Confirm"));
  for (int i = 0; i < 3; ++i) journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to replace them with the new genealogy?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitFor("New genealogy: ["));
  ASSERT_TRUE(journey.waitFor("TREES\\OLD]"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(folder.read("TREES/OLD.PER"), "persons");
  EXPECT_NE(folder.read("TOLBRIX.CAT").find("TREES\\OLD,\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::testing
