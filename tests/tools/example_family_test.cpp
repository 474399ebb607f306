// The shipped example genealogies: each is opened as the program opens it and compared with
// the family source that it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/io/drive_fixture.h"
#include "base/text/code_page.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/tables/table_files.h"
#include "engine/tag_lookup.h"
#include "family_source.h"
#include "family_writer.h"
#include "support/temp_folder.h"

namespace tolbrix::examplefamily {
namespace {

using engine::BESTAND;
using engine::kPersons;
using engine::kRelations;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

FamilySource shippedSource() {
  const ParsedSource parsed =
      parseFamilySource(fileText(testing::sourceFolder() / "data/example/family.txt"));
  EXPECT_TRUE(parsed.family) << parsed.error.line << ": " << parsed.error.message;
  return parsed.family.value_or(FamilySource{});
}

std::size_t recordOf(const FamilySource& family, const std::string& id) {
  for (std::size_t n = 1; n <= family.persons.size(); ++n)
    if (family.persons[n - 1].id == id) return n;
  ADD_FAILURE() << "no person " << id;
  return 0;
}

struct Example {
  const char* language;
  const char* name;
  const char* aboutYear;  // how that language writes a vague year of birth
};

class ShippedExample : public base::DriveT, public ::testing::WithParamInterface<Example> {
 protected:
  void SetUp() override {
    base::LOCALPATH = base::RUNPATH;  // no personal folder: the sort files stay beside the genealogy
    const auto data = testing::buildFolder() / "share/tolbrix/TOLBRIX" / GetParam().language / "DATA";
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.path().stem() == GetParam().name)
        folder.write(entry.path().filename().string(), fileText(entry.path()));
    std::string definition = std::string("T:\\") + GetParam().name + ".DEF";
    engine::LeesDefinitieFile(definition);
    ASSERT_FALSE(definition.empty());
    ASSERT_EQ(engine::TabelOpenen(std::string("T:\\") + GetParam().name, 0, 0), engine::kTablesOpen);
  }
  void TearDown() override {
    engine::TabelSluiten(0);
    engine::CURRENT_GENEALOGY = engine::Genealogy();
  }

  std::string text(int table, std::int32_t field, std::int32_t record) {
    engine::RecordLees(table, record);
    return engine::VeldInhoudGet(table, table == kRelations ? -std::abs(field) : field,
                                 engine::kReadMemoText | engine::kWithoutMemoEnd | engine::kUnmasked)
        .text;
  }
  engine::PointerPair pointers(int table, std::int32_t record) {
    engine::RecordLees(table, record);
    return engine::bufferPointers(table);
  }

  const FamilySource family = shippedSource();
};

TEST_P(ShippedExample, HoldsEveryPersonAndMarriageOfTheSource) {
  EXPECT_EQ(engine::TABEL[kPersons].AANTALRECORDS, static_cast<std::int32_t>(family.persons.size()));
  EXPECT_EQ(engine::TABEL[kRelations].AANTALRECORDS, static_cast<std::int32_t>(family.marriages.size()));
  EXPECT_GE(family.persons.size(), 55u);
  EXPECT_EQ(engine::TABEL[kPersons].AANTALGEWIST, 0);
}

TEST_P(ShippedExample, ReadsBackNamesDatesAndNotesInTheLanguage) {
  const auto margaretha = static_cast<std::int32_t>(recordOf(family, "margaretha"));
  EXPECT_EQ(text(kPersons, BESTAND.VELDACHTERNAAM, margaretha), base::utf8ToCp437("Müller").text);
  EXPECT_EQ(text(kPersons, BESTAND.VELDGEBOORTEDATUM, margaretha), "23-04-1773");
  const auto willem = static_cast<std::int32_t>(recordOf(family, "willem1"));
  EXPECT_EQ(text(kPersons, BESTAND.VELDGEBOORTEDATUM, willem), GetParam().aboutYear);
  const std::string note =
      FamilySource::note(family.persons[static_cast<std::size_t>(willem) - 1].notes, GetParam().language);
  EXPECT_EQ(text(kPersons, engine::KolomZoek("INDI NOTE"), willem),
            base::utf8ToCp437(memoLines(note, 60)).text);
  EXPECT_EQ(text(kPersons, engine::KolomZoek("INDI BIRT PLAC"), willem), "Leiden");
}

// The record sheet and the memo editor break a note at ESC CR; a CR alone shows as a character.
TEST_P(ShippedExample, EndsEveryNoteLineAsTheMemoEditorDoes) {
  int notes = 0;
  for (const auto& [table, tag] : {std::pair{kPersons, "INDI NOTE"}, std::pair{kRelations, "FAM NOTE"}}) {
    const std::int32_t field = engine::KolomZoek(tag);
    if (field == 0) continue;
    for (std::int32_t record = 1; record <= engine::TABEL[table].AANTALRECORDS; ++record) {
      const std::string note = text(table, field, record);
      if (note.empty()) continue;
      ++notes;
      for (std::size_t at = note.find('\r'); at != std::string::npos; at = note.find('\r', at + 1))
        EXPECT_TRUE(at > 0 && note[at - 1] == '\x1b') << tag << " of " << record << ": " << note;
      EXPECT_FALSE(note.ends_with("\r")) << tag << " of " << record << " ends in an empty line";
    }
  }
  EXPECT_GT(notes, 5);
}

TEST_P(ShippedExample, EveryPointerNamesAPersonOfTheRightSex) {
  const auto count = engine::TABEL[kPersons].AANTALRECORDS;
  const auto sexOf = [&](std::int32_t record) { return text(kPersons, BESTAND.VELDGESLACHT, record); };
  const std::string male(1, BESTAND.KARAKTERMAN), female(1, BESTAND.KARAKTERVROUW);
  for (int table : {kPersons, kRelations}) {
    for (std::int32_t record = 1; record <= engine::TABEL[table].AANTALRECORDS; ++record) {
      const engine::PointerPair pair = pointers(table, record);
      for (const auto& [target, sex] : {std::pair{pair.first, male}, std::pair{pair.second, female}}) {
        if (target == 0) continue;
        ASSERT_GE(target, 1) << table << ":" << record;
        ASSERT_LE(target, count) << table << ":" << record;
        EXPECT_EQ(sexOf(target), sex) << table << ":" << record;
      }
    }
  }
}

TEST_P(ShippedExample, TwinsShareParentsAndBirthDate) {
  const auto carel = static_cast<std::int32_t>(recordOf(family, "carel"));
  const auto louise = static_cast<std::int32_t>(recordOf(family, "louise"));
  EXPECT_EQ(pointers(kPersons, carel), pointers(kPersons, louise));
  EXPECT_NE(pointers(kPersons, carel).first, 0);
  EXPECT_EQ(text(kPersons, BESTAND.VELDGEBOORTEDATUM, carel),
            text(kPersons, BESTAND.VELDGEBOORTEDATUM, louise));
}

TEST_P(ShippedExample, CousinsWhoMarriedShareGrandparents) {
  const auto grandparents = [&](std::int32_t person) {
    std::set<std::int32_t> found;
    const engine::PointerPair parents = pointers(kPersons, person);
    for (std::int32_t parent : {parents.first, parents.second}) {
      const engine::PointerPair above = pointers(kPersons, parent);
      found.insert({above.first, above.second});
    }
    found.erase(0);
    return found;
  };
  const auto willem = static_cast<std::int32_t>(recordOf(family, "willem2"));
  const auto cornelia = static_cast<std::int32_t>(recordOf(family, "cornelia2"));
  const auto couples = engine::RelatieZoek(kRelations, willem, cornelia, engine::kExactPair);
  ASSERT_EQ(couples.records.size(), 1u);
  std::set<std::int32_t> shared;
  for (std::int32_t g : grandparents(willem))
    if (grandparents(cornelia).contains(g)) shared.insert(g);
  EXPECT_EQ(shared.size(), 2u);
}

TEST_P(ShippedExample, ChildrenFoundAgreeWithTheSource) {
  for (std::size_t n = 1; n <= family.persons.size(); ++n) {
    std::vector<engine::RecordNumber> expected;
    for (std::size_t child = 1; child <= family.persons.size(); ++child) {
      const SourcePerson& person = family.persons[child - 1];
      if (person.father == n || person.mother == n)
        expected.push_back(static_cast<engine::RecordNumber>(child));
    }
    const auto found = engine::RelatieZoek(kPersons, static_cast<std::int32_t>(n), 0, engine::kEitherPointer);
    EXPECT_EQ(found.records, expected) << family.persons[n - 1].id;
  }
}

INSTANTIATE_TEST_SUITE_P(, ShippedExample,
                         ::testing::Values(Example{"NL", "VOORBLD", "ca. 1768"},
                                           Example{"GB", "EXAMPLE", "abt 1768"},
                                           Example{"D", "BEISPIEL", "ca. 1768"},
                                           Example{"F", "EXEMPLE", "vers 1768"}),
                         [](const auto& example) { return std::string(example.param.language); });

TEST(FamilySource, RefusesWhatWouldMakeAWrongGenealogy) {
  const std::string person = "person a\n  name A | B\n  sex M\n";
  const struct {
    std::string text;
    int line;
  } cases[] = {
      {person + "  born 31-04-1800\n", 4},
      {person + "  born around 1800\n", 4},
      {person + "person b\n  name C | D\n  sex F\n  father c\n", 7},
      {person + "person b\n  name C | D\n  sex F\n  mother a\n", 7},
      {person + "person a\n  name C | D\n  sex F\n", 4},
      {person + "  sex F\n", 4},
      {"person a\n  name A | B\n", 1},
      {person + "marriage\n  husband a\n", 4},
      {person + "  occupation juggler\n", 4},
      {person + "  note XX text\n", 4},
      {"person a\n  name A |\n  sex M\n", 2},  // given names without a surname
      {"person a\n  name A B\n  sex M\n", 2},  // no bar
      {"person a\n  sex M\n", 1},              // no name line at all
  };
  for (const auto& [text, line] : cases) {
    const ParsedSource parsed = parseFamilySource(text);
    EXPECT_FALSE(parsed.family) << text;
    EXPECT_EQ(parsed.error.line, line) << text << parsed.error.message;
  }
}

TEST(FamilySource, TakesPersonsKnownByTheSurnameAloneOrByNoName) {
  const ParsedSource parsed =
      parseFamilySource("person a\n  name | Elphinstone\n  sex M\nperson b\n  name |\n  sex F\n");
  ASSERT_TRUE(parsed.family) << parsed.error.message;
  ASSERT_EQ(parsed.family->persons.size(), 2U);
  EXPECT_EQ(parsed.family->persons[0].givenNames, "");
  EXPECT_EQ(parsed.family->persons[0].surname, "Elphinstone");
  EXPECT_EQ(parsed.family->persons[1].givenNames + parsed.family->persons[1].surname, "");
}

TEST(FamilySource, BreaksNotesBetweenWordsIntoMemoLines) {
  EXPECT_EQ(memoLines("one two three", 7), "one two\x1b\rthree");
  EXPECT_EQ(memoLines("één twee", 8), "één twee");
  EXPECT_EQ(memoLines("first\nsecond", 60), "first\x1b\rsecond");
}

}  // namespace
}  // namespace tolbrix::examplefamily
