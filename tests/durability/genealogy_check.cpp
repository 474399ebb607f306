#include "durability/genealogy_check.h"

#include <sstream>

#include "base/io/folders.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"

namespace tolbrix::testing {
namespace {

using engine::kPersons;
using engine::kRelations;

std::int32_t recordCount(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
}

// Reads every record of a table: a living record's index pair must be its own pointers, a
// deleted one's the deleted pair, and a pointer must name a living person.
void checkTable(int table, const std::vector<bool>& livingPersons, GenealogyState& state) {
  const char* name = table == kPersons ? "person" : "relation";
  for (std::int32_t r = 1; r <= recordCount(table); ++r) {
    engine::RecordLeesVlag(table, r, engine::kSkipPrivacyLevel);
    const engine::PointerPair pair = engine::IndexFileGet(table, r);
    const bool deleted = engine::RecordGewist(table);
    const engine::PointerPair own = deleted ? engine::kDeletedPair : engine::bufferPointers(table);
    if (pair != own) {
      state.problems.push_back(std::string(name) + " " + std::to_string(r) + ": index pair " +
                               std::to_string(pair.first) + "/" + std::to_string(pair.second) + ", record " +
                               std::to_string(own.first) + "/" + std::to_string(own.second));
    }
    if (deleted) continue;
    (table == kPersons ? state.persons : state.relations) += 1;
    for (const std::int32_t pointer : {own.first, own.second}) {
      const bool names = pointer > 0 && static_cast<std::size_t>(pointer) < livingPersons.size();
      if (pointer != 0 && !(names && livingPersons[static_cast<std::size_t>(pointer)]))
        state.problems.push_back(std::string(name) + " " + std::to_string(r) + " points to person " +
                                 std::to_string(pointer) + ", who is not there");
    }
  }
}

std::vector<bool> livingPersonsOf(GenealogyState& state) {
  std::vector<bool> living(static_cast<std::size_t>(recordCount(kPersons)) + 1, false);
  for (std::int32_t r = 1; r <= recordCount(kPersons); ++r) {
    engine::RecordLeesVlag(kPersons, r, engine::kSkipPrivacyLevel);
    if (engine::RecordGewist(kPersons)) continue;
    living[static_cast<std::size_t>(r)] = true;
    const auto surname = engine::VeldInhoudGet(kPersons, engine::BESTAND.VELDACHTERNAAM, engine::kUnmasked);
    state.surnames.insert(engine::fieldText(surname.text));
  }
  return living;
}

}  // namespace

GenealogyState checkGenealogy(const std::filesystem::path& home, const std::string& stem) {
  platform::Drives::instance().set(platform::Drive{'C', home, false, 0, 0});
  base::TEMPPATH = "C:\\TOLBRIX\\TEMP\\";
  // The language folder above DATA, where a definition that the genealogy refers to is found.
  const auto data = stem.rfind("\\DATA\\");
  base::RUNPATH = data == std::string::npos ? "C:\\TOLBRIX\\GB\\" : stem.substr(0, data + 1);
  // The sort and index-information files that opening writes go to the installation's own
  // temp folder: not beside the genealogy being judged, nor into the test's current folder.
  base::LOCALPATH = base::TEMPPATH;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  engine::useFieldAccess();
  GenealogyState state;
  std::string definition = stem + ".DEF";
  engine::LeesDefinitieFile(definition);
  if (definition.empty()) {
    state.problems.push_back(stem + ".DEF cannot be read");
    return state;
  }
  const auto opened = engine::TabelOpenen(stem, 0, 0);
  if (opened != engine::kTablesOpen) {
    state.problems.push_back(stem + " does not open: " + std::to_string(opened));
    return state;
  }
  state.opened = true;
  state.livingPersons = livingPersonsOf(state);
  checkTable(kPersons, state.livingPersons, state);
  checkTable(kRelations, state.livingPersons, state);
  engine::TabelSluiten(0);
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  return state;
}

std::string describe(const GenealogyState& state) {
  std::ostringstream text;
  text << (state.opened ? "opened" : "did not open") << ", " << state.persons << " persons, "
       << state.relations << " relations";
  for (const std::string& problem : state.problems) text << "\n  " << problem;
  return text.str();
}

}  // namespace tolbrix::testing
