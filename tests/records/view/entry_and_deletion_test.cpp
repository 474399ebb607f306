// Writing and deleting records as the record screens do: the sort indexes stay in the order a
// fresh sort gives, a deleted person leaves no link behind and frees its number, and the steps
// that link relatives fill only what is empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "records/screens.h"
#include "records/view/family.h"
#include "records/view/family_fixture.h"
#include "records/view/linking.h"
#include "records/view/sort_upkeep.h"
#include "sorting/sort_key.h"

namespace tolbrix::records::view {
namespace {

using engine::kPersons;
using engine::kRelations;

constexpr std::int32_t kNewWithoutForm = 0x400 | 0x100 | 0x800;

class EntryAndDeletion : public FamilyTest {
 protected:
  // A new person entered through record entry, without its form.
  std::int32_t enter(const NewPerson& person) {
    const std::int32_t record = newRecordNumber(kPersons);
    for (const auto& [name, value] : {std::pair{"GivenNames", person.given},
                                      std::pair{"Surname", person.surname}, std::pair{"Sex", person.sex}})
      EXPECT_TRUE(engine::VeldInhoudPut(kPersons, engine::VeldNummer(name), value).ok());
    setPointer(kPersons, engine::BESTAND.VELDVADER, person.father);
    std::int32_t written = 0;
    RecordInvoer(kPersons, record, kNewWithoutForm, written);
    EXPECT_EQ(written, -1);
    return record;
  }

  void rename(std::int32_t record, const std::string& surname) {
    engine::RecordLees(kPersons, record);
    EXPECT_TRUE(engine::VeldInhoudPut(kPersons, engine::VeldNummer("Surname"), surname).ok());
    EXPECT_TRUE(engine::RecordSchrijf(kPersons, record));
    placeInSortIndexes(kPersons, record, Placement::Changed);
  }

  // The table's living records as a fresh sort by the definition of index 1 gives them.
  static std::vector<std::int32_t> freshSort(int table) {
    const auto key = sorting::keyEvaluator()->compile(
        table, engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table)][1]);
    EXPECT_TRUE(key.has_value());
    std::vector<std::pair<std::string, std::int32_t>> keyed;
    for (std::int32_t record = 1; record <= engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
         ++record)
      if (isLivingRecord(table, record))
        keyed.emplace_back(sorting::ExpressieSorteerSleutel(table, record, *key), record);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::int32_t> records;
    for (const auto& [k, record] : keyed) records.push_back(record);
    return records;
  }

  static std::vector<std::int32_t> unsigned_(std::vector<std::int32_t> entries) {
    for (std::int32_t& entry : entries) entry = std::abs(entry);
    return entries;
  }
};

TEST_F(EntryAndDeletion, RandomEntriesChangesAndDeletionsKeepTheNameOrder) {
  startSortIndex(kPersons, "Surname+GivenNames", {addPerson({"first", "Mol", "M"})});
  std::mt19937 random(7);
  const std::vector<std::string> names = {"Bakker", "de Vries", "Jansen", "Mol",
                                          "Visser", "Bos",      "Smit",   "Dekker"};
  const auto name = [&] { return names[random() % names.size()]; };
  std::vector<std::int32_t> living{1};
  for (int step = 0; step < 120; ++step) {
    const auto what = random() % 10;
    if (what < 5 || living.size() < 2) {
      living.push_back(enter({std::to_string(step), name(), step % 2 ? "M" : "F"}));
    } else if (what < 8) {
      rename(living[random() % living.size()], name());
    } else {
      const auto at = living.begin() + static_cast<std::ptrdiff_t>(random() % living.size());
      RecordVerwijder(kPersons, *at, kDeleteWithoutQuestion);
      living.erase(at);
    }
    ASSERT_EQ(unsigned_(sortEntries(kPersons)), freshSort(kPersons)) << "after step " << step;
  }
  EXPECT_GT(engine::TABEL[kPersons].AANTALGEWIST, 0);
}

TEST_F(EntryAndDeletion, ARenamedHusbandMovesHisMarriagesAndAMarkTravels) {
  const std::int32_t anna = addPerson({"Anna", "Mol", "F"});
  startSortIndex(kPersons, "Surname", {anna});
  const std::int32_t piet = enter({"Piet", "Bos", "M"});
  const std::int32_t kees = enter({"Kees", "Jansen", "M"});
  ASSERT_EQ(sortEntries(kPersons), (std::vector<std::int32_t>{piet, kees, anna}));
  const std::int32_t bos = addMarriage(piet, anna);
  const std::int32_t jansen = addMarriage(kees, anna);
  const std::int32_t alone = addMarriage(piet, 0);
  startSortIndex(kRelations, "[HUSBAND]Surname", {bos, alone, jansen});
  engine::SortIndexOpenen(kPersons, 1);
  engine::TQsortIndexPut(kPersons, 1, -piet);  // Bos is marked

  rename(piet, "Zwart");
  EXPECT_EQ(sortEntries(kPersons), (std::vector<std::int32_t>{kees, anna, -piet})) << "the mark goes along";
  engine::SortIndexOpenen(kRelations, 1);
  EXPECT_EQ(sortEntries(kRelations), (std::vector<std::int32_t>{jansen, bos, alone}));
}

TEST_F(EntryAndDeletion, DeletingAParentClearsItsLinksAndFreesItsNumber) {
  const std::int32_t father = addPerson({"Piet", "Bos", "M"});
  startSortIndex(kPersons, "Surname", {father});
  const std::int32_t mother = enter({"Anna", "Mol", "F"});
  const std::int32_t child = enter({"Tom", "Bos", "M", "", father});
  setPointer(kPersons, engine::BESTAND.VELDMOEDER, mother);
  engine::RecordLees(kPersons, child);
  setPointer(kPersons, engine::BESTAND.VELDMOEDER, mother);
  ASSERT_TRUE(engine::RecordSchrijf(kPersons, child));
  const std::int32_t marriage = addMarriage(father, mother);
  engine::TQsortIndexPut(kPersons, 1, -father);
  engine::CURRENT_GENEALOGY.markCount[kPersons][1] = 1;
  engine::CURRENT_GENEALOGY.mark[kPersons][1] = "marked";

  screen.type("N\r");
  RecordVerwijder(kPersons, father, 0);
  EXPECT_TRUE(isLivingRecord(kPersons, father)) << "answered no";
  screen.type("\r");
  RecordVerwijder(kPersons, father, 0);
  EXPECT_TRUE(isLivingRecord(kPersons, father)) << "Enter keeps the no letter";
  screen.type("Y\r");
  RecordVerwijder(kPersons, father, 0);

  EXPECT_FALSE(isLivingRecord(kPersons, father));
  EXPECT_EQ(pointer(kPersons, child, "Father"), 0);
  EXPECT_EQ(pointer(kPersons, child, "Mother"), mother);
  EXPECT_EQ(pointer(kRelations, marriage, "Husband"), 0);
  EXPECT_EQ(pointer(kRelations, marriage, "Wife"), mother);
  EXPECT_EQ(engine::TABEL[kPersons].AANTALGEWIST, 1);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.markCount[kPersons][1], 0);
  EXPECT_TRUE(engine::CURRENT_GENEALOGY.mark[kPersons][1].empty());
  EXPECT_EQ(sortEntries(kPersons), (std::vector<std::int32_t>{child, mother}));
  EXPECT_TRUE(engine::RelatieZoek(kPersons, father, 0, engine::kEitherPointer).records.empty());

  RecordVerwijder(kPersons, father, kDeleteWithoutQuestion);
  EXPECT_EQ(engine::TABEL[kPersons].AANTALGEWIST, 1) << "a deleted record is not deleted twice";
  const std::int32_t next = enter({"Kees", "Aa", "M"});
  EXPECT_EQ(next, father) << "the freed number is used again";
  EXPECT_EQ(engine::TABEL[kPersons].AANTALGEWIST, 0);
  EXPECT_EQ(sortEntries(kPersons), (std::vector<std::int32_t>{next, child, mother}));
}

TEST_F(EntryAndDeletion, ANewRecordAfterEveryRecordWasDeletedStandsOnceInTheIndex) {
  const std::int32_t one = addPerson({"A", "Bos", "M"});
  startSortIndex(kPersons, "Surname", {one});
  const std::int32_t two = enter({"B", "Mol", "M"});
  RecordVerwijder(kPersons, one, kDeleteWithoutQuestion);
  RecordVerwijder(kPersons, two, kDeleteWithoutQuestion);
  const std::int32_t again = enter({"C", "Vos", "F"});
  EXPECT_EQ(again, one);
  engine::SortIndexOpenen(kPersons, 1);
  EXPECT_EQ(sortEntries(kPersons), (std::vector<std::int32_t>{again}));
}

TEST_F(EntryAndDeletion, ShortPointersRefuseAPersonBeyondTheirReach) {
  engine::BESTAND.LONGPOINTERS = false;
  screen.type("\x1b");
  std::int32_t written = 0;
  RecordInvoer(kPersons, 32768, kNewWithoutForm, written);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(engine::TABEL[kPersons].AANTALRECORDS, 0);
  RecordInvoer(kPersons, 1, kNewWithoutForm, written);
  EXPECT_EQ(written, -1);
}

TEST_F(EntryAndDeletion, LinkingFillsOnlyWhatIsEmpty) {
  const std::int32_t man = addPerson({"Piet", "Bos", "M"});
  const std::int32_t woman = addPerson({"Anna", "Mol", "F"});
  const std::int32_t other = addPerson({"Kees", "Vos", "M"});
  const std::int32_t withFather = addPerson({"Tom", "Vos", "M", "", other, woman});
  const std::int32_t orphan = addPerson({"Els", "Mol", "F", "", 0, woman});
  ViewState view;
  view.person = woman;
  startFamily(view);
  OudersLaden(view);
  PartnersKinderenLaden(view);
  EXPECT_TRUE(OudersAanvullen(view, man, woman));
  EXPECT_EQ(pointer(kPersons, withFather, "Father"), other) << "a recorded father stays";
  EXPECT_EQ(pointer(kPersons, orphan, "Father"), man);
  EXPECT_EQ(view.person, woman);
  EXPECT_FALSE(OudersAanvullen(view, man, woman)) << "nothing left to fill";

  view.marriage = addMarriage(0, woman);
  EXPECT_TRUE(PartnersAanvullen(view, {man, other, 0}));
  EXPECT_EQ(pointer(kRelations, view.marriage, "Husband"), man);
  EXPECT_EQ(pointer(kRelations, view.marriage, "Wife"), woman);
  EXPECT_FALSE(PartnersAanvullen(view, {other, other, 0}));
  EXPECT_FALSE(field(kPersons, orphan, "Changed").empty()) << "a linked child is stamped";
}

}  // namespace
}  // namespace tolbrix::records::view
