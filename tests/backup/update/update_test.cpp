#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "backup/update/catalogue_merge.h"
#include "backup/update/ini_merge.h"
#include "backup/update/installation_update.h"
#include "backup/update/installation_version.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::backup {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const Lines kHeader = {"0", "Lists", "List", "File", "Description", "", ""};
const Lines kFileHeader = {"1", "Lists", "List", "File", "Description", "OUTPUT\\", ""};

Lines with(Lines header, const Lines& entries) {
  header.insert(header.end(), entries.begin(), entries.end());
  return header;
}

CatalogueMerge oneFolder(Lines exclusions = {}) {
  return {"T:\\GB\\", "T:\\GB\\", exclusionEntries(exclusions)};
}

TEST(CatalogueMerge, KeepsTheUsersEntriesAndAddsTheDeliveredOnes) {
  const auto merged = oneFolder().merge(with(kHeader, {"MINE,My own list", "SHARED,My description"}),
                                        with(kHeader, {"SHARED,Delivered description", "NEW,A new list"}));
  ASSERT_TRUE(merged.lines);
  EXPECT_EQ(*merged.lines, with(kHeader, {"MINE,My own list", "SHARED,My description", "NEW,A new list"}));
}

TEST(CatalogueMerge, FiltersDuplicatesExclusionsAndTrailingEmptyLines) {
  const struct {
    const char* what;
    Lines target, source, exclusions, expected;
  } cases[] = {
      {"a user's entry held twice keeps the first", {"A,one", "A,two"}, {}, {}, {"A,one"}},
      {"an excluded user's entry goes", {"OLD,gone", "KEPT,stays"}, {}, {"old,gone  ", ","}, {"KEPT,stays"}},
      {"an excluded delivered entry is not added", {"A,a"}, {"OLD,gone"}, {"OLD,GONE"}, {"A,a"}},
      {"a lone comma after an empty line is not added", {"A,a", ""}, {",", "B,b"}, {}, {"A,a", "", "B,b"}},
      {"two empty lines both stay inside", {"A,a", "", ""}, {"B,b"}, {}, {"A,a", "", "", "B,b"}},
      {"empty lines and commas at the end go", {"A,a"}, {"B,b", "", ",", "  "}, {}, {"A,a", "B,b"}},
      {"an entry without a file comes once",
       {",No background", "A,a"},
       {",No background  ", "B,b"},
       {},
       {",No background", "A,a", "B,b"}},
      {"separators without a text all stay",
       {"A,a", ",", "B,b"},
       {"C,c", ",", "D,d"},
       {},
       {"A,a", ",", "B,b", "C,c", ",", "D,d"}},
  };
  for (const auto& c : cases) {
    const auto merged = oneFolder(c.exclusions).merge(with(kHeader, c.target), with(kHeader, c.source));
    ASSERT_TRUE(merged.lines) << c.what;
    EXPECT_EQ(*merged.lines, with(kHeader, c.expected)) << c.what;
  }
}

TEST(CatalogueMerge, TakesTheHeaderFromWhereItIsWhole) {
  const Lines shortTarget = {"0", "Lists"};
  auto merged = oneFolder().merge(shortTarget, with(kHeader, {"A,a"}));
  ASSERT_TRUE(merged.lines);
  EXPECT_EQ(*merged.lines, with(kHeader, {"A,a"}));
  merged = oneFolder().merge(with({"0", "Mine", "", "", "", "", ""}, {"A,a"}), with(kHeader, {"B,b"}));
  EXPECT_EQ(merged.lines->at(1), "Mine");
  EXPECT_FALSE(oneFolder().merge(shortTarget, Lines{"0", "x"}).lines);
}

TEST(CatalogueMerge, AFileCatalogueKnowsARelativeAndAnAbsoluteNameAsOne) {
  const auto merged = oneFolder().merge(with(kFileHeader, {"T:\\GB\\PER.LST,Persons"}),
                                        with(kFileHeader, {"PER.LST,x", "REL.LST,y"}));
  EXPECT_EQ(*merged.lines, with(kFileHeader, {"T:\\GB\\PER.LST,Persons", "REL.LST,y"}));
  EXPECT_EQ(merged.addedKeys, Lines{"REL.LST"});
}

TEST(CatalogueMerge, OlderInstallationsNamedSomeCataloguesOtherwise) {
  const struct {
    const char *listed, *version, *source;
  } cases[] = {{"TQ-SEL-1.CAT", "23C", "TQ-SEL-P.CAT"}, {"TQ-SEL-1.CAT", "", "TQ-SEL-P.CAT"},
               {"TQ-LST-2.CAT", "220", "REL-LST.CAT"},  {"TQ-SEL-1.CAT", "320", "TQ-SEL-1.CAT"},
               {"PLACES.CAT", "23A", "PLACES.CAT"},     {"TOLBRIX.CAT", "23C", nullptr},
               {"TOLBRIX.CAT", "30B", nullptr}};
  for (const auto& [listed, version, source] : cases) {
    const auto found = olderCatalogueName(listed, version);
    if (source == nullptr)
      EXPECT_FALSE(found) << listed << " " << version;
    else
      EXPECT_EQ(found.value_or("none"), source) << listed << " " << version;
  }
}

TEST(IniMerge, TheUsersOwnSectionsComeOverWithTheNewKeys) {
  const Lines delivered = {"[Default]", "#01$=YYN25N", "Title=Ancestors", "Depth=5", "[Standard]", "Depth=4"};
  const Lines users = {"[Default]", "#01$=NY",   "[Standard]", "Depth=9", "[Mine]", "Title=My line",
                       "Gone=x",    "#01$=NY3J", "[*Work]",    "Depth=1", "[Ours]", "Depth=2"};
  const Lines merged = mergedIni(delivered, users, "PER.INI", "30B");
  Lines expected = delivered;
  for (const char* line : {"[Mine]", "Title=My line", "#01$=NYN25N", "Depth=5", "[Ours]", "Depth=2",
                           "#01$=YYN25N", "Title=Ancestors"})
    expected.emplace_back(line);
  EXPECT_EQ(merged, expected);
}

TEST(IniMerge, AUsersOnlySectionIsAppendedWithoutCompletion) {
  const Lines merged =
      mergedIni({"[Default]", "Depth=5", "Title=x"}, {"[Mine]", "Depth=2"}, "PER.INI", "30B");
  EXPECT_EQ(merged, (Lines{"[Default]", "Depth=5", "Title=x", "[Mine]", "Depth=2"}));
}

TEST(IniMerge, Version23ASkipsASectionThatTheNewFileStars) {
  const Lines delivered = {"[Default]", "Depth=5", "[*X]", "Depth=1"};
  const Lines users = {"[Default]", "Depth=5", "[X]", "Depth=3"};
  EXPECT_EQ(mergedIni(delivered, users, "PER.INI", "23A"), delivered);
  EXPECT_EQ(mergedIni(delivered, users, "PER.INI", "30B").size(), delivered.size() + 2);
}

TEST(IniMerge, OptionStringsKeepEachChoiceWhoseKindStayed) {
  const struct {
    const char *user, *templ, *merged;
  } cases[] = {
      {"NY3J", "YYN25N", "NYN25N"}, {"NYNN2NYY", "YYY", "NYN"}, {"", "YN", "YN"}, {"N 5", "Y9Y", "N9Y"}};
  for (const auto& [user, templ, merged] : cases) EXPECT_EQ(mergedOptionString(user, templ), merged) << user;
}

TEST(InstallationVersion, ReleaseDatesGiveTheirCodes) {
  const struct {
    int year, month, day;
    const char* code;
  } cases[] = {{1989, 7, 1, "100"},  {1994, 12, 12, "23A"}, {1994, 12, 10, ""}, {1990, 11, 30, "200"},
               {1990, 12, 2, "200"}, {2002, 1, 31, "30B"},  {2002, 2, 1, ""},   {1999, 9, 28, "30A"}};
  for (const auto& [year, month, day, code] : cases)
    EXPECT_EQ(versionOfReleaseDate(year, month, day), code) << year << "-" << month << "-" << day;
}

class Installation : public ::testing::Test {
 protected:
  Installation() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::TEMPPATH = "T:\\TEMP\\";
    fs::create_directories(folder / "TEMP");
  }
  ~Installation() override { platform::Drives::instance().reload(); }
  testing::TempFolder folder;
};

TEST_F(Installation, AMarkerFileNamesTheVersionWhateverTheProgramsDate) {
  folder.write("OLD/VERSION.351", "");
  folder.write("OLD/TOLBRIX.EXE", "");
  EXPECT_EQ(VersieBepalen("T:\\OLD"), "351");
  folder.write("NONE/TOLBRIX.EXE", "");
  EXPECT_EQ(VersieBepalen("T:\\NONE"), "");
  EXPECT_EQ(VersieBepalen("T:\\MISSING"), "");
}

TEST_F(Installation, AfterAnUpdateTheDeliveredFilesAreMergedAndGone) {
  folder.write("NEW/GB/PLACES.CAT", "0\r\nPlaces\r\n\r\n\r\n\r\n\r\n\r\nMINE,mine\r\n");
  folder.write("NEW/GB/PLACES.CA!", "0\r\nPlaces\r\n\r\n\r\n\r\n\r\n\r\nNEW,new\r\n");
  folder.write("NEW/GB/FRESH.CA!", "0\r\nFresh\r\n\r\n\r\n\r\n\r\n\r\nA,a\r\n");
  folder.write("NEW/GB/OUTPUT/PER.INI", "[Default]\r\nDepth=5\r\n[Mine]\r\nDepth=2\r\n");
  folder.write("NEW/GB/OUTPUT/PER.IN!", "[Default]\r\nDepth=6\r\nTitle=t\r\n");
  folder.write("NEW/GB/OUTPUT/REL.IN!", "[Default]\r\nDepth=3\r\n");
  folder.write("NEW/LHA/TOLBRIX1.PIF", "");
  InstallatieBijwerken(UpdateMode::AfterUpdate, "30B", "T:\\NEW", "T:\\NEW", "GB", "T:\\TEMP\\");
  EXPECT_EQ(folder.read("NEW/GB/PLACES.CAT"), "0\r\nPlaces\r\n\r\n\r\n\r\n\r\n\r\nMINE,mine\r\nNEW,new\r\n");
  EXPECT_EQ(folder.read("NEW/GB/FRESH.CAT"), "0\r\nFresh\r\n\r\n\r\n\r\n\r\n\r\nA,a\r\n");
  EXPECT_EQ(folder.read("NEW/GB/OUTPUT/PER.INI"),
            "[Default]\r\nDepth=6\r\nTitle=t\r\n[Mine]\r\nDepth=2\r\nTitle=t\r\n");
  EXPECT_EQ(folder.read("NEW/GB/OUTPUT/REL.INI"), "[Default]\r\nDepth=3\r\n");
  for (const char* gone : {"NEW/GB/PLACES.CA!", "NEW/GB/FRESH.CA!", "NEW/GB/OUTPUT/PER.IN!",
                           "NEW/GB/OUTPUT/REL.IN!", "NEW/LHA/TOLBRIX1.PIF"})
    EXPECT_FALSE(fs::exists(folder / gone)) << gone;
}

TEST_F(Installation, AnUnreadableUserIniIsKept) {
  folder.write("NEW/GB/OUTPUT/PER.INI", "[Default]\r\nDepth=5\r\n[Mine]\r\nDepth=2\r\n");
  folder.write("NEW/GB/OUTPUT/PER.IN!", "[Default]\r\nDepth=6\r\n");
  fs::permissions(folder / "NEW/GB/OUTPUT/PER.INI", fs::perms::none);
  const bool unreadable = !std::ifstream(folder / "NEW/GB/OUTPUT/PER.INI").good();
  InstallatieBijwerken(UpdateMode::AfterUpdate, "30B", "T:\\NEW", "T:\\NEW", "GB", "T:\\TEMP\\");
  fs::permissions(folder / "NEW/GB/OUTPUT/PER.INI", fs::perms::owner_all);
  if (unreadable) {
    EXPECT_EQ(folder.read("NEW/GB/OUTPUT/PER.INI"), "[Default]\r\nDepth=5\r\n[Mine]\r\nDepth=2\r\n");
  }
}

TEST_F(Installation, ATakeOverCopiesOnlyWhatTheNewInstallationLacks) {
  folder.write("OLD/GB/TQ-DOC.CAT", "54\r\nDocuments\r\n\r\n\r\n\r\n\r\n\r\nPRINTING.DOC,Printing\r\n");
  folder.write("OLD/GB/PRINTING.DOC", "printing");
  folder.write("NEW/GB/TQ-DOC.CAT", "54\r\nDocuments\r\n\r\n\r\n\r\n\r\n\r\nGUIDE.DOC,Guide\r\n");
  folder.write("OLD/GB/TOLBRIX.CFG", "01 : DATA\\FAMILY\r\n12 : MINE.COL\r\n");
  folder.write("OLD/GB/MINE.COL", "colours");
  folder.write("OLD/GB/TOLBRIX.KEY", "02 F2        :Leiden\r\n");
  folder.write("OLD/GB/TQ-SEL-P.CAT", "0\r\nSel\r\n\r\n\r\n\r\n\r\n\r\nOLD,old\r\n");
  folder.write("OLD/GB/OWN.TXT", "old text");
  folder.write("OLD/GB/SAME.TXT", "old same");
  folder.write("OLD/GB/WEBSITE/SITE.HTX", "site");
  folder.write("OLD/GB/WEBSITE/DEEP/X.HTX", "deep");
  folder.write("OLD/GB/DATA/FAMILY.PER", "persons");
  folder.write("OLD/GB.LNG", "lng");
  folder.write("NEW/GB/TOLBRIX.CFG", "01 : DATA\\EXAMPLE\r\n12 : TQ-EGA.COL\r\n");
  folder.write("NEW/GB/TOLBRIX.KEY", "02 F2        :\r\n");
  folder.write("NEW/GB/TQ-SEL-1.CAT", "0\r\nSel\r\n\r\n\r\n\r\n\r\n\r\nNEW,new\r\n");
  folder.write("NEW/GB/same.txt", "new same");
  fs::create_directories(folder / "NEW/GB/WEBSITE");
  const UpdateSummary summary =
      InstallatieBijwerken(UpdateMode::TakeOver, "23C", "T:\\OLD", "T:\\NEW", "GB", "T:\\TEMP\\");
  // The selection and document catalogues; the document that the new entry names, MINE.COL as
  // TQ-CUST.COL, the function keys, and GB.LNG, OWN.TXT, MINE.COL and SITE.HTX.
  EXPECT_EQ(summary.cataloguesMerged, 2);
  EXPECT_EQ(summary.filesCopied, 7);
  EXPECT_EQ(folder.read("NEW/GB/PRINTING.DOC"), "printing");
  EXPECT_EQ(summary.filesNotCopied, 0);
  EXPECT_EQ(folder.read("NEW/GB/TQ-SEL-1.CAT"), "0\r\nSel\r\n\r\n\r\n\r\n\r\n\r\nNEW,new\r\nOLD,old\r\n");
  EXPECT_EQ(folder.read("NEW/GB/TQ-CUST.COL"), "colours");
  EXPECT_EQ(folder.read("NEW/GB/TOLBRIX.CFG"), "01 : DATA\\EXAMPLE\r\n12 : TQ-CUST.COL\r\n");
  EXPECT_EQ(base::SYSINFO.COLFILE, "TQ-CUST.COL");
  EXPECT_EQ(folder.read("NEW/GB/TOLBRIX.KEY"), "02 F2        :Leiden\r\n");
  EXPECT_EQ(folder.read("NEW/GB/OWN.TXT"), "old text");
  EXPECT_EQ(folder.read("NEW/GB/same.txt"), "new same");
  EXPECT_FALSE(fs::exists(folder / "NEW/GB/SAME.TXT"));
  EXPECT_EQ(folder.read("NEW/GB/WEBSITE/SITE.HTX"), "site");
  EXPECT_FALSE(fs::exists(folder / "NEW/GB/WEBSITE/DEEP"));
  EXPECT_FALSE(fs::exists(folder / "NEW/GB/DATA"));
  EXPECT_EQ(folder.read("NEW/GB.LNG"), "lng");
}

TEST_F(Installation, ATakeOverLeavesTheColoursAndKeysWhenTheOldOnesGiveNothing) {
  const struct {
    const char *what, *oldSettings, *oldKeys;
    bool customExists;
  } cases[] = {{"no colour file named", "01 : X\r\n", "02 F2        :\r\n03 F3        :   \r\n", false},
               {"a customised file present already", "12 : MINE.COL\r\n", "no colon here\r\n", true}};
  for (const auto& c : cases) {
    const testing::TempFolder place;
    platform::Drives::instance().set(platform::Drive{'U', place.path(), false, 0, 0});
    place.write("OLD/TOLBRIX.CFG", c.oldSettings);
    place.write("OLD/MINE.COL", "old colours");
    place.write("OLD/TOLBRIX.KEY", c.oldKeys);
    place.write("NEW/TOLBRIX.CFG", "12 : TQ-EGA.COL\r\n");
    place.write("NEW/TOLBRIX.KEY", "02 F2        :kept\r\n");
    if (c.customExists) place.write("NEW/TQ-CUST.COL", "new colours");
    KleurFileOvernemen("U:\\OLD\\", "TOLBRIX.CFG", "U:\\NEW\\", "TOLBRIX.CFG");
    ToetsFileOvernemen("U:\\OLD\\", "TOLBRIX.KEY", "U:\\NEW\\", "TOLBRIX.KEY");
    EXPECT_EQ(place.read("NEW/TOLBRIX.CFG"), "12 : TQ-EGA.COL\r\n") << c.what;
    EXPECT_EQ(place.read("NEW/TOLBRIX.KEY"), "02 F2        :kept\r\n") << c.what;
    EXPECT_EQ(fs::exists(place / "NEW/TQ-CUST.COL"), c.customExists) << c.what;
  }
}

TEST_F(Installation, FilesWissenPassesOverAReadOnlyFile) {
  folder.write("X/A.TMP", "");
  folder.write("X/B.TMP", "");
  folder.write("X/KEEP.TXT", "");
  fs::permissions(folder / "X/A.TMP", fs::perms::owner_read);
  FilesWissen("T:\\X\\*.TMP");
  EXPECT_TRUE(fs::exists(folder / "X/A.TMP"));
  EXPECT_FALSE(fs::exists(folder / "X/B.TMP"));
  EXPECT_TRUE(fs::exists(folder / "X/KEEP.TXT"));
  FilesWissen("T:\\X\\*.NONE");
}

}  // namespace
}  // namespace tolbrix::backup
