#include "gedcom/text/tag_line_writer.h"

#include <gtest/gtest.h>

namespace tolbrix::gedcom {
namespace {

using Lines = std::vector<std::string>;

struct Export {
  explicit Export(unsigned options)
      : writer(options, [this](std::string_view line) { lines.emplace_back(line); }) {}
  // One field: the path, then its value completed and written as the export does.
  void field(const char* path, const char* value, unsigned flags = 0, const char* label = "") {
    const bool isNote = writer.write(path, flags & (kValueIsXref | kValueOnFirstNew) ? value : "", flags);
    if (!(flags & (kValueIsXref | kValueOnFirstNew))) writer.appendText(value, isNote, label);
    writer.flush();
  }
  Lines lines;
  TagLineWriter writer;
};

constexpr unsigned kDefaultOptions = 0x8 | 0x100;

TEST(TagLineWriter, OpensOnlyWhatIsNotOpenAndContinuesARepeatedPath) {
  Export e(kDefaultOptions);
  e.field("INDI", "@I12@", kValueIsXref);
  e.field("INDI BIRT DATE", "1 JAN 1900");
  e.field("INDI BIRT PLAC", "Rome");
  e.field("INDI EVEN(Baptism) DATE", "2 JAN 1900");
  e.field("INDI NOTE", "first");
  e.field("INDI NOTE", "second");
  e.field("INDI BIRT", "more");
  e.field("INDI DEAT", "Y", kValueOnFirstNew);
  e.field("INDI EVEN(Burial) DATE", "3 JAN 1950");
  e.field("INDI EVEN(SUB=x) DATE", "1950");
  e.field("INDI NOTE", "mail me @ home");
  EXPECT_EQ(e.lines, (Lines{"0 @I12@ INDI", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Rome", "1 EVEN",
                            "2 TYPE Baptism", "2 DATE 2 JAN 1900", "1 NOTE first", "2 CONT second",
                            "1 BIRT more", "1 DEAT Y", "1 EVEN", "2 TYPE Burial", "2 DATE 3 JAN 1950",
                            "1 EVEN", "2 SUB x", "2 DATE 1950", "1 NOTE mail me @@ home"}));
}

TEST(TagLineWriter, IndentsByLevelAndHandlesUserTags) {
  Export indented(kDefaultOptions | kIndentLevels);
  indented.field("INDI BIRT DATE", "1900");
  indented.field("INDI BIRT DATE", "more");
  EXPECT_EQ(indented.lines, (Lines{"0 INDI", "  1 BIRT", "    2 DATE 1900", "      3 CONT more"}));

  Export asNote(kDefaultOptions | kUserTagsAsNote);
  asNote.field("INDI _MILT", "Army", 0, "Service");
  asNote.field("INDI _ELEC", "Mayor", 0, "Office            ");
  EXPECT_EQ(asNote.lines, (Lines{"0 INDI", "1 NOTE Service: Army", "2 CONT Office: Mayor"}));

  Export bothOptions(kUserTagsAsNote | kDropUserTagMark);
  bothOptions.field("INDI _MILT", "Army");
  EXPECT_EQ(bothOptions.lines, (Lines{"0 INDI", "1 MILT Army"}));
}

TEST(TagLineWriter, RepeatedLinksOpenNewLines) {
  Export e(kDefaultOptions);
  e.field("FAM CHIL", "@I1@");
  e.writer.closeDeepest();
  e.field("FAM CHIL", "@I2@");
  e.writer.close(0);
  e.field("FAM", "@F2@", kValueIsXref);
  EXPECT_EQ(e.lines, (Lines{"0 FAM", "1 CHIL @@I1@@", "1 CHIL @@I2@@", "0 @F2@ FAM"}));
}

std::string memo(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\x1b\r") + line;
  return text + "\x1b\x1a";
}

TEST(TagLineWriter, CutsLongTexts) {
  const std::string letters71(71, 'a');
  const struct {
    unsigned options;
    std::string text;
    Lines lines;
  } cases[] = {
      // A word across positions 72 and 73 is cut between them.
      {kDefaultOptions, memo({std::string(72, 'a') + "bc"}), {"1 NOTE " + std::string(72, 'a'), "2 CONC bc"}},
      // The cut moves back so that it never falls next to a blank.
      {kDefaultOptions, memo({letters71 + " more"}), {"1 NOTE " + std::string(70, 'a'), "2 CONC a more"}},
      // Cut at a blank, which goes with neither piece.
      {0x8,
       memo({std::string(70, 'a') + " word rest"}),
       {"1 NOTE " + std::string(70, 'a'), "2 CONC word rest"}},
      {kDefaultOptions, memo({"one", "", "three"}), {"1 NOTE one", "2 CONT ", "2 CONT three"}},
      {kDefaultOptions, memo({}), {}},
  };
  for (const auto& [options, text, lines] : cases) {
    Export e(options);
    e.writer.write("INDI", "", 0);
    e.writer.flush();
    e.writer.writeMemo("INDI NOTE", text, "Notes", 72);
    Lines expected = {"0 INDI"};
    expected.insert(expected.end(), lines.begin(), lines.end());
    EXPECT_EQ(e.lines, expected) << text;
  }
}

TEST(TagLineWriter, LabelsNoteButNotTheWordItContinues) {
  Export e(kDefaultOptions | kUserTagsAsNote);
  e.writer.writeMemo("INDI _STORY", memo({std::string(80, 'x'), "end"}), "Story", 72);
  EXPECT_EQ(e.lines, (Lines{"0 INDI", "1 NOTE Story: " + std::string(72, 'x'), "2 CONC xxxxxxxx",
                            "2 CONT Story: end"}));
}

}  // namespace
}  // namespace tolbrix::gedcom
