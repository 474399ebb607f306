#include "reports/charts/descendant_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "reports/drawn_page.h"

namespace tolbrix::reports {
namespace {

using descendants::Child;
using descendants::Marriage;

// 1 and 2 have 3 and 4; 3 marries 5 and has 6.
class Family final : public descendants::DescendantSource, public DescendantChartSource {
 public:
  std::vector<Marriage> marriagesOf(RecordNumber p) override {
    std::vector<Marriage> found;
    for (const Marriage& m : marriages_)
      if (m.husband == p || m.wife == p) found.push_back(m);
    return found;
  }
  std::vector<Child> childrenOf(RecordNumber p) override {
    std::vector<Child> found;
    for (const Child& c : children_)
      if (c.father == p || c.mother == p) found.push_back(c);
    return found;
  }
  bool male(RecordNumber p) override { return p == 1 || p == 3 || p == 6; }
  std::string surnameOf(RecordNumber) override { return {}; }
  RecordNumber marriageOfPair(RecordNumber husband, RecordNumber wife) override {
    for (const Marriage& m : marriages_)
      if (m.husband == husband && m.wife == wife) return m.relation;
    return 0;
  }
  bool folded(RecordNumber p) override { return foldedPersons.contains(p); }
  std::vector<RecordNumber> relationsOfPair(RecordNumber a, RecordNumber b) override {
    std::vector<RecordNumber> found;
    for (const Marriage& m : marriages_)
      if ((m.husband == a && m.wife == b) || (m.husband == b && m.wife == a)) found.push_back(m.relation);
    return found;
  }
  std::vector<RecordNumber> relationsOf(RecordNumber p) override {
    std::vector<RecordNumber> found;
    for (const Marriage& m : marriagesOf(p)) found.push_back(m.relation);
    return found;
  }
  Grid personBlock(RecordNumber person, bool, RecordNumber) override {
    return {"[" + std::to_string(person) + "]"};
  }
  Grid relationBlock(RecordNumber relation) override { return {"x" + std::to_string(relation)}; }

  std::set<RecordNumber> foldedPersons;

 private:
  std::vector<Marriage> marriages_{{101, 1, 2, 500}, {102, 3, 5, 2500}};
  std::vector<Child> children_{{3, 1, 2, true, 1000}, {4, 1, 2, false, 2000}, {6, 3, 5, true, 3000}};
};

// Blocks of one line and three characters; the lines join where they meet.
BlokSchema oneLineBlocks(int kind) {
  BlokSchema s;
  s.SCHEMASOORT = kind;
  s.LIJNOPTIES = 0;
  s.LIJNTEKENS = "|RrLUDE-+JF:=";
  for (BlokVorm* b : {&s.PERSOONBLOK, &s.RELATIEBLOK}) {
    b->BLOKHOOGTE = 1;
    b->BLOKBREEDTE = 4;
    b->HRIJ = b->VBOVEN = b->VONDER = 1;
    b->HLINKS = 1;
    b->HRECHTS = 4;
    b->VKOLOM = 2;
  }
  return s;
}

// The pieces above by position: │ ┤ ┐ └ ┴ ┬ ├ ─ ┼ ┘ ┌ and the later-family lines.
TEST(DescendantChart, JoinsTheLinesOfEachKindAndDirection) {
  Family family;
  const auto outcome = descendants::buildDescendantTree({.root = 1}, family);
  ASSERT_EQ(outcome.end, descendants::BuildEnd::Built);
  const struct {
    int kind;
    ChartDirection direction;
    std::vector<std::string> expected;
  } cases[] = {
      {3,
       ChartDirection::FromRoot,
       {
           "     F[3] F[6]",  // 3, the first child, and his only child 6
           "     |x102J",     // 3's marriage to 5, from which the line runs up to 6
           " [1] |[5]",       // the root and 3's wife
           " x101R",          // the root's marriage, joined into the children's line
           " [2] L[4]",       // the root's wife and the last child 4
       }},
      {3,
       ChartDirection::TowardsRoot,
       {
           "[6]-r[3]-r",
           "    Lx102|",
           "     [5] |[1]",
           "         Ex101",
           "     [4]-J[2]",
       }},
      {5,
       ChartDirection::FromRoot,
       {
           "",
           "        [1] x101[2]",
           " F-----------U---r",
           "[3] x102[5]     [4]",
           " F---J",
           "[6]",
       }},
      {5,
       ChartDirection::TowardsRoot,
       {
           "[6]",
           " L---r",
           "[3] x102[5]     [4]",
           " L-----------D---J",
           "        [1] x101[2]",
       }},
  };
  for (const auto& c : cases) {
    const BlokSchema schema = oneLineBlocks(c.kind);
    DescendantChart chart(outcome.tree, schema, family, c.direction, 40, 80);
    EXPECT_EQ(drawnPage(chart), c.expected)
        << "kind " << c.kind << " direction " << static_cast<int>(c.direction);
  }
}

TEST(DescendantChart, PicksPersonsAndMarriagesAndNothingOutsideTheChart) {
  Family family;
  const auto outcome = descendants::buildDescendantTree({.root = 1}, family);
  const BlokSchema schema = oneLineBlocks(3);
  DescendantChart chart(outcome.tree, schema, family, ChartDirection::FromRoot, 40, 80);
  EXPECT_EQ(chart.PersoonOpPositie(2, 1, 1, 2), 1);
  EXPECT_EQ(chart.PersoonOpPositie(2, 1, 2, 2), -101);  // the couple's marriage under the root
  EXPECT_EQ(chart.PersoonOpPositie(3, 1, 2, 2), 2);     // the bottom partner has none of his own
  EXPECT_EQ(chart.PersoonOpPositie(1, 4, 1, 2), 0);     // beyond the last generation
  EXPECT_EQ(chart.PersoonOpPositie(9, 1, 1, 2), 0);     // below the last row

  family.foldedPersons.insert(3);
  const std::vector<std::string> page = drawnPage(chart);
  EXPECT_EQ(page[0].substr(5, 5), "F\xB0\xB0\xB0\xB0");  // shaded, and still joined into
  EXPECT_EQ(page[1].substr(5, 5), "|   -");  // no marriage looked up, but the line to the children stays
}

TEST(DescendantChart, JointTableMirrorsAndTurns) {
  const struct {
    int junction;
    ChartDirection direction;
    bool across;
    int position;
  } cases[] = {
      {144, ChartDirection::FromRoot, true, kDownLeft},
      {144, ChartDirection::TowardsRoot, true, kDownRight},
      {144, ChartDirection::FromRoot, false, kUpRight},
      {34, ChartDirection::FromRoot, false, kHorizontal},
      {149, ChartDirection::TowardsRoot, true, kCross},
      {5, ChartDirection::FromRoot, false, kLaterHorizontal},
      {7, ChartDirection::FromRoot, true, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KruispuntTeken(c.junction, c.direction, c.across), c.position) << c.junction;
}

}  // namespace
}  // namespace tolbrix::reports
