#include "import_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"

namespace tolbrix::gedcom {

bool LoggingObserver::logged(std::string_view part) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

ImportTest::ImportTest(const std::vector<std::pair<std::string, std::string>>& edits) {
  const auto shipped = testing::shippedTree();
  platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
  platform::Drives::instance().set(platform::Drive{'S', shipped, false, 0, 0});
  base::RUNPATH = base::CATPATH = base::LOCALPATH = "T:\\";
  base::TEMPPATH = "T:\\";
  base::SYSINFO.TAAL = "GB";
  base::ProgTekstenLaden("S:\\GB\\TQRUN.TXT", base::kIntoFirstStore);
  base::ProgTekstenLaden("S:\\GB\\TQGEDCOM.TXT", base::kIntoSecondStore);
  std::ifstream in(shipped / "GB" / "STANDARD.DEF", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string definition = text.str();
  for (const auto& [from, to] : edits) {
    const auto at = definition.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) definition.replace(at, from.size(), to);
  }
  folder.write("TREE.DEF", definition);
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  std::string name = "T:\\TREE.DEF";
  engine::LeesDefinitieFile(name);
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(engine::TabelOpenen("T:\\TREE", 0, 0), engine::kTablesOpen);
}

ImportTest::~ImportTest() {
  engine::TabelSluiten(0);
  for (int number = 1; number <= base::kMaxFileNumber; ++number) base::SluitenBestand(number);
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  base::SYSINFO.TAAL.clear();
  base::LOCALPATH = base::RUNPATH;
  platform::Drives::instance().reload();
}

Imported ImportTest::import(const std::string& gedcom, std::uint16_t options,
                            const std::function<void(DefinitionPaths&)>& adjust) {
  // Every import fills the genealogy anew, from record 1 on.
  engine::TabelSluiten(0);
  for (const char* extension : {".PER", ".IXP", ".REL", ".IXR", ".MEM"})
    std::filesystem::remove(folder / ("TREE" + std::string(extension)));
  EXPECT_EQ(engine::TabelOpenen("T:\\TREE", 0, 0), engine::kTablesOpen);
  LoggingObserver observer;
  InputLines input(gedcom);
  Imported result;
  result.header = readHeaderAndNumber(
      input, {(options & kNumberInFileOrder) != 0, engine::BESTAND.LONGPOINTERS}, observer);
  if (result.header.outcome != HeaderPassOutcome::Done) {
    result.log = observer.lines;
    return result;
  }
  DefinitionPaths paths = tagPathsOfDefinition();
  surveyPaths(input, result.header.facts.source, paths, observer);
  completePathList(paths.table, paths.persons);
  completePathList(paths.table, paths.relations);
  if (adjust) adjust(paths);
  LoadSettings settings;
  settings.options = options;
  settings.characterSet = result.header.facts.characterSet;
  settings.dateWords = GedcomTagsLaden();
  settings.dateLayout = engine::fileDateLayout();
  settings.today = "01-01-2024";
  result.load = loadRecords(input, result.header, paths.table, settings, observer);
  result.log = observer.lines;
  return result;
}

std::string ImportTest::field(int table, std::int32_t record, int number) {
  engine::RecordLees(table, record);
  const int own = number < 0 ? -number : number;
  const std::int32_t type = engine::fieldsOf(table).at(static_cast<std::size_t>(own)).VELDTYPE;
  const engine::FieldValue value = engine::VeldInhoudGet(table, number);
  if (type == engine::kFatherPointer || type == engine::kMotherPointer || type == engine::kHusbandPointer ||
      type == engine::kWifePointer)
    return value.number == 0 ? std::string{} : std::to_string(value.number);
  std::string text = value.text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ImportTest::memo(int table, std::int32_t record, int number) {
  engine::RecordLees(table, record);
  std::string text = engine::VeldInhoudGet(table, number, engine::kReadMemoText).text;
  return text.substr(0, text.find(engine::kMemoEnd));
}

std::string ImportTest::personName(std::int32_t record) {
  return field(engine::kPersons, record, engine::BESTAND.VELDVOORNAAM) + "/" +
         field(engine::kPersons, record, engine::BESTAND.VELDACHTERNAAM);
}

}  // namespace tolbrix::gedcom
