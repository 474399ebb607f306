#include <gtest/gtest.h>

#include "base/text/array_sort.h"
#include "base/text/soundex.h"

namespace tolbrix::base {
namespace {

TEST(Soundex, CodesNamesThatSoundAlike) {
  const struct {
    const char* name;
    unsigned mode;
    const char* code;
  } cases[] = {
      {"Robert", 0, "R163"},
      {"Tymczak", 0, "T522"},
      {"Pfister", 0, "P236"},
      {"Lee", 0, "L000"},
      {"", 0, "0000"},
      {"123", 0, "0000"},
      {"van Dam", 0, "V535"},
      {"ASHCRAFT", 0, "A226"},
      {"Robert", kSoundexNoLeadingLetter, "6163"},
      {"Robert", kSoundexKeepRepeats, "R616"},
      {"Anna", kSoundexWriteVowels, "A050"},
      {"'t Hart", 0, "T630"},
      {"  M\x81ller  ", 0, "M460"},
      {"Janssen", kSoundexPhonetic, "2747"},
  };
  for (const auto& [name, mode, code] : cases)
    EXPECT_EQ(SoundexCode(name, 4, mode), code) << name << " " << mode;
  EXPECT_EQ(SoundexCode("Robert", 6, 0), "R16300");
  EXPECT_EQ(SoundexCode("Robert", 0, 0), "");
}

TEST(Soundex, PhoneticCodeMergesDutchLetterPairs) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {{"Janssen", "2747"}, {"van Dijk", "9753"},  {"de Vries", "5984"}, {"Aa", ""},
               {"Jansen", "2747"},  {"van Deijk", "9753"}, {"Cecile", "226"},    {"", ""}};
  for (const auto& [name, code] : cases) EXPECT_EQ(FonetischeCode(name), code) << name;
}

struct Sorted {
  std::vector<std::string> keys;
  std::vector<std::int32_t> index;
};

Sorted sorted(std::vector<std::string> keys, unsigned flags, std::vector<std::int32_t> index = {}) {
  keys.insert(keys.begin(), "unused");
  if (!index.empty()) index.insert(index.begin(), -1);
  SorteerLijst(static_cast<int>(keys.size()) - 1, keys, index, flags);
  EXPECT_EQ(keys.front(), "unused");
  keys.erase(keys.begin());
  index.erase(index.begin());
  return {keys, index};
}

TEST(ArraySort, SortsKeysAndTheirFormerPositions) {
  using Keys = std::vector<std::string>;
  using Index = std::vector<std::int32_t>;
  const struct {
    Keys keys;
    unsigned flags;
    Keys result;
    Index index;
  } cases[] = {
      {{"b", "a", "c"}, 0, {"a", "b", "c"}, {2, 1, 3}},
      {{"10", "9", "100"}, kSortByValue, {"9", "10", "100"}, {2, 1, 3}},
      {{"10", "9", "100"}, 0, {"10", "100", "9"}, {1, 3, 2}},
      {{"b", "a", "c"}, kSortDescending, {"c", "b", "a"}, {3, 1, 2}},
      {{"ab", "a", "\x81", "b"}, 0, {"a", "ab", "b", "\x81"}, {2, 1, 4, 3}},
      {{"x"}, 0, {"x"}, {1}},
  };
  for (const auto& [keys, flags, result, index] : cases) {
    const Sorted got = sorted(keys, flags);
    EXPECT_EQ(got.keys, result);
    EXPECT_EQ(got.index, index);
  }
}

TEST(ArraySort, PermutesAGivenIndex) {
  const Sorted got = sorted({"b", "a"}, kSortIndexGiven, {70, 80});
  EXPECT_EQ(got.index, (std::vector<std::int32_t>{80, 70}));
}

TEST(ArraySort, KeepsTheQuicksortOrderOfEqualKeys) {
  // Hoare's partitioning around the middle key swaps equal keys; callers see the order.
  const Sorted got = sorted({"a", "a", "a"}, 0);
  EXPECT_EQ(got.index, (std::vector<std::int32_t>{3, 2, 1}));
  const Sorted mixed = sorted({"b", "a", "b", "a", "b"}, 0);
  EXPECT_EQ(mixed.index, (std::vector<std::int32_t>{4, 2, 5, 1, 3}));
}

TEST(ArraySort, ALongPresortedListNeedsNoDeepRecursion) {
  std::vector<std::string> keys(200001);
  for (std::size_t i = 1; i < keys.size(); ++i) keys[i] = std::string(1, 'a') + std::to_string(i % 7);
  std::vector<std::int32_t> index;
  SorteerLijst(static_cast<int>(keys.size()) - 1, keys, index, 0);
  EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end()));
}

}  // namespace
}  // namespace tolbrix::base
