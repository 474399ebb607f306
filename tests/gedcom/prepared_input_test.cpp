#include "gedcom/files/prepared_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "base/io/file_numbers.h"
#include "gedcom/import/tag_path_walk.h"
#include "gedcom/text/gedcom_line.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::gedcom {
namespace {

class PreparedInput : public ::testing::Test {
 protected:
  PreparedInput() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~PreparedInput() override {
    for (int number = 1; number <= base::kMaxFileNumber; ++number) base::SluitenBestand(number);
    platform::Drives::instance().reload();
  }
  testing::TempFolder folder;
};

TEST_F(PreparedInput, CopiesOnlyFilesWithForeignLineEnds) {
  // The second pair LF CR straddles the first two copy blocks.
  const std::string lfcr = "0 HEAD\n\r" + std::string(4087, 'x') + "\n\ry\n\r";
  const struct {
    std::string bytes;
    bool copied;
    std::string result;
  } cases[] = {
      {"0 HEAD\r\n1 SOUR X\r\n", false, ""},
      {"0 HEAD\n1 SOUR X\n", true, "0 HEAD\r\n1 SOUR X\r\n"},
      {"0 HEAD\r\n\r\n1 SOUR X\r\n0 TRLR\r\n", false, ""},  // an empty line in a CR LF file
      {"0 HEAD\r\r1 SOUR X\r", true, "0 HEAD\r\n\r\n1 SOUR X\r\n"},
      {lfcr, true, "0 HEAD\r\n" + std::string(4087, 'x') + "\r\ny\r\n"},
      {"", false, ""},
  };
  for (const auto& [bytes, copied, result] : cases) {
    folder.write("IN.GED", bytes);
    std::filesystem::remove(folder / "WORK.TMP");
    const std::string name = RegelEindenNormaal("T:\\IN.GED", "T:\\WORK.TMP");
    EXPECT_EQ(name, copied ? "T:\\WORK.TMP" : "T:\\IN.GED") << bytes.substr(0, 20);
    if (copied) {
      EXPECT_EQ(folder.read("WORK.TMP"), result) << bytes.substr(0, 20);
    }
    EXPECT_EQ(folder.read("IN.GED"), bytes);
  }
  folder.write("IN.GED", "0 HEAD\n");
  EXPECT_EQ(RegelEindenNormaal("T:\\IN.GED", "T:\\NOFOLDER\\WORK.TMP"), "T:\\IN.GED");
  EXPECT_EQ(RegelEindenNormaal("T:\\MISSING.GED", "T:\\WORK.TMP"), "T:\\MISSING.GED");
}

TEST_F(PreparedInput, NormalisesTheFileRecordByRecord) {
  folder.write("IN.GED", "0 HEAD\r\n\r\n  1 SOUR X\r\n0 @F1@ FAM\r\n1 MARR\r\n2 TYPE civil\r\n0 TRLR");
  ASSERT_EQ(normaliseInputFile("T:\\IN.GED", "T:\\OUT.TMP", {}), NormaliseResult::Done);
  EXPECT_EQ(folder.read("OUT.TMP"), "0 HEAD\r\n1 SOUR X\r\n0 @F1@ FAM\r\n1 MARR(Civil)\r\n0 TRLR\r\n");
  EXPECT_EQ(normaliseInputFile("T:\\MISSING.GED", "T:\\OUT.TMP", {}), NormaliseResult::InputNotOpened);
}

// Every public sample goes through the whole preparation and the line reader, or is refused.
TEST_F(PreparedInput, EverySampleIsPreparedOrRefused) {
  const char* samples = std::getenv("TOLBRIX_GEDCOM_SAMPLES");
  if (!samples) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  platform::Drives::instance().set(platform::Drive{'S', samples, false, 0, 0});
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".ged") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const std::string path = "S:\\" + name;
    const auto problem = checkGedcomFile(path);
    if (name == "utf16.ged") {
      EXPECT_EQ(problem, UnreadableInput::Utf16);
      EXPECT_EQ(unreadableInputText(*problem), 1091);
      continue;
    }
    EXPECT_EQ(problem, std::nullopt) << name;
    const std::string crlf = RegelEindenNormaal(path, "T:\\GED2.TMP");
    ASSERT_EQ(normaliseInputFile(crlf, "T:\\GED3.TMP", {}), NormaliseResult::Done) << name;
    const std::string prepared = folder.read("GED3.TMP");
    const TagPathTable table;
    TagPathWalk walk(table);
    int splits = 0;
    for (std::size_t at = 0; at < prepared.size();) {
      const std::size_t end = prepared.find("\r\n", at);
      std::string line = prepared.substr(at, end - at);
      const GedcomLine split = GEDCOMregelSplits(line);
      int level = split.level;
      walk.move(level, split.tag);
      splits += split.splits();
      at = end == std::string::npos ? prepared.size() : end + 2;
    }
    EXPECT_GT(splits, 0) << name;
  }
  EXPECT_GE(files, 9);
}

TEST(LineReader, RandomBytesNeverCrashOrHang) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 80);
  const char alphabet[] = "0123 @@#\t\r\nABCDEFHINTcontaAND";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  const auto started = std::chrono::steady_clock::now();
  const TagPathTable table;
  TagPathWalk walk(table);
  for (int round = 0; round < 200000; ++round) {
    std::string line(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : line) c = round % 2 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    const GedcomLine split = GEDCOMregelSplits(line);
    int level = split.level;
    walk.move(level, split.tag);
    EXPECT_LE(split.value.size(), line.size());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

}  // namespace
}  // namespace tolbrix::gedcom
