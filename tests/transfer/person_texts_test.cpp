// The compact stores of the merge against plain containers: the same texts and the same
// persons under each key, in the same order, however many keys share a slot of the table.
#include "transfer/person_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tolbrix::transfer {
namespace {

TEST(NumberedTexts, GivesEachNumberItsTextAndNothingOutsideThem) {
  NumberedTexts texts;
  const std::vector<std::string> added = {"Anna, JANSEN", "", "Pieter Willem, VAN DEN BERG",
                                          std::string(300, 'x')};
  for (const std::string& text : added) texts.add(text);
  ASSERT_EQ(texts.size(), 4);
  for (std::size_t i = 0; i < added.size(); ++i)
    EXPECT_EQ(texts[static_cast<std::int32_t>(i) + 1], added[i]) << i + 1;
  for (const std::int32_t outside : {0, -1, 5}) {
    EXPECT_FALSE(texts.has(outside)) << outside;
    EXPECT_EQ(texts[outside], "") << outside;
  }
}

TEST(KeyChains, FindsThePersonsOfAKeyInTheOrderTheyCameAsAMapWould) {
  // Few keys for many persons, and many keys with one person each, so that the table grows
  // several times and keys share slots; numbers skip, as deleted persons do.
  for (const int distinct : {3, 5000}) {
    std::vector<std::string> keyOf(1);
    std::map<std::string, std::vector<std::int32_t>> expected;
    KeyChains chains(
        [&keyOf](std::int32_t m) { return std::string_view(keyOf[static_cast<std::size_t>(m)]); }, 4);
    for (std::int32_t m = 1; m <= 20000; ++m) {
      keyOf.push_back(m % 7 == 0 ? std::string() : "K" + std::to_string(m * 7919 % distinct));
    }
    for (std::int32_t m = 1; m <= 20000; ++m) {
      const std::string& key = keyOf[static_cast<std::size_t>(m)];
      if (key.empty()) continue;
      chains.add(m, key);
      expected[key].push_back(m);
    }
    for (const auto& [key, persons] : expected) {
      std::vector<std::int32_t> found;
      for (std::int32_t m = chains.first(key); m != 0; m = chains.next(m)) found.push_back(m);
      ASSERT_EQ(found, persons) << distinct << " " << key;
    }
    EXPECT_EQ(chains.first("K-unknown"), 0);
    EXPECT_EQ(chains.next(999999), 0);
  }
}

}  // namespace
}  // namespace tolbrix::transfer
