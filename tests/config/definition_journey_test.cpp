// A definition from the main menu of a fresh installation: a field added to a copy of the
// standard definition is saved under a new name beside it, is read back with its place, width
// and name, and leaves the standard definition as it was; the example family, converted to it,
// keeps every record with its number, its fields and its links.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "base/io/folders.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

// Every record of both tables, by number, as field name and value: what a conversion must keep.
// The change date is apart, since a copy stamps it where the record had none.
using Record = std::map<std::string, std::string>;
struct TableRecords {
  std::vector<Record> records;
  std::string changeDate;
};

std::vector<TableRecords> recordsOf(const std::filesystem::path& home, const std::string& stem) {
  auto& drives = platform::Drives::instance();
  drives.set(platform::Drive{'C', home, false, 0, 0});
  base::TEMPPATH = "C:\\TOLBRIX\\TEMP\\";
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  engine::useFieldAccess();
  std::vector<TableRecords> tables;
  std::string definition = stem + ".DEF";
  engine::LeesDefinitieFile(definition);
  if (!definition.empty() && engine::TabelOpenen(stem, 0, 0) == engine::kTablesOpen) {
    for (const int table : {int{engine::kPersons}, int{engine::kRelations}}) {
      const engine::TableLayout& layout = engine::layoutOf(table);
      TableRecords& read = tables.emplace_back();
      const auto changeDate = std::abs(engine::TABEL[static_cast<std::size_t>(table)].VELDWIJZIGDATUM);
      read.changeDate = engine::fieldText(layout.fields[static_cast<std::size_t>(changeDate)].VELDNAAM);
      for (std::int32_t r = 1; r <= engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS; ++r) {
        engine::RecordLees(table, r);
        Record& fields = read.records.emplace_back();
        for (int f = 1; f <= layout.fieldCount; ++f) {
          const engine::FieldValue value = engine::VeldInhoudGet(table, f, engine::kUnmasked);
          fields[engine::fieldText(layout.fields[static_cast<std::size_t>(f)].VELDNAAM)] =
              engine::fieldText(value.text) + "|" + std::to_string(value.number);
        }
      }
    }
    engine::TabelSluiten(0);
  }
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  drives.reload();
  return tables;
}

// From the main menu to the field editor of the persons, on a copy of the standard definition.
void openTheFieldsOfACopyOfTheStandard(Journey& journey) {
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Definitions (lists, charts, genealogies)"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Genealogy layouts"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("General settings"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Record screen lines"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Ins new"));
}

// From the field editor: the copy saved as a new definition file, up to the offer to convert
// the open genealogy.
void saveTheCopyAs(Journey& journey, const std::string& file) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Record screen lines"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("General settings"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Give the new definition a file name"));
  journey.type(file);
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Standard definition"));
  journey.press("Enter");
}

// A "Religion" field put below the last one, saved as RELIGION.DEF.
void addReligionToACopyOfTheStandard(Journey& journey) {
  ASSERT_NO_FATAL_FAILURE(openTheFieldsOfACopyOfTheStandard(journey));
  journey.press("End");
  journey.press("Ins");
  ASSERT_TRUE(journey.waitFor("Enter or F8 puts it down"));
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("GEDCOM path"));
  journey.type("Religion");
  journey.press("Tab");
  journey.type("30");
  journey.press("Tab");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Ins new"));
  ASSERT_NO_FATAL_FAILURE(saveTheCopyAs(journey, "RELIGION.DEF"));
}

// Takes the offer: the example family goes into RELCOPY under the new definition.
void convertTheExampleFamily(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Convert it now (Y/N)?"));
  journey.press("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Description"));
  journey.type("RELCOPY");
  journey.press("Enter");
  journey.type("Converted");
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Keep the record numbers?"));
  journey.press("Enter");
  // The definitions differ, so the fields are linked on screen; the proposed links stand.
  ASSERT_TRUE(journey.waitFor("Press a key to link the fields"));
  journey.press("Enter");
  for (const char* table : {"Link the fields of persons", "Link the fields of marriages"}) {
    ASSERT_TRUE(journey.waitFor(table)) << journey.screen();
    journey.press("F1");
  }
  ASSERT_TRUE(journey.waitFor("Export the records now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Make that genealogy the current one?"));
  journey.press("n");
  journey.press("Enter");
}

// In French the question after a new definition was saved gives the genealogy's path a line of
// its own, and every line of it stays inside the window's frame.
TEST(DefinitionJourney, TheConversionQuestionKeepsThePathInsideItsWindow) {
  TempFolder home;
  Journey journey({installedCommand(), {"/PATH=F", "/NOLOGO"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(journey.waitFor("TOLBRIX 3.51"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Définitions (listes, tableaux, généalogies)"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Structure des généalogies"));
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Réglages généraux"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("[MERE]")) << journey.screen();
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("Enter");
  journey.press("End");
  journey.type("Z");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("[MERE]Z")) << journey.screen();
  journey.press("Esc");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Enregistrer les modifications ?")) << journey.screen();
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Donnez à la nouvelle définition")) << journey.screen();
  journey.type("MIENNE");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Définition standard"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Convertir maintenant (O/N) ?")) << journey.screen();
  int top = 0;
  for (int row = 1; row <= 25 && top == 0; ++row)
    if (journey.row(row).find("La nouvelle définition est enregistrée. Généalogie") != std::string::npos)
      top = row;
  ASSERT_GT(top, 0) << journey.screen();
  EXPECT_NE(journey.row(top + 1).find("║ C:\\TOLBRIX\\F\\DATA\\EXEMPLE "), std::string::npos)
      << journey.screen();
  for (int row = top; row <= top + 4; ++row)
    EXPECT_TRUE(journey.row(row).ends_with("║ │")) << row << "\n" << journey.screen();
  journey.press("n");
  journey.press("Enter");
  for (int i = 0; i < 4 && !journey.waitFor("TOLBRIX 3.51", std::chrono::seconds(2)); ++i)
    journey.press("Esc");
}

// Every record of the example family is in the converted genealogy under its own number.
void expectNothingLost(const TempFolder& home) {
  EXPECT_NE(home.read("TOLBRIX/GB/DATA/RELCOPY.DEF").find("RELIGION.DEF"), std::string::npos);
  const auto before = recordsOf(home.path(), "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE");
  const auto after = recordsOf(home.path(), "C:\\TOLBRIX\\GB\\DATA\\RELCOPY");
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t table = 0; table < before.size(); ++table) {
    const std::vector<Record>& old = before[table].records;
    const std::vector<Record>& copied = after[table].records;
    ASSERT_FALSE(old.empty());
    ASSERT_EQ(copied.size(), old.size()) << "table " << table + 1;
    for (std::size_t r = 0; r < old.size(); ++r)
      for (const auto& [field, value] : old[r]) {
        const auto kept = copied[r].find(field);
        ASSERT_NE(kept, copied[r].end()) << field;
        if (field == before[table].changeDate && value == "|0") continue;
        EXPECT_EQ(kept->second, value) << "table " << table + 1 << " record " << r + 1 << " " << field;
      }
  }
  EXPECT_EQ(after[0].records[0].at("Religion"), "|0");
}

TEST(DefinitionJourney, AddsAFieldToACopyOfTheStandardDefinitionAndConvertsTheExampleFamilyToIt) {
  TempFolder home;
  Journey journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(journey.waitFor("Access"));
  const std::string standard = home.read("TOLBRIX/GB/STANDARD.DEF");
  ASSERT_NO_FATAL_FAILURE(addReligionToACopyOfTheStandard(journey));
  ASSERT_NO_FATAL_FAILURE(convertTheExampleFamily(journey));
  // Back in the menus of the definitions, which Esc leaves one by one.
  for (int i = 0; i < 4 && !journey.waitFor("Access", std::chrono::seconds(2)); ++i) journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));

  const std::string written = home.read("TOLBRIX/GB/RELIGION.DEF");
  EXPECT_NE(written.find("=Religion,45,30,30,19,18,\"\",\"\"\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("n_fields=23\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("FIELD_SURNAME=Surname\r\n"), std::string::npos) << written;
  EXPECT_EQ(home.read("TOLBRIX/GB/STANDARD.DEF"), standard);
  EXPECT_NE(home.read("TOLBRIX/GB/DEFFILES.CAT").find("RELIGION.DEF,Standard definition"), std::string::npos);

  expectNothingLost(home);
}

// A field above the birth date that takes its role: the saved file names the new field, and
// the old one keeps no role of its own.
TEST(DefinitionJourney, ARoleChosenForANewFieldIsTakenFromTheOldOneAndSaved) {
  TempFolder home;
  Journey journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_NO_FATAL_FAILURE(openTheFieldsOfACopyOfTheStandard(journey));
  journey.press("Home");
  journey.press("Ins");
  ASSERT_TRUE(journey.waitFor("Enter or F8 puts it down"));
  journey.press("Down");  // from the record number to the empty line below it
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("GEDCOM path"));
  journey.type("Review");
  journey.press("Tab");
  journey.type("10");
  journey.press("Tab");
  journey.press("Tab");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Genealogical role"));
  for (const char* role : {"Father", "Mother", "Given names", "Surname", "Sex"}) {
    ASSERT_TRUE(journey.waitFor(role));
    journey.press("Down");
  }
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Role        : Date of birth"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Ins new"));
  ASSERT_NO_FATAL_FAILURE(saveTheCopyAs(journey, "REVIEW.DEF"));
  ASSERT_TRUE(journey.waitFor("Convert it now (Y/N)?"));
  journey.press("n");
  journey.press("Enter");
  for (int i = 0; i < 4 && !journey.waitFor("Access", std::chrono::seconds(2)); ++i) journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));

  const std::string written = home.read("TOLBRIX/GB/REVIEW.DEF");
  EXPECT_NE(written.find("\r\nFIELD_BIRTHDATE=Review\r\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("FIELD_BIRTHDATE=", written.find("FIELD_BIRTHDATE=") + 1), std::string::npos)
      << written;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  auto& drives = platform::Drives::instance();
  drives.set(platform::Drive{'C', home.path(), false, 0, 0});
  std::string definition = "C:\\TOLBRIX\\GB\\REVIEW.DEF";
  engine::LeesDefinitieFile(definition);
  ASSERT_FALSE(definition.empty());
  const auto& fields = engine::layoutOf(engine::kPersons).fields;
  const auto birthDate = static_cast<std::size_t>(std::abs(engine::BESTAND.VELDGEBOORTEDATUM));
  EXPECT_EQ(engine::fieldText(fields[birthDate].VELDNAAM), "Review");
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  drives.reload();
}

// The screen line of a person's field in a definition file, as the definition reader sees it.
int lineOfPersonField(const std::filesystem::path& home, const std::string& file, const std::string& name) {
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  auto& drives = platform::Drives::instance();
  drives.set(platform::Drive{'C', home, false, 0, 0});
  std::string definition = "C:\\TOLBRIX\\GB\\" + file;
  engine::LeesDefinitieFile(definition);
  int line = 0;
  const engine::TableLayout& layout = engine::layoutOf(engine::kPersons);
  for (int f = 1; !definition.empty() && f <= layout.fieldCount; ++f)
    if (engine::fieldText(layout.fields[static_cast<std::size_t>(f)].VELDNAAM) == name)
      line = layout.fields[static_cast<std::size_t>(f)].SCHERMREGEL;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  drives.reload();
  return line;
}

// F8 picks up the current field and F8 puts it down again: the record number, moved one line
// down, is saved there.
TEST(DefinitionJourney, F8MovesAnExistingFieldAndTheNewPlaceIsSaved) {
  TempFolder home;
  Journey journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_NO_FATAL_FAILURE(openTheFieldsOfACopyOfTheStandard(journey));
  journey.press("Home");
  journey.press("F8");
  ASSERT_TRUE(journey.waitFor("Enter or F8 puts it down"));
  journey.press("Down");  // from the record number to the empty line below it
  journey.press("F8");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return journey.screen().find("Enter or F8 puts it down") == std::string::npos; },
      "the field put down"));
  ASSERT_NO_FATAL_FAILURE(saveTheCopyAs(journey, "MOVED.DEF"));
  ASSERT_TRUE(journey.waitFor("Convert it now (Y/N)?"));
  journey.press("n");
  journey.press("Enter");
  for (int i = 0; i < 4 && !journey.waitFor("Access", std::chrono::seconds(2)); ++i) journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));

  const int before = lineOfPersonField(home.path(), "STANDARD.DEF", "Number");
  ASSERT_GT(before, 0);
  EXPECT_EQ(lineOfPersonField(home.path(), "MOVED.DEF", "Number"), before + 1)
      << home.read("TOLBRIX/GB/MOVED.DEF");
}

}  // namespace
}  // namespace tolbrix::testing
