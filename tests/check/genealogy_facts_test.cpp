// The facts read from a genealogy on disk: what the marriages' walk compares of the partners.
#include "check/genealogy_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/records/genealogy_fixture.h"

namespace tolbrix::check {
namespace {

class PartnersRead : public engine::GenealogyTest {};

// A partner's sex is compared upper-cased and trimmed, whether the persons' walk read the
// partners before the marriages' walk or not; a missing partner has none.
TEST_F(PartnersRead, GiveTheSexUpperCasedWhetherReadBeforeOrNot) {
  const std::string sexes[] = {"M", "f", " ", "\x82", "\x01"};  // 0x82 is a small e acute, 0x90 its capital
  for (engine::RecordNumber person = 1; person <= 5; ++person)
    ASSERT_TRUE(writePerson(person, {{0, 0}, "Name", sexes[person - 1], "", ""}));
  const engine::PointerPair partners[] = {{1, 2}, {4, 3}, {5, 0}, {0, 2}};
  for (engine::RecordNumber marriage = 1; marriage <= 4; ++marriage)
    ASSERT_TRUE(writeMarriage(marriage, {partners[marriage - 1], "", "", ""}));
  const struct {
    Record marriage;
    const char *husband, *wife;
  } cases[] = {{1, "M", "F"}, {2, "\x90", ""}, {3, "\x01", ""}, {4, "", "F"}};
  const CheckSettings settings;
  for (const bool personsFirst : {false, true}) {
    const GenealogyFacts facts(settings);
    if (personsFirst)
      for (Record person = 1; person <= 5; ++person) (void)facts.person(person);
    for (const auto& c : cases) {
      const MarriageRecordFacts m = facts.marriage(c.marriage);
      EXPECT_EQ(m.husbandSex, c.husband) << c.marriage << " " << personsFirst;
      EXPECT_EQ(m.wifeSex, c.wife) << c.marriage << " " << personsFirst;
    }
  }
}

}  // namespace
}  // namespace tolbrix::check
