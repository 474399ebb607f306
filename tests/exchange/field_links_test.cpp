#include "exchange/field_links.h"

#include <gtest/gtest.h>

namespace tolbrix::exchange {
namespace {

using Links = std::vector<int>;

TEST(FieldLinks, LinksStandOnBothSidesAndAHubKeepsItsPartnersToItself) {
  FieldLinks links(3, 3, 0);
  EXPECT_TRUE(links.link(Side::Left, 1, 2));
  EXPECT_TRUE(links.link(Side::Left, 3, 2));  // right 2 becomes a hub of two left fields
  EXPECT_EQ(links.linksOf(Side::Right, 2), (Links{1, 3}));
  EXPECT_EQ(links.linksOf(Side::Left, 1), (Links{2}));
  // Left 1's partner is a hub: left 1 cannot become a hub of its own.
  EXPECT_FALSE(links.link(Side::Right, 1, 1));
  EXPECT_TRUE(links.changed());
}

TEST(FieldLinks, OneLinkOptionsRefuseASecondLinkOnTheirSide) {
  const struct {
    int options;
    bool secondOnLeft, secondOnRight;
  } cases[] = {{0, true, true},
               {kLeftOneLink, false, true},
               {kRightOneLink, true, false},
               {kLeftOneLink | kRightOneLink, false, false}};
  for (const auto& [options, secondOnLeft, secondOnRight] : cases) {
    FieldLinks left(2, 2, options);
    ASSERT_TRUE(left.link(Side::Right, 1, 1));
    EXPECT_EQ(left.link(Side::Right, 2, 1), secondOnLeft) << options;
    FieldLinks right(2, 2, options);
    ASSERT_TRUE(right.link(Side::Left, 1, 1));
    EXPECT_EQ(right.link(Side::Left, 2, 1), secondOnRight) << options;
  }
}

TEST(FieldLinks, UnlinkTakesOnlyASingleLinkAndClearEmptiesBothSides) {
  FieldLinks links(3, 2, 0);
  ASSERT_TRUE(links.link(Side::Left, 1, 1));
  ASSERT_TRUE(links.link(Side::Left, 2, 1));
  EXPECT_FALSE(links.unlink(Side::Right, 1));  // a hub loses a partner only from the partner's side
  EXPECT_FALSE(links.unlink(Side::Left, 3));
  EXPECT_TRUE(links.unlink(Side::Left, 1));
  EXPECT_EQ(links.linksOf(Side::Right, 1), (Links{2}));
  links.clear();
  EXPECT_TRUE(links.linksOf(Side::Left, 2).empty());
  EXPECT_TRUE(links.linksOf(Side::Right, 1).empty());
}

TEST(FieldLinks, TextsThatTheModeDoesNotAllowAreDroppedOnLeaving) {
  FieldLinks links(2, 2, kLeftTextWithLinks | kRightTextAlways);
  ASSERT_TRUE(links.link(Side::Left, 1, 1));
  links.side(Side::Left).texts[1] = "Note: ";
  links.side(Side::Left).texts[2] = "typed while linked";
  links.side(Side::Right).texts[2] = "kept";
  EXPECT_TRUE(links.textAllowed(Side::Left, 1));
  EXPECT_FALSE(links.textAllowed(Side::Left, 2));
  links.dropDisallowedTexts();
  EXPECT_EQ(links.side(Side::Left).texts[1], "Note: ");
  EXPECT_EQ(links.side(Side::Left).texts[2], "");
  EXPECT_EQ(links.side(Side::Right).texts[2], "kept");
}

}  // namespace
}  // namespace tolbrix::exchange
