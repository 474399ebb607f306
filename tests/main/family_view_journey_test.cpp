// The family view reached from the main menu of a fresh installation: the example family on
// the screen, walking to a father and back, and deleting him, with the program killed right
// afterwards and his links found gone from the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

std::int32_t int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(i)));
  return static_cast<std::int32_t>(value);
}

TEST(FamilyViewJourney, WalksTheExampleFamilyAndDeletesAFatherForGood) {
  Journey journey({installedCommand(), {}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("v");
  ASSERT_TRUE(journey.waitFor("A add or link"));
  ASSERT_TRUE(journey.waitFor("Willem van der MEER"));
  EXPECT_NE(journey.row(6).find("Willem van der MEER"), std::string::npos) << journey.screen();

  journey.press("Down");  // into the child row, on his first son, whom the info lines name
  ASSERT_TRUE(journey.waitFor("Name          : Hendrik van der MEER")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(
      journey.waitUntil([&] { return journey.row(6).find("Hendrik van der MEER") != std::string::npos; },
                        "Hendrik as the main person"));
  EXPECT_NE(journey.row(3).find("Willem van der MEER"), std::string::npos) << journey.screen();
  ASSERT_TRUE(journey.waitFor("Number: 7"));

  journey.press("f");  // to his father, and back through the history
  ASSERT_TRUE(
      journey.waitUntil([&] { return journey.row(6).find("Willem van der MEER") != std::string::npos; },
                        "Willem as the main person"));
  journey.press("Backspace");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return journey.row(6).find("Hendrik van der MEER") != std::string::npos; }, "Hendrik again"));

  journey.press("Up");  // the father's cell
  journey.press("Del");
  ASSERT_TRUE(journey.waitFor("to be deleted for good"));
  EXPECT_NE(journey.screen().find("Their links to this person are removed"), std::string::npos)
      << journey.screen();
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.row(3).find("Willem") == std::string::npos; },
                                "no father above Hendrik"));
  journey.hangUp();
  ASSERT_TRUE(journey.waitForExit());

  const auto data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const std::string persons = bytesOf(data / "EXAMPLE.PER");
  const std::string pairs = bytesOf(data / "EXAMPLE.IXP");
  ASSERT_GE(pairs.size(), 7u * 8);
  EXPECT_EQ(int32At(pairs, 0), -1) << "Willem, record 1, is deleted";
  EXPECT_EQ(int32At(pairs, 4), -1);
  EXPECT_EQ(int32At(pairs, 6 * 8), 0) << "Hendrik, record 7, has no father now";
  const std::size_t length = persons.size() / (pairs.size() / 8);
  EXPECT_EQ(persons.substr(0, length), std::string(length, '\xFF'));
}

}  // namespace
}  // namespace tolbrix::testing
