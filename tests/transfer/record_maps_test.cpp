// The record-number maps of the import: duplicates found by key, and marriages matched by couple.
#include "transfer/record_maps.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::transfer {
namespace {

TransferRun runWithPersonFields(int fields) {
  TransferRun run;
  run.target.genealogy.layout[engine::kPersons].fieldCount = fields;
  return run;
}

// One comparison value per field: the person's name in field 1.
std::vector<Comparison> sideOf(const std::string& name) {
  return {{}, {name}};
}

struct Persons {
  std::map<std::int32_t, std::string> targetKeys;  // target person -> key
  std::vector<std::string> sourceKeys;             // source person k at [k - 1]; "-" is deleted
  std::map<std::int32_t, std::string> targetValue;
  std::vector<std::string> sourceValue;
};

DuplicateSearch searchOver(const Persons& p, std::int32_t targetPersons) {
  DuplicateSearch search;
  search.targetPersons = targetPersons;
  search.targetKey = [&p](std::int32_t m) {
    return p.targetKeys.count(m) ? std::string_view(p.targetKeys.at(m)) : std::string_view();
  };
  search.sourcePerson = [&p](std::int32_t k) {
    const std::string_view key = p.sourceKeys[static_cast<std::size_t>(k - 1)];
    return key == "-" ? SourcePerson{true, {}} : SourcePerson{false, key};
  };
  search.sourceComparison = [&p](std::int32_t k) {
    return sideOf(p.sourceValue[static_cast<std::size_t>(k - 1)]);
  };
  search.targetComparison = [&p](std::int32_t m) { return sideOf(p.targetValue.at(m)); };
  search.decide = [](const DuplicateCandidate&) { return Decision::Same; };
  return search;
}

TEST(DuplicateMap, IdenticalPersonsKeepTheirNumberAndDifferentOnesAreMerged) {
  const Persons p{{{1, "A"}, {2, "B"}},
                  {"A", "B", "C", "-", ""},
                  {{1, "anna"}, {2, "bert"}},
                  {"anna", "bert 2", "carl", "", "dora"}};
  TransferRun run = runWithPersonFields(1);
  ImportCounts counts;
  ASSERT_TRUE(duplicatePersonMap(run, 5, searchOver(p, 2), counts));
  EXPECT_EQ(run.map[engine::kPersons], (NumberMap{0, 1, -2, 3, 0, 4}));
  EXPECT_EQ(counts.identical, 1);
  EXPECT_EQ(counts.merged, 1);
  EXPECT_EQ(counts.added, 2);
  EXPECT_EQ(run.count[engine::kPersons], 3);
}

TEST(DuplicateMap, LooksAmongTheAddedPersonsOnlyWhenAsked) {
  const Persons p{{}, {"A", "A"}, {}, {"anna", "anna"}};
  for (const bool within : {false, true}) {
    TransferRun run = runWithPersonFields(1);
    ImportCounts counts;
    DuplicateSearch search = searchOver(p, 0);
    search.alsoWithinSource = within;
    ASSERT_TRUE(duplicatePersonMap(run, 2, search, counts));
    EXPECT_EQ(run.map[engine::kPersons], within ? (NumberMap{0, 1, 1}) : (NumberMap{0, 1, 2})) << within;
  }
}

TEST(DuplicateMap, ARefusedCandidateLeavesTheSearchGoingAndEscStopsIt) {
  const Persons p{{{1, "A"}, {2, "A"}}, {"A"}, {{1, "anna x"}, {2, "anna y"}}, {"anna"}};
  TransferRun run = runWithPersonFields(1);
  ImportCounts counts;
  DuplicateSearch search = searchOver(p, 2);
  search.askOnDifference = true;
  std::vector<std::int32_t> asked;
  search.decide = [&](const DuplicateCandidate& pair) {
    asked.push_back(pair.candidate);
    return pair.candidate == 1 ? Decision::Different : Decision::Same;
  };
  ASSERT_TRUE(duplicatePersonMap(run, 1, search, counts));
  EXPECT_EQ(asked, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(run.map[engine::kPersons], (NumberMap{0, -2}));
  search.decide = [](const DuplicateCandidate&) { return Decision::Stop; };
  EXPECT_FALSE(duplicatePersonMap(run, 1, search, counts));
}

TEST(DuplicateMap, EqualsOnlyWholeValues) {
  const std::string longName(40, 'x');
  EXPECT_TRUE(personsDiffer(sideOf(longName + "a"), sideOf(longName + "b"), 1));
  EXPECT_FALSE(personsDiffer(sideOf(longName), sideOf(longName), 1));
}

TEST(RelationMap, MatchesCouplesInTheTargetAndEarlierInTheSource) {
  TransferRun run;
  // Source persons 1 and 2 are target persons 5 and 6 (one merged), 3 is new as 11.
  run.map[engine::kPersons] = {0, 5, -6, 11};
  const std::vector<engine::PointerPair> couples = {
      {1, 2},    // in the target as relation 7
      {-1, -1},  // deleted
      {0, 0},    // no partners: must not match the deleted one
      {1, 3},    // new
      {1, 3},    // the same couple again
      {1, 3},    // and a third time: still the first of them
  };
  const auto targetWithPair = [](engine::PointerPair pair) {
    return pair == engine::PointerPair{5, 6} ? std::vector<engine::RecordNumber>{7}
                                             : std::vector<engine::RecordNumber>{};
  };
  ImportCounts counts;
  importRelationMap(run, couples, targetWithPair, true, 10, 8, counts);
  EXPECT_EQ(run.map[engine::kRelations], (NumberMap{0, -7, 0, 9, 10, -10, -10}));
  EXPECT_EQ(counts.newRelations, 2);
  EXPECT_TRUE(counts.somethingToCopy());
}

TEST(ExportMap, FollowsTheSortIndexAndTakesMarriagesWithACopiedPartner) {
  TransferRun run;
  run.source.genealogy.tabel[engine::kPersons].AANTALRECORDS = 4;
  run.target.genealogy.tabel[engine::kPersons].AANTALRECORDS = 100;
  run.target.genealogy.tabel[engine::kRelations].AANTALRECORDS = 20;
  exportPersonMap(run, {3, -1});
  EXPECT_EQ(run.map[engine::kPersons], (NumberMap{0, 102, 0, 101, 0}));
  exportRelationMap(run, {{1, 2}, {2, 4}, {0, 0}, {-1, -1}, {0, 3}});
  EXPECT_EQ(run.map[engine::kRelations], (NumberMap{0, 21, 0, 0, 0, 22}));
}

}  // namespace
}  // namespace tolbrix::transfer
