// A catalogue edited and saved through the pick list in a real pseudo-terminal.
#include <string>

#include "support/journey.h"

namespace tolbrix::testing {
namespace {

std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const auto line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The list's key help, which an entry's form covers: once it shows again, the form has closed
// and the list has been painted whole. The form itself shows what was typed into it, so its
// texts cannot tell that the form is gone.
constexpr std::string_view kListKeys = "Ins,Del,Tab,Shift-Tab,F1,Enter,Esc.";

Journey::Start picker(const TempFolder& folder, const std::string& name) {
  const auto texts = shippedTree() / "GB" / "TQRUN.TXT";
  return {buildFolder() / "tests" / "catalogue-picker",
          {folder.path().string(), name, texts.string()},
          {},
          25,
          80};
}

TEST(CatalogueJourney, AddsEditsAndDeletesEntriesAndSavesTheCatalogue) {
  TempFolder folder;
  // Flag word 55: insert, delete, move and edit entries; folder, name and extension shown.
  folder.write("TEST.CAT", crlf({"55", "Test catalogue", "Entry", "File", "Description", "", "",
                                 "ONE.DEF,First entry", "TWO.DEF,Second entry"}));
  Journey journey(picker(folder, "TEST.CAT"));
  ASSERT_TRUE(journey.waitFor("Test catalogue"));
  ASSERT_TRUE(journey.waitFor(kListKeys));

  journey.press("Ins");
  journey.press("F1");
  ASSERT_TRUE(journey.waitFor("Entry 1"));
  journey.type("THREE.DEF");
  journey.press("Enter");
  journey.type("Third entry");
  journey.press("Enter");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor(kListKeys));
  EXPECT_TRUE(journey.waitFor("THREE.DEF  Third entry"));

  journey.press("Down");
  journey.press("F1");
  ASSERT_TRUE(journey.waitFor("Entry 2"));
  journey.press("Down");
  journey.press("End");
  journey.type(" (edited)");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor(kListKeys));
  EXPECT_TRUE(journey.waitFor("ONE.DEF    First entry (edited)"));

  journey.press("Down");
  journey.press("Del");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find("Second entry") == std::string::npos; },
                                "the deleted entry to go"));
  ASSERT_TRUE(journey.waitFor("SHIFT-F1,Ins,Del,"));

  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Chosen: [ONE.DEF] [First entry (edited)]"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitForExit());

  EXPECT_EQ(folder.read("TEST.CAT"), crlf({"55", "Test catalogue", "Entry", "File", "Description", "", "",
                                           "THREE.DEF,Third entry", "ONE.DEF,First entry (edited)"}));
}

TEST(CatalogueJourney, AnsweringNoLeavesTheCatalogueAsItWas) {
  TempFolder folder;
  const std::string original =
      crlf({"48", "Test catalogue", "Entry", "File", "Description", "", "", "ONE.DEF,First"});
  folder.write("TEST.CAT", original);
  Journey journey(picker(folder, "TEST.CAT"));
  ASSERT_TRUE(journey.waitFor("Test catalogue"));
  journey.press("Ins");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Chosen: [] []"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(folder.read("TEST.CAT"), original);
}

}  // namespace
}  // namespace tolbrix::testing
