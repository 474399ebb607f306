// The program killed while it saves a person entered in the record form, and while it deletes
// a person from the family view: what the screen confirmed is in the files, the genealogy
// opens at the next start, and no index pair or pointer is left behind that does not fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"

namespace tolbrix::testing {
namespace {

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";

TEST(KilledWhileEditing, KeepsEveryPersonWhoseSaveWasConfirmed) {
  for (const std::uint32_t seed : durabilitySeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey journey(englishStart());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    const int saves = std::uniform_int_distribution<int>(1, 4)(random);
    std::vector<std::string> confirmed;
    for (int i = 0; i < saves; ++i) {
      const std::string surname = "KILLED" + std::to_string(seed) + static_cast<char>('A' + i);
      ASSERT_NO_FATAL_FAILURE(enterPerson(journey, surname));
      const bool last = i + 1 == saves;
      if (last) {
        killAfterAWhile(journey, random, std::chrono::milliseconds(300));
      } else {
        ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      }
      if (onTheMainMenu(journey)) confirmed.push_back(surname);
    }
    ASSERT_NO_FATAL_FAILURE(startsAgain(journey.home()));
    const GenealogyState state = checkGenealogy(journey.home(), kExample);
    EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
    for (const std::string& surname : confirmed) EXPECT_TRUE(state.surnames.contains(surname)) << surname;
  }
}

TEST(KilledWhileEditing, LeavesNoLinkToAPersonBeingDeleted) {
  // Seeds 100 and 101 kill in the middle of the deletion on a machine like ours.
  for (const std::uint32_t seed : durabilitySeeds(100)) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey journey(englishStart());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    journey.press("v");
    ASSERT_TRUE(journey.waitFor("Willem van der MEER"));
    journey.press("Down");  // to his first son, Hendrik, as the main person
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil(
        [&] { return journey.row(6).find("Hendrik van der MEER") != std::string::npos; }, "Hendrik"));
    journey.press("Up");  // Willem, the father, who has children and a marriage
    journey.press("Del");
    ASSERT_TRUE(journey.waitFor("to be deleted for good"));
    journey.type("y");
    journey.press("Enter");
    killAfterAWhile(journey, random, std::chrono::milliseconds(200));
    const bool confirmed = journey.row(3).find("Willem") == std::string::npos &&
                           journey.row(6).find("Hendrik") != std::string::npos;

    ASSERT_NO_FATAL_FAILURE(startsAgain(journey.home()));
    const GenealogyState state = checkGenealogy(journey.home(), kExample);
    EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
    ASSERT_GT(state.livingPersons.size(), 1u);
    if (confirmed) {
      EXPECT_FALSE(state.livingPersons[1]) << "Willem, record 1, was deleted";
    }
  }
}

// What a program killed between writing a record and its pair leaves: a pair of the right size
// that is not the record's, and no index-information file, since it was not closed.
TEST(KilledWhileEditing, TheNextStartRepairsAPairThatDoesNotFitItsRecord) {
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const std::filesystem::path data = first.home() / "TOLBRIX" / "GB" / "DATA";
  {
    std::fstream pairs(data / "EXAMPLE.IXP", std::ios::binary | std::ios::in | std::ios::out);
    pairs.seekp(6 * 8);                              // Hendrik, person 7, whose parents are persons 1 and 2
    const char stale[8] = {5, 0, 0, 0, 5, 0, 0, 0};  // persons 5 and 5, low byte first
    pairs.write(stale, sizeof stale);
  }
  std::filesystem::remove(data / "EXAMPLE.IXI");
  ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
  const GenealogyState state = checkGenealogy(first.home(), kExample);
  EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
}

}  // namespace
}  // namespace tolbrix::testing
