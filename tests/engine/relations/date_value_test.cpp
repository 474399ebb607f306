#include "engine/relations/date_value.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model.h"

namespace tolbrix::engine {
namespace {

class DateValue : public ::testing::Test {
 protected:
  DateValue() {
    BESTAND.DATUMFORMAAT = std::string("DD-MM-YYYY") + std::string(2, '\0') + "  ";
    BESTAND.POSDD = 1;
    BESTAND.POSMM = 4;
    BESTAND.POSYYYY = 7;
  }
  ~DateValue() override { CURRENT_GENEALOGY = Genealogy{}; }
};

// A text shorter than the format stands at its end, as if blanks filled the places before it;
// a day or month that is no number, or out of range, counts as unknown.
TEST_F(DateValue, ReadsYearMonthAndDayAtTheFormatsPlaces) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"05-03-1850", 18500305},
      {"1850", 18500000},
      {"03-1850", 18500300},
      {"3-1850", 18500000},
      {"  -  -1850", 18500000},
      {"", 0},
      {"05-03-185", 0},
      {"xx-yy-zzzz", 0},
      {"45-13-1900", 19000000},
      {"45-03-1900", 19000300},
      {"05-03-1850 ca", 18500305},
      {"05-03-18501", 18500305},
      {"0", 0},
      {"12345678901", 78900000},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(dateValue(text), value) << text;
}

TEST_F(DateValue, AWholeDateIsARealDayInExactlyTheFormat) {
  const struct {
    const char* text;
    bool whole;
  } cases[] = {
      {"05-03-1850", true},  {"31-02-1900", false},  {"29-02-1900", false}, {"29-02-2000", true},
      {"29-02-1500", true},  {"10-10-1582", false},  {"15-10-1582", true},  {"1850", false},
      {"05/03/1850", false}, {"05-03-1850 ", false}, {"00-03-1850", false}, {"05-03-2701", false},
  };
  for (const auto& [text, whole] : cases) EXPECT_EQ(isWholeDate(text), whole) << text;
}

}  // namespace
}  // namespace tolbrix::engine
