#include "exchange/ascii/import_gathering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::exchange::ascii {
namespace {

constexpr std::size_t kLength = 16;

class GatheredRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Drives::instance().set(platform::Drive{'W', folder_.path(), false, 0, 0});
  }

  std::size_t filesLeft() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_.path()),
                                                  std::filesystem::directory_iterator()));
  }

  testing::TempFolder folder_;
};

// A record padded as fields are, with runs of blanks short and long and bytes of any value.
std::string recordFor(std::int32_t place, char mark) {
  std::string bytes = "  " + std::to_string(place);
  bytes.resize(8, ' ');
  bytes += std::string("\xFF\0", 2) + mark + "   ";
  bytes.resize(kLength, ' ');
  return bytes;
}

using Handed = std::vector<std::pair<std::int32_t, std::string>>;

Handed handedOn(GatheredRecords& gathered) {
  Handed handed;
  EXPECT_TRUE(gathered
                  .handOn([&](std::int32_t place, std::string_view bytes) {
                    handed.emplace_back(place, std::string(bytes));
                  })
                  .ok());
  return handed;
}

// Places in a scattered order, some twice, over windows of three places (a bound of 18 bytes)
// or all in memory: each place comes once, rising, with its last record.
TEST_F(GatheredRecordsTest, HandsOnEachPlaceOnceInRisingOrderWithItsLastRecord) {
  const std::int32_t arrivals[] = {9, 2, 14, 5, 2, 11, 1, 9, 13, 6};
  for (const std::size_t bound : {kLength * 3, kLength * 100}) {
    auto gathered = GatheredRecords::open(kLength, 14, bound, "W:\\TQ-T");
    ASSERT_TRUE(gathered);
    std::map<std::int32_t, std::string> expected;
    char mark = 'a';
    for (const std::int32_t place : arrivals) {
      const std::string record = recordFor(place, mark++);
      ASSERT_TRUE(gathered->add(place, record).ok());
      expected[place] = record;
    }
    EXPECT_EQ(handedOn(*gathered), Handed(expected.begin(), expected.end())) << bound;
    gathered.reset();
    EXPECT_EQ(filesLeft(), 0u) << "work files left behind with a bound of " << bound;
  }
}

TEST_F(GatheredRecordsTest, LeavesPlacesNeedingTooManyWindowsToTheCaller) {
  const auto most = static_cast<std::int32_t>(GatheredRecords::kMostWindows);
  EXPECT_TRUE(GatheredRecords::open(kLength, most * 4, kLength * 4, "W:\\TQ-T"));
  EXPECT_FALSE(GatheredRecords::open(kLength, most * 4 + 1, kLength * 4, "W:\\TQ-T"));
  EXPECT_FALSE(GatheredRecords::open(kLength, 0, kLength * 4, "W:\\TQ-T"));
}

TEST_F(GatheredRecordsTest, TellsWhichWorkFileCannotBeMade) {
  auto gathered = GatheredRecords::open(kLength, 10, kLength * 2, "W:\\MISSING\\TQ-T");
  ASSERT_TRUE(gathered);
  EXPECT_TRUE(gathered->add(1, recordFor(1, 'a')).ok());  // the first window is in memory
  const platform::Status failed = gathered->add(7, recordFor(7, 'b'));
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().message.find("TQ-T"), std::string::npos) << failed.error().message;
}

}  // namespace
}  // namespace tolbrix::exchange::ascii
