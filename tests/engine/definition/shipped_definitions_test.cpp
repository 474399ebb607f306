// The definitions that the installation ships, as the build delivers them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/io/texts.h"
#include "definition_fixture.h"
#include "engine/field_names.h"
#include "engine/fields/field_access.h"
#include "engine/tag_lookup.h"

namespace tolbrix::engine {
namespace {

const char* const kLanguages[] = {"NL", "GB", "D", "F"};

class ShippedDefinitions : public DefinitionTest {
 protected:
  ShippedDefinitions() { useFolder(testing::shippedTree()); }

  std::string readShipped(const std::string& language, const std::string& file) {
    base::SYSINFO.TAAL = language;
    base::ProgTekstenLaden("T:\\" + language + "\\TQRUN.TXT", base::kIntoFirstStore);
    return read(language + "\\" + file);
  }
};

// The record layout and the GEDCOM paths: what must be the same in every language.
struct Layout {
  std::vector<std::array<std::int32_t, 4>> fields;  // type, length, record position, tag length
  std::string tags;
  std::array<std::int32_t, 2> recordLengths;
  bool operator==(const Layout&) const = default;
};

Layout layoutNow() {
  Layout layout{{}, TAGREEKS, {TABEL[kPersons].RECORDLENGTE, TABEL[kRelations].RECORDLENGTE}};
  for (int t = 1; t <= kTableCount; ++t)
    for (int i = 1; i <= layoutOf(t).fieldCount; ++i) {
      const MenuItemType& f = layoutOf(t).fields[static_cast<std::size_t>(i)];
      layout.fields.push_back({f.VELDTYPE, f.VELDLENGTE, f.RECORDPOSITIE, f.TAGLENGTE});
    }
  return layout;
}

TEST_F(ShippedDefinitions, TheStandardDefinitionIsAFullGenealogyInEveryLanguage) {
  std::optional<Layout> first;
  for (const char* language : kLanguages) {
    ASSERT_FALSE(readShipped(language, "STANDARD.DEF").empty()) << language;
    EXPECT_EQ(BESTAND.DEFVERSIE, kIniDefinition);
    EXPECT_EQ(BESTAND.STATUS & kFullGenealogy, kFullGenealogy) << language;
    EXPECT_TRUE(BESTAND.LONGPOINTERS) << language;
    const std::int32_t roles[] = {BESTAND.VELDPERSOONRECORD,
                                  BESTAND.VELDVADER,
                                  BESTAND.VELDMOEDER,
                                  BESTAND.VELDVOORNAAM,
                                  BESTAND.VELDACHTERNAAM,
                                  BESTAND.VELDGESLACHT,
                                  BESTAND.VELDGEBOORTEDATUM,
                                  BESTAND.VELDDOOPDATUM,
                                  BESTAND.VELDOVERLIJDENSDATUM,
                                  BESTAND.VELDBEGRAFENISDATUM,
                                  BESTAND.VELDPUBLICATIE,
                                  -BESTAND.VELDRELATIERECORD,
                                  -BESTAND.VELDMAN,
                                  -BESTAND.VELDVROUW,
                                  -BESTAND.VELDWETTELIJKDATUM,
                                  -BESTAND.VELDKERKELIJKDATUM,
                                  -BESTAND.VELDSCHEIDINGDATUM};
    for (const std::int32_t role : roles) EXPECT_GT(role, 0) << language;
    EXPECT_EQ(field(kPersons, 1).VELDTYPE, kRecordNumberField) << language;
    EXPECT_EQ(KolomZoek("INDI BIRT PLAC"), BESTAND.VELDGEBOORTEDATUM + 1) << language;
    EXPECT_EQ(KolomZoek("FAM MARR PLAC"), BESTAND.VELDWETTELIJKDATUM - 1) << language;
    EXPECT_EQ(KolomZoek("FAM ORDI PLAC"), BESTAND.VELDKERKELIJKDATUM - 1) << language;
    for (int t = 1; t <= kTableCount; ++t)
      for (int i = 1; i <= layoutOf(t).fieldCount; ++i)
        EXPECT_NE(field(t, i).SCHERMREGEL, 0) << language << " table " << t << " field " << i;
    if (!first) first = layoutNow();
    EXPECT_EQ(layoutNow(), *first) << language;
  }
}

TEST_F(ShippedDefinitions, FieldNamesOfEveryLanguageWorkThroughTheAliasFile) {
  // The Dutch definition read under each language: that language's names find its fields.
  const struct {
    const char* language;
    const char* surname;
    const char* civilDate;
  } cases[] = {{"NL", "achternaam", "huwelijksdatum"},
               {"GB", "surname", "civildate"},
               {"D", "nachname", "standesamtdatum"},
               {"F", "nom", "datecivil"}};
  for (const auto& [language, surname, civilDate] : cases) {
    base::SYSINFO.TAAL = language;
    ASSERT_FALSE(read("NL\\STANDARD.DEF").empty()) << language;
    EXPECT_EQ(VeldNummer(surname), BESTAND.VELDACHTERNAAM) << language;
    EXPECT_EQ(VeldNummer(civilDate), BESTAND.VELDWETTELIJKDATUM) << language;
    EXPECT_EQ(VeldNummer("Achternaam"), BESTAND.VELDACHTERNAAM) << language;
  }
  base::SYSINFO.TAAL = "GB";
  ASSERT_FALSE(read("NL\\STANDARD.DEF").empty());
  EXPECT_EQ(VeldNummer("nachname"), 0);
}

TEST_F(ShippedDefinitions, TheSmallLineCodeDefinitionIsAFullGenealogy) {
  for (const char* language : kLanguages) {
    ASSERT_FALSE(readShipped(language, "BASIC.DEF").empty()) << language;
    EXPECT_EQ(BESTAND.DEFVERSIE, kLineCodeDefinition);
    EXPECT_EQ(BESTAND.STATUS & kFullGenealogy, kFullGenealogy) << language;
    EXPECT_FALSE(TABEL[kPersons].NAAM1.empty()) << language;
    for (int t = 1; t <= kTableCount; ++t)
      for (int i = 1; i <= layoutOf(t).fieldCount; ++i)
        EXPECT_NE(field(t, i).SCHERMREGEL, 0) << language << " table " << t << " field " << i;
  }
}

}  // namespace
}  // namespace tolbrix::engine
