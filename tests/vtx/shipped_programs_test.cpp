// The output programs that an installation ships: each compiles in each output language
// against the field names of that language's standard definition, and reads well when it runs
// over the family.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/text/code_page.h"
#include "base/ui/modules.h"
#include "engine/fields/field_access.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "expr/eval/host.h"
#include "run_support.h"
#include "shipped_sources.h"

namespace tolbrix::vtx {
namespace {

using testing::placeholdersOf;
using testing::shippedText;
using testing::standardFields;

using namespace expr::testing;  // the family's record numbers

const std::filesystem::path kData = std::filesystem::path(TOLBRIX_SOURCE_DIR) / "data";
constexpr std::string_view kLanguages[] = {"NL", "GB", "D", "F"};
constexpr std::string_view kFolder = "C:\\P\\OUTPUT\\NL\\";

std::vector<std::filesystem::path> shippedPrograms() {
  std::vector<std::filesystem::path> programs;
  for (const auto& entry : std::filesystem::directory_iterator(kData / "common" / "OUTPUT"))
    if (entry.path().extension() == ".VTX") programs.push_back(entry.path());
  std::sort(programs.begin(), programs.end());
  return programs;
}

// The program with every include file it may name, as they lie in one OUTPUT folder.
testing::MemorySources sourcesOf(const std::filesystem::path& program, std::string_view language) {
  testing::MemorySources sources;
  sources.files[std::string(testing::kMain)] = shippedText(program);
  for (const auto& entry : std::filesystem::directory_iterator(kData / "common" / "OUTPUT"))
    if (entry.path().extension() == ".INC")
      sources.files[std::string(kFolder) + entry.path().filename().string()] = shippedText(entry.path());
  sources.files[std::string(kFolder) + "FIELDS.INC"] =
      shippedText(kData / std::string(language) / "OUTPUT" / "FIELDS.INC");
  return sources;
}

TEST(ShippedPrograms, EveryProgramCompilesInEveryLanguage) {
  const auto programs = shippedPrograms();
  ASSERT_GE(programs.size(), 5U);
  const engine::FunktieType kept = engine::FUNKTIE;
  for (const std::string_view language : kLanguages) {
    engine::FUNKTIE = placeholdersOf(shippedText(kData / std::string(language) / "OUTPUT" / "FIELDS.INC"));
    for (const auto& program : programs) {
      testing::MemorySources sources = sourcesOf(program, language);
      const CompileOutcome outcome =
          compileProgram(CompileRequest{std::string(testing::kMain), std::string(language), 0}, sources);
      EXPECT_EQ(outcome.status, CompileStatus::kCompiled)
          << language << " " << program.filename() << ": " << outcome.error.message << " in line "
          << outcome.error.line;
    }
  }
  engine::FUNKTIE = kept;
}

TEST(ShippedPrograms, NameOnlyFieldsOfTheStandardDefinition) {
  for (const std::string_view language : kLanguages) {
    const std::set<std::string> fields = standardFields(kData, language);
    std::istringstream lines(shippedText(kData / std::string(language) / "OUTPUT" / "FIELDS.INC"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("CONST ", 0) != 0) continue;
      const std::string name = line.substr(line.find("= ") + 2);
      EXPECT_TRUE(fields.contains(name)) << language << ": " << name;
    }
  }
}

// Programs run inside the print module, where the counts of children and marriages are those
// of the lists the program found, for a job started from chainRecord.
struct InThePrintModule final : expr::ExpressionHost {
  const expr::ProgramInfo& program() const override {
    info = {};
    info.moduleNumber = expr::kPrintModule;
    info.moduleStatus = static_cast<unsigned>(base::PROGRAMMAINFO.MODULESTATUS);
    info.chainRecord = chainRecord;
    return info;
  }
  mutable expr::ProgramInfo info;
  std::int32_t chainRecord = 0;
};

class ShippedRun : public testing::ProgramRun {
 protected:
  ShippedRun() : outer_(&expr::expressionHost()) { expr::setExpressionHost(&printModule_); }
  ~ShippedRun() override { expr::setExpressionHost(outer_); }
  InThePrintModule printModule_;
  expr::ExpressionHost* outer_;
  std::int32_t expectedEnd = 0;  // what the selection run gives back: 0, or kStopSelection after STOP

  // The program's output in English over the records of the table, lines ending in "|".
  // With no records given, the program runs over the table's sort index.
  std::string run(std::string_view program, const std::vector<std::int32_t>& records, int table) {
    return runFrom(kData / "common" / "OUTPUT" / program, records, table);
  }
  std::string runFrom(const std::filesystem::path& program, const std::vector<std::int32_t>& records,
                      int table, const std::vector<std::int32_t>& recordFlags = {},
                      std::string_view language = "GB") {
    testing::MemorySources sources = sourcesOf(program, "GB");
    if (const std::string refused = load(sources, language); !refused.empty()) return "<" + refused + ">";
    sink.bytes.clear();
    EXPECT_EQ(records.empty() ? runOverSortIndex(table) : runOver(records, table, 78, 1000, recordFlags),
              expectedEnd);
    EXPECT_TRUE(host.reports.empty()) << host.reports.front();
    return sink.bytes;
  }

  std::int32_t runOverSortIndex(int table) {
    (void)runOver({}, table, 78);
    const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
    std::int32_t result = VTXselectieRun(0, table, count, kFromSortIndex);
    while (result == kRestartSelection)
      result = VTXselectieRun(0, table, count, kFromSortIndex | kMarkSecondPass);
    (void)output::UitvoerAfronden(false);
    return result;
  }
};

TEST_F(ShippedRun, LifeStoryTellsEachLifeInSentences) {
  EXPECT_EQ(run("LIFE.VTX", {kWillem}, engine::kPersons),
            "Willem Berg|"
            "Born 14-02-1875. Son of Jan Berg and Maria Vries. Died 20-05-1950 (age 75).|"
            "  Married 10-05-1900 in Delft to Johanna Bakker. Children: Kees (1902), Klaas|"
            "  (1902), Trijntje (1905).||");
}

TEST_F(ShippedRun, NotesBecomeOneParagraph) {
  engine::RecordLees(engine::kPersons, kJan);
  ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, engine::VeldNummer("Notes"),
                                    "first line\rsecond line\r", engine::kWriteMemoText)
                  .ok());
  ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, kJan));
  EXPECT_NE(run("LIFE.VTX", {kJan}, engine::kPersons).find("|  first line second line|"), std::string::npos);
}

// The life story of one person tells the person the job started from, whatever the selection
// holds, and without one tells each person of the selection, as the story of each does.
TEST_F(ShippedRun, OneLifeTellsTheChosenPersonOnly) {
  const std::string willem = run("LIFE.VTX", {kWillem}, engine::kPersons);
  const std::string both = run("LIFE.VTX", {kJan, kWillem}, engine::kPersons);
  printModule_.chainRecord = kWillem;
  expectedEnd = kStopSelection;
  EXPECT_EQ(run("ONELIFE.VTX", {}, engine::kPersons), willem) << "over the whole sort index";
  EXPECT_EQ(run("ONELIFE.VTX", {kJan}, engine::kPersons), willem);
  printModule_.chainRecord = 0;
  expectedEnd = 0;
  EXPECT_EQ(run("ONELIFE.VTX", {kJan, kWillem}, engine::kPersons), both);
}

TEST_F(ShippedRun, FamilySheetShowsBothPartnersAndTheChildren) {
  const std::string sheet = run("FAMILY.VTX", {kWillemAndJohanna}, engine::kRelations);
  EXPECT_EQ(sheet.substr(0, 40), "Family Berg - Bakker|===================");
  for (const std::string_view line :
       {"|Husband          Willem Berg|Born             14-02-1875|Died             20-05-1950|"
        "Father           Jan Berg|Mother           Maria Vries|",
        "|Married          10-05-1900 in Delft|", "|Children|", "|1.  Kees Berg|    Born         12-04-1902|",
        "|3.  Trijntje Berg|    Born         03-03-1905|"})
    EXPECT_NE(sheet.find(line), std::string::npos) << line << "\n" << sheet;
}

// A place whose date is empty starts in the date's column, where the date would begin.
TEST_F(ShippedRun, FamilySheetPutsAPlaceWithoutItsDateInTheDatesColumn) {
  engine::RecordLees(engine::kPersons, kWillem);
  ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, engine::VeldNummer("BurialPlace"), "Leiden").ok());
  ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, kWillem));
  const std::string sheet = run("FAMILY.VTX", {kWillemAndJohanna}, engine::kRelations);
  EXPECT_NE(sheet.find("|Died             20-05-1950|Buried           in Leiden|"), std::string::npos)
      << sheet;
}

TEST_F(ShippedRun, MarriagesStandOneToALineUnderTheirHeading) {
  const std::string list = run("MARRIAGES.VTX", {kJanAndMaria, kWillemAndJohanna}, engine::kRelations);
  EXPECT_EQ(list.substr(0, list.find('-')),
            "Marriages|Date        Place             Husband                  Wife|");
  EXPECT_NE(list.find("|01-05-1874  Delft             Jan Berg                 Maria Vries|"),
            std::string::npos)
      << list;
}

TEST_F(ShippedRun, BirthdayCalendarGoesByMonthAndDayAndKeepsTheOrder) {
  const std::string calendar = run("BIRTHDAY.VTX", {}, engine::kPersons);
  EXPECT_EQ(calendar.substr(0, 118),
            "Birthdays||January|   1  Kees Berg (1880)||February|   1  Pieter Bakker (1848 - 1910)|"
            "  14  Willem Berg (1875 - 1950)|");
  EXPECT_NE(calendar.find("|April|  12  Kees Berg (1902)|  12  Klaas Berg (1902)|"), std::string::npos)
      << calendar;
  EXPECT_EQ(engine::TQsortIndexGet(engine::kPersons, 1), kJan) << "the selection keeps its order";
}

// The ancestor and descendant reports hand a person met again with the flag 0x20, which STATUS
// gives as 4: the programs then name him and refer back instead of telling his life again. Run
// outside a report, no number stands beside the person, so the reference names none either.
TEST_F(ShippedRun, AReportsRepeatedPersonIsToldOnceAndReferredToAfterwards) {
  constexpr std::int32_t kRepeated = 0x20;
  const struct {
    const char* program;
    const char* reference;
  } cases[] = {{"ANCESTRY.VTX", "Willem Berg (told above)"}, {"DESCENT.VTX", "Willem Berg (told above)"}};
  for (const auto& [program, reference] : cases) {
    const std::string told =
        runFrom(kData / "common" / "OUTPUT" / program, {kWillem, kWillem}, engine::kPersons, {0, kRepeated});
    const std::size_t first = told.find("Willem Berg, born 14-02-1875");
    const std::size_t again = told.find(reference);
    EXPECT_NE(first, std::string::npos) << program << "\n" << told;
    ASSERT_NE(again, std::string::npos) << program << "\n" << told;
    EXPECT_LT(first, again) << program;
    EXPECT_EQ(told.find("born", again), std::string::npos) << program << "\n" << told;
  }
}

// A person recorded without any name still has a heading on the family web site, and the
// links of his relatives to him say so as well.
TEST_F(ShippedRun, TheSiteNamesAPersonWithoutAName) {
  engine::RecordLees(engine::kPersons, kJan);
  for (const char* field : {"Surname", "GivenNames"})
    ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, engine::VeldNummer(field), "").ok());
  ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, kJan));
  const std::string site = run("WEBSITE.VTX", {kJan, kWillem}, engine::kPersons);
  EXPECT_EQ(site.find("<h2></h2>"), std::string::npos) << site;
  EXPECT_NE(site.find("<h2>(name unknown)</h2>"), std::string::npos) << site;
  EXPECT_NE(site.find("Son of (name unknown) and Maria Vries."), std::string::npos) << site;
}

// Beside the family: a marriage of Gerrit that names no wife, and a second marriage of Pieter
// to Trijntje, who refused publication, with a daughter born 1930 and living.
class ShippedNarratives : public ShippedRun {
 protected:
  static constexpr std::int32_t kDaughter = 14;
  ShippedNarratives() {
    engine::RecordNieuw(engine::kPersons);
    put(engine::kPersons, "GivenNames", "Aaltje");
    put(engine::kPersons, "Surname", "Bakker");
    put(engine::kPersons, "Sex", "F");
    put(engine::kPersons, "Father", std::to_string(kPieter));
    put(engine::kPersons, "Mother", std::to_string(kTrijntje));
    put(engine::kPersons, "BirthDate", "02-02-1930");
    EXPECT_TRUE(engine::RecordSchrijf(engine::kPersons, kDaughter));
    marriage(5, kGerrit, 0);
    marriage(6, kPieter, kTrijntje);
  }
  static void put(int table, std::string_view name, const std::string& value) {
    ASSERT_TRUE(engine::VeldInhoudPut(table, engine::VeldNummer(name), value).ok()) << name;
  }
  static void marriage(std::int32_t record, std::int32_t husband, std::int32_t wife) {
    engine::RecordNieuw(engine::kRelations);
    if (husband != 0) put(engine::kRelations, "Husband", std::to_string(husband));
    if (wife != 0) put(engine::kRelations, "Wife", std::to_string(wife));
    EXPECT_TRUE(engine::RecordSchrijf(engine::kRelations, record));
  }
  // The program told in the output language, by default over Pieter, Gerrit and Trijntje, with
  // a privacy limit that shows only the dead and those who allowed publication, or everybody.
  void giveGerritDates(const char* birth, const char* death) {
    engine::RecordLees(engine::kPersons, kGerrit);
    put(engine::kPersons, "BirthDate", birth);
    put(engine::kPersons, "DeathDate", death);
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, kGerrit));
  }

  std::string told(std::string_view program, std::string_view language, bool privacy,
                   const std::vector<std::int32_t>& persons = {kPieter, kGerrit, kTrijntje}) {
    engine::PRIVACYGRENS = privacy ? engine::kPrivacyDead : engine::kPrivacyShowAll;
    const std::string text =
        runFrom(kData / "common" / "OUTPUT" / program, persons, engine::kPersons, {}, language);
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    return text;
  }
};

int occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

constexpr std::string_view kNarratives[] = {"LIFE.VTX", "DESCENT.VTX", "ANCESTRY.VTX"};

// What is not known is left out, whether it was never recorded or is protected: no word
// stands before an empty date or name, and a protected partner is named by the privacy text,
// never by the person whose marriage it is.
TEST_F(ShippedNarratives, LeaveOutWhatIsNotKnownInEveryLanguage) {
  for (const std::string_view language : kLanguages) {
    const std::string words = shippedText(kData / "common" / "OUTPUT" / (std::string(language) + ".INC"));
    const std::string with = " " + testing::constantOf(words, "WITH") + " ";
    for (const std::string_view program : kNarratives) {
      for (const bool privacy : {false, true}) {
        const std::string text = told(program, language, privacy);
        const std::string where =
            std::string(language) + " " + std::string(program) + (privacy ? " private" : "");
        EXPECT_EQ(text.find(" ."), std::string::npos) << where << "\n" << text;
        EXPECT_EQ(text.find(with + "."), std::string::npos) << where << "\n" << text;
        EXPECT_EQ(occurrences(text, with + "Pieter Bakker"), 1) << where << " (only Trijntje)\n" << text;
        EXPECT_NE(text.find(with + (privacy ? "(private)" : "Trijntje Berg")), std::string::npos)
            << where << "\n"
            << text;
      }
    }
  }
}

// Pieter's second marriage is hidden, as Trijntje is: its children are still told.
TEST_F(ShippedNarratives, TellTheChildrenOfAProtectedMarriage) {
  EXPECT_EQ(told("LIFE.VTX", "GB", true, {kPieter}),
            "Pieter Bakker|Born 01-02-1848. Died 03-04-1910 (age 62).|"
            "  Married 20-04-1876 in Gouda to Grietje Mol. Children: Johanna (1878).|"
            "  Married to (private). Children: (private).||");
  EXPECT_EQ(told("DESCENT.VTX", "GB", true, {kPieter}),
            "Pieter Bakker, born 01-02-1848, died 03-04-1910.|"
            "  Married 20-04-1876 in Gouda to Grietje Mol, born 09-09-1850, died|  10-10-1915.|"
            "  Their children:|    Johanna Bakker, born 22-08-1878.|"
            "  Married to (private).|  Their children:|    (private).||");
  // Without privacy the daughter is told in the words for a woman (in code page 437, as written).
  const std::string french = told("DESCENT.VTX", "F", false, {kPieter});
  EXPECT_NE(french.find("|    Aaltje Bakker, n\x82"
                        "e 02-02-1930.|"),
            std::string::npos)
      << french;
}

// Gerrit's birth and death dates, exact or not, with what the life story and the web site say of
// them: an age from a date that is not exact would be exact only in appearance, so it is left out.
constexpr struct {
  const char* birth;
  const char* death;
  const char* told;     // in the life story
  const char* siteAge;  // on the web site; nullptr: none
} kDatesAndAges[] = {{"abt 1773", "bef 1840", "Born abt 1773. Died bef 1840.", nullptr},
                     {"01-02-1773", "aft 1840", "Born 01-02-1773. Died aft 1840.", nullptr},
                     {"01-02-1773", "03-04-1840", "Born 01-02-1773. Died 03-04-1840 (age 67).", "(age 67)"}};

TEST_F(ShippedNarratives, LifeGivesAnAgeOnlyFromExactDates) {
  for (const auto& [birth, death, expected, siteAge] : kDatesAndAges) {
    ASSERT_NO_FATAL_FAILURE(giveGerritDates(birth, death));
    EXPECT_NE(told("LIFE.VTX", "GB", false, {kGerrit}).find(std::string("|") + expected + "|"),
              std::string::npos)
        << birth << " " << death << "\n"
        << told("LIFE.VTX", "GB", false, {kGerrit});
  }
}

// The person pages of the web site follow the life story.
TEST_F(ShippedNarratives, TheSiteGivesAnAgeOnlyFromExactDates) {
  for (const auto& [birth, death, life, age] : kDatesAndAges) {
    ASSERT_NO_FATAL_FAILURE(giveGerritDates(birth, death));
    const std::string site = run("WEBSITE.VTX", {kGerrit}, engine::kPersons);
    EXPECT_NE(site.find(std::string("Died ") + death), std::string::npos) << birth << " " << death << "\n"
                                                                          << site;
    if (age)
      EXPECT_NE(site.find(age), std::string::npos) << birth << " " << death << "\n" << site;
    else
      EXPECT_EQ(site.find("(age"), std::string::npos) << birth << " " << death << "\n" << site;
  }
}

}  // namespace
}  // namespace tolbrix::vtx
