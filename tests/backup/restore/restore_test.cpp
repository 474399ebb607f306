#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "archiver/lha/reader.h"
#include "archiver/lha/unpack.h"
#include "archiver/lha/writer.h"
#include "backup/file_utilities.h"
#include "backup/restore/backup_information.h"
#include "backup/restore/placement.h"
#include "backup/restore/restore_mark.h"
#include "backup/restore/set_check.h"
#include "backup/restore/set_search.h"
#include "backup/restore/volume_join.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::backup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCatalogueHeader =
    "48\r\nGenealogies\r\nGenealogy\r\nFile\r\nDescription\r\nDATA\\\r\n\r\n";

class Restore : public ::testing::Test {
 protected:
  Restore() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::RUNPATH = base::CATPATH = "T:\\RUN\\";
    base::TEMPPATH = "T:\\TEMP\\";
    base::CATALOGUSKEUZES.clear();
    for (const char* name : {"RUN", "RUN/OUTPUT", "TEMP/BACKUP", "DATA", "ELSEWHERE"})
      fs::create_directories(folder / name);
    folder.write("RUN/TOLBRIX.CAT", kCatalogueHeader);
    folder.write("RUN/DEFFILES.CAT", kCatalogueHeader);
    folder.write("RUN/TQ-LST-1.CAT", kCatalogueHeader);
  }
  ~Restore() override {
    base::CATALOGUSKEUZES.clear();
    platform::Drives::instance().reload();
  }

  // Packs the genealogy's files and an information file, deletes the genealogy and unpacks
  // the archive into the unpack folder, as the archiver would.
  void packDeleteAndUnpack(const std::string& pbi) {
    archiver::LhaWriter writer(folder / "DATA/FAMILY.LZH");
    ASSERT_TRUE(writer.open().ok());
    for (const auto& [name, bytes] : genealogy) {
      ASSERT_TRUE(writer.addBytes(name, bytes, 1700000000).ok());
      fs::remove(folder / "DATA" / name);
    }
    ASSERT_TRUE(writer.addBytes("STANDARD.DEF", "[definition]\r\n", 1700000000).ok());
    ASSERT_TRUE(writer.addBytes("PERSONS.LST", "list\r\n", 1700000000).ok());
    ASSERT_TRUE(writer.addBytes("TOLBRIX.PBI", pbi, 1700000000).ok());
    ASSERT_TRUE(writer.finish().ok());
    archiver::LhaReader reader;
    ASSERT_EQ(reader.Open(folder / "DATA/FAMILY.LZH"), archiver::OpenResult::Opened);
    EXPECT_TRUE(archiver::unpackInto(reader, folder / "TEMP/BACKUP").failures.empty());
  }

  // A placement as the restore makes it, under its mark.
  static PlacementResult place(const Placement& placement, BackupInformation& info) {
    RestoreMark mark;
    EXPECT_TRUE(mark.begin("T:\\DATA\\FAMILY.LZH", {"T:\\TEMP\\", ".LZH"}, placement.target));
    return putInPlace(placement, info, mark);
  }

  // Every file of the genealogy's name that was unpacked is put in place.
  Placement placement(bool replace = false) const {
    return {"T:\\DATA\\",
            "T:\\TEMP\\BACKUP\\",
            "T:\\TEMP\\TQ{TMP}.LZH",
            replace,
            replace,
            genealogyFiles("T:\\TEMP\\BACKUP\\", "FAMILY")};
  }

  testing::TempFolder folder;
  const std::vector<std::pair<std::string, std::string>> genealogy = {
      {"FAMILY.DEF", "\\0\r\nT:\\RUN\\STANDARD.DEF\r\n"},
      {"FAMILY.PER", std::string("\x01\x02\x00\xff persons", 13)},
      {"FAMILY.MEM", std::string(70000, '\x7f')},
      {"FAMILY.IXP", "index"}};
};

const std::string kInformation =
    "[TOLBRIX]\r\nversion=3.51\r\ntype=pbi\r\nformat=1\r\n\r\n[Backup]\r\nfilename=T:\\DATA\\FAMILY\r\n"
    "filedescription= The Family \r\ndeffilename=T:\\RUN\\STANDARD.DEF\r\ndeffiledescription=Standard\r\n"
    "deffilenameLZH=STANDARD.DEF\r\ndate=01-02-2024\r\ntime=10:00:00\r\ntables=1\r\n\r\n[Table_1]\r\n"
    "reclen=100\r\nlstfilename=T:\\RUN\\PERSONS.LST\r\nlstfiledescription=Persons\r\n";

TEST(BackupInformationFile, ReadsWhatTheBackupWrites) {
  const BackupInformation info = parseBackupInformation(kInformation, "SET");
  EXPECT_EQ(info.genealogy, "FAMILY");
  EXPECT_EQ(info.description, " The Family ");
  EXPECT_EQ(info.definitionFile, "T:\\RUN\\STANDARD.DEF");
  EXPECT_EQ(info.definitionInArchive, "STANDARD.DEF");
  ASSERT_EQ(info.lists.size(), 1u);
  EXPECT_EQ(info.lists[0].name, "T:\\RUN\\PERSONS.LST");
  EXPECT_EQ(info.lists[0].description, "Persons");
}

TEST(BackupInformationFile, CountsHostileNamesAsAbsent) {
  const struct {
    const char* lines;
    const char* genealogy;
    const char* definition;
    const char* inArchive;
    const char* list;
  } cases[] = {
      {"filename=C:\\X\\*", "SET", "", "", ""},
      {"filename=C:\\X\\A/B.DEF", "SET", "", "", ""},
      {"filename=C:\\X\\..", "SET", "", "", ""},
      {"deffilename=C:\\DEFS\\*.DEF", "SET", "", "", ""},
      {"deffilenameLZH=..\\..\\EVIL.DEF", "SET", "", "", ""},
      {"deffilenameLZH=SUB\\STANDARD.DEF", "SET", "", "", ""},
      {"deffilenameLZH=A/B", "SET", "", "", ""},
      {"tables=1\r\n[table_1]\r\nlstfilename=C:\\RUN\\?.LST", "SET", "", "", ""},
      {"filename=C:\\GEN\\SMITH.DEF\r\ndeffilenameLZH=STD.DE!", "SMITH", "", "STD.DE!", ""},
  };
  for (const auto& c : cases) {
    const BackupInformation info = parseBackupInformation(std::string("[Backup]\r\n") + c.lines, "SET");
    EXPECT_EQ(info.genealogy, c.genealogy) << c.lines;
    EXPECT_EQ(info.definitionFile, c.definition) << c.lines;
    EXPECT_EQ(info.definitionInArchive, c.inArchive) << c.lines;
    if (!info.lists.empty()) {
      EXPECT_EQ(info.lists[0].name, c.list) << c.lines;
    }
  }
}

TEST(BackupInformationFile, StopsAtAForeignTypeAndIgnoresStrayKeys) {
  const BackupInformation info = parseBackupInformation(
      "filename=C:\\STRAY\r\n[BACKUP]\r\nfilename=A\\ONE\r\nFILENAME =X\\TWO\r\n"
      "[Tolbrix]\r\ntype=other\r\n[Backup]\r\nfilename=B\\THREE\r\n",
      "SET");
  EXPECT_EQ(info.genealogy, "ONE");
}

TEST_F(Restore, FindsSetsAndHidesOlderGenerations) {
  for (const char* name : {"DATA/SMITH.LZH", "DATA/SMITH.BAK", "DATA/JONES.BAK", "DATA/AUTOEXEC.BAK",
                           "DATA/autoexec.bak", "DATA/KIN.PB", "DATA/KIN.BK", "DATA/OLD.BK", "DATA/KIN.PB1"})
    folder.write(name, "x");
  std::vector<FoundSet> sets;
  BackupSetsZoeken("T:\\DATA\\", ".LZH", sets);
  std::vector<std::string> names;
  for (const auto& set : sets) names.push_back(set.path);
  const std::vector<std::string> expected = {"T:\\DATA\\SMITH.LZH", "T:\\DATA\\autoexec.bak",
                                             "T:\\DATA\\JONES.BAK", "T:\\DATA\\KIN.PB", "T:\\DATA\\OLD.BK"};
  EXPECT_EQ(names, expected);
  sets.clear();
  BackupSetsZoeken("Q:\\NOWHERE\\", ".LZH", sets);
  EXPECT_TRUE(sets.empty());
}

TEST_F(Restore, BringsADeletedGenealogyBackByteForByte) {
  packDeleteAndUnpack(kInformation);
  BackupInformation info = PbiLezen("T:\\TEMP\\BACKUP\\TOLBRIX.PBI", "FAMILY");
  EXPECT_FALSE(fs::exists(folder / "TEMP/BACKUP/TOLBRIX.PBI"));
  const PlacementResult result = place(placement(), info);
  EXPECT_TRUE(result.restored());
  for (const auto& [name, bytes] : genealogy) EXPECT_EQ(folder.read("DATA/" + name), bytes) << name;
  EXPECT_EQ(folder.read("RUN/STANDARD.DEF"), "[definition]\r\n");
  EXPECT_EQ(folder.read("RUN/PERSONS.LST"), "list\r\n");
  EXPECT_NE(folder.read("RUN/TOLBRIX.CAT").find("T:\\DATA\\FAMILY, The Family "), std::string::npos);
  EXPECT_NE(folder.read("RUN/DEFFILES.CAT").find("STANDARD.DEF,Standard"), std::string::npos);
  EXPECT_NE(folder.read("RUN/TQ-LST-1.CAT").find("PERSONS.LST,Persons"), std::string::npos);
}

// The restored files may share their bytes with the unpacked ones; emptying the unpack folder
// afterwards must leave the genealogy whole.
TEST_F(Restore, EmptyingTheUnpackFolderLeavesTheRestoredGenealogyWhole) {
  packDeleteAndUnpack(kInformation);
  BackupInformation info = PbiLezen("T:\\TEMP\\BACKUP\\TOLBRIX.PBI", "FAMILY");
  ASSERT_TRUE(place(placement(), info).restored());
  DirectoryWissen("T:\\TEMP\\BACKUP\\");
  EXPECT_FALSE(fs::exists(folder / "TEMP/BACKUP/FAMILY.PER"));
  for (const auto& [name, bytes] : genealogy) EXPECT_EQ(folder.read("DATA/" + name), bytes) << name;
}

// A genealogy whose definition only refers to a shared one must read through the layout it was
// written with: when the installation holds another definition under that name, the genealogy
// gets the set's as its own copy and the installation's stays as it is.
TEST_F(Restore, AGenealogyKeepsTheDefinitionItWasWrittenWith) {
  const std::string reference = "\\0\r\nT:\\RUN\\STANDARD.DEF\r\n";
  const struct {
    const char* inPlace;  // the installation's STANDARD.DEF
    std::string genealogyReads;
  } cases[] = {
      {"[definition]\r\n", reference},
      {"[another layout]\r\n", "[definition]\r\n"},
  };
  for (const auto& [inPlace, genealogyReads] : cases) {
    folder.write("RUN/STANDARD.DEF", inPlace);
    packDeleteAndUnpack(kInformation);
    BackupInformation info = PbiLezen("T:\\TEMP\\BACKUP\\TOLBRIX.PBI", "FAMILY");
    EXPECT_TRUE(place(placement(true), info).restored());
    EXPECT_EQ(folder.read("DATA/FAMILY.DEF"), genealogyReads) << inPlace;
    EXPECT_EQ(folder.read("RUN/STANDARD.DEF"), inPlace) << "the installation's definition is never replaced";
    EXPECT_EQ(folder.read("DATA/FAMILY.PER"), genealogy[1].second);
  }
}

TEST_F(Restore, AnEmptyOrForeignSetDeletesNothing) {
  folder.write("DATA/FAMILY.PER", "old persons");
  folder.write("TEMP/BACKUP/OTHER.PER", "someone else");
  BackupInformation info = parseBackupInformation(kInformation, "FAMILY");
  const PlacementResult result = place(placement(true), info);
  EXPECT_TRUE(result.nothingUnpacked);
  EXPECT_FALSE(result.restored());
  EXPECT_EQ(folder.read("DATA/FAMILY.PER"), "old persons");
  EXPECT_EQ(folder.read("RUN/TOLBRIX.CAT"), kCatalogueHeader);
}

TEST_F(Restore, ReplacingKeepsTheArchiveAndItsOlderCopy) {
  folder.write("DATA/FAMILY.LZH", "the backup");
  folder.write("DATA/FAMILY.BAK", "the older backup");
  folder.write("DATA/FAMILY.OLD", "stale");
  folder.write("TEMP/BACKUP/FAMILY.PER", "restored");
  BackupInformation info = parseBackupInformation("", "FAMILY");
  EXPECT_TRUE(place(placement(true), info).restored());
  EXPECT_EQ(folder.read("DATA/FAMILY.LZH"), "the backup");
  EXPECT_EQ(folder.read("DATA/FAMILY.BAK"), "the older backup");
  EXPECT_FALSE(fs::exists(folder / "DATA/FAMILY.OLD"));
  EXPECT_EQ(folder.read("DATA/FAMILY.PER"), "restored");
}

// A file that cannot take its place undoes the ones before it: the old genealogy stays whole,
// under the names it had.
TEST_F(Restore, AFailedCopyIsReportedAndLeavesTheGenealogyWholeAndUnregistered) {
  const struct {
    const char* locked;  // the old file that cannot be replaced
    std::map<std::string, std::string> old;
  } cases[] = {
      {"FAMILY.MEM", {{"FAMILY.MEM", "locked memo"}}},
      {"FAMILY.PER",
       {{"family.mem", "old memo"}, {"FAMILY.IXP", "old index"}, {"FAMILY.PER", "old persons"}}},
  };
  folder.write("TEMP/BACKUP/FAMILY.PER", "restored");
  folder.write("TEMP/BACKUP/FAMILY.MEM", "memo");
  folder.write("TEMP/BACKUP/FAMILY.IXP", "index");
  for (const auto& [locked, old] : cases) {
    for (const auto& [name, bytes] : old) folder.write("DATA/" + name, bytes);
    ASSERT_TRUE(platform::setReadOnly("T:\\DATA\\" + std::string(locked), true).ok());
    BackupInformation info = parseBackupInformation("", "FAMILY");
    const PlacementResult result = place(placement(true), info);
    EXPECT_EQ(result.failed, std::vector<std::string>{locked});
    ASSERT_TRUE(platform::setReadOnly("T:\\DATA\\" + std::string(locked), false).ok());
    std::map<std::string, std::string> left;
    for (const auto& entry : fs::directory_iterator(folder / "DATA"))
      left[entry.path().filename().string()] = testing::bytesOf(entry.path());
    EXPECT_EQ(left, old) << locked << ": no work copy is left behind and every old file is back";
    EXPECT_EQ(folder.read("RUN/TOLBRIX.CAT"), kCatalogueHeader);
    for (const auto& [name, bytes] : old) fs::remove(folder / "DATA" / name);
  }
}

TEST(SetFiles, FindsNamesThatDifferOnlyInCapitals) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> twins;
  } cases[] = {
      {{"EXAMPLE.PER", "EXAMPLE.REL", "example.per", "OTHER.PER"}, {"EXAMPLE.PER", "example.per"}},
      {{"Example.Mem", "EXAMPLE.PER", "EXAMPLE.MEM", "EXAMPLE.PER"},
       {"Example.Mem", "EXAMPLE.MEM", "EXAMPLE.PER", "EXAMPLE.PER"}},
      {{"EXAMPLE.PER", "EXAMPLE.REL", "TOLBRIX.PBI"}, {}},
  };
  for (const auto& [names, twins] : cases) EXPECT_EQ(caseTwins(names), twins) << names.front();
}

// The genealogy's own files are those its definition names, its index-information and sort
// files, and the files that the program keeps beside it; nothing else of its name.
TEST(GenealogyFiles, OwnAreTheDefinitionsFilesAndThoseTheProgramKeepsBesideIt) {
  const SetContents contents{
      true, 2, {"PLANT.DEF", "PLANT.PER", "PLANT.IXP", "PLANT.REL", "PLANT.IXR", "PLANT.MEM"}};
  const struct {
    const char* name;
    bool own;
  } cases[] = {
      {"PLANT.DEF", true},  {"plant.per", true},   {"PLANT.MEM", true},    {"PLANT.IXI", true},
      {"PLANT.X11", true},  {"PLANT.X29", true},   {"PLANT.X31", false},   {"PLANT.X10", false},
      {"PLANT.DOC", true},  {"PLANT.INF", true},   {"PLANT.LST", true},    {"PLANT.CAT", true},
      {"PLANT.CHK", true},  {"PLANT.REM", true},   {"PLANT.IMP", true},    {"PLANT.BAT", false},
      {"PLANT.VTX", false}, {"PLANT.INC", false},  {"PLANT.CA!", false},   {"PLANT.INI", false},
      {"PLANT.TQ", false},  {"PLANT.BAK2", false}, {"PLANT.X.PER", false}, {"OTHER.PER", false},
  };
  for (const auto& [name, own] : cases) EXPECT_EQ(isOwnFile(name, "PLANT", contents), own) << name;
}

// A genealogy goes into DATA, beside a genealogy or into a new, empty folder; never into a
// drive's root, the program's folders or a folder of other things.
TEST_F(Restore, KnowsTheFoldersMeantForGenealogies) {
  for (const char* name : {"RUN/DATA", "EMPTY", "FAMILY", "PAPERS", "LISTED"})
    fs::create_directories(folder / name);
  folder.write("FAMILY/SMITH.DEF", "definition");
  folder.write("FAMILY/SMITH.MEM", "memo");
  folder.write("PAPERS/LETTER.TXT", "a letter");
  folder.write("LISTED/NOTES.TXT", "notes");
  folder.write("RUN/TOLBRIX.CAT", std::string(kCatalogueHeader) + "T:\\LISTED\\JONES,Jones\r\n");
  const struct {
    const char* folder;
    bool meant;
  } cases[] = {
      {"T:\\RUN\\DATA\\", true}, {"T:\\EMPTY\\", true}, {"T:\\FAMILY\\", true}, {"T:\\LISTED\\", true},
      {"T:\\PAPERS\\", false},   {"T:\\", false},       {"T:\\RUN\\", false},   {"T:\\RUN\\OUTPUT\\", false},
  };
  for (const auto& [place, meant] : cases) EXPECT_EQ(meantForGenealogies(place), meant) << place;
}

// Which files of its definition an unpacked set lacks: the definition read from the set, or the
// shared one it refers to, carried in the set when the installation does not hold it.
TEST_F(Restore, NamesTheFilesOfTheDefinitionThatTheSetLacks) {
  const std::string standard =
      testing::bytesOf(testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/STANDARD.DEF");
  ASSERT_FALSE(standard.empty());
  const std::vector<std::string> everyFile = {"FAMILY.PER", "FAMILY.IXP", "FAMILY.REL", "FAMILY.IXR",
                                              "FAMILY.MEM"};
  const struct {
    const char* definition;  // FAMILY.DEF in the set; nullptr for none
    bool carriesShared;      // the set holds STANDARD.DEF, the installation does not
    std::vector<std::string> present;
    std::vector<std::string> missing;
  } cases[] = {
      {"own", false, everyFile, {}},
      {"own", false, {"FAMILY.IXP", "FAMILY.IXR", "FAMILY.MEM"}, {"FAMILY.PER", "FAMILY.REL"}},
      {nullptr, false, everyFile, {"FAMILY.DEF"}},
      {"\\0\r\nC:\\ELSEWHERE\\STANDARD.DEF\r\n", true, everyFile, {}},
      {"\\0\r\nC:\\ELSEWHERE\\STANDARD.DEF\r\n", false, everyFile, {"FAMILY.DEF"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder / "TEMP/BACKUP");
    fs::create_directories(folder / "TEMP/BACKUP");
    if (c.definition)
      folder.write("TEMP/BACKUP/FAMILY.DEF", std::string(c.definition) == "own" ? standard : c.definition);
    if (c.carriesShared) folder.write("TEMP/BACKUP/STANDARD.DEF", standard);
    for (const std::string& name : c.present) folder.write("TEMP/BACKUP/" + name, "records");
    BackupInformation info = parseBackupInformation("", "FAMILY");
    if (c.carriesShared) info.definitionInArchive = "STANDARD.DEF";
    const SetContents contents = genealogyContents("T:\\TEMP\\BACKUP\\", info);
    EXPECT_EQ(missingFiles("T:\\TEMP\\BACKUP\\", info, contents), c.missing)
        << (c.definition ? c.definition : "none");
    if (contents.definitionRead) {
      EXPECT_EQ(contents.tables, 2);
    }
  }
}

TEST_F(Restore, RefusesATableCountThatDoesNotFitAndTheProgramsOwnFiles) {
  BackupInformation info = parseBackupInformation("[Backup]\r\ntables=3\r\n", "FAMILY");
  EXPECT_FALSE(tableCountFits(info, SetContents{true, 2, {}}));
  EXPECT_TRUE(tableCountFits(info, SetContents{true, 3, {}}));
  EXPECT_TRUE(tableCountFits(parseBackupInformation("", "FAMILY"), SetContents{true, 2, {}}));

  folder.write("RUN/TOLBRIX.TXT", "texts");
  folder.write("RUN/FAMILY.MEM", "memo");
  folder.write("RUN/FAMILY.PER", "persons");
  folder.write("RUN/FAMILY.TXT", "a text of the program's kind");
  folder.write("DATA/TOLBRIX.TXT", "a user's file");
  EXPECT_EQ(installationFilesOfName("T:\\RUN\\", "TOLBRIX"),
            (std::vector<std::string>{"TOLBRIX.CAT", "TOLBRIX.TXT"}));
  EXPECT_EQ(installationFilesOfName("T:\\RUN\\", "FAMILY"), std::vector<std::string>{"FAMILY.TXT"});
  EXPECT_TRUE(installationFilesOfName("T:\\DATA\\", "TOLBRIX").empty());
}

// Beside its genealogy a set may place only a definition and preferred lists; a definition of
// the genealogy's own name travels renamed inside the set.
TEST_F(Restore, NamesTheSharedFilesThatASetMayNotBring) {
  const struct {
    const char* information;
    std::vector<std::string> foreign;
  } cases[] = {
      {"deffilename=T:\\RUN\\STANDARD.DEF\r\ndeffilenameLZH=STANDARD.DEF\r\n", {}},
      {"deffilename=T:\\RUN\\FAMILY.DEF\r\ndeffilenameLZH=FAMILY.DE!\r\n", {}},
      {"deffilename=C:\\TOLBRIX\\GB\\TOLBRIX.CA!\r\ndeffilenameLZH=TOLBRIX.CA!\r\n", {"TOLBRIX.CA!"}},
      {"deffilename=T:\\RUN\\STANDARD.DEF\r\ndeffilenameLZH=TOLBRIX.CA!\r\n", {"TOLBRIX.CA!"}},
      {"deffilename=T:\\RUN\\REGISTRY.INI\r\n", {"REGISTRY.INI"}},
      {"tables=1\r\n[Table_1]\r\nlstfilename=T:\\RUN\\PERSONS.LST\r\n", {}},
      {"tables=1\r\n[Table_1]\r\nlstfilename=T:\\RUN\\DEFFILES.CA!\r\n", {"DEFFILES.CA!"}},
      {"tables=1\r\n[Table_1]\r\nlstfilename=T:\\RUN\\ABSENT.CAT\r\n", {}},  // not in the set
  };
  folder.write("TEMP/BACKUP/FAMILY.DEF", "\\0\r\nSTANDARD.DEF\r\n");
  for (const char* name :
       {"STANDARD.DEF", "FAMILY.DE!", "TOLBRIX.CA!", "PERSONS.LST", "DEFFILES.CA!", "REGISTRY.INI"})
    folder.write(std::string("TEMP/BACKUP/") + name, "bytes");
  for (const auto& [information, foreign] : cases) {
    const BackupInformation info =
        parseBackupInformation("[Backup]\r\n" + std::string(information), "FAMILY");
    EXPECT_EQ(foreignSharedFiles("T:\\TEMP\\BACKUP\\", info), foreign) << information;
  }
  // A set whose information names no definition is judged by the reference in its own.
  folder.write("TEMP/BACKUP/FAMILY.DEF", "\\0\r\nTOLBRIX.CA!\r\n");
  EXPECT_EQ(foreignSharedFiles("T:\\TEMP\\BACKUP\\", parseBackupInformation("", "FAMILY")),
            std::vector<std::string>{"TOLBRIX.CA!"});
}

TEST(FileNameLines, BreakAfterACommaWithinTheWidth) {
  EXPECT_EQ(nameLines({"A.PER", "A.REL", "A.MEM"}, 14), (std::vector<std::string>{"A.PER, A.REL,", "A.MEM"}));
  EXPECT_EQ(nameLines({"A.PER"}, 14), std::vector<std::string>{"A.PER"});
  EXPECT_TRUE(nameLines({}, 14).empty());
}

TEST_F(Restore, ListPlacesThatLeaveTheProgramFolderBecomeTheDefault) {
  const struct {
    const char* stored;
    const char* place;
  } cases[] = {
      {"T:\\RUN\\MINE.LST", "T:\\RUN\\MINE.LST"},
      {"T:\\RUN\\..\\ELSEWHERE\\MINE.LST", "T:\\RUN\\OUTPUT\\MINE.LST"},
      {"T:\\RUN\\OUTPUT\\..\\..\\MINE.LST", "T:\\RUN\\OUTPUT\\MINE.LST"},
      {"T:\\ELSEWHERE\\MINE.LST", "T:\\RUN\\OUTPUT\\MINE.LST"},
      {"MINE.LST", "T:\\RUN\\MINE.LST"},
      {"T:\\RUN\\DATA\\OTHER.LST", "T:\\RUN\\OUTPUT\\OTHER.LST"},
  };
  fs::create_directories(folder / "RUN/DATA");
  for (const auto& [stored, place] : cases) EXPECT_EQ(listPlace(stored), place) << stored;
}

class NoQuestions : public VolumeDialogue {
 public:
  bool insertVolume(int, std::string_view) override { return ++asked, true; }
  bool retry(int state, std::string_view) override { return states.push_back(state), false; }
  void progress(std::int64_t, std::int64_t) override {}
  int asked = 0;
  std::vector<int> states;
};

TEST_F(Restore, JoinsTheVolumesOfASplitSet) {
  const std::string archive = "ABCDEFGHIJ";
  folder.write("DATA/KIN.PB", "[Backup]\r\nLength=10\r\n");
  folder.write("DATA/KIN.PB1", archive.substr(0, 6));
  folder.write("DATA/KIN.PB2", archive.substr(6));
  for (const char* name : {"T:\\DATA\\KIN.PB", "T:\\DATA\\KIN.PB1", "T:\\DATA\\KIN.PB2"})
    ASSERT_TRUE(platform::setModified(name, 1700000000).ok());
  NoQuestions dialogue;
  const VolumeSet set{"T:\\DATA\\", "KIN", ".PB"};
  EXPECT_TRUE(VolumesSamenvoegen(set, "T:\\TEMP\\TQ{TMP}.LZH", "T:\\DATA\\", {"Backup", "Length"}, dialogue));
  EXPECT_EQ(folder.read("TEMP/TQ{TMP}.LZH"), archive);
  EXPECT_EQ(dialogue.asked, 1);

  ASSERT_TRUE(platform::setModified("T:\\DATA\\KIN.PB2", 1600000000).ok());
  EXPECT_FALSE(
      VolumesSamenvoegen(set, "T:\\TEMP\\TQ{TMP}.LZH", "T:\\DATA\\", {"Backup", "Length"}, dialogue));
  EXPECT_EQ(dialogue.states, std::vector<int>{kForeignPiece});
  EXPECT_EQ(folder.read("DATA/KIN.PB2"), archive.substr(6)) << "volumes are only read";
}

}  // namespace
}  // namespace tolbrix::backup
