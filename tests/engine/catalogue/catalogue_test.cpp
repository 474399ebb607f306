#include "engine/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/io/folders.h"
#include "base/io/settings.h"
#include "engine/program_state.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "support/temp_folder.h"

namespace tolbrix::engine {
namespace {

constexpr const char* kHeader = "48\r\nGenealogies\r\nGenealogy\r\nFile\r\nDescription\r\nDATA\\\r\n\r\n";

class Catalogues : public ::testing::Test {
 protected:
  Catalogues() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::RUNPATH = base::CATPATH = base::TEMPPATH = "T:\\";
    base::CATALOGUSKEUZES.clear();
  }
  ~Catalogues() override {
    PROGRAMMASTATUS = 0;
    base::CATALOGUSKEUZES.clear();
    platform::Drives::instance().reload();
  }
  void write(const std::string& entries) const { folder.write("TEST.CAT", kHeader + entries); }
  std::string stored() const { return folder.read("TEST.CAT"); }
  CatalogueOutcome call(CatalogueChoice& choice, std::int32_t flags) {
    return CatalogusKeuze("TEST.CAT  ", choice, flags);
  }

  testing::TempFolder folder;
};

TEST_F(Catalogues, ReadFieldsWithTagsDecodedAndTrailingBlanksGone) {
  const auto catalogue = parseCatalogue(
      {" 51", "T", "E", "F", "D", "P", "x", "A<44>B  ,one, two  ", "  NOCOMMA", "<65><1000>,<26>", ""});
  EXPECT_EQ(catalogue.header.flags, 51);
  EXPECT_FALSE(catalogue.header.separatorWasEmpty);
  const std::vector<CatalogueEntry> expected = {
      {"A,B", "one, two"}, {"  NOCOMMA", ""}, {"A<1000>", "\x1a"}, {"", ""}};
  EXPECT_EQ(catalogue.entries, expected);
}

TEST_F(Catalogues, WriteTagsCommasOfTheFileFieldAndDropsTrailingEmptyEntries) {
  Catalogue catalogue = parseCatalogue({"48", "T", "E", "F", "D", "", "not empty"});
  catalogue.entries = {{"A,B", "c,d\x1a"}, {"", ""}, {"X", "y"}, {" ", " "}, {"", ""}};
  const std::vector<std::string> expected = {"48", "T", "E", "F", "D", "", "", "A<44>B,c,d<26>", ",", "X,y"};
  EXPECT_EQ(renderCatalogue(catalogue), expected);
  catalogue.entries = {{"", ""}, {"", ""}};
  EXPECT_EQ(renderCatalogue(catalogue).size(), 8u) << "one entry stays";
}

TEST_F(Catalogues, ALineEndReadFromATagSurvivesARewrite) {
  write("A<10>B,one<13><10>two\r\nC,three\r\n");
  const auto read = readCatalogue("T:\\TEST.CAT");
  ASSERT_TRUE(read);
  ASSERT_TRUE(writeCatalogue("T:\\TEST.CAT", *read));
  EXPECT_EQ(stored(), std::string(kHeader) + "A<10>B,one<13><10>two\r\nC,three\r\n");
  const std::vector<CatalogueEntry> expected = {{"A\nB", "one\r\ntwo"}, {"C", "three"}};
  EXPECT_EQ(readCatalogue("T:\\TEST.CAT")->entries, expected);
}

TEST_F(Catalogues, FileColumnFollowsTheLowestBits) {
  const struct {
    std::int16_t flags;
    FileColumn column;
  } cases[] = {{0x32, FileColumn::Name},
               {3, FileColumn::FolderAndName},
               {6, FileColumn::NameAndExtension},
               {7, FileColumn::FolderNameAndExtension},
               {4, FileColumn::None},
               {1, FileColumn::None}};
  for (const auto& [flags, column] : cases) EXPECT_EQ(fileColumnOf(flags), column) << flags;
}

TEST_F(Catalogues, KeysMatchWithoutCaseAndWithTheLanguageFolderAndTheLastMatchCounts) {
  write("DATA\\FAM,first\r\nT:\\data\\fam,second\r\nOTHER,third\r\n");
  CatalogueChoice choice{"data\\Fam", ""};
  EXPECT_EQ(call(choice, kCallLookUp), CatalogueOutcome::Done);
  EXPECT_EQ(choice.description, "second");
  choice = {"MISSING", "kept"};
  EXPECT_EQ(call(choice, kCallLookUp), CatalogueOutcome::Done);
  EXPECT_EQ(choice.description, "");
  choice = {"MISSING", ""};
  EXPECT_EQ(call(choice, kCallPresence), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "");
  choice = {"OTHER", ""};
  EXPECT_EQ(call(choice, kCallPresence), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "OTHER");
}

TEST_F(Catalogues, ChangeOperationsRewriteTheFileAndKeepItsFlagWord) {
  write("A,one\r\nB,two\r\nC,three\r\n");
  PROGRAMMASTATUS = kReadOnlySwitch;
  CatalogueChoice choice{"B", "NEW,B"};
  ASSERT_EQ(call(choice, kCallRename), CatalogueOutcome::Done);
  choice = {"NEW<44>B", "renamed"};
  ASSERT_EQ(call(choice, kCallSetDescription), CatalogueOutcome::Done);
  choice = {"A", ""};
  ASSERT_EQ(call(choice, kCallDelete), CatalogueOutcome::Done);
  choice = {"D,E", "four"};
  ASSERT_EQ(call(choice, kCallAppend | kCallEditorAlone | kCallKeepScreen), CatalogueOutcome::Done);
  EXPECT_EQ(stored(), std::string(kHeader) + "NEW<44>B,renamed\r\nC,three\r\nD<44>E,four\r\n");
}

TEST_F(Catalogues, LookUpAndCurrentNeverStoreAnAppendedEntry) {
  write("A,one\r\n");
  for (const std::int32_t flags : {kCallAppend | kCallLookUp, kCallAppend | kCallCurrent}) {
    CatalogueChoice choice{"B", "two"};
    ASSERT_EQ(call(choice, flags), CatalogueOutcome::Done);
    EXPECT_EQ(stored(), std::string(kHeader) + "A,one\r\n");
  }
}

TEST_F(Catalogues, RememberTheLastEntryChosenInThreeDigits) {
  write("A,one\r\nB,two\r\nC,three\r\n");
  CatalogueChoice choice;
  ASSERT_EQ(call(choice, kCallCurrent), CatalogueOutcome::Done);
  EXPECT_EQ(base::CATALOGUSKEUZES, "001|T:\\TEST.CAT|");
  EXPECT_EQ(choice.file, "A");
  rememberEntry("T:\\TEST.CAT", 1003);
  EXPECT_EQ(base::CATALOGUSKEUZES, "003|T:\\TEST.CAT|");
  choice = {};
  ASSERT_EQ(call(choice, kCallCurrent), CatalogueOutcome::Done);
  EXPECT_EQ(choice.description, "three");
  const struct {
    std::size_t remembered;
    std::string file;
  } cases[] = {{1000, "A"}, {1005, "A"}, {2, "B"}};
  for (const auto& [remembered, file] : cases) {
    rememberEntry("T:\\TEST.CAT", remembered);
    choice = {};
    ASSERT_EQ(call(choice, kCallCurrent), CatalogueOutcome::Done);
    EXPECT_EQ(choice.file, file) << remembered;
  }
  choice = {};
  ASSERT_EQ(call(choice, kCallFirst), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "A");
  EXPECT_EQ(base::CATALOGUSKEUZES, "001|T:\\TEST.CAT|");
}

TEST_F(Catalogues, AnEmptyCatalogueGivesEmptyTextsAndTheDefaultPathIsCompleted) {
  write("");
  CatalogueChoice choice{"", "x"};
  ASSERT_EQ(call(choice, kCallCurrent), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "");
  EXPECT_EQ(choice.description, "");
  ASSERT_EQ(call(choice, kCallDefaultPath), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "T:\\DATA\\");
}

TEST_F(Catalogues, AMissingCatalogueEmptiesBothTextsAndRemembersNothing) {
  CatalogueChoice choice{"A", "one"};
  EXPECT_EQ(call(choice, kCallLookUp), CatalogueOutcome::Unreadable);
  EXPECT_EQ(choice.file, "");
  EXPECT_EQ(choice.description, "");
  EXPECT_EQ(base::CATALOGUSKEUZES, "");
}

TEST_F(Catalogues, AChangeThatCannotBeWrittenIsReportedAndTheFileStaysAsItWas) {
  write("A,one\r\n");
  ASSERT_TRUE(platform::setReadOnly("T:\\TEST.CAT", true).ok());
  CatalogueChoice choice{"A", "changed"};
  EXPECT_EQ(call(choice, kCallSetDescription), CatalogueOutcome::NotSaved);
  EXPECT_EQ(stored(), std::string(kHeader) + "A,one\r\n");
  ASSERT_TRUE(platform::setReadOnly("T:\\TEST.CAT", false).ok());
}

// The pick list as the screens would run it: it chooses the second entry, having changed it.
class ScriptedScreens : public CatalogueScreens {
 public:
  bool keep = true;
  std::int16_t flagsSeen = 0;
  PickOutcome pickList(LoadedCatalogue& loaded, std::int32_t) override {
    flagsSeen = loaded.pickFlags;
    loaded.entry(2).description = "edited";
    loaded.changed = true;
    return {chooseEntry(loaded, 2), keep};
  }
  CatalogueChoice editEntry(LoadedCatalogue&, std::size_t, std::int32_t) override { return {}; }
  void reportUnreadable(std::string_view) override {}
  void reportDamagedHead(std::string_view path) override { damageReported.emplace_back(path); }
  void beep() override {}
  std::vector<std::string> damageReported;
};

TEST_F(Catalogues, ThePickListsAnswerDecidesWhetherItsChangesAreWritten) {
  ScriptedScreens screens;
  setCatalogueScreens(&screens);
  write("A,one\r\nB,two\r\n");
  CatalogueChoice choice;
  ASSERT_EQ(call(choice, 0), CatalogueOutcome::Done);
  EXPECT_EQ(choice.description, "edited");
  EXPECT_EQ(stored(), std::string(kHeader) + "A,one\r\nB,edited\r\n");
  EXPECT_EQ(base::CATALOGUSKEUZES, "002|T:\\TEST.CAT|");
  EXPECT_EQ(screens.flagsSeen, 48);

  screens.keep = false;
  PROGRAMMASTATUS = kReadOnlySwitch;
  write("A,one\r\nB,two\r\n");
  ASSERT_EQ(call(choice, 0), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "");
  EXPECT_EQ(stored(), std::string(kHeader) + "A,one\r\nB,two\r\n");
  EXPECT_EQ(screens.flagsSeen, 0) << "read-only: no inserting or editing in the list";
  setCatalogueScreens(nullptr);
}

// Bytes that overwrote the head of a catalogue, as a failing disk leaves them.
const std::string kNoise =
    "S\xf3'f\xa7\r\x13\xd3\x8a\x19^\x96\x0f\xe9\x82"
    "7\t\x17pl";

TEST_F(Catalogues, AnOverwrittenHeadKeepsTheEntriesBelowIt) {
  // What survives of the head: the editor's title, the two labels and the default path.
  using Kept = std::vector<std::string>;
  const struct {
    const char* what;
    std::vector<std::string> lines;
    Kept kept;
    std::vector<CatalogueEntry> entries;
  } cases[] = {
      {"the head and its line ends gone",
       {kNoise, "DATA\\A,one", "DATA\\B,two"},
       {"", "", "", "DATA\\"},
       {{"DATA\\A", "one"}, {"DATA\\B", "two"}}},
      {"noise of several lines", {kNoise, kNoise, "X,three"}, {"", "", "", ""}, {{"X", "three"}}},
      {"the first entry run into the noise",
       {kNoise + "\xaf"
                 "data\\A,one",
        "DATA\\B,two"},
       {"", "", "", "DATA\\"},
       {{"data\\A", "one"}, {"DATA\\B", "two"}}},
      {"the flag word and the title gone",
       {kNoise + "ies", "Genealogy", "File", "Description", "PLACE\\", "", "DATA\\A,one"},
       {"Genealogy", "File", "Description", "PLACE\\"},
       {{"DATA\\A", "one"}}},
  };
  for (const auto& [what, lines, kept, entries] : cases) {
    const CatalogueHeader header = parseCatalogue(lines).header;
    EXPECT_TRUE(header.damaged) << what;
    EXPECT_EQ(fileColumnOf(header.flags), FileColumn::FolderAndName) << what;
    EXPECT_EQ(header.flags & (kEntriesInsertable | kEntriesEditable), kEntriesInsertable | kEntriesEditable);
    EXPECT_EQ(header.title, "") << what;
    EXPECT_EQ((Kept{header.editorTitle, header.fileLabel, header.descriptionLabel, header.defaultPath}), kept)
        << what;
    EXPECT_EQ(parseCatalogue(lines).entries, entries) << what;
  }
  for (const std::string first : {"48", " 51 ", "", "-1"})
    EXPECT_FALSE(parseCatalogue({first, "T", "E", "F", "D", "", "", "A,one"}).header.damaged) << first;
}

TEST_F(Catalogues, AnOverwrittenHeadIsToldOnceAndWrittenWholeWithTheNextChange) {
  ScriptedScreens screens;
  setCatalogueScreens(&screens);
  folder.write("TEST.CAT", kNoise + "\r\nDATA\\A,one\r\n");
  CatalogueChoice choice;
  ASSERT_EQ(call(choice, kCallDefaultPath), CatalogueOutcome::Done);
  EXPECT_EQ(choice.file, "T:\\DATA\\") << "a new entry goes where the others are";
  choice = {"DATA\\B", "two"};
  ASSERT_EQ(call(choice, kCallAppend | kCallSetDescription), CatalogueOutcome::Done);
  EXPECT_EQ(stored(), "51\r\n\r\n\r\n\r\n\r\nDATA\\\r\n\r\nDATA\\A,one\r\nDATA\\B,two\r\n");
  ASSERT_EQ(screens.damageReported.size(), 1u);
  EXPECT_EQ(screens.damageReported[0], "T:\\TEST.CAT");
  setCatalogueScreens(nullptr);
}

}  // namespace
}  // namespace tolbrix::engine
