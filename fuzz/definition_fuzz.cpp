// A genealogy's definition read in either form, with the alias file TQ-ALIAS.INI beside it (the
// input's second part), each display text compiled as the program compiles it; a definition
// that is taken then opens a genealogy of its own, with a new record of every table written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix;

constexpr std::string_view kUnknownHeader = "LeesDefinitieFile: RegelCode$=";

// The files that the genealogy of the last input made, whatever its extensions were.
void removeTableFiles() {
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
    if (const std::string file = entry.path().filename().string();
        file.starts_with("FUZZ") && file != "FUZZ.DEF")
      stale.push_back(entry.path());
  for (const auto& path : stale) std::filesystem::remove_all(path);
}

void openGenealogy() {
  engine::TabelSluiten(0);
  for (int number = 1; number <= base::kMaxFileNumber; ++number) base::SluitenBestand(number);
  if (engine::TabelOpenen("T:\\FUZZ", 0, 0) != engine::kTablesOpen) return;
  for (int table = 1; table <= engine::BESTAND.AANTALTABELLEN; ++table) {
    engine::RecordNieuw(table);
    static_cast<void>(engine::RecordSchrijf(table, 1));
    engine::RecordLees(table, 1);
  }
  engine::TabelSluiten(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::prepareDrives();
  base::setFatalPresenter([](const std::string&) {});
  engine::definitionHooks().compileShowText = [](int, const std::string& source) {
    return expr::compiledWithFieldsOnly(source, static_cast<std::uint32_t>(expr::ExpressionKind::kText));
  };
  const auto parts = fuzzing::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  std::string name = fuzzing::workFile("FUZZ.DEF", parts[0]);
  static_cast<void>(fuzzing::workFile("TQ-ALIAS.INI", parts[1]));
  const fuzzing::WorkFolderAsCurrent aliasFileBeside;
  removeTableFiles();
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  try {
    engine::LeesDefinitieFile(name);
  } catch (const base::FatalError& error) {
    // An unknown section header ends the program with its message, by design; nothing else may.
    if (!std::string_view(error.what()).starts_with(kUnknownHeader)) throw;
    return 0;
  }
  if (!name.empty()) openGenealogy();
  return 0;
}
