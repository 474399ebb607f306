#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/records/field_source.h"
#include "engine/records/genealogy_fixture.h"
#include "engine/records/pointer_bytes.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/index_rebuild.h"
#include "engine/relations/relative_search.h"

namespace tolbrix::engine {
namespace {

// What a plain pass over the index file finds: the records whose entry holds a at a pointer
// boundary (once per pointer), or exactly (a, b).
std::vector<RecordNumber> scanEither(const std::vector<PointerPair>& pairs, std::int32_t a) {
  std::vector<RecordNumber> found;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].first == a) found.push_back(static_cast<RecordNumber>(i + 1));
    if (pairs[i].second == a) found.push_back(static_cast<RecordNumber>(i + 1));
  }
  return found;
}

std::vector<RecordNumber> scanPair(const std::vector<PointerPair>& pairs, PointerPair wanted) {
  std::vector<RecordNumber> found;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == wanted) found.push_back(static_cast<RecordNumber>(i + 1));
  }
  return found;
}

class Relatives : public GenealogyTest, public ::testing::WithParamInterface<bool> {
 protected:
  Relatives() : GenealogyTest(GetParam()) {}

  void expectSameAsAScan(int table, std::int32_t highest) {
    const std::vector<PointerPair> pairs =
        pairsOfBytes(bytesOf(table == kPersons ? "FAM.IXP" : "FAM.IXR"), width());
    for (std::int32_t a = -1; a <= highest + 1; ++a) {
      ASSERT_EQ(RelatieZoek(table, a, 0, kEitherPointer).records, scanEither(pairs, a))
          << "table " << table << " a " << a;
      for (const std::int32_t b : {0, a, a + 1, 3}) {
        ASSERT_EQ(RelatieZoek(table, a, b, kExactPair).records, scanPair(pairs, {a, b})) << a << ", " << b;
      }
    }
    const auto freePairs = scanPair(pairs, kDeletedPair);
    const FreeRecords free = VrijRecordZoek(table);
    EXPECT_EQ(free.count, static_cast<std::int32_t>(freePairs.size()));
    EXPECT_EQ(free.first, freePairs.empty() ? 0 : freePairs.front());
  }
};

TEST_P(Relatives, AfterRandomEditsTheyEqualAPlainScan) {
  std::mt19937 random(20240611);
  constexpr std::int32_t kPersonsWanted = 120;
  const auto someone = [&](std::int32_t upTo) {
    return static_cast<std::int32_t>(std::uniform_int_distribution<>(0, std::max(upTo, 0))(random));
  };
  for (int step = 0; step < 1500; ++step) {
    const std::int32_t persons = TABEL[kPersons].AANTALRECORDS;
    const std::int32_t relations = TABEL[kRelations].AANTALRECORDS;
    const std::int32_t parent = someone(persons);
    const PointerPair parents{parent, random() % 7 == 0 ? parent : someone(persons)};
    switch (random() % 6) {
      case 0: {  // a new person, in a free record when there is one
        const FreeRecords free = VrijRecordZoek(kPersons);
        const RecordNumber record = free.count > 0 && random() % 2 ? free.first : persons + 1;
        if (record <= kPersonsWanted) {
          ASSERT_TRUE(writePerson(record, {parents, "New", "M", "", ""}));
        }
        break;
      }
      case 1:  // linked to other parents, or unlinked
        if (persons > 0) {
          ASSERT_TRUE(writePerson(someone(persons - 1) + 1,
                                  {random() % 3 ? parents : PointerPair{}, "X", "V", "", ""}));
        }
        break;
      case 2:
        if (persons > 0) {
          ASSERT_TRUE(RecordWissen(kPersons, someone(persons - 1) + 1));
        }
        break;
      case 3:
        ASSERT_TRUE(writeMarriage(someone(relations) + 1, {parents, "", "", ""}));
        break;
      case 4:
        if (relations > 0) {
          ASSERT_TRUE(RecordWissen(kRelations, someone(relations - 1) + 1));
        }
        break;
      default:  // a write past the end leaves deleted records behind it
        if (persons + 3 <= kPersonsWanted) {
          ASSERT_TRUE(writePerson(persons + 3, {parents, "Far", "M", "", ""}));
        }
        break;
    }
    if (step % 300 == 299) {
      expectSameAsAScan(kPersons, TABEL[kPersons].AANTALRECORDS);
      expectSameAsAScan(kRelations, TABEL[kPersons].AANTALRECORDS);
    }
  }
  closeFiles();
  openFiles();
  expectSameAsAScan(kPersons, TABEL[kPersons].AANTALRECORDS);
  expectSameAsAScan(kRelations, TABEL[kPersons].AANTALRECORDS);
}

TEST_P(Relatives, AChildOfTwoTimesTheSamePersonStandsTwice) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "A", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{1, 1}, "B", "M", "", ""}));
  ASSERT_TRUE(writePerson(3, {{5, 9}, "C", "M", "", ""}));
  ASSERT_TRUE(writePerson(4, {{7, 5}, "D", "M", "", ""}));
  ASSERT_TRUE(writePerson(5, {{9, 5}, "E", "M", "", ""}));
  EXPECT_EQ(RelatieZoek(kPersons, 1, 0, kEitherPointer).records, (std::vector<RecordNumber>{2, 2}));
  EXPECT_EQ(RelatieZoek(kPersons, 1, 1, kExactPair).records, (std::vector<RecordNumber>{2}));
  EXPECT_EQ(RelatieZoek(kPersons, 5, 9, kExactPair).records, (std::vector<RecordNumber>{3}));
  EXPECT_EQ(RelatieZoek(kPersons, 9, 5, kExactPair).records, (std::vector<RecordNumber>{5}));
}

INSTANTIATE_TEST_SUITE_P(PointerWidths, Relatives, ::testing::Values(false, true), widthName);

class Described : public GenealogyTest {
 protected:
  const RelationLetters texts{"Relation", "Civil", "Kerk", "Divorced"};
};

TEST_F(Described, ChildrenSortByBirthWithTwinsJoinedAndTheYoungDeadInLowerCase) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Father", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{0, 0}, "Mother", "V", "", ""}));
  ASSERT_TRUE(writePerson(3, {{1, 2}, "Year", "M", "00-00-1850", ""}));
  ASSERT_TRUE(writePerson(4, {{1, 2}, "March", "V", "01-03-1850", ""}));
  ASSERT_TRUE(writePerson(5, {{1, 2}, "Undated", "", "", ""}));
  ASSERT_TRUE(writePerson(6, {{1, 2}, "Twin", "M", "12-07-1852", ""}));
  ASSERT_TRUE(writePerson(7, {{1, 2}, "Twin", "V", "12-07-1852", "01-01-1855"}));
  ASSERT_TRUE(writePerson(8, {{0, 2}, "Other", "M", "", ""}));
  RecordLees(kPersons, 8);
  const std::string buffer = TABELRECORD[kPersons];

  const struct {
    unsigned flags;
    std::vector<RecordNumber> records;
    std::string letters;
  } cases[] = {
      {kExactPair, {3, 4, 5, 6, 7}, ""},
      {kDescribe, {3, 4, 5, 6, 7}, "MV*Mv"},
      {kSortByDate, {3, 4, 6, 7, 5}, ""},
      {kSortByDate | kDescribe, {3, 4, 6, 7, 5}, "M V M\xCDv * "},
  };
  for (const auto& [flags, records, letters] : cases) {
    const engine::Relatives found = RelatieZoek(kPersons, 1, 2, flags, texts);
    EXPECT_EQ(found.records, records) << flags;
    EXPECT_EQ(found.letters, letters) << flags;
    EXPECT_EQ(TABELRECORD[kPersons], buffer) << flags;
    EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, 8) << flags;
  }
  EXPECT_EQ(RelatieZoek(kPersons, 2, 0, kEitherPointer | kSortByDate).records,
            (std::vector<RecordNumber>{3, 4, 6, 7, 5, 8}));
  EXPECT_EQ(RelatieZoek(kPersons, 8, 0, kEitherPointer | kSortByDate | kDescribe, texts).letters, "");
}

TEST_F(Described, MarriagesGetTheLetterOfTheirKind) {
  ASSERT_TRUE(writeMarriage(1, {{1, 2}, "10-05-1849", "", ""}));
  ASSERT_TRUE(writeMarriage(2, {{1, 3}, "", "11-06-1851", ""}));
  ASSERT_TRUE(writeMarriage(3, {{1, 4}, "01-01-1840", "", "02-02-1845"}));
  ASSERT_TRUE(writeMarriage(4, {{5, 1}, "", "", ""}));
  const unsigned either = kEitherPointer | kDescribe;
  EXPECT_EQ(RelatieZoek(kRelations, 1, 0, either, texts).letters, "CKDR");
  const engine::Relatives sorted = RelatieZoek(kRelations, 1, 0, either | kSortByDate, texts);
  EXPECT_EQ(sorted.records, (std::vector<RecordNumber>{3, 1, 2, 4}));
  EXPECT_EQ(sorted.letters, "DCKR");
}

// Counts the privacy levels asked for; the texts come from the source it stands in for.
class CountingPrivacy final : public FieldSource {
 public:
  explicit CountingPrivacy(FieldSource& texts) : texts_(texts) {}
  int privacyLevel(std::int32_t) override {
    ++asked;
    return 0;
  }
  std::string fieldText(int table, std::int32_t field, DisplayOptions options) override {
    return texts_.fieldText(table, field, options);
  }
  int asked = 0;

 private:
  FieldSource& texts_;
};

// The sort and the letters read every field unmasked, so they leave privacy levels alone: for
// a marriage that would mean reading both partners once more.
TEST_F(Described, SortingAndLettersWorkOutNoPrivacyLevel) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Father", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{0, 0}, "Mother", "V", "", ""}));
  ASSERT_TRUE(writePerson(3, {{1, 2}, "Later", "M", "01-03-1852", ""}));
  ASSERT_TRUE(writePerson(4, {{1, 2}, "Earlier", "V", "01-03-1850", ""}));
  ASSERT_TRUE(writeMarriage(1, {{1, 2}, "10-05-1849", "", ""}));
  ASSERT_TRUE(writeMarriage(2, {{1, 3}, "11-06-1840", "", ""}));
  FieldSource& previous = fieldSource();
  CountingPrivacy counting(previous);
  useFieldSource(&counting);
  const unsigned sorted = kSortByDate | kDescribe;
  const engine::Relatives children = RelatieZoek(kPersons, 1, 2, sorted, texts);
  const engine::Relatives marriages = RelatieZoek(kRelations, 1, 0, kEitherPointer | sorted, texts);
  useFieldSource(&previous);
  EXPECT_EQ(children.records, (std::vector<RecordNumber>{4, 3}));
  EXPECT_EQ(marriages.records, (std::vector<RecordNumber>{2, 1}));
  EXPECT_EQ(counting.asked, 0);
}

// Damaged index files give the part that can be read; a rebuild makes them whole again.
class DamagedIndex : public GenealogyTest {};

TEST_F(DamagedIndex, GivesThePartThatCanBeReadAndRebuildsWhole) {
  for (RecordNumber record = 1; record <= 4; ++record) {
    ASSERT_TRUE(writePerson(record, {{record > 1 ? 1 : 0, 0}, "P", "M", "", ""}));
  }
  ASSERT_TRUE(RecordWissen(kPersons, 3));
  const std::string whole = bytesOf("FAM.IXP");
  const std::string huge = std::string("\xFF\xFF\xFF\x7F", 4) + std::string("\xFB\xFF\xFF\xFF", 4);

  const struct {
    const char* what;
    std::string bytes;
    std::vector<RecordNumber> childrenOfOne;
  } cases[] = {
      {"empty", "", {}},
      {"cut inside an entry", whole.substr(0, 16 + 5), {2}},
      {"nonsense pointers", huge + whole.substr(8), {2, 4}},
      {"longer than the records", whole + whole, {2, 4}},
  };
  for (const auto& [what, bytes, children] : cases) {
    replaceFile("FAM.IXP", bytes);
    EXPECT_EQ(RelatieZoek(kPersons, 1, 0, kEitherPointer).records, children) << what;
    EXPECT_EQ(IndexFileGet(kPersons, 5), (PointerPair{})) << what;
    (void)VrijRecordZoek(kPersons);
    Progress quiet;
    ASSERT_TRUE(IndexFileHerbouw(kPersons, quiet)) << what;
    EXPECT_EQ(bytesOf("FAM.IXP").substr(0, whole.size()), whole) << what;
    EXPECT_EQ(RelatieZoek(kPersons, 1, 0, kEitherPointer).records, (std::vector<RecordNumber>{2, 4})) << what;
    EXPECT_EQ(VrijRecordZoek(kPersons).first, 3) << what;
  }
  EXPECT_EQ(RelatieZoek(kPersons, 0x7FFFFFFF, 0, kEitherPointer).records, std::vector<RecordNumber>{});
}

class CountingProgress : public Progress {
 public:
  void begin(int part) override { begun.push_back(part); }
  void advance(std::int64_t done, std::int64_t total) override { last = {done, total}, ++steps; }
  void skipped(int part) override { skippedParts.push_back(part); }
  std::vector<int> begun, skippedParts;
  std::pair<std::int64_t, std::int64_t> last;
  int steps = 0;
};

TEST_F(DamagedIndex, AFullRebuildGivesEveryTableANewIndexAndSkipsOneThatWillNotOpen) {
  for (RecordNumber record = 1; record <= 25; ++record) {
    ASSERT_TRUE(writePerson(record, {{record / 2, record / 3}, "P", "M", "", ""}));
  }
  ASSERT_TRUE(writeMarriage(1, {{1, 2}, "", "", ""}));
  const std::string persons = bytesOf("FAM.IXP");
  closeFiles();
  folder.write("FAM.IXP", "garbage");

  CountingProgress progress;
  struct Open : TableOpener {
    explicit Open(std::function<void()> openFiles) : openFiles_(std::move(openFiles)) {}
    bool open(int table) override {
      if (table == kRelations) return false;
      openFiles_();
      return true;
    }
    void close(int) override {}
    std::function<void()> openFiles_;
  } opener([this] { openFiles(); });
  rebuildAllIndexFiles("T:\\FAM", opener, progress);

  EXPECT_EQ(bytesOf("FAM.IXP"), persons);
  EXPECT_EQ(progress.begun, std::vector<int>{kPersons});
  EXPECT_EQ(progress.skippedParts, std::vector<int>{kRelations});
  EXPECT_EQ(progress.last, (std::pair<std::int64_t, std::int64_t>{25, 25}));
  EXPECT_EQ(progress.steps, 3);  // at 10, 20 and the end
}

}  // namespace
}  // namespace tolbrix::engine
