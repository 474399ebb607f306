// The staging folder's helpers and the archiver hand-over's words.
#include "backup/file_utilities.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backup/archiver_handover.h"
#include "backup/backup_set.h"
#include "base/io/folders.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/batch_words.h"
#include "support/temp_folder.h"

namespace tolbrix::backup {
namespace {

namespace fs = std::filesystem;

class DriveT : public ::testing::Test {
 protected:
  DriveT() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~DriveT() override { platform::Drives::instance().reload(); }
  testing::TempFolder folder;
};

TEST_F(DriveT, CopyingASetLeavesOutArchivesOlderCopiesAndStoredDefinitions) {
  for (const char* name : {"GEN/FAMILY.DEF", "GEN/FAMILY.PER", "GEN/FAMILY.LZH", "GEN/FAMILY.lzh",
                           "GEN/FAMILY.BAK", "GEN/FAMILY.DE!", "GEN/FAMILY.BAK2", "GEN/OTHER.PER"})
    folder.write(name, name);
  fs::create_directories(folder / "STAGE");
  EXPECT_EQ(BestandenKopieren("T:\\GEN\\FAMILY.*", "T:\\STAGE\\"), 0);
  std::vector<std::string> copied;
  for (const auto& entry : fs::directory_iterator(folder / "STAGE"))
    copied.push_back(entry.path().filename());
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"FAMILY.BAK2", "FAMILY.DEF", "FAMILY.PER"}));
}

TEST_F(DriveT, StagingAndEmptyingTheFolderLeaveTheSetAsItWas) {
  // Staged members may be the set's own files under a second name: emptying the folder, which
  // makes read-only files writable to delete them, must not reach the set.
  folder.write("GEN/FAMILY.DEF", "definition");
  folder.write("GEN/FAMILY.PER", "persons");
  ASSERT_TRUE(platform::setModified("T:\\GEN\\FAMILY.PER", 1'500'000'000));
  ASSERT_TRUE(platform::setReadOnly("T:\\GEN\\FAMILY.DEF", true));
  fs::create_directories(folder / "STAGE");
  EXPECT_EQ(BestandenKopieren("T:\\GEN\\FAMILY.*", "T:\\STAGE\\"), 0);
  EXPECT_EQ(folder.read("STAGE/FAMILY.DEF"), "definition");
  EXPECT_EQ(folder.read("STAGE/FAMILY.PER"), "persons");
  EXPECT_EQ(platform::describe("T:\\STAGE\\FAMILY.PER")->modified, 1'500'000'000);

  DirectoryWissen("T:\\STAGE\\");
  EXPECT_FALSE(fs::exists(folder / "STAGE"));
  EXPECT_EQ(folder.read("GEN/FAMILY.DEF"), "definition");
  EXPECT_EQ(folder.read("GEN/FAMILY.PER"), "persons");
  EXPECT_TRUE(platform::describe("T:\\GEN\\FAMILY.DEF")->readOnly);
  EXPECT_FALSE(platform::describe("T:\\GEN\\FAMILY.PER")->readOnly);
}

TEST_F(DriveT, EmptyingAFolderTriesEachFileOnceAndKeepsWhatItCannotRemove) {
  folder.write("STAGE/A.TXT", "a");
  folder.write("STAGE/B.TXT", "b");
  ASSERT_TRUE(platform::setReadOnly("T:\\STAGE\\B.TXT", true));
  DirectoryWissen("T:\\STAGE\\");
  EXPECT_FALSE(fs::exists(folder / "STAGE")) << "the read-only file went as well";

  folder.write("KEEP/A.TXT", "a");
  fs::create_directories(folder / "KEEP" / "SUB");
  DirectoryWissen("T:\\KEEP\\");  // comes to an end, though the folder cannot go
  EXPECT_FALSE(fs::exists(folder / "KEEP" / "A.TXT"));
  EXPECT_TRUE(fs::exists(folder / "KEEP" / "SUB"));
  DirectoryWissen("T:\\MISSING\\");
}

TEST_F(DriveT, TheReferenceLineAndTheSharedDefinitionsNameInTheSet) {
  folder.write("GEN/FAMILY.DEF", "\r\n\\0\r\nDEFS\\FAMILY.DEF\r\n");
  folder.write("GEN/OWN.DEF", "\\1\r\n\\0\r\nX.DEF\r\n");
  EXPECT_EQ(DefOmschrijvingGet("T:\\GEN\\FAMILY.DEF"), "DEFS\\FAMILY.DEF");
  EXPECT_EQ(DefOmschrijvingGet("T:\\GEN\\OWN.DEF"), "");
  EXPECT_EQ(DefOmschrijvingGet("T:\\GEN\\MISSING.DEF"), "");
  EXPECT_EQ(sharedNameInSet("C:\\GEN\\FAMILY", "C:\\GEN\\DEFS\\FAMILY.DEF"), "FAMILY.DE!");
  EXPECT_EQ(sharedNameInSet("C:\\GEN\\FAMILY", "C:\\TOLBRIX\\GB\\STANDARD.DEF"), "STANDARD.DEF");
}

TEST_F(DriveT, TheStampFailsOnAReadOnlyDefinition) {
  folder.write("GEN/FAMILY.DEF", "x");
  EXPECT_TRUE(DefDatumZetten("T:\\GEN\\FAMILY.DEF"));
  ASSERT_TRUE(platform::setReadOnly("T:\\GEN\\FAMILY.DEF", true));
  EXPECT_FALSE(DefDatumZetten("T:\\GEN\\FAMILY.DEF"));
}

TEST(ArchiverHandover, ResultLinesAndLiteralPaths) {
  const std::pair<const char*, ArchiverResult> lines[] = {{"", ArchiverResult::Success},
                                                          {"ERR1", ArchiverResult::CannotMake},
                                                          {"ERR2", ArchiverResult::FileUnreadable},
                                                          {"ERR3", ArchiverResult::Damaged},
                                                          {"SEGMENTATION FAULT", ArchiverResult::Unknown}};
  for (const auto& [line, result] : lines) EXPECT_EQ(resultOf(line), result) << line;

  const std::string kept = base::TEMPPATH;
  base::TEMPPATH = "X:\\MY TEMP & CO\\";
  const std::string command = archiverCommand(workFiles());
  base::TEMPPATH = kept;
  const auto words = platform::splitWords(command, [](std::string_view) { return std::nullopt; });
  ASSERT_EQ(words.size(), 3U) << command;
  EXPECT_EQ(words[1].text(), "@X:\\MY TEMP & CO\\TQ{LHA}.TXT");
  EXPECT_TRUE(words[1].isLiteral());
  EXPECT_EQ(words[2].text(), "X:\\MY TEMP & CO\\");
}

}  // namespace
}  // namespace tolbrix::backup
