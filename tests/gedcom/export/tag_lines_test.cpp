#include "gedcom/export/tag_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gedcom/export/export_options.h"
#include "gedcom/export/field_order.h"
#include "gedcom/export/field_values.h"

namespace tolbrix::gedcom {
namespace {

struct Lines : LineSink {
  std::vector<std::string> written;
  void writeLine(std::string_view line) override { written.emplace_back(line); }
};

TEST(TagLines, NestContinueAndReopenPaths) {
  Lines sink;
  ExportLineWriter writer(sink, kDefaultExportOptions, kShortLineWidth);
  writer.startRecord();
  writer.bareLine("INDI", "@I12@", kXrefBeforeTag);
  writer.valueLine("INDI BIRT DATE", "1 JAN 1900");
  writer.valueLine("INDI BIRT PLAC", "Gent");
  // An event line whose tag the place has opened is a continuation, which the event entry skips.
  EXPECT_TRUE(writer.line("INDI BIRT", "Y", kValueAfterNewTag).continuation);
  writer.valueLine("INDI EVEN(Baptism) DATE", "2 JAN 1900");
  writer.valueLine("INDI NOTE", "one");
  writer.valueLine("INDI NOTE", "two");
  for (const char* family : {"@F1@", "@F2@"}) {
    const PendingLine link = writer.line("INDI FAMS");
    writer.reopenDeepest();
    writer.rawLine(link.text + " " + family);
  }
  EXPECT_EQ(sink.written,
            (std::vector<std::string>{"0 @I12@ INDI", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Gent", "1 EVEN",
                                      "2 TYPE Baptism", "2 DATE 2 JAN 1900", "1 NOTE one", "2 CONT two",
                                      "1 FAMS @F1@", "1 FAMS @F2@"}));
}

TEST(TagLines, CutsLongTextsWithoutALabelInsideAWord) {
  Lines sink;
  ExportLineWriter writer(sink, kDefaultExportOptions | kUserTagsAsNote, 10);
  writer.startRecord();
  writer.bareLine("INDI", "@I1@", kXrefBeforeTag);
  writer.longText("INDI _COMM", "abcdefghijklmno pq\x1B\rr@s\x1B\x1A", "Notes");
  EXPECT_EQ(sink.written, (std::vector<std::string>{"0 @I1@ INDI", "1 NOTE Notes: abcdefghij",
                                                    "2 CONC klmno pq", "2 CONT Notes: r@@s"}));
}

// A memo's own line ends are bare CRs: each begins a CONT line, none reaches a line of the file,
// and the end of the last line gives no empty line.
TEST(TagLines, AMemosLineEndsBecomeContinuationLines) {
  Lines sink;
  ExportLineWriter writer(sink, kDefaultExportOptions, kShortLineWidth);
  writer.startRecord();
  writer.bareLine("INDI", "@I1@", kXrefBeforeTag);
  writer.longText("INDI NOTE", "A weaver.\rBorn in Leiden.\r\x1B\x1A", "Notes");
  EXPECT_EQ(sink.written,
            (std::vector<std::string>{"0 @I1@ INDI", "1 NOTE A weaver.", "2 CONT Born in Leiden."}));
}

TEST(FieldOrder, PutsNameSexAndNumberFirstAndLinksLast) {
  const std::vector<OrderField> fields = {
      {1, 31, "INDI RFN"},       {2, 45, "INDI NAME"},      {3, 45, ""},
      {4, 45, "INDI SEX"},       {5, 45, "INDI NAME GIVN"}, {6, 44, "INDI BIRT DATE"},
      {7, 45, "INDI BIRT PLAC"}, {8, 46, "INDI NOTE"},
  };
  EXPECT_EQ(personFieldOrder(fields, {2, 4}),
            (std::vector<std::int32_t>{2, 5, 4, 1, 6, 6 | kEventEntry, 7, 8, kParentLinks, kSpouseLinks}));
}

TEST(Names, AreCapitalisedAroundPrefixes) {
  EXPECT_EQ(capitalisedGivenName("jan-PIETER kees.j"), "Jan-pieter Kees.J");
  const struct {
    const char* stored;
    const char* written;
  } cases[] = {{"VAN DER berg", "van der Berg"}, {"van", "Van"}, {"o'BRIEN", "O'Brien"}, {"", ""}};
  for (const auto& [stored, written] : cases)
    EXPECT_EQ(capitalisedSurname(stored, " VAN  DER "), written) << stored;
  EXPECT_EQ(gedcomSex("V", 'M', 'V'), "F");
  EXPECT_EQ(gedcomSex("v", 'M', 'V'), "U");
  EXPECT_EQ(gedcomSex("", 'M', 'V'), std::nullopt);
  EXPECT_EQ(headDestination(kDestinationAncestralFile | kDestinationTempleReady), "ANSTFILE");
}

// A set of every record up to its highest answers by the range; one with a gap by the records.
TEST(RecordSet, HoldsWhatWasAddedWithOrWithoutGaps) {
  const struct {
    std::vector<std::int32_t> added;
    std::vector<std::int32_t> held;
  } cases[] = {{{3, 1, 2, 2, 0, -4}, {1, 2, 3}}, {{1, 2, 4}, {1, 2, 4}}, {{2, 3}, {2, 3}}, {{}, {}}};
  for (const auto& [added, held] : cases) {
    RecordSet set;
    for (const std::int32_t record : added) set.add(record);
    EXPECT_EQ(set.count(), static_cast<std::int32_t>(held.size()));
    for (std::int32_t record = -1; record <= 6; ++record)
      EXPECT_EQ(set.contains(record), std::find(held.begin(), held.end(), record) != held.end())
          << record << " after " << added.size() << " added";
  }
}

}  // namespace
}  // namespace tolbrix::gedcom
