#include "records/view/family_fixture.h"

#include <fstream>
#include <sstream>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/ui/keyboard.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "pickers/record_sheet.h"
#include "platform/files/drive_path.h"
#include "records/view/info_lines.h"
#include "records/view/linking.h"
#include "sorting/sort_key.h"

namespace tolbrix::records::view {
namespace {

std::string shipped(const std::string& name) {
  std::ifstream in(testing::buildFolder() / "share/tolbrix/TOLBRIX/GB" / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string shippedPath(const std::string& name) {
  return platform::fromUserPath((testing::buildFolder() / "share/tolbrix/TOLBRIX/GB" / name).string());
}

void put(int table, const std::string& name, const std::string& value) {
  const int number = engine::VeldNummer(name);
  ASSERT_NE(number, 0) << name;
  ASSERT_TRUE(engine::VeldInhoudPut(table, number, value).ok()) << name;
}

}  // namespace

void FamilyTest::SetUp() {
  base::setTerminal(&screen);
  base::LOCALPATH = base::RUNPATH;
  base::SYSINFO = base::SysInfo{};
  base::ProgTekstenLaden(shippedPath("TQRUN.TXT"), base::kIntoFirstStore);
  base::ProgTekstenLaden(shippedPath("TQ-MAIN.TXT"), base::kIntoSecondStore);
  engine::useFieldAccess();
  sorting::installEngineSortKeys();
  folder.write("FAM.DEF", shipped("STANDARD.DEF"));
  std::string definition = "T:\\FAM.DEF";
  engine::LeesDefinitieFile(definition);
  ASSERT_FALSE(definition.empty());
  ASSERT_EQ(engine::TabelOpenen("T:\\FAM", 0, 0), engine::kTablesOpen);
  engine::STAMFILE = "T:\\FAM";
  forgetInfoLines();
  pickers::BLADOPSCHERM = 0;
}

void FamilyTest::TearDown() {
  engine::TabelSluiten(0);
  engine::STAMFILE.clear();
  engine::CURRENT_GENEALOGY = engine::Genealogy();
  forgetInfoLines();
  base::KEYBUFFER.replace("");
  base::setTerminal(nullptr);
  base::SYSINFO = base::SysInfo{};
}

std::int32_t FamilyTest::addPerson(const NewPerson& person) {
  const std::int32_t record = newRecordNumber(engine::kPersons);
  put(engine::kPersons, "GivenNames", person.given);
  put(engine::kPersons, "Surname", person.surname);
  put(engine::kPersons, "Sex", person.sex);
  if (!person.birth.empty()) put(engine::kPersons, "BirthDate", person.birth);
  put(engine::kPersons, "Father", std::to_string(person.father));
  put(engine::kPersons, "Mother", std::to_string(person.mother));
  if (engine::TABEL[engine::kPersons].AANTALGEWIST > 0 &&
      record <= engine::TABEL[engine::kPersons].AANTALRECORDS)
    --engine::TABEL[engine::kPersons].AANTALGEWIST;
  EXPECT_TRUE(engine::RecordSchrijf(engine::kPersons, record));
  return record;
}

std::int32_t FamilyTest::addMarriage(std::int32_t husband, std::int32_t wife, const std::string& civil) {
  const std::int32_t record = newRecordNumber(engine::kRelations);
  put(engine::kRelations, "Husband", std::to_string(husband));
  put(engine::kRelations, "Wife", std::to_string(wife));
  if (!civil.empty()) put(engine::kRelations, "CivilDate", civil);
  EXPECT_TRUE(engine::RecordSchrijf(engine::kRelations, record));
  return record;
}

void FamilyTest::setField(int table, std::int32_t record, const std::string& name, const std::string& value) {
  engine::RecordLees(table, record);
  put(table, name, value);
  EXPECT_TRUE(engine::RecordSchrijf(table, record));
}

void FamilyTest::startSortIndex(int table, const std::string& definition,
                                const std::vector<std::int32_t>& entries) {
  engine::SortIndexKopSchrijf(table);  // the open index would write itself over the file
  const std::string name = engine::SortIndexNaam(table, 1);
  const int file = base::OpenenBestand(name, "B", "RW", "");
  ASSERT_GT(file, 0) << name;
  std::string bytes = base::MKL4(static_cast<std::int32_t>(entries.size()));
  for (const std::int32_t entry : entries) bytes += base::MKL4(entry);
  ASSERT_TRUE(base::writeBytes(file, bytes));
  base::SluitenBestand(file);
  engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table)][1] = definition;
  engine::SortIndexOpenen(table, 1);
  ASSERT_EQ(engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table)][1], definition);
}

std::string FamilyTest::field(int table, std::int32_t record, const std::string& name) {
  const engine::RecordGuard keep(table);
  engine::RecordLees(table, record);
  return engine::fieldText(engine::VeldInhoudGet(table, engine::VeldNummer(name), engine::kUnmasked).text);
}

std::int32_t FamilyTest::pointer(int table, std::int32_t record, const std::string& name) {
  const engine::RecordGuard keep(table);
  engine::RecordLees(table, record);
  return engine::VeldInhoudGet(table, engine::VeldNummer(name), engine::kUnmasked).number;
}

std::vector<std::int32_t> FamilyTest::sortEntries(int table) {
  std::vector<std::int32_t> entries;
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
  for (std::int32_t position = 1; position <= count; ++position) {
    const std::int32_t record = engine::TQsortIndexGet(table, position);
    entries.push_back(engine::TABEL[static_cast<std::size_t>(table)].SORTGEMARKEERD ? -record : record);
  }
  return entries;
}

}  // namespace tolbrix::records::view
