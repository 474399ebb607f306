// Merging source persons onto existing persons of the target: when several source persons are
// the same target person, each is merged onto what the ones before it left there.
#include "engine/model.h"
#include "transfer/transfer_fixture.h"
#include "transfer/transfer_run.h"

namespace tolbrix::transfer {
namespace {

class Merging : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    makeDefinition("SRC", "BASIC.DEF", true);
    makeDefinition("DST", "BASIC.DEF", true);
    fill("DST", {{"Jan", "", "M", ""}, {"Anna", "Dijk", "F", ""}}, {});
    fill("SRC",
         {{"Jan", "Berg", "M", ""},
          {"Anna", "Dijk", "F", "03-04-1902"},
          {"Jan", "Bergh", "M", "01-02-1900"},
          {"Jan", "Barg", "M", "02-02-1900"}},
         {});
  }

  CopyOutcome merge(const NumberMap& persons) {
    TransferRun run;
    take(run.source, "SRC");
    take(run.target, "DST");
    run.merge = true;
    run.map[engine::kPersons] = persons;
    run.count[engine::kPersons] = static_cast<std::int32_t>(persons.size()) - 1;
    run.map[engine::kRelations] = {0};
    return TabellenOverzetten(run);
  }
};

TEST_F(Merging, EachPersonMergedOntoOneTargetStartsFromWhatTheOneBeforeLeftThere) {
  // Source persons 1, 3 and 4 are all target person 1; source person 2 is target person 2.
  const CopyOutcome merged = merge({0, -1, -2, -1, -1});
  ASSERT_TRUE(merged.complete) << merged.failure;

  EXPECT_EQ(records("DST", engine::kPersons), 2);
  const struct {
    std::int32_t record;
    const char* field;
    const char* value;
  } cases[] = {
      {1, "GivenNames", "Jan"},  {1, "Surname", "Berg"}, {1, "BirthDate", "01-02-1900"}, {1, "Sex", "M"},
      {2, "GivenNames", "Anna"}, {2, "Surname", "Dijk"}, {2, "BirthDate", "03-04-1902"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(field("DST", engine::kPersons, c.record, c.field), c.value) << c.record << " " << c.field;

  // What the later ones brought and the target kept is listed, in the order of the merge.
  const std::vector<std::pair<std::string, std::string>> dropped = {
      {"Surname", "Bergh"}, {"Surname", "Barg"}, {"BirthDate", "02-02-1900"}};
  ASSERT_EQ(merged.dropped.size(), dropped.size());
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    EXPECT_TRUE(merged.dropped[i].record.ends_with(",1")) << merged.dropped[i].record;
    EXPECT_EQ(merged.dropped[i].field, dropped[i].first);
    EXPECT_EQ(merged.dropped[i].value, dropped[i].second);
  }
}

}  // namespace
}  // namespace tolbrix::transfer
