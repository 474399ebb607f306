// Dates typed the way people type them, and the Alt-key letters of the form's hotkeys.
#include "records/form/date_entry.h"

#include <gtest/gtest.h>

namespace tolbrix::records {
namespace {

const base::DateLayout kDayFirst{"DD-MM-YYYY", 1, 4, 7};
const base::DateLayout kYearFirst{"YYYY-MM-DD", 9, 6, 1};

TEST(DateEntry, ReadsDayMonthAndYearInTheFilesOrder) {
  const struct {
    const char* typed;
    const base::DateLayout& layout;
    const char* written;
  } cases[] = {
      {"1-5-1962", kDayFirst, "01-05-1962"},
      {"1.5.1962", kDayFirst, "01-05-1962"},
      {"1/5/1962", kDayFirst, "01-05-1962"},
      {"1 5 1962", kDayFirst, "01-05-1962"},
      {"01051962", kDayFirst, "01-05-1962"},
      {"  1-5-1962  ", kDayFirst, "01-05-1962"},
      {"1-5-1962 abc", kDayFirst, "01-05-1962"},
      {"31-02-1962", kDayFirst, "31-02-1962"},
      {"1962-05-01", kYearFirst, "1962-05-01"},
      {"1962-5-1", kYearFirst, ""},
      {"0-5-1962", kDayFirst, ""},
      {"32-5-1962", kDayFirst, ""},
      {"1-13-1962", kDayFirst, ""},
      {"1-5-62", kDayFirst, ""},
      {"1-5-2100", kDayFirst, ""},
      {"1-x-1962", kDayFirst, ""},
      {"1--1962", kDayFirst, ""},
      {"", kDayFirst, ""},
  };
  for (const auto& [typed, layout, written] : cases) EXPECT_EQ(DatumInvoer(typed, layout), written) << typed;
}

TEST(AltKeyLetters, TurnTheKeyCapIntoItsAltKeyAndBack) {
  EXPECT_EQ(AltToetsLetter(base::extendedKey(16)), "Q");
  EXPECT_EQ(AltToetsLetter(base::extendedKey(120)), "1");
  EXPECT_EQ(AltToetsLetter(base::extendedKey(53)), "/");
  EXPECT_EQ(AltToetsLetter(base::extendedKey(59)), "");  // F1
  EXPECT_EQ(AltToetsLetter("q"), "");
  EXPECT_EQ(LetterAltToets("Q"), base::extendedKey(16));
  EXPECT_EQ(LetterAltToets("="), base::extendedKey(131));
  for (const char* none : {"q", " ", "\x82", "QW", ""}) EXPECT_EQ(LetterAltToets(none), "") << none;
  for (char c = 'A'; c <= 'Z'; ++c)
    EXPECT_EQ(AltToetsLetter(LetterAltToets(std::string(1, c))), std::string(1, c));
}

}  // namespace
}  // namespace tolbrix::records
