#include "engine/memo/memo_file.h"

#include <gtest/gtest.h>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "engine/model.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::engine {
namespace {

const std::string kEnd(kMemoEnd);

std::string block(std::int32_t link, std::string_view text) {
  std::string bytes = base::MKL4(link) + std::string(text);
  bytes.resize(kMemoBlockSize, '\0');
  return bytes;
}

std::string fillerBlocks(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += block(0, kEnd);
  return bytes;
}

std::string letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

class MemoFile : public ::testing::Test {
 protected:
  MemoFile() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~MemoFile() override {
    closeMemoFile();
    base::SluitenBestand(number);
    platform::Drives::instance().reload();
  }

  int open(const std::string& name, const std::string& bytes) {
    folder.write(name, bytes);
    base::SluitenBestand(number);
    number = base::OpenenBestand("T:\\" + name, "B", "RW", "");
    return number;
  }
  std::string bytes(const std::string& name) {
    EXPECT_TRUE(base::FileFlush(number));
    return folder.read(name);
  }
  std::string blockAt(const std::string& name, int k) {
    return bytes(name).substr((k - 1) * kMemoBlockSize, kMemoBlockSize);
  }

  testing::TempFolder folder;
  int number = 0;
};

TEST_F(MemoFile, RewritesItsChainAndKeepsTheSpareBlocksInReserve) {
  ASSERT_GT(open("T.MEM", fillerBlocks(10)), 0);
  const std::string sixty = letters(60), twenty = letters(20), eighty = letters(80);

  const MemoWritten first = MemoSchrijf(sixty + kEnd, number, 0);
  ASSERT_TRUE(first.status.ok());
  EXPECT_EQ(first.start, 11);
  EXPECT_EQ(bytes("T.MEM").size(), 13u * kMemoBlockSize);
  EXPECT_EQ(blockAt("T.MEM", 11), block(12, sixty.substr(0, 28)));
  EXPECT_EQ(blockAt("T.MEM", 12), block(13, sixty.substr(28, 28)));
  EXPECT_EQ(blockAt("T.MEM", 13), block(0, sixty.substr(56) + kEnd));
  EXPECT_EQ(MemoLees(number, 11), sixty + kEnd);

  const MemoWritten shorter = MemoSchrijf(twenty + kEnd, number, 11);
  ASSERT_TRUE(shorter.status.ok());
  EXPECT_EQ(shorter.start, 11);
  EXPECT_EQ(blockAt("T.MEM", 11), block(-12, twenty + kEnd));
  EXPECT_EQ(MemoLees(number, 11), twenty + kEnd);

  const MemoWritten longer = MemoSchrijf(eighty + kEnd, number, 11);
  ASSERT_TRUE(longer.status.ok());
  EXPECT_EQ(bytes("T.MEM").size(), 13u * kMemoBlockSize) << "the reserve is used before the file grows";
  EXPECT_EQ(MemoLees(number, 11), eighty + kEnd);

  const MemoWritten emptied = MemoSchrijf(kEnd, number, 11);
  ASSERT_TRUE(emptied.status.ok());
  EXPECT_EQ(emptied.start, -11);
  EXPECT_EQ(blockAt("T.MEM", 11), block(-12, kEnd));
  EXPECT_EQ(MemoLees(number, 0), kEnd);

  const MemoWritten again = MemoSchrijf(twenty + kEnd, number, emptied.start);
  EXPECT_EQ(again.start, 11);
  EXPECT_EQ(MemoLees(number, 11), twenty + kEnd);
}

TEST_F(MemoFile, SizesChainsByTheirTextAndMarker) {
  ASSERT_GT(open("T.MEM", ""), 0);
  const struct {
    std::size_t length;
    std::size_t blocks;
  } cases[] = {{1, 1}, {26, 1}, {27, 2}, {28, 2}, {56, 3}};
  std::int32_t expectedStart = 1;
  for (const auto& [length, blocks] : cases) {
    const MemoWritten written = MemoSchrijf(letters(length) + kEnd, number, 0);
    EXPECT_EQ(written.start, expectedStart) << length;
    expectedStart += static_cast<std::int32_t>(blocks);
    EXPECT_EQ(bytes("T.MEM").size(), static_cast<std::size_t>(expectedStart - 1) * kMemoBlockSize) << length;
    EXPECT_EQ(MemoLees(number, written.start), letters(length) + kEnd) << length;
  }
  EXPECT_EQ(MemoSchrijf(kEnd, number, 0).start, 0) << "an empty new memo writes nothing";
}

TEST_F(MemoFile, CutsAMemoInTheBlockThatHoldsTheLastLineAsked) {
  ASSERT_GT(open("T.MEM", ""), 0);
  const std::string text = "one\rtwo\rthree\rfour\r" + letters(40) + "\r";
  const MemoWritten written = MemoSchrijf(text + kEnd, number, 0);
  std::string expected = text.substr(0, 28);
  expected.replace(26, 2, kEnd);
  EXPECT_EQ(MemoLees(number, written.start, 2), expected);
  EXPECT_EQ(MemoLees(number, written.start), text + kEnd);
}

TEST_F(MemoFile, ReadsTheReadablePartOfABrokenChain) {
  const std::string loopWithoutEnd = block(2, letters(28)) + block(1, letters(28));
  const struct {
    const char* what;
    std::string file;
    std::int32_t start;
    std::string text;
  } cases[] = {
      {"start beyond the file", fillerBlocks(2), 9, kEnd},
      {"link beyond the file", block(7, "abc"), 1, "abc" + std::string(25, ' ') + kEnd},
      {"truncated last block", block(2, "abc") + block(0, "def").substr(0, 20), 1,
       "abc" + std::string(25, ' ') + kEnd},
  };
  for (const auto& [what, file, start, text] : cases) {
    ASSERT_GT(open("B.MEM", file), 0);
    EXPECT_EQ(MemoLees(number, start), text) << what;
  }
  ASSERT_GT(open("L.MEM", loopWithoutEnd), 0);
  const std::string looped = MemoLees(number, 1);
  EXPECT_LE(looped.size(), kLongestMemoText);
  EXPECT_EQ(looped.substr(looped.size() - 2), kEnd);
  EXPECT_EQ(looped.substr(0, 56), letters(28) + letters(28));
}

TEST_F(MemoFile, RewritingALoopingChainNeverOverwritesItsOwnText) {
  ASSERT_GT(open("L.MEM", block(2, letters(28)) + block(1, letters(28)) + fillerBlocks(2)), 0);
  const std::string text = letters(100);
  const MemoWritten written = MemoSchrijf(text + kEnd, number, 1);
  ASSERT_TRUE(written.status.ok());
  EXPECT_EQ(MemoLees(number, written.start), text + kEnd);
  EXPECT_EQ(blockAt("L.MEM", 3), block(0, kEnd)) << "another memo's block stays untouched";
}

TEST_F(MemoFile, ReadsLargeFilesThroughTheCacheAndForgetsItOnClose) {
  ASSERT_GT(open("A.MEM", fillerBlocks(100)), 0);
  const std::string long_text = letters(3000);
  const MemoWritten written = MemoSchrijf(long_text + kEnd, number, 70);
  ASSERT_TRUE(written.status.ok());
  EXPECT_EQ(MemoLees(number, 70), long_text + kEnd);
  ASSERT_TRUE(base::FileFlush(number));
  const int first = number;
  BESTAND.MEMOFILENUMMER = number;
  number = 0;
  EXPECT_EQ(MemoLees(first, 20), kEnd);  // fills the cache with blocks 20 to 83
  closeMemoFile();

  ASSERT_EQ(open("B.MEM", fillerBlocks(19) + block(0, "other genealogy" + kEnd) + fillerBlocks(80)), first)
      << "the file number is reused";
  EXPECT_EQ(MemoLees(number, 20), "other genealogy" + kEnd);
}

// Reading keeps the file's length rather than asking it for every memo: memos written after
// it was kept, by this writer or through another handle on the same file, still read back whole.
TEST_F(MemoFile, ReadsMemosWrittenAfterItsLengthWasKept) {
  for (const int filler : {10, 100}) {  // read directly and through the cache
    SCOPED_TRACE(filler);
    const std::string name = "K" + std::to_string(filler) + ".MEM";
    ASSERT_GT(open(name, fillerBlocks(filler) + "half"), 0);  // a last block cut short
    EXPECT_EQ(MemoLees(number, filler), kEnd);
    EXPECT_EQ(MemoLees(number, filler + 1), kEnd) << "the block cut short is not read";

    const std::string first = letters(100), longer = letters(200);
    const MemoWritten appended = MemoSchrijf(first + kEnd, number, 0);
    ASSERT_TRUE(appended.status.ok());
    EXPECT_EQ(appended.start, filler + 1);
    EXPECT_EQ(MemoLees(number, appended.start), first + kEnd);
    const MemoWritten grown = MemoSchrijf(longer + kEnd, number, appended.start);
    ASSERT_TRUE(grown.status.ok());
    EXPECT_EQ(MemoLees(number, grown.start), longer + kEnd);

    const auto blocks = static_cast<std::int32_t>(bytes(name).size() / kMemoBlockSize);
    const int other = base::OpenenBestand("T:\\" + name, "B", "RW", "");
    ASSERT_GT(other, 0);
    ASSERT_TRUE(base::seekByte(other, static_cast<std::uint64_t>(blocks) * kMemoBlockSize + 1));
    ASSERT_TRUE(base::writeBytes(other, block(0, "added" + kEnd)));
    ASSERT_TRUE(base::FileFlush(other));
    EXPECT_EQ(MemoLees(number, grown.start), longer + kEnd);
    EXPECT_EQ(MemoLees(number, blocks + 1), "added" + kEnd) << "a start past the kept end";
    base::SluitenBestand(other);
    emptyMemoCache();
  }
}

TEST_F(MemoFile, ReportsAFileThatCannotBeWritten) {
  for (const std::string& text : {"text" + kEnd, kEnd}) {
    const MemoWritten written = MemoSchrijf(text, 0, 5);
    EXPECT_FALSE(written.status.ok());
    EXPECT_EQ(written.start, 5) << "the field keeps its memo";
  }
}

}  // namespace
}  // namespace tolbrix::engine
