#include "installer/sumward/sumward.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace tolbrix::installer {
namespace {

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

std::string shown(const SumwardRun& run) {
  std::string text;
  for (const auto& piece : run.screen) text += piece.text;
  return text;
}

// Expected values from zlib's crc32 and a bitwise CRC-16/XMODEM.
TEST(Sumward, ComputesTheChecksumsOfWholeFilesAcrossPieces) {
  const testing::TempFolder folder;
  const struct {
    std::string contents;
    const char* crc16;
    const char* crc32;
  } cases[] = {{"", "0000", "00000000"},
               {"123456789", "31C3", "CBF43926"},
               {pattern(kSumwardPiece), "4273", "BDA86FF3"},
               {pattern(kSumwardPiece + 1), "D47A", "31DC4CF0"}};
  for (const auto& [contents, crc16, crc32] : cases) {
    const auto sums = fileChecksums(folder.write("f.bin", contents));
    ASSERT_TRUE(sums);
    EXPECT_EQ(hexDigits(sums->crc16, 4), crc16) << contents.size();
    EXPECT_EQ(hexDigits(sums->crc32, 8), crc32) << contents.size();
  }
}

TEST(Sumward, ReadsItsCommandLine) {
  const struct {
    std::vector<std::string> words;
    bool usage, batch, silent;
    const char* name;
    const char* crc16;
    const char* crc32;
  } cases[] = {
      {{}, true, false, false, "", "", ""},
      {{"A.TXT", "/?"}, true, false, false, "", "", ""},
      {{"/BAT", "A.TXT"}, false, true, false, "A.TXT", "", ""},
      {{"/E", "A.TXT", "31c3", "cbf43926"}, false, false, true, "A.TXT", "31C3", "CBF43926"},
      {{"A.TXT", "31c3"}, false, false, false, "A.TXT", "31C3", ""},
      {{"A.TXT", "cbf43926"}, false, false, false, "A.TXT", "", "CBF43926"},
      {{"/bat"}, false, false, false, "/bat", "", ""},  // switches only in upper case
  };
  for (const auto& c : cases) {
    const auto request = parseSumward(c.words);
    EXPECT_EQ(request.usage, c.usage) << c.name;
    if (c.usage) continue;
    EXPECT_EQ(request.batchLine, c.batch) << c.name;
    EXPECT_EQ(request.silent, c.silent) << c.name;
    EXPECT_EQ(request.fileName, c.name);
    EXPECT_EQ(request.expectedCrc16, c.crc16) << c.name;
    EXPECT_EQ(request.expectedCrc32, c.crc32) << c.name;
  }
}

TEST(Sumward, AnswersMatchMissingAndChangedByExitCode) {
  const testing::TempFolder folder;
  const auto file = folder.write("NINE.TXT", "123456789");
  const auto name = file.string();
  const struct {
    std::vector<std::string> words;
    SumwardExit exit;
    const char* shows;
  } cases[] = {
      {{name, "31C3", "CBF43926"}, SumwardExit::Matches, " Ok.\n"},
      {{name, "31c3"}, SumwardExit::Matches, " Ok.\n"},
      {{name, "31C4"}, SumwardExit::Changed, " CHANGED. "},
      {{name, "31C3", "CBF43927"}, SumwardExit::Changed, " CHANGED. "},
      {{(folder / "GONE.TXT").string(), "31C3"}, SumwardExit::Missing, " MISSING. "},
      {{"/E", (folder / "GONE.TXT").string()}, SumwardExit::Missing, ""},
      {{name}, SumwardExit::Matches, " 31C3  CBF43926\n"},
  };
  for (const auto& [words, exit, shows] : cases) {
    const auto request = parseSumward(words);
    const auto run = runSumward(request, std::filesystem::path(request.fileName));
    EXPECT_EQ(run.exit, exit) << words.back();
    EXPECT_NE(shown(run).find(shows), std::string::npos) << shown(run);
    if (request.silent) {
      EXPECT_TRUE(run.screen.empty());
    }
  }
}

// A batch file tests the exit code alone: a call that checks nothing must not read as a match,
// while the usage asked for with "/?" is no failure.
TEST(Sumward, AWrongCallShowsTheUsageAndEndsWithItsOwnCode) {
  const testing::TempFolder folder;
  const auto name = folder.write("NINE.TXT", "123456789").string();
  const struct {
    std::vector<std::string> words;
    SumwardExit exit;
    bool showsUsage;
  } cases[] = {
      {{}, SumwardExit::WrongCall, true},
      {{"/E"}, SumwardExit::WrongCall, false},
      {{name, "31C"}, SumwardExit::WrongCall, true},
      {{"/E", name, "CBF4392"}, SumwardExit::WrongCall, false},
      {{name, "ZZZZ"}, SumwardExit::WrongCall, true},
      {{name, "CBF43926", "31C3"}, SumwardExit::WrongCall, true},  // the two sums swapped
      {{name, "31C3", "31C3"}, SumwardExit::WrongCall, true},
      {{name, "31C3", "CBF43926", "/E"}, SumwardExit::WrongCall, true},
      {{"", "31C3"}, SumwardExit::WrongCall, true},
      {{"/e", name}, SumwardExit::WrongCall, true},  // the switch is upper case: "/e" is no file
      {{"/E", "", "31C3"}, SumwardExit::WrongCall, false},
      {{"/?"}, SumwardExit::Matches, true},
      {{name, "/?"}, SumwardExit::Matches, true},
      {{"--help"}, SumwardExit::Matches, true},
      {{"-?"}, SumwardExit::Matches, true},
      {{"-h"}, SumwardExit::Matches, true},
  };
  for (const auto& [words, exit, showsUsage] : cases) {
    const auto request = parseSumward(words);
    const auto run = runSumward(request, std::filesystem::path(request.fileName));
    EXPECT_EQ(run.exit, exit) << ::testing::PrintToString(words);
    EXPECT_EQ(shown(run).find("Syntax:  SUMWARD <filename> [<xxxx>] [<yyyyzzzz>]") != std::string::npos,
              showsUsage)
        << shown(run);
    if (showsUsage) {
      EXPECT_NE(shown(run).find("           3 = Wrong call\n"), std::string::npos);
    }
  }
}

TEST(Sumward, WritesTheBatchLineInItsColumns) {
  const testing::TempFolder folder;
  const auto file = folder.write("NINE.TXT", "123456789");
  const auto run = runSumward(parseSumward({"/BAT", "NINE.TXT"}), file);
  const std::string line = shown(run);
  EXPECT_EQ(line.substr(0, 16), "SUMWARD NINE.TXT");
  EXPECT_EQ(line.substr(51, 4), "31C3");      // columns 52 to 55
  EXPECT_EQ(line.substr(57, 8), "CBF43926");  // columns 58 to 65
}

}  // namespace
}  // namespace tolbrix::installer
