#include "gedcom/export/family_links.h"

#include <gtest/gtest.h>

#include <random>

namespace tolbrix::gedcom {
namespace {

using engine::PointerIndex;

// The pairs of one table, record 1 first, as a plain scan sees them up to a count.
struct Pairs {
  std::vector<PointerPair> pairs;
  RecordNumber count = 0;

  PointerPair of(RecordNumber record) const {
    return record <= static_cast<RecordNumber>(pairs.size()) ? pairs[static_cast<std::size_t>(record - 1)]
                                                             : PointerPair{};
  }
  std::vector<RecordNumber> withPair(PointerPair pair) const {
    std::vector<RecordNumber> found;
    for (RecordNumber r = 1; r <= std::min<RecordNumber>(count, static_cast<RecordNumber>(pairs.size())); ++r)
      if (of(r) == pair) found.push_back(r);
    return found;
  }
};

bool namesSomeone(PointerPair pair) {
  return pair.first > 0 || pair.second > 0;
}

// Parents and partners among a few persons, so that couples repeat, with nobody, deleted
// records, a person paired with itself and pointers beyond the file.
PointerPair somePair(std::mt19937& random, std::int32_t persons) {
  if (random() % 10 == 0) return engine::kDeletedPair;
  const auto someone = [&]() -> std::int32_t {
    if (random() % 4 == 0) return 0;
    if (random() % 20 == 0) return persons + 5;
    return static_cast<std::int32_t>(random() % static_cast<unsigned>(persons)) + 1;
  };
  const std::int32_t first = someone();
  return {first, random() % 15 == 0 ? first : someone()};
}

Pairs someTable(std::mt19937& random, std::int32_t persons, std::int32_t records) {
  Pairs table;
  for (std::int32_t r = 0; r < records; ++r) table.pairs.push_back(somePair(random, persons));
  // The count may end before the index does, or after it, as a record count and an index file
  // of a damaged genealogy can.
  table.count = records + static_cast<std::int32_t>(random() % 7) - 3;
  return table;
}

TEST(CoupleTable, AnswersAsTheSearchesOverThePairs) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const auto personCount = static_cast<std::int32_t>(random() % 40) + 1;
    const Pairs persons = someTable(random, personCount, personCount);
    const Pairs relations = someTable(random, personCount, static_cast<std::int32_t>(random() % 30));
    PointerIndex personIndex, relationIndex;
    personIndex.load(persons.pairs);
    relationIndex.load(relations.pairs);
    const CoupleTable table(personIndex, persons.count, relationIndex, relations.count);

    std::vector<bool> withoutRelation(static_cast<std::size_t>(personCount) + 10, false);
    for (RecordNumber child = 1; child <= std::min<RecordNumber>(persons.count, personCount); ++child) {
      const PointerPair parents = persons.of(child);
      if (!namesSomeone(parents)) continue;
      const std::vector<RecordNumber> marriages = relations.withPair(parents);
      EXPECT_EQ(table.relationOfParents(child), marriages.empty() ? 0 : marriages.front())
          << "seed " << seed << " child " << child;
      if (marriages.empty())
        for (const std::int32_t parent : {parents.first, parents.second})
          if (parent > 0 && parent < static_cast<std::int32_t>(withoutRelation.size()))
            withoutRelation[static_cast<std::size_t>(parent)] = true;
    }
    for (RecordNumber relation = 1; relation <= relations.count; ++relation) {
      const std::span<const RecordNumber> children = table.childrenOf(relation);
      const std::vector<RecordNumber> expected =
          relation <= static_cast<RecordNumber>(relations.pairs.size()) &&
                  namesSomeone(relations.of(relation))
              ? persons.withPair(relations.of(relation))
              : std::vector<RecordNumber>{};
      EXPECT_EQ(std::vector<RecordNumber>(children.begin(), children.end()), expected)
          << "seed " << seed << " relation " << relation;
    }
    for (RecordNumber person = 1; person <= persons.count; ++person)
      EXPECT_EQ(table.hasCoupleWithoutRelation(person), withoutRelation[static_cast<std::size_t>(person)])
          << "seed " << seed << " person " << person;
  }
}

}  // namespace
}  // namespace tolbrix::gedcom
