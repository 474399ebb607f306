// The program killed while it saves a person entered in the record form, and while it deletes
// a person from the family view: what the screen confirmed is in the files, the genealogy
// opens at the next start, and no index pair or pointer is left behind that does not fit. And
// killed right after each kind of change that the screen showed as done: the files are as a
// program that was left properly leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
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

// A change that the screen shows as done, and what the next start counts after it.
struct ConfirmedChange {
  const char* what;
  void (*make)(Journey&);
  bool (*shownDone)(const Journey&);
  const char* contents;  // the opening window's count at the next start
};

void toLuiseInTheList(Journey& journey) {
  journey.press("p");
  ASSERT_TRUE(journey.waitFor("Records: 59"));
  for (int i = 0; i < 11; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Form person [12]"));
}

void saveTheForm(Journey& journey) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
}

// From the list that a form field opens: the third person, Johann Georg SCHRÖDER.
void pickTheThirdPerson(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("All Persons"));
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("[3]"));
}

bool listShows(const Journey& journey, std::string_view text) {
  return journey.row(1).find("All Persons") != std::string::npos &&
         journey.screen().find(text) != std::string::npos;
}

const ConfirmedChange kConfirmedChanges[] = {
    {"a deletion from the list",
     [](Journey& journey) {
       journey.press("p");
       ASSERT_TRUE(journey.waitFor("BOS, Geertruida"));
       journey.press("Down");
       journey.press("Del");
       ASSERT_TRUE(journey.waitFor("to be deleted for good"));
       journey.type("y");
       journey.press("Enter");
     },
     [](const Journey& journey) { return listShows(journey, "Records: 58"); }, "58 persons + 24 marriages"},
    {"a deletion of the marked records",
     [](Journey& journey) {
       journey.press("p");
       ASSERT_TRUE(journey.waitFor("BOS, Geertruida"));
       journey.press("Down");
       journey.press("m");
       ASSERT_TRUE(journey.waitFor("Marked: 1"));
       journey.press("Ctrl+Del");
       ASSERT_TRUE(journey.waitFor("Delete all marked records (Y/N)?"));
       journey.type("y");
       journey.press("Enter");
       ASSERT_TRUE(journey.waitFor("Are you sure?"));
       journey.type("y");
       journey.press("Enter");
     },
     [](const Journey& journey) { return listShows(journey, "Records: 58"); }, "58 persons + 24 marriages"},
    {"a deletion from the family view",
     [](Journey& journey) {
       journey.press("v");
       ASSERT_TRUE(journey.waitFor("Willem van der MEER"));
       journey.press("Down");  // his son Hendrik becomes the main person
       journey.press("Enter");
       ASSERT_TRUE(journey.waitUntil(
           [&] { return journey.row(6).find("Hendrik van der MEER") != std::string::npos; }, "Hendrik"));
       journey.press("Up");
       journey.press("Del");
       ASSERT_TRUE(journey.waitFor("to be deleted for good"));
       journey.type("y");
       journey.press("Enter");
     },
     [](const Journey& journey) {
       return journey.row(3).find("Willem") == std::string::npos &&
              journey.row(6).find("Hendrik") != std::string::npos;
     },
     "58 persons + 24 marriages"},
    {"a changed person",
     [](Journey& journey) {
       ASSERT_NO_FATAL_FAILURE(toLuiseInTheList(journey));
       journey.press("End");
       journey.type("x");
       ASSERT_NO_FATAL_FAILURE(saveTheForm(journey));
     },
     [](const Journey& journey) { return listShows(journey, "WEIßX, Luise"); }, "59 persons + 24 marriages"},
    {"a link to a father",
     [](Journey& journey) {
       ASSERT_NO_FATAL_FAILURE(toLuiseInTheList(journey));
       for (int i = 0; i < 3; ++i) journey.press("Tab");
       journey.press("Enter");
       ASSERT_NO_FATAL_FAILURE(pickTheThirdPerson(journey));
       ASSERT_NO_FATAL_FAILURE(saveTheForm(journey));
     },
     [](const Journey& journey) {
       return listShows(journey, "Records: 59") && journey.row(16).find("│     3│") != std::string::npos;
     },
     "59 persons + 24 marriages"},
    {"an added marriage",
     [](Journey& journey) {
       journey.press("a");
       ASSERT_TRUE(journey.waitFor("Form marriage [25]"));
       journey.press("Enter");
       ASSERT_NO_FATAL_FAILURE(pickTheThirdPerson(journey));
       ASSERT_NO_FATAL_FAILURE(saveTheForm(journey));
     },
     onTheMainMenu, "59 persons + 25 marriages"},
    {"a new person", [](Journey& journey) { ASSERT_NO_FATAL_FAILURE(enterPerson(journey, "NEWCOMER")); },
     onTheMainMenu, "60 persons + 24 marriages"},
};

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of two installations, relative to their homes, but for what only leaving writes: the
// settings and the index-information file, without which the next start lays out the lists
// anew from the records, and which an open genealogy keeps aside under a hidden name that the
// next start takes away; and the programs and their work files.
bool isKeptAside(const std::filesystem::path& file) {
  return file.parent_path() == "TOLBRIX/GB/DATA" && file.filename().string().starts_with(".EXAMPLE.IXI~.new");
}

std::set<std::filesystem::path> filesOfBoth(const std::filesystem::path& one,
                                            const std::filesystem::path& other) {
  const std::set<std::filesystem::path> leavingWrites = {"TOLBRIX/GB/TOLBRIX.CFG",
                                                         "TOLBRIX/GB/DATA/EXAMPLE.IXI"};
  std::set<std::filesystem::path> files;
  for (const auto& home : {one, other})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
      const std::filesystem::path file = entry.path().lexically_relative(home);
      if (entry.is_regular_file() && !leavingWrites.contains(file) && !isKeptAside(file) &&
          file.extension() != ".EXE" && !file.string().starts_with("TOLBRIX/TEMP/"))
        files.insert(file);
    }
  return files;
}

// A program killed as soon as the screen shows a change as done leaves the genealogy's files as
// one that was left properly does, and the next start counts the records with the change.
TEST(KilledWhileEditing, LosesNoChangeThatTheScreenShowedAsDone) {
  for (const ConfirmedChange& change : kConfirmedChanges) {
    SCOPED_TRACE(change.what);
    Journey killed(englishStart());
    Journey left(englishStart());
    for (Journey* journey : {&killed, &left}) {
      ASSERT_TRUE(journey->waitUntil([&] { return onTheMainMenu(*journey); }, "the main menu"));
      ASSERT_NO_FATAL_FAILURE(change.make(*journey));
      ASSERT_TRUE(journey->waitUntil([&] { return change.shownDone(*journey); }, "the change shown as done"));
    }
    killed.killEverything();
    while (!onTheMainMenu(left) && left.exitStatus() == -1) {
      left.press("Esc");
      (void)left.waitUntil([&] { return onTheMainMenu(left); }, "the main menu", std::chrono::seconds(2));
    }
    ASSERT_TRUE(leaveDecliningBackup(left));

    for (const std::filesystem::path& file : filesOfBoth(killed.home(), left.home()))
      EXPECT_TRUE(fileBytes(killed.home() / file) == fileBytes(left.home() / file))
          << file << " is not as a program that was left properly leaves it";

    Journey again(englishStart(), killed.home());
    ASSERT_TRUE(again.waitFor("Contents"));
    EXPECT_NE(again.screen().find(change.contents), std::string::npos) << again.screen();
    ASSERT_TRUE(leaveDecliningBackup(again));
    for (const auto& entry : std::filesystem::directory_iterator(killed.home() / "TOLBRIX" / "GB" / "DATA"))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path() << " stayed";
    const GenealogyState state = checkGenealogy(killed.home(), kExample);
    EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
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
