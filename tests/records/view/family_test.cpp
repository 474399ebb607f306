// The family of the record view as its state holds it: parents and their marriage, partners in
// the order of their marriages followed by co-parents without one, children grouped under their
// other parent, the marks, the name text of a cell, the child connector and the focus moves.
#include "records/view/family.h"

#include <gtest/gtest.h>

#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "records/view/family_drawing.h"
#include "records/view/family_fixture.h"
#include "records/view/info_lines.h"
#include "records/view/view_navigation.h"

namespace tolbrix::records::view {
namespace {

// Jan has parents with a marriage, two wives (the later marriage entered first), children with
// both, and a child whose mother is not recorded.
class Family : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    grandfather = addPerson({"Kees", "Smit", "M", "01-01-1900"});
    father = addPerson({"Piet", "Smit", "M", "01-01-1930", grandfather});
    mother = addPerson({"Lies", "Bakker", "F", "01-01-1932"});
    parents = addMarriage(father, mother, "01-06-1955");
    jan = addPerson({"Jan", "Smit", "M", "01-01-1960", father, mother});
    secondWife = addPerson({"Ria", "Vos", "F", "01-01-1965"});
    firstWife = addPerson({"Els", "Mol", "F", "01-01-1961"});
    secondMarriage = addMarriage(jan, secondWife, "01-01-1995");
    firstMarriage = addMarriage(jan, firstWife, "01-01-1985");
    olderChild = addPerson({"Ann", "Smit", "F", "01-01-1986", jan, firstWife});
    youngest = addPerson({"Tom", "Smit", "M", "01-01-1997", jan, secondWife});
    motherless = addPerson({"Bas", "Smit", "M", "01-01-1990", jan, 0});
    grandchild = addPerson({"Kim", "Smit", "F", "01-01-2010", 0, olderChild});
  }

  ViewState loaded(std::int32_t person, std::int32_t marriage = 0, std::int32_t hint = kHintFromMarriage) {
    ViewState view;
    view.person = person;
    view.marriage = marriage;
    view.partnerHint = hint;
    startFamily(view);
    OudersLaden(view);
    PartnersKinderenLaden(view);
    return view;
  }

  std::int32_t grandfather = 0, father = 0, mother = 0, parents = 0, jan = 0, secondWife = 0, firstWife = 0,
               secondMarriage = 0, firstMarriage = 0, olderChild = 0, youngest = 0, motherless = 0,
               grandchild = 0;
};

TEST_F(Family, HoldsParentsPartnersByMarriageDateAndChildrenByBirth) {
  const ViewState view = loaded(jan);
  EXPECT_EQ(view.side, kLeft);
  EXPECT_EQ(view.father(), father);
  EXPECT_EQ(view.mother(), mother);
  EXPECT_EQ(view.parentsMarriage(), parents);
  EXPECT_EQ(view.grandparents, kFathersFather);
  EXPECT_EQ(view.surname, "Smit");

  ASSERT_EQ(view.partnerCount(), 3);
  EXPECT_EQ(view.partner(1).person, firstWife);
  EXPECT_EQ(view.partner(1).marriage, firstMarriage);
  EXPECT_EQ(view.partner(2).person, secondWife);
  EXPECT_EQ(view.partner(3).person, kUnrecorded) << "the children without a recorded mother share one";
  EXPECT_EQ(view.partner(3).marriage, kUnrecorded);
  EXPECT_EQ(view.grid.record(2, kRight), firstWife) << "partners stand opposite the main person";
  EXPECT_EQ(view.grid.record(2, kLeft), jan);
  EXPECT_EQ(view.grid.record(4, kMarks), kUnrecorded);

  ASSERT_EQ(view.childCount(), 3);
  const struct {
    std::int32_t person;
    int partner;
    std::int32_t descendants;
  } children[] = {{olderChild, 1, 1}, {motherless, 3, 0}, {youngest, 2, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view.child(i + 1).person, children[i].person) << i;
    EXPECT_EQ(view.child(i + 1).partner, children[i].partner) << i;
    EXPECT_EQ(view.child(i + 1).descendants, children[i].descendants) << i;
  }
  EXPECT_EQ(view.childMarks.substr(0, 6), "F M M ");
}

TEST_F(Family, ChoosesThePartnerByHintElseByTheMarriageArgument) {
  EXPECT_EQ(loaded(jan, secondMarriage).chosenPartner, 2);
  EXPECT_EQ(loaded(jan, secondMarriage, firstWife).chosenPartner, 1) << "the hint wins";
  EXPECT_EQ(loaded(jan, parents).chosenPartner, 1) << "a marriage of someone else chooses nobody";
  EXPECT_EQ(loaded(jan, 0, kUnrecorded).chosenPartner, 3);
  EXPECT_EQ(loaded(jan, 0, kFirstMarriage).chosenPartner, 1);
}

TEST_F(Family, AWomanStandsRightAndAnUnknownSexHasNoPartnersOrChildren) {
  const ViewState wife = loaded(firstWife);
  EXPECT_EQ(wife.side, kRight);
  EXPECT_EQ(wife.grid.record(2, kLeft), jan);

  const std::int32_t unknown = addPerson({"X", "Smit", "?", "", jan, firstWife});
  (void)addMarriage(unknown, secondWife);
  const ViewState view = loaded(unknown);
  EXPECT_EQ(view.side, kLeft);
  EXPECT_TRUE(view.sex.empty());
  EXPECT_EQ(view.partnerCount(), 0);
  EXPECT_EQ(view.childCount(), 0);
  EXPECT_EQ(view.parentsMarriage(), firstMarriage);
}

TEST_F(Family, OneKnownParentFindsOnlyAMarriageWithoutTheOther) {
  const ViewState view = loaded(father);
  EXPECT_EQ(view.father(), grandfather);
  EXPECT_EQ(view.parentsMarriage(), kUnrecorded);
  EXPECT_EQ(loaded(grandfather).parentsMarriage(), 0) << "no parent, no search";
}

TEST_F(Family, ManyPartnersGrowTheGrid) {
  for (int n = 0; n < 19; ++n) (void)addMarriage(grandfather, addPerson({"W", "N", "F"}));
  const ViewState view = loaded(grandfather);
  EXPECT_EQ(view.partnerCount(), 20) << "the wives, then the unrecorded mother of his son";
  EXPECT_GE(view.grid.rows(), 24);
  EXPECT_EQ(view.grid.record(20, kRight), view.partner(19).person);
  EXPECT_EQ(view.grid.record(kMainRow, kLeft), grandfather);
}

TEST_F(Family, CellTextsAreCentredShortenedOrCutToTheirEnd) {
  InfoRegelsLaden();
  const struct {
    std::string given;
    std::string surname;
    std::string text;
  } cases[] = {
      {"Jan", "Smit", std::string(14, ' ') + "Jan Smit"},
      {std::string(34, 'a'), "", std::string(34, 'a') + " "},
      {std::string(33, 'a'), "", " " + std::string(33, 'a') + " "},
      {"Johannes Cornelis Wilhelmus", "Smit-Verhoeven", "    Johannes C.W. Smit-Verhoeven"},
      {"Johannes Cornelis Wilhelmus Hendrikus", "Oostenbrugge-Verhoeven",
       "  J.C.W.H. Oostenbrugge-Verhoeven"},
      {"Johannes", std::string(40, 'b'), std::string(36, 'b')},
  };
  for (const auto& [given, surname, text] : cases) {
    const std::int32_t person = addPerson({given, surname, "M"});
    engine::RecordLees(engine::kPersons, person);
    const std::string cell = CelTekstMaken();
    EXPECT_EQ(cell.substr(0, cell.find_last_not_of(' ') + 1), text.substr(0, text.find_last_not_of(' ') + 1))
        << given << " " << surname;
    EXPECT_LE(cell.size(), 36u);
  }
}

TEST_F(Family, TheConnectorBracketsTheChosenMarriagesChildren) {
  ViewState view = loaded(jan, firstMarriage);
  // Children at columns 38, 40 and 42: Ann (first wife), Bas (no mother), Tom (second wife).
  const struct {
    int partner;
    std::string connector;
  } cases[] = {
      {1, "\xDA\xC4\xD9     "},  // Ann alone, left of the line: a corner and a run to column 40
      {3, "  \xB3     "},        // Bas stands under the line
      {2, "  \xC0\xC4\xBF "},    // Tom, right of the line
  };
  for (const auto& [partner, connector] : cases) {
    view.chosenPartner = partner;
    EXPECT_EQ(childConnector(view), connector.substr(0, 6)) << partner;
  }
}

TEST_F(Family, ArrowsWalkTheFamily) {
  ViewState view = loaded(jan, firstMarriage);
  view.selectedChild = 1;
  const struct {
    Focus from;
    Arrow arrow;
    Focus to;
  } cases[] = {
      {{kMainRow, kLeft}, Arrow::Up, {kParentsRow, kLeft}},
      {{kParentsRow, kLeft}, Arrow::Right, {kParentsRow, kMarks}},
      {{kParentsRow, kMarks}, Arrow::Right, {kParentsRow, kRight}},
      {{kParentsRow, kRight}, Arrow::Down, {kMainRow, kRight}},
      {{kMainRow, kLeft}, Arrow::Right, {kMainRow, kMarks}},
      {{kMainRow, kRight}, Arrow::Down, {3, kRight}},
      {{4, kRight}, Arrow::Down, {kChildRow, 1}},
      {{3, kMarks}, Arrow::Up, {kMainRow, kMarks}},
      {{kMainRow, kLeft}, Arrow::Down, {kChildRow, 1}},
      {{kChildRow, 2}, Arrow::Right, {kChildRow, 3}},
      {{kChildRow, 3}, Arrow::Right, {kChildRow, 3}},
      {{kChildRow, 2}, Arrow::Home, {kChildRow, 1}},
      {{kChildRow, 1}, Arrow::End, {kChildRow, 3}},
      {{kMainRow, kLeft}, Arrow::CtrlRight, {kMainRow, kRight}},
      {{kMainRow, kLeft}, Arrow::Left, {kMainRow, kLeft}},
      {{kParentsRow, kLeft}, Arrow::CtrlDown, {kMainRow, kLeft}},
      {{kParentsRow, kRight}, Arrow::CtrlDown, {kMainRow, kRight}},
  };
  for (const auto& [from, arrow, to] : cases) {
    view.focus = from;
    view.columnBeforeChildren = kLeft;
    moveFocus(view, arrow);
    EXPECT_EQ(view.focus, to) << from.row << "," << from.column << " arrow " << static_cast<int>(arrow);
  }
}

TEST_F(Family, TheFocusChoosesTheMarriageWhoseChildrenAreShown) {
  ViewState view = loaded(jan, firstMarriage);
  view.childrenDrawnOf = 1;
  view.focus = {kChildRow, 3};
  EXPECT_TRUE(followFocus(view));
  EXPECT_EQ(view.chosenPartner, 2);
  EXPECT_EQ(view.partnerHint, secondWife);
  view.childrenDrawnOf = 2;
  view.focus = {kMainRow, kLeft};
  EXPECT_FALSE(followFocus(view)) << "the main person keeps the chosen marriage";
  view.focus = {4, kMarks};
  EXPECT_TRUE(followFocus(view));
  EXPECT_EQ(view.chosenPartner, 3);
  EXPECT_EQ(chosenCouple(view).marriage, 0) << "co-parents without a marriage record";
  EXPECT_EQ(chosenCouple(view).woman, 0);
}

}  // namespace
}  // namespace tolbrix::records::view
