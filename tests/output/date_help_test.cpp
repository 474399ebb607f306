// The help of the date options screen shows examples of patterns with what they give; in every
// shipped language each example is what the program writes for that date with that pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "support/shipped_languages.h"
#include "texts/tq_print.h"

namespace tolbrix::testing {
namespace {

// The parts of a help line that stand apart by two blanks or more.
std::vector<std::string> partsOf(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    const std::size_t gap = line.find("  ", at);
    parts.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
    at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  }
  return parts;
}

TEST(DateOptionsHelp, ItsExamplesAreWhatThePatternsGiveInEveryLanguage) {
  const ShippedLanguages shipped;
  const std::int16_t display = engine::WEERGAVEOPTIES;
  const std::string options = base::DATUMOPTIES;
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>(engine::kDatesAsText);
  constexpr std::int32_t kExampleDate = 19000105;
  for (const std::string language : kShippedLanguages) {
    ASSERT_TRUE(shipped.open(language)) << language;
    base::ProgTekstenLaden("T:\\" + language + ".LNG", base::kIntoFirstStore | base::kAppendToStore);
    base::ProgTekstenLaden("T:\\" + language + "\\TQ-PRINT.TXT", base::kIntoSecondStore);
    for (const int line : {txt::kDateOptionsLine16, txt::kDateOptionsLine17}) {
      const std::vector<std::string> parts = partsOf(base::ProgTekst(line));
      ASSERT_GE(parts.size(), 3U) << language << ": " << base::ProgTekst(line);
      base::DATUMOPTIES = parts[parts.size() - 3];
      std::string format;
      std::string date = base::DatumNorm(format, engine::fileDateLayout(), kExampleDate);
      engine::DatumTekst(date);
      EXPECT_EQ(date, parts.back()) << language << ": " << base::DATUMOPTIES;
    }
  }
  engine::WEERGAVEOPTIES = display;
  base::DATUMOPTIES = options;
}

}  // namespace
}  // namespace tolbrix::testing
