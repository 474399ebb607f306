#include <gtest/gtest.h>

#include "reports/descendants/descendant_report.h"

namespace tolbrix::reports::descendants {
namespace {

const std::vector<DescendantForm> kBuilt{DescendantForm::Program, DescendantForm::List};

TEST(DescendantDialog, SettlesWhatTheSituationDoesNotAllow) {
  DescendantSettings s;
  s.form = DescendantForm::BlockChart;
  s.order = 3;
  s.selection = 2;
  s.generations = 99;
  s.numbering = 9;
  s.line = 0;
  settleSettings(s, {.job = DescendantJob::Line, .orderedSelection = true, .formsBuilt = kBuilt});
  EXPECT_EQ(s.form, DescendantForm::Program);  // a form that cannot be made here
  EXPECT_EQ(s.order, 2);                       // the current index carries a selection
  EXPECT_EQ(s.selection, 1);                   // no narrower selection: all persons
  EXPECT_EQ(s.generations, 60);
  EXPECT_EQ(s.numbering, 1);
  EXPECT_EQ(s.line, 1);
  DescendantSettings narrower;
  narrower.selection = 2;
  narrower.generations = -3;
  settleSettings(narrower, {.selectionNarrower = true, .formsBuilt = kBuilt});
  EXPECT_EQ(narrower.selection, 2);
  EXPECT_EQ(narrower.generations, 1);
}

TEST(DescendantDialog, LongDescriptionsWrapAtBlanks) {
  EXPECT_EQ(wrappedDescription("Descendants told as a family history"),
            (std::vector<std::string>{"Descendants told as a family history"}));
  EXPECT_EQ(wrappedDescription("Descendants told as a family history, with every marriage"),
            (std::vector<std::string>{"Descendants told as a family history,", "with every marriage"}));
  EXPECT_EQ(wrappedDescription(std::string(45, 'x')),
            (std::vector<std::string>{std::string(40, 'x'), std::string(5, 'x')}));
}

}  // namespace
}  // namespace tolbrix::reports::descendants
