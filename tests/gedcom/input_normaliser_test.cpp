#include "gedcom/text/input_normaliser.h"

#include <gtest/gtest.h>

namespace tolbrix::gedcom {
namespace {

std::vector<std::string> normalised(const std::vector<std::string>& lines, NormaliserOptions options = {}) {
  InputNormaliser normaliser(options);
  std::vector<std::string> out;
  for (const std::string& line : lines) normaliser.addLine(line, out);
  normaliser.finish(out);
  return out;
}

using Lines = std::vector<std::string>;
constexpr NormaliserOptions kTypeOnlyUnderMarrAndEven{true, true, false};

TEST(InputNormaliser, RewritesTypeWitnessAndBlankLines) {
  const struct {
    Lines in;
    Lines out;
    NormaliserOptions options;
  } cases[] = {
      {{"0 @I1@ INDI", "   1 NAME Jan", "", "   ", "1 SEX M"}, {"0 @I1@ INDI", "1 NAME Jan", "1 SEX M"}, {}},
      {{"0 @F1@ FAM", "1 MARR", "2 DATE 1 JAN 1900", "2 TYPE civil"},
       {"0 @F1@ FAM", "1 MARR(Civil)", "2 DATE 1 JAN 1900"},
       {}},
      {{"0 @F1@ FAM", "1 MARR Y", "2 TYPE Kerkelijk huwelijk"}, {"0 @F1@ FAM", "1 MARR(Church) Y"}, {}},
      {{"0 @I1@ INDI", "1 EVEN", "2 TYPE Engagement party"}, {"0 @I1@ INDI", "1 EVEN(Engagement_party)"}, {}},
      {{"0 @I1@ INDI", "1 BIRT", "2 TYPE Home birth"},
       {"0 @I1@ INDI", "1 BIRT", "2 NOTE Home birth"},
       kTypeOnlyUnderMarrAndEven},
      {{"0 @I1@ INDI", "1 BIRT", "2 TYPE Home birth"}, {"0 @I1@ INDI", "1 BIRT(Home_birth)"}, {}},
      {{"0 @I1@ INDI", "1 SEX M", "1 TYPE x"}, {"0 @I1@ INDI", "1 SEX M", "2 NOTE x"}, {}},
      {{"0 @I1@ INDI", "1 NAME Jan /Pieterszoon/", "2 TYPE PATRONYM", "2 SOUR @S1@"},
       {"0 @I1@ INDI", "1 _PATR Pieterszoon", "1 NAME Jan //", "2 SOUR @S1@"},
       {}},
      {{"0 @I1@ INDI", "1 NAME Jan /Pieterszoon/", "2 TYPE PATRONYM", "2 SOUR @S1@"},
       {"0 @I1@ INDI", "1 NAME Jan /Pieterszoon/", "2 NOTE PATRONYM", "2 SOUR @S1@"},
       kTypeOnlyUnderMarrAndEven},
      {{"0 @I1@ INDI", "1 NAME /Pieterszoon/", "2 TYPE PATRONYM"},
       {"0 @I1@ INDI", "1 _PATR Pieterszoon"},
       {}},
      {{"0 @I1@ INDI", "1 WITN Jan_de /Vries/"}, {"0 @I1@ INDI", "1 WITN Jan de  Vries"}, {}},
      // " TYPE" counts only right behind the level.
      {{"0 @I1@ INDI", "1 NOTE 2 TYPE x"}, {"0 @I1@ INDI", "1 NOTE 2 TYPE x"}, {}},
      {{"0 @I1@ INDI", "1 @X@ MARR", "2 TYPE civil"}, {"0 @I1@ INDI", "1 @X@ MARR(Civil)"}, {}},
      // A merged TYPE line takes its continuation lines along, which otherwise would continue the
      // line before it.
      {{"0 @I1@ INDI", "1 BURI", "2 DATE 1900", "2 TYPE Assumed (from", "3 CONC  the book)", "2 PLAC York"},
       {"0 @I1@ INDI", "1 BURI(Assumed_(from_the_book))", "2 DATE 1900", "2 PLAC York"},
       {}},
      {{"0 @I1@ INDI", "1 EVEN", "2 TYPE Long", "3 CONT kind", "3 CONC ed"},
       {"0 @I1@ INDI", "1 EVEN(Long_kinded)"},
       {}},
      {{"0 @I1@ INDI", "1 EVEN", "2 TYPE Long", "2 NOTE x", "3 CONC y"},
       {"0 @I1@ INDI", "1 EVEN(Long)", "2 NOTE x", "3 CONC y"},
       {}},
      // The other lines under it move up a level with the lines under them, to stand under the
      // event instead of two levels below it.
      {{"0 @I1@ INDI", "1 BURI", "2 TYPE Assumed", "3 _X y", "4 _Z z", "2 DATE 15 JUN 1900", "2 PLAC Rome",
        "1 DEAT"},
       {"0 @I1@ INDI", "1 BURI(Assumed)", "2 _X y", "3 _Z z", "2 DATE 15 JUN 1900", "2 PLAC Rome", "1 DEAT"},
       {}},
      {{"0 @I1@ INDI", "1 EVEN", "2 TYPE Long", "3 CONC er", "3 SOUR @S1@", "4 PAGE 3", "3 CONT x", "1 OCCU"},
       {"0 @I1@ INDI", "1 EVEN(Longer)", "2 SOUR @S1@", "3 PAGE 3", "2 CONT x", "1 OCCU"},
       {}},
  };
  for (const auto& [in, out, options] : cases) EXPECT_EQ(normalised(in, options), out) << in.back();
}

TEST(InputNormaliser, SmoothsFilesFromLegacyOnly) {
  const Lines repository = {"0 @R1@ REPO", "1 NAME City archive", "1 ADDR Main street", "2 CONT 12"};
  Lines legacy = {"0 HEAD", "1 SOUR Legacy", "0 @I1@ INDI", "1  Notes here"};
  legacy.insert(legacy.end(), repository.begin(), repository.end());
  legacy.push_back("0 TRLR");
  EXPECT_EQ(normalised(legacy), (Lines{"0 HEAD", "1 SOUR Legacy", "0 @I1@ INDI", "1 NOTE Notes here",
                                       "0 @R1@ REPO", "1 NOTE City archive Main street 12", "0 TRLR"}));

  Lines other = legacy;
  other[1] = "1 SOUR OTHER";
  Lines expected = other;
  EXPECT_EQ(normalised(other), expected);

  // A repository at the very end has no following record to close it, so it stays as it is.
  legacy.pop_back();
  EXPECT_EQ(normalised(legacy).back(), "2 CONT 12");
}

TEST(InputNormaliser, KeepsLongRecordsWhole) {
  Lines record = {"0 @N1@ NOTE"};
  for (int i = 0; i < 250; ++i) record.push_back("1 CONT line " + std::to_string(i));
  record.push_back("0 TRLR");
  EXPECT_EQ(normalised(record), record);
}

}  // namespace
}  // namespace tolbrix::gedcom
