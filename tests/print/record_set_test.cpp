#include "print/record_set.h"

#include <gtest/gtest.h>

#include "base/io/texts.h"
#include "support/shipped_languages.h"

namespace tolbrix::print {
namespace {

// The job menu names the table in a phrase of its own language; in French the adjective agrees
// with the feminine "personnes" and "unions" of the shipped definition.
TEST(RecordSet, NamesTheSelectionInAPhraseThatAgreesWithTheTable) {
  const struct {
    const char* language;
    int table;
    const char* title;
    const char* whole;
  } cases[] = {
      {"GB", 1, "\xdbWhich persons", "All persons of the selection (7)"},
      {"F", 1, "\xdbQuelles personnes", "Toutes les personnes de la s\x82lection (7)"},
      {"F", 2, "\xdbQuelles unions", "Toutes les unions de la s\x82lection (7)"},
  };
  const testing::ShippedLanguages shipped;
  for (const auto& [language, table, title, whole] : cases) {
    ASSERT_TRUE(shipped.open(language));
    base::ProgTekstenLaden(std::string("T:\\") + language + "\\TQ-PRINT.TXT", base::kIntoSecondStore);
    EXPECT_EQ(recordSetTitle(table), title) << language << " " << table;
    EXPECT_EQ(wholeSelectionChoice(table, 7), whole) << language << " " << table;
  }
}

}  // namespace
}  // namespace tolbrix::print
