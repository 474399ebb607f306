#include <gtest/gtest.h>

#include "reports/ancestors/ancestor_report.h"
#include "reports/report_screens.h"

namespace tolbrix::reports {
namespace {

const std::vector<OutputForm> kAllForms{OutputForm::BlockChart, OutputForm::Program, OutputForm::List,
                                        OutputForm::FanChart};

TEST(AncestorDialog, TheAncestorLineNeverKeepsTheFanChart) {
  AncestorSettings s;
  s.form = OutputForm::FanChart;
  settleSettings(s, {.job = AncestorJob::Line, .formsBuilt = kAllForms});
  EXPECT_EQ(s.form, OutputForm::Program);
  AncestorSettings pedigree;
  settleSettings(pedigree, {.job = AncestorJob::Pedigree, .formsBuilt = kAllForms});
  EXPECT_EQ(pedigree.form, OutputForm::FanChart);
  // Nor does its form menu offer it.
  EXPECT_EQ(lastFormOnMenu({.job = AncestorJob::Line, .formsBuilt = kAllForms}), OutputForm::List);
  EXPECT_EQ(lastFormOnMenu({.job = AncestorJob::Pedigree, .formsBuilt = kAllForms}), OutputForm::FanChart);
}

TEST(AncestorDialog, SettlesWhatTheSituationDoesNotAllow) {
  AncestorSettings s;
  s.form = OutputForm::List;
  s.numbering = 1;
  s.order = 2;
  s.generations = 99;
  s.personsFollowed = 2;
  s.startNumber = 40;
  settleSettings(s, {.selectionNarrower = false, .orderedSelection = true, .formsBuilt = kAllForms});
  EXPECT_EQ(s.personsFollowed, 1);  // no narrower selection: all persons
  EXPECT_EQ(s.startNumber, 1u);     // numbering without ancestor numbers
  EXPECT_EQ(s.order, 1);            // the current index carries a selection
  EXPECT_EQ(s.generations, 60);
  AncestorSettings fan;
  fan.numbering = 1;
  fan.generations = -4;
  fan.startNumber = 40;
  settleSettings(fan, {.formsBuilt = kAllForms});
  EXPECT_EQ(fan.startNumber, 40u);  // the fan chart always numbers
  EXPECT_EQ(fan.generations, 1);
}

TEST(AncestorDialog, TypedNumbers) {
  const struct {
    const char* typed;
    std::int32_t generations, offset;
  } cases[] = {{"", 60, 0}, {"  ", 60, 0},  {"0", 1, 0},    {"1", 1, 0},   {"5", 5, 4},
               {"7", 7, 6}, {"75", 60, 74}, {"99", 60, 98}, {"   1", 1, 0}};
  for (const auto& [typed, generations, offset] : cases) {
    EXPECT_EQ(typedGenerations(typed), generations) << typed;
    EXPECT_EQ(sheetOffset(typed), offset) << typed;
  }
}

}  // namespace
}  // namespace tolbrix::reports
