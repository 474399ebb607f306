// An import as a user starts it and then thinks better of it at "The import starts now. Go
// ahead?": no leaves the existing genealogy that he had agreed to empty as it was, and Esc after
// naming a new genealogy leaves nothing of it behind, not even until the next start. An import
// that empties an existing genealogy, run to its end or stopped half-way, takes only the
// genealogy's data: its own document and its other files stay, and so does its catalogue entry.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSmallGedcom =
    "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Jan /Bulk/\r\n1 SEX M\r\n0 TRLR\r\n";

Journey::Start englishStart() {
  return {installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80};
}

fs::path dataFolder(const Journey& journey) {
  return journey.home() / "TOLBRIX" / "GB" / "DATA";
}

// Every file of the genealogy's name with the hash of its bytes, by name.
std::map<std::string, std::size_t> filesNamed(const fs::path& folder, const std::string& name) {
  std::map<std::string, std::size_t> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().stem() == name)
      files[entry.path().filename().string()] = std::hash<std::string>{}(bytesOf(entry.path()));
  return files;
}

std::string catalogue(const Journey& journey) {
  return bytesOf(journey.home() / "TOLBRIX" / "GB" / "TOLBRIX.CAT");
}

bool onTheMainMenu(const Journey& journey) {
  return journey.row(1).find("Main menu") != std::string::npos &&
         journey.screen().find("Leave the program") != std::string::npos;
}

TEST(ImportTargetJourney, NoAtGoAheadLeavesTheGenealogyToBeEmptiedAsItWas) {
  TempFolder files;
  const fs::path input = files.write("small.ged", std::string(kSmallGedcom));
  fs::path home;
  std::map<std::string, std::size_t> before;
  {
    Journey first(englishStart());
    ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(first));
    home = first.home();
    before = filesNamed(dataFolder(first), "EXAMPLE");
  }
  Journey journey(englishStart(), home);
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImportIntoExample(journey, input.string()));
  journey.type("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Which GEDCOM file do you want to import?"));
  EXPECT_EQ(filesNamed(dataFolder(journey), "EXAMPLE"), before) << "at the first screen again";
  journey.press("Esc");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  EXPECT_NE(journey.screen().find("59 persons + 24 marriages"), std::string::npos) << journey.screen();
  EXPECT_NE(catalogue(journey).find("DATA\\EXAMPLE,"), std::string::npos);
  ASSERT_TRUE(leaveDecliningBackup(journey));
  auto after = filesNamed(dataFolder(journey), "EXAMPLE");
  EXPECT_EQ(after.count("EXAMPLE.NEW"), 0U);
  after.erase("EXAMPLE.IXI");  // where the list stood, written again as the program closes it
  before.erase("EXAMPLE.IXI");
  EXPECT_EQ(after, before);
}

TEST(ImportTargetJourney, EscAtGoAheadTakesTheNewGenealogyAwayAtOnce) {
  TempFolder files;
  const fs::path input = files.write("small.ged", std::string(kSmallGedcom));
  Journey journey(englishStart());
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), "LATER"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now. Go ahead?"));
  ASSERT_FALSE(filesNamed(dataFolder(journey), "LATER").empty()) << "the new genealogy was begun";
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Which GEDCOM file do you want to import?"));
  EXPECT_TRUE(filesNamed(dataFolder(journey), "LATER").empty());
  EXPECT_EQ(catalogue(journey).find("LATER"), std::string::npos);
}

// The example genealogy with a document of its own and a note of the user's beside it, in an
// installation that has been started and left once; what the folder and the catalogue then hold.
struct ExampleWithItsOwnFiles {
  TempFolder home;
  std::map<std::string, std::size_t> data;
  std::string catalogue;
};

const std::string kOwnDocument = "The van der Meer family, as far as we know it.\r\n";
const std::string kOwnNote = "Ask aunt Trui about the 1850 letters.\r\n";

void makeExampleWithItsOwnFiles(ExampleWithItsOwnFiles& made) {
  Journey first(englishStart(), made.home.path());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  std::ofstream(dataFolder(first) / "EXAMPLE.DOC", std::ios::binary) << kOwnDocument;
  std::ofstream(dataFolder(first) / "EXAMPLE.TXT", std::ios::binary) << kOwnNote;
  made.data = filesWithHashes(dataFolder(first));
  made.catalogue = catalogue(first);
}

// What an import into the example may change in its folder: the genealogy's data files, and
// nothing of any other genealogy or any other file of the example's name; its mark is gone.
void expectOnlyTheDataChanged(const ExampleWithItsOwnFiles& before, const Journey& journey) {
  const fs::path data = dataFolder(journey);
  EXPECT_EQ(bytesOf(data / "EXAMPLE.DOC"), kOwnDocument);
  EXPECT_EQ(bytesOf(data / "EXAMPLE.TXT"), kOwnNote);
  EXPECT_EQ(catalogue(journey), before.catalogue);
  const std::set<std::string> dataExtensions = {".PER", ".REL", ".IXP", ".IXR",
                                                ".MEM", ".IXI", ".DEF", ".REM"};
  auto after = filesWithHashes(data);
  auto kept = before.data;
  for (auto* files : {&after, &kept})
    std::erase_if(*files, [&](const auto& file) {
      const fs::path name(file.first);
      return name.stem() == "EXAMPLE" && (dataExtensions.contains(name.extension().string()) ||
                                          name.extension().string().starts_with(".X"));
    });
  EXPECT_EQ(after, kept);
  EXPECT_FALSE(fs::exists(data / "EXAMPLE.NEW"));
}

// From the main menu through "Go ahead?" of a GEDCOM import of the file into the example.
void goAheadIntoTheExample(Journey& journey, const fs::path& input) {
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImportIntoExample(journey, input.string()));
  journey.press("Enter");
}

// One person, and a tag that no field of the standard definition takes, so that the import asks
// whether to link the fields once it has emptied the target.
constexpr std::string_view kGedcomWithAnOddTag =
    "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Jan /Bulk/\r\n1 SEX M\r\n1 _HOBBY chess\r\n0 TRLR\r\n";

TEST(ImportTargetJourney, AnImportIntoAnExistingGenealogyKeepsItsDocumentAndItsOtherFiles) {
  TempFolder files;
  const fs::path input = files.write("small.ged", std::string(kSmallGedcom));
  ExampleWithItsOwnFiles before;
  ASSERT_NO_FATAL_FAILURE(makeExampleWithItsOwnFiles(before));
  Journey journey(englishStart(), before.home.path());
  ASSERT_NO_FATAL_FAILURE(goAheadIntoTheExample(journey, input));
  ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  EXPECT_TRUE(journey.waitFor("1 person + 0 marriages"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  expectOnlyTheDataChanged(before, journey);
}

TEST(ImportTargetJourney, StoppingAnImportIntoAnExistingGenealogyKeepsItAndSaysWhatItHolds) {
  TempFolder files;
  const fs::path input = files.write("odd.ged", std::string(kGedcomWithAnOddTag));
  const std::string gedcom = bytesOf(input);
  ExampleWithItsOwnFiles before;
  ASSERT_NO_FATAL_FAILURE(makeExampleWithItsOwnFiles(before));
  Journey journey(englishStart(), before.home.path());
  ASSERT_NO_FATAL_FAILURE(goAheadIntoTheExample(journey, input));
  ASSERT_TRUE(journey.waitFor("Do you want to link the fields now?"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Do you want to stop the import?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import was stopped before it was complete."));
  const std::string notice = journey.screen();
  EXPECT_NE(notice.find("This genealogy stays, with its entry in the catalogue:"), std::string::npos)
      << notice;
  EXPECT_NE(notice.find("DATA\\EXAMPLE"), std::string::npos) << notice;
  EXPECT_NE(notice.find("0 persons + 0 marriages"), std::string::npos) << notice;
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  EXPECT_TRUE(journey.waitFor("0 persons + 0 marriages"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  expectOnlyTheDataChanged(before, journey);
  EXPECT_TRUE(fs::exists(dataFolder(journey) / "EXAMPLE.PER"));
  EXPECT_EQ(bytesOf(input), gedcom);
}

}  // namespace
}  // namespace tolbrix::testing
