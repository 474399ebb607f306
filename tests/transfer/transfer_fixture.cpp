#include "transfer/transfer_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "sorting/sort_key.h"

namespace tolbrix::transfer {

namespace {

std::filesystem::path shippedFolder() {
  return testing::buildFolder() / "share/tolbrix/TOLBRIX/GB";
}

std::string shipped(const std::string& name) {
  std::ifstream in(shippedFolder() / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void put(int table, const std::string& name, const std::string& value) {
  const int number = engine::VeldNummer(name);
  if (number == 0) return;
  ASSERT_TRUE(engine::VeldInhoudPut(table, number, value).ok()) << name;
}

}  // namespace

void TransferTest::SetUp() {
  base::setTerminal(&screen);
  base::LOCALPATH = base::RUNPATH;
  base::SYSINFO = base::SysInfo{};
  base::SYSINFO.OPTIES = 0;
  base::ProgTekstenLaden(platform::fromUserPath((shippedFolder() / "TQRUN.TXT").string()),
                         base::kIntoFirstStore);
  base::ProgTekstenLaden(platform::fromUserPath((shippedFolder() / "TQ-PORT.TXT").string()),
                         base::kIntoSecondStore);
  engine::useFieldAccess();
  sorting::installEngineSortKeys();
  folder.write("STANDARD.DEF", shipped("STANDARD.DEF"));
  folder.write("BASIC.DEF", shipped("BASIC.DEF"));
}

void TransferTest::TearDown() {
  engine::TabelSluiten(0);
  engine::STAMFILE.clear();
  engine::CURRENT_GENEALOGY = engine::Genealogy();
  engine::FILESOPEN = engine::kTableNotOpened;
  base::KEYBUFFER.replace("");
  base::setTerminal(nullptr);
  base::SYSINFO = base::SysInfo{};
}

void TransferTest::makeDefinition(const std::string& name, const std::string& definition, bool reference) {
  folder.write(name + ".DEF", reference ? "\\0\r\nT:\\" + definition + "\r\n" : shipped(definition));
}

void TransferTest::open(const std::string& name) {
  engine::CURRENT_GENEALOGY = engine::Genealogy();
  std::string definition = "T:\\" + name + ".DEF";
  engine::LeesDefinitieFile(definition);
  ASSERT_FALSE(definition.empty()) << name;
  ASSERT_EQ(engine::TabelOpenen("T:\\" + name, 0, 0), engine::kTablesOpen) << name;
  engine::STAMFILE = "T:\\" + name;
  base::SYSINFO.STAMBOOMNAAM = name;
}

void TransferTest::close() {
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::CURRENT_GENEALOGY = engine::Genealogy();
}

void TransferTest::take(Side& side, const std::string& name) {
  open(name);
  engine::TabelSluiten(0);
  side.stem = "T:\\" + name;
  takeCurrent(side);
}

void TransferTest::fill(const std::string& name, const std::vector<PersonRow>& persons,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>& marriages) {
  open(name);
  std::int32_t record = engine::TABEL[engine::kPersons].AANTALRECORDS;
  for (const PersonRow& person : persons) {
    engine::RecordNieuw(engine::kPersons);
    put(engine::kPersons, "GivenNames", person.given);
    put(engine::kPersons, "Surname", person.surname);
    put(engine::kPersons, "Sex", person.sex);
    put(engine::kPersons, "BirthDate", person.birth);
    put(engine::kPersons, "Father", std::to_string(person.father));
    put(engine::kPersons, "Mother", std::to_string(person.mother));
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, ++record));
  }
  record = engine::TABEL[engine::kRelations].AANTALRECORDS;
  for (const auto& [husband, wife] : marriages) {
    engine::RecordNieuw(engine::kRelations);
    put(engine::kRelations, "Husband", std::to_string(husband));
    put(engine::kRelations, "Wife", std::to_string(wife));
    ASSERT_TRUE(engine::RecordSchrijf(engine::kRelations, ++record));
  }
  close();
}

std::string TransferTest::field(const std::string& name, int table, std::int32_t record,
                                const std::string& fieldName) {
  open(name);
  engine::RecordLees(table, record);
  const int number = engine::VeldNummer(fieldName);
  const engine::FieldValue read =
      number == 0 ? engine::FieldValue{}
                  : engine::VeldInhoudGet(
                        table, number, engine::kUnmasked | engine::kReadMemoText | engine::kWithoutMemoEnd);
  const int type =
      number == 0 ? 0 : engine::layoutOf(table).fields[static_cast<std::size_t>(std::abs(number))].VELDTYPE;
  const bool pointer = type == engine::kFatherPointer || type == engine::kMotherPointer ||
                       type == engine::kHusbandPointer || type == engine::kWifePointer;
  std::string value = pointer ? std::to_string(read.number) : engine::fieldText(read.text);
  close();
  return value;
}

std::int32_t TransferTest::records(const std::string& name, int table) {
  open(name);
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  close();
  return count;
}

std::map<std::string, std::string> TransferTest::files() const {
  std::map<std::string, std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.is_regular_file())
      all[entry.path().filename().string()] = folder.read(entry.path().filename().string());
  return all;
}

}  // namespace tolbrix::transfer
