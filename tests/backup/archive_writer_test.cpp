// The archive writer on a fixed folder and on a small removable drive, its room rules, and the
// failures after which the last good backup must still be there.
#include "backup/archive_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "backup/file_utilities.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/ui/keyboard.h"
#include "base/ui/terminal.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::backup {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr std::uint64_t kVolumeSize = 64 * 1024, kCluster = 512;

std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// A terminal whose every wait for a key is a user who takes the volume out, puts in an empty
// one and presses Enter. The volumes taken out are kept in order.
class VolumeChanger : public base::MemoryTerminal {
 public:
  VolumeChanger(fs::path drive, fs::path shelf) : drive_(std::move(drive)), shelf_(std::move(shelf)) {}
  std::optional<platform::KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && timeout->count() == 0) return std::nullopt;
    const fs::path volume = shelf_ / std::to_string(++changes);
    fs::create_directories(volume);
    for (const auto& entry : fs::directory_iterator(drive_))
      fs::rename(entry.path(), volume / entry.path().filename());
    platform::KeyEvent enter;
    enter.character = 13;
    return enter;
  }
  int changes = 0;

 private:
  fs::path drive_, shelf_;
};

class ArchiveWriter : public ::testing::Test {
 protected:
  ArchiveWriter() {
    platform::Drives::instance().set(platform::Drive{'T', fixed.path(), false, 0, 0});
    platform::Drives::instance().set(platform::Drive{'K', removable.path(), true, kVolumeSize, kCluster});
    base::SYSINFO.BACKUPDRIVE.clear();
    base::SYSINFO.BACKUPDIRECTORY = "T:\\SAVE\\";
    base::SYSINFO.OPTIES = static_cast<std::int16_t>(base::SYSINFO.OPTIES & ~base::kOptionBackupArchive);
    base::KEYBUFFER.replace("");
  }
  ~ArchiveWriter() override {
    base::setTerminal(nullptr);
    base::KEYBUFFER.replace("");
    platform::Drives::instance().reload();
  }
  std::string archive(const std::string& bytes) const {
    fixed.write("TEMP/TQ{TMP}.LZH", bytes);
    return "T:\\TEMP\\TQ{TMP}.LZH";
  }
  TempFolder fixed, removable, shelf;
};

TEST(ArchiveRoom, WhatHasToGoForOneFile) {
  const struct {
    std::int64_t free, archive, current, older;
    Room room;
  } cases[] = {
      {1001, 1000, 500, 500, Room::Enough},          {1000, 1000, 500, 500, Room::WithoutOlderCopy},
      {600, 1000, 500, 401, Room::WithoutOlderCopy}, {600, 1000, 500, 400, Room::WithoutEitherCopy},
      {100, 1000, 500, 400, Room::TooSmall},
  };
  for (const auto& [free, archive, current, older, room] : cases)
    EXPECT_EQ(roomForOneFile(free, archive, current, older), room) << free << " " << current << " " << older;
}

TEST(ArchiveRoom, VolumeLettersAndCapacities) {
  const std::pair<int, char> letters[] = {{1, '1'}, {9, '9'}, {10, 'A'}, {35, 'Z'}};
  for (const auto& [volume, letter] : letters) EXPECT_EQ(volumeLetter(volume), letter) << volume;
  EXPECT_EQ(volumeCapacity(1000, 512, false), 512);
  EXPECT_EQ(volumeCapacity(4096, 512, true), 2048);
  EXPECT_EQ(volumeCapacity(4096, 0, false), 4096) << "a cluster size of 0 is never divided by";
  EXPECT_EQ(firstVolumeCapacity(4096, 1024, 512, true), 1024);
}

TEST_F(ArchiveWriter, ASecondBackupKeepsTheFirstAsTheOlderCopy) {
  const std::string first = randomBytes(3000, 1), second = randomBytes(4000, 2), third = randomBytes(5000, 3);
  for (const std::string* bytes : {&first, &second, &third}) {
    const WriteOutcome outcome = ArchiefNaarDoel(archive(*bytes), "FAMILY", ".LZH", "The family");
    ASSERT_TRUE(outcome.written) << outcome.status;
  }
  EXPECT_EQ(fixed.read("SAVE/FAMILY.LZH"), third) << "the missing last folder was made";
  EXPECT_EQ(fixed.read("SAVE/FAMILY.BAK"), second);
}

TEST_F(ArchiveWriter, AFolderTargetNeverSplits) {
  base::SYSINFO.BACKUPDIRECTORY = "T:\\";
  const std::string bytes = randomBytes(3 * kVolumeSize, 4);
  ASSERT_TRUE(ArchiefNaarDoel(archive(bytes), "FAMILY", ".LZH", "").written);
  EXPECT_EQ(fixed.read("FAMILY.LZH"), bytes);
}

TEST_F(ArchiveWriter, ALargeArchiveIsSplitOverVolumesThatCarryOneTime) {
  VolumeChanger changer(removable.path(), shelf.path());
  base::setTerminal(&changer);
  base::SYSINFO.BACKUPDRIVE = "K";
  const std::string bytes = randomBytes(150 * 1024, 5);
  ASSERT_TRUE(ArchiefNaarDoel(archive(bytes), "FAMILY", ".LZH", "The family").written);
  // The last volume is still in the drive; the others were taken out one by one.
  const fs::path last = shelf / "last";
  fs::rename(removable.path(), last);
  const auto information = fs::last_write_time(shelf / "1" / "FAMILY.PB");
  std::string joined;
  for (int volume = 1; volume <= changer.changes + 1; ++volume) {
    const fs::path place = volume <= changer.changes ? shelf / std::to_string(volume) : last;
    const fs::path piece = place / ("FAMILY.PB" + std::string(1, volumeLetter(volume)));
    ASSERT_TRUE(fs::exists(piece)) << piece;
    EXPECT_EQ(fs::last_write_time(piece), information) << piece;
    std::ifstream in(piece, std::ios::binary);
    joined.append(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(changer.changes, 2);
  EXPECT_EQ(joined, bytes);
  EXPECT_FALSE(fs::exists(shelf / "1" / "FAMILY.LZH"));
}

// Each failure shows a message (one key each) and gives up; the older copy is always kept.
TEST_F(ArchiveWriter, FailuresAreReportedAndKeepTheLastGoodBackup) {
  const std::string good = randomBytes(2000, 6);
  fixed.write("SAVE/FAMILY.BAK", good);
  struct Case {
    const char* what;
    std::string folder;
    bool archivePresent;
    bool targetBlocked;
  };
  const Case cases[] = {
      {"the target cannot be reached", "Q:\\NOWHERE\\", true, false},
      {"the archive cannot be read", "T:\\SAVE\\", false, false},
      {"the target cannot be written", "T:\\SAVE\\", true, true},
  };
  for (const Case& failure : cases) {
    base::SYSINFO.BACKUPDIRECTORY = failure.folder;
    std::string source = archive(randomBytes(1000, 7));
    if (!failure.archivePresent) source = "T:\\TEMP\\MISSING.LZH";
    if (failure.targetBlocked) fs::create_directories(fixed / "SAVE/FAMILY.LZH");
    base::KEYBUFFER.replace(std::string("\x1b") + "N\r");  // Esc for a plain message, No for the question
    const WriteOutcome outcome = ArchiefNaarDoel(source, "FAMILY", ".LZH", "");
    EXPECT_FALSE(outcome.written) << failure.what;
    EXPECT_NE(outcome.status, kStatusOk) << failure.what;
    EXPECT_LT(base::KEYBUFFER.contents().size(), 3U) << failure.what << ": no message was shown";
    EXPECT_EQ(fixed.read("SAVE/FAMILY.BAK"), good) << failure.what;
    fs::remove_all(fixed / "SAVE/FAMILY.LZH");
  }
}

TEST_F(ArchiveWriter, AppendingCountsFromTheWritePosition) {
  fixed.write("PIECE", "12345");
  fixed.write("JOINED", "abcdefghij");
  const base::FileNumberGuard joined(base::OpenenBestand("T:\\JOINED", "B", "RW", "RW"));
  ASSERT_TRUE(joined);
  ASSERT_TRUE(base::seekByte(joined.get(), 3));
  EXPECT_EQ(BestandToevoegen("T:\\PIECE", joined.get(), 10), kStatusOk);
  EXPECT_EQ(BestandToevoegen("T:\\NOPIECE", joined.get(), 10), kStatusCannotOpen);
}

}  // namespace
}  // namespace tolbrix::backup
