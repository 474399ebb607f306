#include "vtx/output_line/binary_passage.h"

#include <gtest/gtest.h>

#include "compiler_support.h"

namespace tolbrix::vtx {
namespace {

using testing::hex;

const std::string kLevel0{kEscape, '\0'};

std::string marker(std::size_t length) {
  return std::string{
      kEscape, kPassageCode, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), 0, 0, 0, 0};
}

TEST(BinaryPassage, FramesWhatIsPrintedBetweenOnAndOff) {
  BinaryPassage passage;
  std::string line = kLevel0;
  BinairBlokOpen(line, passage);
  BinairBlokSluit(line, passage);
  EXPECT_EQ(line, kLevel0 + marker(8)) << "an empty passage";

  line = kLevel0;
  BinairBlokOpen(line, passage);
  line += "Hello";
  BinairBlokSluit(line, passage);
  BinairBlokOpen(line, passage);
  EXPECT_EQ(hex(line), hex(kLevel0 + marker(13) + "Hello" + marker(8)));

  line = kLevel0;
  BinairBlokOpen(line, passage);
  BinairBlokOpen(line, passage);
  line += "ab";
  BinairBlokSluit(line, passage);
  EXPECT_EQ(hex(line), hex(kLevel0 + marker(8) + marker(10) + "ab")) << "ON twice";

  const std::string before = line;
  BinairBlokSluit(line, passage);
  EXPECT_EQ(line, before) << "OFF without a passage";
}

TEST(BinaryPassage, EachPrintEndsInAClosedPassage) {
  BinaryPassage passage;
  std::string line = kLevel0;
  BinairBlokOpen(line, passage);
  for (const char* text : {"ab", "c"}) {
    line += text;
    closePassageAfterPrint(line, passage);
    EXPECT_EQ(passage.markAt, 0U);
    reopenPassage(line, passage);
  }
  EXPECT_EQ(hex(line), hex(kLevel0 + marker(10) + "ab" + marker(9) + "c" + marker(8)));

  BinaryPassage none;
  std::string plain = kLevel0 + "x";
  closePassageAfterPrint(plain, none);
  reopenPassage(plain, none);
  EXPECT_EQ(plain, kLevel0 + "x") << "without a passage a print adds no marker";
}

TEST(BinaryPassage, ALongPassageBecomesSeveral) {
  BinaryPassage passage;
  std::string line = kLevel0;
  BinairBlokOpen(line, passage);
  const std::size_t room = kLongestPassage - kPassageMarker;
  std::string bytes(room - 1, 'x');
  bytes += std::string{kEscape, kEscape};  // a doubled ESC that would straddle the cut
  bytes += "tail";
  line += bytes;
  BinairBlokSluit(line, passage);
  EXPECT_EQ(hex(line.substr(2, 8)), hex(marker(kLongestPassage - 1)));
  const std::size_t second = 2 + kLongestPassage - 1;
  EXPECT_EQ(hex(line.substr(second, 8)), hex(marker(8 + 6)));
  EXPECT_EQ(line.substr(second + 8), (std::string{kEscape, kEscape} + "tail"));
}

}  // namespace
}  // namespace tolbrix::vtx
