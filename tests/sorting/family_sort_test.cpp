// Sorting a real genealogy through the expression language: the table sort under the key maker
// of sort definitions, records found under that definition, and the selection keywords over the
// sort index that results.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/fields/display_state.h"
#include "engine/sortindex/sort_index.h"
#include "expr/eval/family_fixture.h"
#include "expr/eval/host.h"
#include "sorting/external_sort.h"
#include "sorting/sort_key.h"

namespace tolbrix::sorting {
namespace {

using namespace expr::testing;

constexpr std::string_view kByName = "Surname + GivenNames + BirthDate";

class FamilySort : public FamilyGenealogy {
 protected:
  FamilySort() {
    forgetCompiledKeys();
    installEngineSortKeys();
  }
  ~FamilySort() override { forgetCompiledKeys(); }

  // Makes index n current with these entries (negative: marked) and sorts it by the definition.
  static void sortedIndex(int n, const std::vector<std::int32_t>& entries, std::string_view definition) {
    engine::SortIndexOpenen(engine::kPersons, -n);
    std::int32_t position = 0;
    for (const std::int32_t entry : entries) engine::TQsortIndexPut(engine::kPersons, ++position, entry);
    std::string sortedBy(definition);
    std::int16_t mode = 0;
    SorteerIndexMaak(position, engine::kPersons, sortedBy, mode);
    ASSERT_EQ(sortedBy, definition) << "the definition compiles";
    engine::CURRENT_GENEALOGY.sort[engine::kPersons][static_cast<std::size_t>(n)] = sortedBy;
  }

  static std::vector<std::int32_t> entries() {
    std::vector<std::int32_t> list;
    for (std::int32_t n = 1; n <= engine::TABEL[engine::kPersons].SORTAANTAL; ++n) {
      const std::int32_t record = engine::TQsortIndexGet(engine::kPersons, n);
      list.push_back(engine::TABEL[engine::kPersons].SORTGEMARKEERD ? -record : record);
    }
    return list;
  }

  // Birth date as YYYYMMDD from DD-MM-YYYY; 0 when empty.
  static int dateValue(std::string_view date) {
    if (date.size() != 10) return 0;
    const auto digits = [&](std::size_t at, std::size_t n) {
      return std::stoi(std::string(date.substr(at, n)));
    };
    return digits(6, 4) * 10000 + digits(3, 2) * 100 + digits(0, 2);
  }
};

TEST_F(FamilySort, TheTableSortOrdersByNameAndBirthAsAPlainSortDoesAndKeepsMarks) {
  std::vector<std::int32_t> listed;
  for (std::int32_t r = 1; r <= static_cast<std::int32_t>(std::size(kFamily)); ++r)
    listed.push_back(r == kHendrik || r == kKees ? -r : r);
  sortedIndex(2, listed, kByName);

  std::vector<std::int32_t> expected = listed;
  const auto valuesOf = [](std::int32_t entry) {
    const std::int32_t r = std::abs(entry);
    const FamilyPerson& person = kFamily[static_cast<std::size_t>(r - 1)];
    return std::tuple(person.surname, person.given, dateValue(person.birth), r);
  };
  std::sort(expected.begin(), expected.end(),
            [&](std::int32_t a, std::int32_t b) { return valuesOf(a) < valuesOf(b); });
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(entries(),
            (std::vector<std::int32_t>{kJohanna, kPieter, -kHendrik, kJan, kOtherKees, -kKees, kKlaas,
                                       kTrijntje, kWillem, kGerrit, kGrietje, kAnna, kMaria}))
      << "the older Kees first, by his birth date";

  for (std::size_t at = 0; at < expected.size(); ++at) {
    const std::int32_t record = std::abs(expected[at]);
    EXPECT_EQ(engine::SortIndexPositie(engine::kPersons, record), static_cast<std::int32_t>(at + 1))
        << record;
  }
}

TEST_F(FamilySort, EachRecordReadForTheKeysIsShownOnceInFileOrderWhileTheWatchLives) {
  std::vector<std::int32_t> shown;
  bool inTheBuffer = true;
  {
    const RecordsReadForKeys watch(engine::kPersons, [&](std::int32_t record) {
      shown.push_back(record);
      inTheBuffer = inTheBuffer && engine::TABEL[engine::kPersons].RECORDNUMMER == record;
    });
    sortedIndex(2, {kWillem, -kHendrik, kJan, kMaria, kAnna}, kByName);
  }
  std::vector<std::int32_t> expected{kWillem, kHendrik, kJan, kMaria, kAnna};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(inTheBuffer);

  shown.clear();
  sortedIndex(3, {kJan, kMaria}, kByName);
  EXPECT_TRUE(shown.empty()) << "a sort after the watch shows nothing";
}

// Trijntje refused publication: a limit below that hides her, and the key then sorts her under
// the privacy text. Only with nothing hidden does a key of own fields read her without her level.
TEST_F(FamilySort, AKeyOfOwnFieldsIsReadWithoutPrivacyLevelsOnlyWhileNothingIsHidden) {
  const std::vector<std::int32_t> listed{kWillem, kTrijntje, kJan, kMaria, kAnna};
  const auto sortedWith = [&](bool ownFields, std::int32_t limit) {
    const engine::ScopedPrivacyLimit privacy(limit);
    int trijntjesLevel = -1;
    const RecordsReadForKeys watch(engine::kPersons, [&](std::int32_t record) {
      if (record == kTrijntje) trijntjesLevel = engine::TABEL[engine::kPersons].PRIVACYNIVEAU;
    });
    std::optional<KeyOfOwnFields> told;
    if (ownFields) told.emplace(engine::kPersons);
    sortedIndex(2, listed, kByName);
    return std::pair(entries(), trijntjesLevel);
  };
  const struct {
    bool ownFields;
    std::int32_t limit, level;
  } cases[] = {{false, engine::kPrivacyShowAll, engine::kPrivacyDenied},
               {true, engine::kPrivacyShowAll, 0},
               {false, engine::kPrivacyUnknown, engine::kPrivacyDenied},
               {true, engine::kPrivacyUnknown, engine::kPrivacyDenied}};
  for (const auto& [ownFields, limit, level] : cases) {
    const auto [order, trijntjesLevel] = sortedWith(ownFields, limit);
    EXPECT_EQ(trijntjesLevel, level) << ownFields << " " << limit;
    EXPECT_EQ(order, sortedWith(false, limit).first) << ownFields << " " << limit;
  }
  EXPECT_NE(sortedWith(true, engine::kPrivacyShowAll).first, sortedWith(true, engine::kPrivacyUnknown).first)
      << "hidden, Trijntje sorts under the privacy text";
}

TEST_F(FamilySort, SelectedAndMarkedTellExactlyTheListedAndMarkedRecords) {
  // The Bergs only, two of them marked.
  sortedIndex(3, {kJan, kWillem, -kHendrik, kTrijntje, -kKees, kKlaas, kOtherKees}, kByName);
  readPerson(kGerrit);
  for (std::int32_t r = 1; r <= static_cast<std::int32_t>(std::size(kFamily)); ++r) {
    const bool berg = kFamily[static_cast<std::size_t>(r - 1)].surname == "Berg";
    const bool marked = r == kHendrik || r == kKees;
    const std::string record = std::to_string(r);
    EXPECT_EQ(number("SELECTED(" + record + ", 1)"), berg ? "-1" : "0") << record;
    EXPECT_EQ(number("MARKED(" + record + ", 1)"), marked ? "-1" : "0") << record;
  }
  EXPECT_EQ(number("SELECTED(0, 1)"), "0");
  EXPECT_EQ(number("SELECTED(1, 7)"), "0");
  EXPECT_EQ(holds("SELECTED(6, 1) = TRUE AND MARKED(6, 1) = FALSE"), "true");
  EXPECT_EQ(engine::TABEL[engine::kPersons].RECORDNUMMER, kGerrit) << "the buffer is put back";

  // On the record list MARKED looks at the cursor, SELECTED still at the whole list.
  struct RecordList : expr::ExpressionHost {
    RecordList() {
      program_.moduleNumber = expr::kMainModule;
      program_.screenNumber = expr::kRecordListScreen;
    }
  } recordList;
  expr::setExpressionHost(&recordList);
  engine::TABEL[engine::kPersons].SORTVOLGNR = 1;  // Hendrik, marked
  EXPECT_EQ(number("SELECTED(10, 1) + SELECTED(1, 1)"), "-2");
  EXPECT_EQ(number("MARKED(8, 1)"), "-1");
  EXPECT_EQ(number("MARKED(10, 1)"), "0");
  expr::setExpressionHost(nullptr);
}

}  // namespace
}  // namespace tolbrix::sorting
