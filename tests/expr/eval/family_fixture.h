// A real genealogy on disk under the shipped English standard definition, written through the
// engine as the record form writes it: three generations, a man who married twice, and twins.
//
//   Pieter Bakker (4) x Grietje Mol (5)          Jan Berg (1) x Maria Vries (2), 1874
//              |                                  Jan Berg (1) x Anna Smit (3), 1892
//              |                                         |                  |
//   Johanna Bakker (7)  x  Willem Berg (6), 1900   <- Jan and Maria     Hendrik Berg (8), of Jan and Anna
//              |
//   Trijntje (9, 1905), and the twins Kees (10) and Klaas (11), both 12-04-1902
//
// Besides them Gerrit Mol (12), of whom nothing is known, and another Kees Berg (13), born 1880.
// Marriage 1 is Jan's second and marriage 2 his first, so that date order is not record order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::expr::testing {

struct FamilyPerson {
  std::string_view given, surname, sex;
  int father, mother;
  std::string_view birth, death, publication;
};

struct FamilyMarriage {
  int husband, wife;
  std::string_view civilDate, civilPlace;
};

inline constexpr FamilyPerson kFamily[] = {
    {"Jan", "Berg", "M", 0, 0, "02-03-1850", "10-11-1920", "Y"},
    {"Maria", "Vries", "F", 0, 0, "05-05-1852", "01-01-1890", ""},
    {"Anna", "Smit", "F", 0, 0, "07-07-1860", "12-12-1930", ""},
    {"Pieter", "Bakker", "M", 0, 0, "01-02-1848", "03-04-1910", ""},
    {"Grietje", "Mol", "F", 0, 0, "09-09-1850", "10-10-1915", ""},
    {"Willem", "Berg", "M", 1, 2, "14-02-1875", "20-05-1950", ""},
    {"Johanna", "Bakker", "F", 4, 5, "22-08-1878", "30-01-1960", ""},
    {"Hendrik", "Berg", "M", 1, 3, "11-11-1895", "", ""},
    {"Trijntje", "Berg", "F", 6, 7, "03-03-1905", "", "N"},
    {"Kees", "Berg", "M", 6, 7, "12-04-1902", "", ""},
    {"Klaas", "Berg", "M", 6, 7, "12-04-1902", "", ""},
    {"Gerrit", "Mol", "M", 0, 0, "", "", ""},
    {"Kees", "Berg", "M", 0, 0, "01-01-1880", "", ""},
};

inline constexpr FamilyMarriage kMarriages[] = {
    {1, 3, "15-06-1892", "Leiden"},
    {1, 2, "01-05-1874", "Delft"},
    {4, 5, "20-04-1876", "Gouda"},
    {6, 7, "10-05-1900", "Delft"},
};

// Record numbers of the family.
enum FamilyRecord : std::int32_t {
  kJan = 1,
  kMaria,
  kAnna,
  kPieter,
  kGrietje,
  kWillem,
  kJohanna,
  kHendrik,
  kTrijntje,
  kKees,
  kKlaas,
  kGerrit,
  kOtherKees,
};
enum FamilyMarriageRecord : std::int32_t {
  kJanAndAnna = 1,
  kJanAndMaria,
  kPieterAndGrietje,
  kWillemAndJohanna
};

class FamilyGenealogy : public ::testing::Test {
 protected:
  FamilyGenealogy() {
    auto& drives = platform::Drives::instance();
    drives.set(platform::Drive{'T', folder.path(), false, 0, 0});
    drives.set(platform::Drive{'S', tolbrix::testing::shippedTree(), false, 0, 0});
    base::RUNPATH = "S:\\GB\\";
    base::LOCALPATH = base::CATPATH = "T:\\";
    base::TEMPPATH = "T:\\TEMP\\";
    std::filesystem::create_directory(folder / "TEMP");
    base::SYSINFO.TAAL = "GB";
    base::ProgTekstenLaden("S:\\GB\\TQRUN.TXT", base::kIntoFirstStore);
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    std::filesystem::copy_file(tolbrix::testing::shippedTree() / "GB" / "STANDARD.DEF", folder / "FAM.DEF");
    std::string definition = "T:\\FAM.DEF";
    engine::LeesDefinitieFile(definition);
    EXPECT_FALSE(definition.empty()) << "the standard definition is refused";
    engine::useFieldAccess();
    engine::DATUMVANDAAG = 20240101;
    base::PRIVACYLEEFTIJD = 100;
    base::PRIVACYINSTELLING = 100;
    base::PRIVACYTEKST = "(private)";
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    engine::WEERGAVEOPTIES = 0;
    EXPECT_EQ(engine::TabelOpenen("T:\\FAM", 0, 0), engine::kTablesOpen);
    for (std::size_t i = 0; i < std::size(kFamily); ++i)
      writePerson(static_cast<std::int32_t>(i + 1), kFamily[i]);
    for (std::size_t i = 0; i < std::size(kMarriages); ++i)
      writeMarriage(static_cast<std::int32_t>(i + 1), kMarriages[i]);
    // As the record form would have listed them: the current sort orders in record order.
    engine::SortIndexOpenen(engine::kPersons, 0);
    engine::SortIndexOpenen(engine::kRelations, 0);
    engine::STAMFILE = "T:\\FAM";
    clearFlags();
  }
  ~FamilyGenealogy() override {
    engine::TabelSluiten(0);
    engine::STAMFILE.clear();
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    engine::WEERGAVEOPTIES = 0;  // the record list leaves the table's own display options
    base::LOCALPATH = base::RUNPATH;
    platform::Drives::instance().reload();
  }

  static int field(std::string_view name) { return engine::VeldNummer(name); }

  static void readPerson(std::int32_t record) { engine::RecordLees(engine::kPersons, record); }
  static void readMarriage(std::int32_t record) { engine::RecordLees(engine::kRelations, record); }

  // The value of a text, number or condition for the records in the buffers; "<fails>" when the
  // evaluation sets its error flag, "<does not compile>" when the source is refused.
  static std::string text(std::string_view source, EvalFlags flags = kPersonContext) {
    std::string code;
    if (!ExpressieCompileer(source, code, kTextKind)) return "<does not compile>";
    const std::string value = code.size() >= 2 && code[0] == 0 && code[1] == 0
                                  ? code.substr(4)
                                  : TextBer(std::string_view(code).substr(2), flags);
    return EXPRFOUT ? "<fails>" : value;
  }
  static std::string number(std::string_view source, EvalFlags flags = kPersonContext) {
    std::string code;
    if (!ExpressieCompileer(source, code, kNumberKind)) return "<does not compile>";
    if (code.size() >= 3 && code[0] == 0 && code[1] == 0)
      return std::to_string(static_cast<unsigned char>(code[2]));
    const base::FixedPoint value = GetalBer(std::string_view(code).substr(2), flags);
    return EXPRFOUT ? "<fails>" : base::FixNaarTekst(value);
  }
  static std::string holds(std::string_view source, EvalFlags flags = kPersonContext) {
    std::string code;
    if (!ExpressieCompileer(source, code, kConditionKind)) return "<does not compile>";
    const bool value = Expressie(std::string_view(code).substr(2), flags);
    return EXPRFOUT ? "<fails>" : value ? "true" : "false";
  }

  static constexpr std::uint32_t kTextKind = 1, kNumberKind = 2, kConditionKind = 4;

  tolbrix::testing::TempFolder folder;

 private:
  static void clearFlags() {
    AFWEZIGEVELDEN.clear();
    EXPRFOUT = false;
    VELDGEVULD = false;
  }

  static void put(int table, std::string_view name, std::string_view value) {
    if (value.empty()) return;
    const int number = engine::VeldNummer(name);
    ASSERT_NE(number, 0) << name;
    ASSERT_TRUE(engine::VeldInhoudPut(table, number, value).ok()) << name;
  }

  static void writePerson(std::int32_t record, const FamilyPerson& person) {
    engine::RecordNieuw(engine::kPersons);
    put(engine::kPersons, "GivenNames", person.given);
    put(engine::kPersons, "Surname", person.surname);
    put(engine::kPersons, "Sex", person.sex);
    if (person.father > 0) put(engine::kPersons, "Father", std::to_string(person.father));
    if (person.mother > 0) put(engine::kPersons, "Mother", std::to_string(person.mother));
    put(engine::kPersons, "BirthDate", person.birth);
    put(engine::kPersons, "DeathDate", person.death);
    put(engine::kPersons, "Publication", person.publication);
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, record)) << record;
  }

  static void writeMarriage(std::int32_t record, const FamilyMarriage& marriage) {
    engine::RecordNieuw(engine::kRelations);
    put(engine::kRelations, "Husband", std::to_string(marriage.husband));
    put(engine::kRelations, "Wife", std::to_string(marriage.wife));
    put(engine::kRelations, "CivilDate", marriage.civilDate);
    put(engine::kRelations, "CivilPlace", marriage.civilPlace);
    ASSERT_TRUE(engine::RecordSchrijf(engine::kRelations, record)) << record;
  }
};

}  // namespace tolbrix::expr::testing
