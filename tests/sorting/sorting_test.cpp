#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/text/fixed_point.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/genealogy_fixture.h"
#include "sorting/external_sort.h"
#include "sorting/index_order.h"
#include "sorting/run_files.h"
#include "sorting/sort_key.h"
#include "sorting/sorted_placement.h"

namespace tolbrix::sorting {
namespace {

TEST(SortKeys, LayOutTextAndNumberValuesBeforeTheRecordNumber) {
  const struct {
    std::string key;
    std::string bytes;
  } cases[] = {
      {textSortKey("Ab", 1), std::string("Ab\0\0\0\x01", 6)},
      {textSortKey("", 0x01020304), std::string("\x01\x02\x03\x04", 4)},
      {numberSortKey(base::kFixedOne, 2), std::string("\x01\0\0\0\0\0\0\x27\x10\0\0\0\x02", 13)},
      {numberSortKey(-1, 2), std::string("\0\xff\xff\xff\xff\xff\xff\xff\xff\0\0\0\x02", 13)},
  };
  for (const auto& [key, bytes] : cases) EXPECT_EQ(key, bytes);
}

TEST(SortKeys, CompareInValueOrderThenRecordOrder) {
  const std::vector<std::string> ordered = {numberSortKey(-5 * base::kFixedOne, 9),
                                            numberSortKey(-1, 1),
                                            numberSortKey(0, 3),
                                            numberSortKey(0, 4),
                                            numberSortKey(7, 1),
                                            numberSortKey(base::kFixedOne * 1000000, 1)};
  EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end()));
  EXPECT_LT(textSortKey("AB", 9), textSortKey("ABC", 1));
  EXPECT_LT(textSortKey("\x7f", 9), textSortKey("\x80", 1)) << "bytes compare unsigned";
}

class WorkFiles : public engine::GenealogyFiles {
 protected:
  bool leftOver() const {
    for (const auto& item : std::filesystem::directory_iterator(folder / "TEMP"))
      if (item.path().filename() != "TQ-INDEX.TMP") return true;
    return false;
  }
  static std::vector<std::string> randomKeys(std::size_t count) {
    std::mt19937 random(7);
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) {
      std::string key(1 + random() % 12, '\0');
      for (char& c : key) {
        const auto pick = random() % 8;
        c = static_cast<char>(pick < 2 ? 0xE9 : pick == 2 ? '\0' : 'a' + random() % 3);
      }
      keys.push_back(key);
    }
    return keys;
  }
  // The keys in the order the external sort gives them, and the runs it wrote before the last.
  struct Sorted {
    std::vector<std::string> keys;
    int runs = 0;
  };
  static Sorted externallySorted(const std::vector<std::string>& keys, std::size_t runKeys, int maxOpen) {
    ExternalKeySort sorter(runKeys);
    for (const std::string& key : keys) EXPECT_TRUE(sorter.add(key).ok());
    Sorted sorted{{}, sorter.runsWritten()};
    EXPECT_TRUE(sorter.finish([&](std::string_view key) { sorted.keys.emplace_back(key); }, maxOpen).ok());
    return sorted;
  }
  static std::vector<std::string> plainlySorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
  }
};

TEST_F(WorkFiles, TheExternalSortAgreesWithAPlainSortOverManyRuns) {
  const struct {
    std::size_t keys;
    int maxOpen;
    int runs;
  } cases[] = {{kRunKeys, 1000, 0}, {kRunKeys + 1, 1000, 1}, {25000, 1000, 2}, {35000, 2, 3}};
  for (const auto& [count, maxOpen, runs] : cases) {
    const std::vector<std::string> keys = randomKeys(count);
    const Sorted sorted = externallySorted(keys, kRunKeys, maxOpen);
    EXPECT_EQ(sorted.runs, runs) << count << " keys: runs written before the last";
    EXPECT_EQ(sorted.keys, plainlySorted(keys)) << count << " keys, " << maxOpen << " runs at once";
    EXPECT_FALSE(leftOver());
  }
}

// Keys that share their first sixteen or thirty-two bytes and more, shorter keys that end in
// zeros, and keys given twice, over a hundred and more runs merged at once.
TEST_F(WorkFiles, ManyRunsOfKeysThatShareTheirFrontMergeInByteOrder) {
  std::mt19937 random(11);
  const std::string fronts[] = {"JANSEN  JAN PIETER GERRIT KLAAS 1890",
                                "JANSEN  JAN PIETER GERRIT KLAAS ",
                                "JANSEN  JAN PIETER",
                                "JANSEN  JAN PIET",
                                std::string("JANSEN  JAN PIET\0", 17),
                                "JANSEN  JAN",
                                "JANSEN",
                                std::string("AB\0", 3),
                                "AB",
                                std::string(20, '\xE9')};
  std::vector<std::string> keys;
  for (int i = 0; i < 7000; ++i) {
    std::string key = fronts[random() % std::size(fronts)];
    if (random() % 3 != 0) key += static_cast<char>(random() % 4);
    keys.push_back(key);
  }
  const struct {
    std::size_t runKeys;
    int maxOpen;
  } cases[] = {{50, 1000}, {63, 1000}, {64, 1000}, {50, 7}};
  for (const auto& [runKeys, maxOpen] : cases) {
    EXPECT_EQ(externallySorted(keys, runKeys, maxOpen).keys, plainlySorted(keys))
        << runKeys << " keys a run, " << maxOpen << " runs at once";
    EXPECT_FALSE(leftOver());
  }
}

TEST_F(WorkFiles, TellsEachStageForTheStatusLine) {
  ExternalKeySort sorter;
  std::vector<std::string> stages;
  sorter.observe([&](SortStage stage, int first, int last) {
    const char* names[] = {"sort", "write", "final", "merge", "idle"};
    stages.push_back(std::string(names[static_cast<int>(stage)]) +
                     (first ? " " + std::to_string(first) + "-" + std::to_string(last) : ""));
  });
  for (const std::string& key : randomKeys(35000)) ASSERT_TRUE(sorter.add(key).ok());
  ASSERT_TRUE(sorter.finish([](std::string_view) {}, 2).ok());
  const std::vector<std::string> expected{"sort",      "idle",      "write 1-0", "idle",     "sort",
                                          "idle",      "write 2-0", "idle",      "sort",     "idle",
                                          "write 3-0", "idle",      "sort",      "idle",     "write 4-0",
                                          "idle",      "merge 1-2", "merge 3-4", "final 1-2"};
  EXPECT_EQ(stages, expected);
}

TEST_F(WorkFiles, TheKeyWorkFileIsSortedInPlace) {
  std::vector<std::string> keys = randomKeys(kRunKeys + 500);
  std::string file;
  for (const std::string& key : keys) file += keyRecord(key);
  folder.write("TEMP/TQ-INDEX.TMP", file);
  engine::Progress quiet;
  ASSERT_TRUE(sortKeyWorkFile(quiet).ok());
  base::SluitenBestand(INDEXPRINTDEV);
  INDEXPRINTDEV = 0;
  std::sort(keys.begin(), keys.end());
  std::string expected;
  for (const std::string& key : keys) expected += keyRecord(key);
  EXPECT_EQ(folder.read("TEMP/TQ-INDEX.TMP"), expected);
  EXPECT_FALSE(leftOver());

  folder.write("TEMP/TQ-INDEX.TMP", "");
  ASSERT_TRUE(sortKeyWorkFile(quiet).ok());
  base::SluitenBestand(INDEXPRINTDEV);
  INDEXPRINTDEV = 0;
  EXPECT_EQ(folder.read("TEMP/TQ-INDEX.TMP"), "");
}

// Keys by record number from a table of values, as the expression language would give them.
class ValueTable : public KeyEvaluator {
 public:
  std::vector<std::string> texts;  // by record number
  std::optional<KeyExpression> compile(int, std::string_view definition) override {
    if (definition == "BAD") return std::nullopt;
    return KeyExpression{std::string(definition), kTextKey};
  }
  std::string text(const KeyExpression&, std::int32_t) override {
    return texts.at(static_cast<std::size_t>(engine::TABEL[engine::kPersons].RECORDNUMMER));
  }
  base::FixedPoint number(const KeyExpression&, std::int32_t) override {
    return static_cast<base::FixedPoint>(
        texts.at(static_cast<std::size_t>(engine::TABEL[engine::kPersons].RECORDNUMMER)).size());
  }
};

class SortedIndexes : public WorkFiles {
 protected:
  void open(std::size_t persons) {
    writeGenealogy(std::vector<std::pair<int, int>>(persons, {0, 0}));
    ASSERT_EQ(engine::TabelOpenen("T:\\FAM", 0, 0), engine::kTablesOpen);
    values.texts.assign(persons + 1, "");
    setKeyEvaluator(&values);
  }
  ~SortedIndexes() override { setKeyEvaluator(nullptr); }
  std::vector<std::int32_t> entries() {
    std::vector<std::int32_t> list;
    for (std::int32_t n = 1; n <= engine::TABEL[engine::kPersons].SORTAANTAL; ++n) {
      const std::int32_t record = engine::TQsortIndexGet(engine::kPersons, n);
      list.push_back(engine::TABEL[engine::kPersons].SORTGEMARKEERD ? -record : record);
    }
    return list;
  }
  // An index of every person in a shuffled order, every markedEvery-th negative (marked) and
  // `twice` listed twice; gives the index's count.
  std::int32_t shuffledIndex(std::int32_t persons, std::int32_t markedEvery, std::int32_t twice,
                             unsigned seed) {
    open(static_cast<std::size_t>(persons));
    engine::SortIndexOpenen(engine::kPersons, -2);
    std::vector<std::int32_t> listed;
    for (std::int32_t r = 1; r <= persons; ++r) listed.push_back(r % markedEvery == 0 ? -r : r);
    listed.push_back(twice);
    std::mt19937 random(seed);
    std::shuffle(listed.begin(), listed.end(), random);
    for (std::size_t n = 0; n < listed.size(); ++n)
      engine::TQsortIndexPut(engine::kPersons, static_cast<std::int32_t>(n + 1), listed[n]);
    return engine::TABEL[engine::kPersons].SORTAANTAL;
  }
  ValueTable values;
};

TEST_F(SortedIndexes, InsertionKeepsTheIndexInOrderAndTheMark) {
  open(6);
  values.texts = {"", "M", "C", "X", "C", "A", "Z"};
  const KeyExpression key{"NAME", kTextKey};
  engine::SortIndexOpenen(engine::kPersons, -2);
  for (const std::int32_t record : {3, -1, 6, 5, 4, 2}) SortIndexInvoegen(engine::kPersons, record, key);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{5, 2, 4, -1, 3, 6}));

  std::string sought;
  const auto place = SortIndexZoek(sought, key, engine::kPersons, 1, 6, 3, 5, kKeyFromRecord);
  EXPECT_TRUE(place == 5 || place == 6) << "an unchanged record is in place";
  values.texts[3] = "B";
  EXPECT_EQ(SortIndexZoek(sought, key, engine::kPersons, 1, 6, 3, 5, kKeyFromRecord), 2);
  EXPECT_EQ(SortIndexZoek(sought, key, engine::kPersons, 1, 0, 0, 0, 0), 0) << "an empty window";

  engine::SortIndexOpenen(engine::kPersons, -3);
  for (const std::int32_t record : {4, -2, 6}) SortIndexInvoegen(engine::kPersons, record, KeyExpression{});
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{-2, 4, 6}));
}

TEST_F(SortedIndexes, TheTableSortOrdersTheListedRecordsAndKeepsTheirMarks) {
  const std::size_t persons = kRunKeys + 2345;
  open(persons);
  std::mt19937 random(3);
  for (std::size_t r = 1; r <= persons; ++r)
    values.texts[r] = std::string(1, static_cast<char>('a' + random() % 26));
  engine::SortIndexOpenen(engine::kPersons, -2);
  std::int32_t position = 0;
  for (std::int32_t r = 1; r <= static_cast<std::int32_t>(persons); ++r) {
    if (r % 7 == 0) continue;  // not listed
    engine::TQsortIndexPut(engine::kPersons, ++position, r % 5 == 0 ? -r : r);
  }
  std::vector<std::int32_t> expected = entries();
  std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
    return values.texts[static_cast<std::size_t>(std::abs(a))] <
           values.texts[static_cast<std::size_t>(std::abs(b))];
  });
  std::sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
    const auto ka = textSortKey(values.texts[static_cast<std::size_t>(std::abs(a))], std::abs(a));
    return ka < textSortKey(values.texts[static_cast<std::size_t>(std::abs(b))], std::abs(b));
  });
  std::string definition = "NAME";
  std::int16_t mode = 0;
  SorteerIndexMaak(position, engine::kPersons, definition, mode);
  EXPECT_EQ(definition, "NAME");
  EXPECT_EQ(entries(), expected);
  EXPECT_FALSE(leftOver());
}

TEST_F(SortedIndexes, ARecordListedTwiceOrAnEmptyEntryLeavesNothingBehindTheSortedList) {
  open(4);
  values.texts = {"", "d", "c", "b", "a"};
  engine::SortIndexOpenen(engine::kPersons, -2);
  for (const std::int32_t entry : {1, 2, 0, 2, -3, 4}) {
    static std::int32_t position = 0;
    engine::TQsortIndexPut(engine::kPersons, ++position, entry);
  }
  std::string definition = "NAME";
  std::int16_t mode = 0;
  SorteerIndexMaak(6, engine::kPersons, definition, mode);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{4, -3, 2, 1}));
}

// Windows of the index read in record order, each record's line put in its place, give back the
// index's own order, whatever the window, wherever the index ends and however long the lines
// (their lengths stored in one byte or more, or empty); a walk that is stopped says so.
TEST_F(SortedIndexes, WindowsInRecordOrderGiveBackTheIndexOrder) {
  const std::int32_t count = shuffledIndex(50, 9, 17, 5);
  ASSERT_EQ(count, 51);
  const auto lineOf = [](std::int32_t record) {
    return record == 17 ? std::string()
                        : std::to_string(record) + std::string(std::abs(record) * 41 % 300, 'x') + ";";
  };
  std::string inIndexOrder;
  for (std::int32_t n = 1; n <= count; ++n)
    inIndexOrder += lineOf(engine::TQsortIndexGet(engine::kPersons, n));

  for (const std::int32_t window : {1, 7, 50, 51, 100}) {
    std::string gathered;
    WindowLines lines(window % 2 == 1 ? 4 : kWindowBlockBytes);  // blocks smaller than a line, too
    for (std::int32_t first = 0; first < count; first += window) {
      const std::int32_t places = std::min(window, count - first);
      const std::vector<IndexPlace> inRecordOrder = sortIndexInFileOrder(engine::kPersons, first, window);
      ASSERT_EQ(static_cast<std::int32_t>(inRecordOrder.size()), places) << window;
      EXPECT_TRUE(
          std::is_sorted(inRecordOrder.begin(), inRecordOrder.end(),
                         [](const IndexPlace& a, const IndexPlace& b) { return a.record < b.record; }));
      ASSERT_TRUE(gatherWindow(engine::kPersons, first, places, lines,
                               [&](std::int32_t record) { return std::optional(lineOf(record)); }));
      for (std::int32_t place = 0; place < places; ++place) gathered += lines.at(place);
    }
    EXPECT_EQ(gathered, inIndexOrder) << "windows of " << window;
  }
  EXPECT_TRUE(sortIndexInFileOrder(engine::kPersons, count, 10).empty());
  WindowLines lines;
  int made = 0;
  EXPECT_FALSE(gatherWindow(engine::kPersons, 0, count, lines, [&](std::int32_t record) {
    return ++made < 5 ? std::optional(lineOf(record)) : std::nullopt;
  }));
  EXPECT_EQ(made, 5);
}

// Every line made in one walk, the windows after the first spilled to work files and read back
// in their turn, gives back the index's own order, and no work file stays behind; a walk that is
// stopped says so without naming a file, and a spill that cannot be written names its file.
TEST_F(SortedIndexes, SpilledWindowsGiveBackTheIndexOrderFromOneWalk) {
  const std::int32_t count = shuffledIndex(60, 7, 23, 9);
  ASSERT_EQ(count, 61);
  // Lines of every length, some longer than a spill's read chunk, and an empty one.
  const auto lineOf = [](std::int32_t record) {
    const std::size_t length = record == 23   ? 0
                               : record == 31 ? (std::size_t{600} << 10)
                                              : std::abs(record) * 37 % 500;
    return std::to_string(record) + std::string(length, static_cast<char>('a' + std::abs(record) % 26)) + ";";
  };
  std::string inIndexOrder;
  for (std::int32_t n = 1; n <= count; ++n)
    inIndexOrder += lineOf(engine::TQsortIndexGet(engine::kPersons, n));
  const std::string stem = base::TEMPPATH + "TQ{SPL}";

  for (const std::int32_t window : {1, 8, 60, 61, 200}) {
    std::string gathered;
    {
      SpilledWindows lines(engine::kPersons, window, stem);
      EXPECT_EQ(lines.windows(), (count + window - 1) / window) << window;
      std::int32_t made = 0;
      ASSERT_TRUE(lines.gather([&](std::int32_t record) {
        ++made;
        return std::optional(lineOf(record));
      })) << window;
      EXPECT_EQ(made, count) << "each place's line is made once, with windows of " << window;
      for (std::int32_t w = 0; w < lines.windows(); ++w) {
        ASSERT_TRUE(lines.take(w)) << window;
        for (std::int32_t place = 0; place < lines.places(w); ++place) gathered += lines.at(place);
      }
    }
    EXPECT_EQ(gathered, inIndexOrder) << "windows of " << window;
    EXPECT_FALSE(leftOver()) << "windows of " << window;
  }
  {
    SpilledWindows lines(engine::kPersons, 8, stem);
    int made = 0;
    EXPECT_FALSE(lines.gather(
        [&](std::int32_t record) { return ++made < 20 ? std::optional(lineOf(record)) : std::nullopt; }));
    EXPECT_EQ(made, 20);
    EXPECT_TRUE(lines.failedFile().empty());
  }
  EXPECT_FALSE(leftOver()) << "after a stopped walk";
  SpilledWindows unwritable(engine::kPersons, 8, base::TEMPPATH + "NOWHERE\\TQ{SPL}");
  EXPECT_FALSE(unwritable.gather([&](std::int32_t record) { return std::optional(lineOf(record)); }));
  EXPECT_EQ(unwritable.failedFile(), base::TEMPPATH + "NOWHERE\\TQ{SPL}1.TMP");
}

// The order by record and then by place agrees with a plain sort of the pairs, for places fewer
// than a digit's runs and for records one, two or three digits apart.
TEST(RecordOrder, AgreesWithAPlainSortOfThePairs) {
  std::mt19937 random(11);
  const auto shuffled = [&](std::int32_t count, std::int32_t low, std::int32_t high) {
    std::uniform_int_distribution<std::int32_t> record(low, high);
    std::vector<IndexPlace> places;
    for (std::int32_t place = 0; place < count; ++place) places.push_back({record(random), place});
    return places;
  };
  const std::int32_t wide = std::int32_t{1} << 19;
  const std::vector<std::vector<IndexPlace>> cases = {
      {},
      {{7, 0}},
      {{3, 0}, {3, 1}, {3, 2}},                      // one record at every place
      {{-5, 0}, {2, 1}, {-5, 2}, {0, 3}},            // marked records and an empty entry
      shuffled(5000, -3000, 3000),                   // many records listed twice or more
      shuffled(300, 1, wide),                        // fewer places than a digit's runs
      shuffled(5000, 1, wide),                       // records far apart: two digits
      shuffled(5000, INT32_MIN / 2, INT32_MAX / 2),  // three digits
      {{INT32_MAX, 0}, {INT32_MIN, 1}, {0, 2}},      // the widest range there is
  };
  for (const std::vector<IndexPlace>& places : cases) {
    std::vector<IndexPlace> sorted = places;
    std::sort(sorted.begin(), sorted.end(), [](const IndexPlace& a, const IndexPlace& b) {
      return a.record != b.record ? a.record < b.record : a.place < b.place;
    });
    const std::vector<IndexPlace> ordered = inRecordOrder(places);
    ASSERT_EQ(ordered.size(), sorted.size());
    for (std::size_t n = 0; n < sorted.size(); ++n) {
      EXPECT_EQ(ordered[n].record, sorted[n].record) << places.size() << " places, at " << n;
      EXPECT_EQ(ordered[n].place, sorted[n].place) << places.size() << " places, at " << n;
    }
  }
}

}  // namespace
}  // namespace tolbrix::sorting
