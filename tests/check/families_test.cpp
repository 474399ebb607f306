#include "check/families.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tolbrix::check {
namespace {

// Records with a couple as a plain scan of the index finds them: every record of exactly that
// couple, in record order.
std::vector<Record> scan(const std::vector<Couple>& couples, Couple wanted) {
  std::vector<Record> found;
  for (std::size_t r = 1; r < couples.size(); ++r)
    if (couples[r] == wanted) found.push_back(static_cast<Record>(r));
  return found;
}

Families::CoupleOf from(const std::vector<Couple>& couples) {
  return
      [&couples](Record r) { return static_cast<std::size_t>(r) < couples.size() ? couples[r] : Couple{}; };
}

// Families with one parent or two, a parent in two families, a deleted pointer beside a person,
// children far apart and a marriage of a couple without children: each child finds its family
// as the scan does, with the couple's marriages, and its facts as they were given.
TEST(Families, GiveEachChildTheChildrenAndMarriagesOfItsCouple) {
  const std::vector<Couple> parents = {{},      {0, 0}, {1, 2}, {1, 2}, {0, 2}, {1, 9}, {1, 2},
                                       {-1, 2}, {5, 0}, {5, 0}, {0, 0}, {1, 9}, {5, -1}};
  const std::vector<Couple> partners = {{}, {1, 9}, {1, 2}, {3, 4}, {1, 2}, {0, 2}, {5, -1}, {0, 0}};
  const auto lastOf = [](const std::vector<Couple>& couples) {
    return static_cast<Record>(couples.size() - 1);
  };
  Families families;
  std::vector<Record> given;
  const auto factsOf = [&](Families::Child& child) {
    given.push_back(child.record);
    child.birthOrder = static_cast<std::uint32_t>(100 - child.record);
    child.birth = {child.record, child.record + 1};
    child.birthText.keep(std::to_string(child.record));
    child.baptismText.keep(std::string(child.record, 'x'));
    return false;
  };
  ASSERT_TRUE(families.file(lastOf(parents), from(parents), lastOf(partners), from(partners), factsOf));
  EXPECT_EQ(given, (std::vector<Record>{2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));  // record order, none twice

  for (Record person = 1; person < lastOf(parents) + 2; ++person) {
    const Couple own = static_cast<std::size_t>(person) < parents.size() ? parents[person] : Couple{};
    const auto family = families.of(person, own);
    if (!own.anyone()) {
      EXPECT_FALSE(family) << person;
      continue;
    }
    ASSERT_TRUE(family) << person;
    std::vector<Record> children, marriages(family->marriages.begin(), family->marriages.end());
    for (const Families::Child& child : family->children) {
      children.push_back(child.record);
      EXPECT_EQ(child.birthOrder, static_cast<std::uint32_t>(100 - child.record));
      EXPECT_EQ(child.birth.from, child.record);
      EXPECT_EQ(child.birthText.text(), std::to_string(child.record));
      EXPECT_EQ(child.baptismText.here(), child.record <= static_cast<Record>(Families::ShortText::kMost));
      if (child.baptismText.here()) {
        EXPECT_EQ(child.baptismText.text(), std::string(child.record, 'x'));
      }
    }
    EXPECT_EQ(children, scan(parents, own)) << person;
    EXPECT_EQ(marriages, scan(partners, own)) << person;
    // Asked with parents that its record does not have, the person has no family here.
    EXPECT_FALSE(families.of(person, {own.first + 1, own.second})) << person;
  }
}

TEST(Families, AStoppedFilingLeavesNoFamily) {
  const std::vector<Couple> parents = {{}, {1, 2}, {1, 2}, {1, 2}}, noMarriages;
  Families families;
  int asked = 0;
  const auto stopAtSecond = [&](Families::Child&) { return ++asked == 2; };
  EXPECT_FALSE(families.file(3, from(parents), 0, from(noMarriages), stopAtSecond));
  EXPECT_FALSE(families.of(1, {1, 2}));
}

}  // namespace
}  // namespace tolbrix::check
