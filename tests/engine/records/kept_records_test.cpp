#include "engine/records/kept_records.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace tolbrix::engine {
namespace {

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

std::string roundTrip(const std::string& record, std::size_t* size = nullptr) {
  std::vector<char> compacted(compactedBound(record.size()));
  const std::size_t taken = compactRecord(record, compacted.data());
  if (size) *size = taken;
  std::string back(record.size(), '?');
  expandRecord({compacted.data(), taken}, record.size(), back.data());
  return back;
}

// Records as a file holds them: padded names and places, binary numbers among them (which may
// hold the byte of a blank), a deleted record, the runs of blanks on either side of the
// shortest run that is left out, at every place against the eight-byte steps of the search, and
// runs on either side of the longest count that takes one byte.
TEST(CompactedRecord, GivesBackEveryRecordAsItWas) {
  std::vector<std::string> records = {
      " ",
      "A",
      blanks(593),
      std::string(593, '\xFF'),
      std::string(64, 'x'),
      "van Dijk" + blanks(32) + "Jan" + blanks(57) + "M" + std::string("\x20\x00\x20\x20\x00\x00", 6) +
          "01-02-1900",
      blanks(40) + "X",
      "X" + blanks(40),
      std::string("\x20\x20\x20\x20\x20\x00\x00\x00", 8) + blanks(9),
  };
  // Pieces whose counts take one byte or three.
  for (const std::size_t count : {254, 255, 256, 1000})
    records.push_back(std::string(count, 'x') + blanks(count) + "y" + blanks(count - 1) +
                      std::string(count, 'z'));
  for (std::size_t run = 1; run <= 17; ++run)
    for (std::size_t offset = 0; offset < 9; ++offset)
      records.push_back(std::string(offset, 'a') + blanks(run) + "b" + blanks(run) +
                        std::string(offset, 'c'));
  std::mt19937 random(30);
  for (int i = 0; i < 300; ++i) {
    std::string record(1 + random() % 700, ' ');
    const auto density = random() % 100;
    for (char& c : record)
      if (random() % 100 < density) c = static_cast<char>(random() % 256);
    records.push_back(record);
  }
  for (const std::string& record : records) {
    std::size_t size = 0;
    EXPECT_EQ(roundTrip(record, &size), record) << record;
    EXPECT_LE(size, compactedBound(record.size())) << record;
  }
}

// A record is recognised in its kept form, and any other bytes are not: one byte changed
// anywhere (a blank among the runs left out too), a byte more or less.
TEST(CompactedRecord, IsRecognisedByItsKeptFormAlone) {
  const std::string record = "van Dijk" + blanks(32) + "Jan" + blanks(57) + "M" +
                             std::string("\x20\x00\x20\x20\x00\x00", 6) + "01-02-1900" + blanks(40);
  std::vector<char> compacted(compactedBound(record.size()));
  const std::string_view kept(compacted.data(), compactRecord(record, compacted.data()));
  EXPECT_TRUE(isCompactedForm(kept, record));
  EXPECT_FALSE(isCompactedForm(kept, record + " "));
  EXPECT_FALSE(isCompactedForm(kept, record.substr(1)));
  for (std::size_t at = 0; at < record.size(); ++at) {
    std::string other = record;
    other[at] = other[at] == ' ' ? 'x' : ' ';
    EXPECT_FALSE(isCompactedForm(kept, other)) << at;
  }
  std::size_t padded = 0;
  roundTrip("van Dijk" + blanks(32) + "Jan" + blanks(57) + "M" + blanks(200), &padded);
  EXPECT_EQ(padded, 3u * 2 + 12);  // three pieces, each count in a byte
}

// Records kept, rewritten and forgotten in a store too small for them all: whatever it still
// gives is the last bytes kept under that number, the newest are always there, and records of
// another length forget the rest.
TEST(KeptRecords, GivesTheLastBytesKeptOrNothingAsTheRingFills) {
  constexpr std::size_t kLength = 100;
  constexpr RecordNumber kCount = 500;
  KeptRecords kept(4096);
  std::map<RecordNumber, std::string> last;
  std::mt19937 random(11);
  std::vector<RecordNumber> newest;
  for (int step = 0; step < 5000; ++step) {
    const RecordNumber record = 1 + static_cast<RecordNumber>(random() % kCount);
    if (random() % 10 == 0) {
      kept.forget(record);
      last.erase(record);
      std::erase(newest, record);
      continue;
    }
    std::string bytes(kLength, ' ');
    for (std::size_t i = 0, many = random() % kLength; i < many; ++i)
      bytes[random() % kLength] = static_cast<char>('A' + random() % 26);
    kept.keep(record, bytes);
    last[record] = bytes;
    std::erase(newest, record);
    newest.push_back(record);
    if (newest.size() > 30) newest.erase(newest.begin());

    std::string into;
    const RecordNumber asked = 1 + static_cast<RecordNumber>(random() % kCount);
    if (kept.copy(asked, kLength, into).found) {
      ASSERT_TRUE(last.contains(asked)) << step;
      ASSERT_EQ(into, last[asked]) << step;
    }
    for (const RecordNumber recent : newest) {
      ASSERT_TRUE(kept.copy(recent, kLength, into).found) << step << " " << recent;
      ASSERT_EQ(into, last[recent]) << step;
    }
  }
  std::string into;
  EXPECT_FALSE(kept.copy(newest.back(), kLength + 1, into).found);
  kept.keep(kCount + 1, blanks(kLength + 1));
  for (RecordNumber record = 1; record <= kCount; ++record) EXPECT_FALSE(kept.holds(record)) << record;
  EXPECT_TRUE(kept.copy(kCount + 1, kLength + 1, into).found);
  EXPECT_EQ(into, blanks(kLength + 1));
}

TEST(KeptRecords, AMarkIsReportedByTheFirstCopyAlone) {
  KeptRecords kept(1024);
  kept.keep(3, "marked", true);
  kept.keep(4, "plains");
  const struct {
    RecordNumber record;
    bool found, marked;
  } cases[] = {{3, true, true}, {3, true, false}, {4, true, false}, {5, false, false}};
  for (const auto& [record, found, marked] : cases) {
    std::string into;
    const KeptRecords::Copied copied = kept.copy(record, 6, into);
    EXPECT_EQ(copied.found, found) << record;
    EXPECT_EQ(copied.wasMarked, marked) << record;
  }
}

// Asking memory for records ahead of their copies is only a hint: records never kept, numbers
// outside the table, a store that keeps nothing yet and one emptied by another length all take
// it, and every copy after it is what it would have been.
TEST(KeptRecords, RecordsAskedForAheadCopyAsBefore) {
  const std::vector<RecordNumber> asked = {-1, 0, 1, 2, 3, 4096, 1 << 30};
  KeptRecords kept(4096);
  kept.prefetch(asked);
  kept.keep(1, "Jansen" + blanks(94));
  kept.keep(3, "Bakker" + blanks(94), true);
  kept.prefetch(asked);
  std::string into;
  EXPECT_EQ(kept.copy(1, 100, into).found, true);
  EXPECT_EQ(into, "Jansen" + blanks(94));
  const KeptRecords::Copied marked = kept.copy(3, 100, into);
  EXPECT_TRUE(marked.found && marked.wasMarked);
  EXPECT_EQ(into, "Bakker" + blanks(94));
  EXPECT_FALSE(kept.copy(2, 100, into).found);
  kept.keep(2, blanks(101));
  kept.prefetch(asked);
  EXPECT_FALSE(kept.copy(1, 100, into).found);
  EXPECT_TRUE(kept.copy(2, 101, into).found);
}

// A walk that reads every record in says how many there are first: the records up to that count
// and beyond it, and those kept before, all copy back as they were kept.
TEST(KeptRecords, RecordsKeptPastTheExpectedCountCopyAsKept) {
  const auto bytesOf = [](RecordNumber record) {
    const std::string number = std::to_string(record);
    return "Record " + std::string(6 - number.size(), '0') + number + blanks(40);
  };
  const std::size_t length = bytesOf(1).size();
  for (const RecordNumber expected : {0, 1, 1000, 1500, 5000}) {
    KeptRecords kept(1 << 20);
    kept.keep(7, bytesOf(7));
    kept.expect(expected);
    for (RecordNumber record = 1000; record <= 3000; ++record) kept.keep(record, bytesOf(record));
    kept.expect(expected / 2);
    std::string into;
    for (const RecordNumber record : {7, 1000, 1499, 1500, 1501, 2999, 3000}) {
      ASSERT_TRUE(kept.copy(record, length, into).found) << expected << " " << record;
      EXPECT_EQ(into, bytesOf(record)) << expected << " " << record;
    }
    EXPECT_FALSE(kept.copy(3001, length, into).found) << expected;
    EXPECT_FALSE(kept.copy(8, length, into).found) << expected;
  }
}

}  // namespace
}  // namespace tolbrix::engine
