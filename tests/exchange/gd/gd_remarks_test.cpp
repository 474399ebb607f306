#include "exchange/gd/gd_remarks.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::exchange::gd {
namespace {

struct RemarkFile {
  std::map<std::int32_t, RemarkRecord> records;
  RemarkWriter writer{[this](std::int32_t r) { return records[r]; },
                      [this](std::int32_t r, const RemarkRecord& record) { records[r] = record; }};
  ReadRemark reader() {
    return [this](std::int32_t r) { return records.contains(r) ? records[r] : RemarkRecord(); };
  }
};

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += (i > 1 ? " " : "") + std::string(70, 'a' + static_cast<char>(i % 26)) + "_" + std::to_string(i);
  return text;
}

TEST(GdRemarks, LinesBreakAtTheLastBlankOrBeforeTheEightiethCharacter) {
  EXPECT_EQ(remarkLines(""), std::vector<std::string>{});
  EXPECT_EQ(remarkLines("short"), std::vector<std::string>{"short"});
  const std::string word(79, 'x');
  EXPECT_EQ(remarkLines(word + " yz"), (std::vector<std::string>{word + " ", "yz"}));
  const std::string long_(85, 'y');
  EXPECT_EQ(remarkLines(long_), (std::vector<std::string>{std::string(79, 'y'), std::string(6, 'y')}));
}

TEST(GdRemarks, ARemarkOfTwentyFiveLinesLiesInThreeLinkedBlocks) {
  RemarkFile file;
  file.writer.startOwner();
  ASSERT_EQ(file.writer.write(1, 2, numberedLines(25)), RemarkWriter::Outcome::Written);
  ASSERT_EQ(file.writer.write(4, 2, "second remark"), RemarkWriter::Outcome::Written);
  EXPECT_EQ(file.writer.lastRecord(), 27);
  const auto field = [&](std::int32_t r, RemarkField f) { return file.records[r].number(f); };
  EXPECT_EQ(field(2, RemarkField::NextBlock), 12);
  EXPECT_EQ(field(12, RemarkField::NextBlock), 22);
  EXPECT_EQ(field(22, RemarkField::NextBlock), 27);  // the owner's next remark
  for (const std::int32_t last : {11, 21, 26}) EXPECT_EQ(field(last, RemarkField::NextLine), 0) << last;
  EXPECT_EQ(field(2, RemarkField::NextLine), 3);
  EXPECT_EQ(field(2, RemarkField::FirstLine), kFirstLineMark);
  EXPECT_EQ(field(3, RemarkField::FirstLine), 0);
  EXPECT_EQ(file.writer.ownerStart(), 2);

  const RemarkText first = readRemark(file.reader(), 27, 2, 1);
  EXPECT_EQ(first.text, numberedLines(25));
  EXPECT_EQ(first.brokenAt, 0);
  EXPECT_EQ(readRemark(file.reader(), 27, 2, 4).text, "second remark");
  EXPECT_EQ(readRemark(file.reader(), 27, 2, 8).text, "");
}

TEST(GdRemarks, AChainThatLeavesTheFileOrCirclesStopsWithWhatItHas) {
  RemarkFile file;
  ASSERT_EQ(file.writer.write(1, 2, "line one"), RemarkWriter::Outcome::Written);
  file.records[2].setNumber(RemarkField::NextLine, 40);
  RemarkText cut = readRemark(file.reader(), 2, 2, 1);
  EXPECT_EQ(cut.text, "line one");
  EXPECT_EQ(cut.brokenAt, 40);

  file.records[2].setNumber(RemarkField::NextLine, 2);  // a line that leads to itself
  const RemarkText circle = readRemark(file.reader(), 2, 2, 1);
  EXPECT_EQ(circle.brokenAt, 2);
  EXPECT_TRUE(circle.text.starts_with("line one line one"));
}

TEST(GdRemarks, ARemarkThatWouldPassTheLastRecordNumberWritesNothing) {
  RemarkFile file;
  file.writer.startOwner();
  const std::string line(79, 'x');
  std::string text;
  for (int i = 0; i < 32766; ++i) text += line + " ";
  ASSERT_EQ(file.writer.write(1, 2, text), RemarkWriter::Outcome::Written);
  EXPECT_EQ(file.writer.lastRecord(), 32767);
  const std::size_t before = file.records.size();
  EXPECT_EQ(file.writer.write(2, 2, "one more"), RemarkWriter::Outcome::Full);
  EXPECT_EQ(file.records.size(), before);
}

}  // namespace
}  // namespace tolbrix::exchange::gd
