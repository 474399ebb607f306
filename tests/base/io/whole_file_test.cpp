#include "base/io/whole_file.h"

#include <gtest/gtest.h>

#include "base/io/file_numbers.h"
#include "drive_fixture.h"
#include "support/file_bytes.h"

namespace tolbrix::base {
namespace {

TEST(TokenLines, JoinLinesWithOneCommaBetweenThem) {
  const struct {
    const char* contents;
    const char* joined;
  } cases[] = {
      {" 3, 0\r\n 22", " 3, 0, 22"},   // split anywhere
      {" 3, 0,\r\n 22", " 3, 0, 22"},  // a line that ends in a comma keeps one
      {"a\r\n\r\nb", "a,,b"},          // an empty line in the middle is an empty token
      {"a\nb\r\n\r\n\r\n", "a,b"},     // empty lines at the end are left out
      {"", ""},
  };
  for (const auto& [contents, joined] : cases) EXPECT_EQ(joinedTokenLines(contents), joined) << contents;
}

class WholeFiles : public DriveT {};

TEST_F(WholeFiles, WriteOneLineReplaceTheOldFileAndCopyIntoAnOutput) {
  ASSERT_TRUE(TekstBestandSchrijf("T:\\CHART.BLK", "first"));
  ASSERT_TRUE(TekstBestandSchrijf("T:\\CHART.BLK", " 3, 0"));
  EXPECT_EQ(testing::bytesOf(folder.path() / "CHART.BLK"), " 3, 0\r\n");
  EXPECT_EQ(TekstBestandLees("T:\\CHART.BLK"), " 3, 0");
  EXPECT_EQ(TekstBestandLees("T:\\MISSING.BLK"), "");

  const int output = OpenenBestand("T:\\OUT.TXT", "O", "W", "");
  ASSERT_NE(output, 0);
  EXPECT_TRUE(BestandNaarUitvoer("T:\\CHART.BLK", output));
  EXPECT_FALSE(BestandNaarUitvoer("T:\\MISSING.BLK", output));
  SluitenBestand(output);
  EXPECT_EQ(testing::bytesOf(folder.path() / "OUT.TXT"), " 3, 0\r\n");
}

}  // namespace
}  // namespace tolbrix::base
