#include "reports/report_output.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "output/destination/chosen_output.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/lists/list_definition_file.h"
#include "output/lists/list_printer.h"
#include "output/viewer/text_viewer.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "reports/report_screens.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::reports {
namespace {

constexpr int kSelectionIndex = 9, kMainIndex = 8;
constexpr std::int32_t kListOfPersons = 1;

std::string& indexText(engine::Genealogy::PerIndex& texts, int index) {
  return texts[engine::kPersons][static_cast<std::size_t>(index)];
}

}  // namespace

FilePrepared prepareReportFile(bool program, const std::string& file, std::string& listText) {
  if (file.empty()) return FilePrepared::Again;
  const std::string path = base::PadCompleet(base::RUNPATH, file);
  output::INDEXUITVOER = false;
  if (program) {
    switch (vtx::VTXmake(path)) {
      case vtx::kProgramReady:
        output::INDEXUITVOER = vtx::generatesIndex();
        return FilePrepared::Ready;
      case vtx::kCompiledUnusableEsc:
        return FilePrepared::Leave;
      case vtx::kCompiledUnusableKey:
        beepIfEnabled();
        return FilePrepared::Again;
      default:
        return FilePrepared::Again;
    }
  }
  listText = output::readListDefinitionText(path).value_or(std::string());
  if (listText.empty()) return FilePrepared::Again;
  output::PrintLijst(engine::kPersons, listText, output::kListTestOnly);
  return listText.empty() ? FilePrepared::Again : FilePrepared::Ready;
}

std::vector<std::int32_t> sortIndexEntries() {
  const auto& persons = engine::TABEL[engine::kPersons];
  std::vector<std::int32_t> entries;
  entries.reserve(static_cast<std::size_t>(std::max(persons.SORTAANTAL, 0)));
  for (std::int32_t i = 1; i <= persons.SORTAANTAL; ++i)
    entries.push_back(engine::TQsortIndexGet(engine::kPersons, i));
  return entries;
}

std::vector<std::int32_t> mainIndexEntries(std::string& sortText) {
  openMainIndex();
  sortText = indexText(engine::CURRENT_GENEALOGY.sort, kMainIndex);
  return sortIndexEntries();
}

void openMainIndex() {
  engine::SortIndexOpenen(engine::kPersons, kMainIndex);
}

void writeSelectionIndex(const std::vector<std::int32_t>& entries, const std::string& sortText,
                         const std::string& head) {
  engine::SortIndexOpenen(engine::kPersons, -kSelectionIndex);
  for (std::size_t i = 0; i < entries.size(); ++i)
    engine::TQsortIndexPut(engine::kPersons, static_cast<std::int32_t>(i + 1), entries[i]);
  auto& g = engine::CURRENT_GENEALOGY;
  indexText(g.sort, kSelectionIndex) = sortText;
  indexText(g.selection, kSelectionIndex) = head;
  indexText(g.mark, kSelectionIndex).clear();
  g.markCount[engine::kPersons][kSelectionIndex] = 0;
  engine::SortIndexKopSchrijf(engine::kPersons);
  engine::SortIndexOpenen(engine::kPersons, kSelectionIndex);
}

void runProgramPasses(const std::function<std::int32_t(std::int32_t options)>& pass) {
  std::int32_t options = 0;
  for (;;) {
    base::Kleur(base::kPairScreen);
    const std::int32_t result = pass(options);
    if (result == vtx::kRestartSelection) {
      options |= vtx::kMarkSecondPass;
      continue;
    }
    if (result == vtx::kStopSelection && output::INDEXPRINTDEV != 0) output::IndexUitvoerSluiten();
    return;
  }
}

bool openReportOutput() {
  output::openChosenOutput();
  return output::PRINTDEV != 0;
}

void printReportList(const std::string& listText, const std::function<void()>& select) {
  output::openChosenOutput();
  output::PAGINANUMMER = 1;
  output::REGELTELLER = 1;
  if (output::PRINTDEV == 0) return;
  clearWorkArea();
  select();
  std::string definition = listText;
  output::PrintLijst(engine::kPersons, definition, kListOfPersons);
  openMainIndex();
  finishReportOutput();
}

void finishReportOutput() {
  if (output::UITVOERAPPARAAT == output::Destination::Viewer) {
    const std::string file = trimmedText(output::APPARAAT.NAAM);
    if (output::UITVOEROPEN) (void)output::UitvoerSluiten();
    base::Key keys;
    output::BestandViewer(file, base::SYSINFO.INITREGELS, 80, keys, 0);
    if (base::BestandBestaat(file)) (void)base::WissenBestand(file);
  } else {
    (void)output::UitvoerAfronden(false);
  }
}

void runReportOutput(std::int32_t root, const std::function<void()>& output) {
  engine::RecordLees(engine::kPersons, root);
  const base::SavedScreen saved = base::SchermBewaar(1, 1, base::SYSINFO.INITREGELS, 80);
  vtx::VTXrunInit(root);
  output();
  output::releaseScreenOutput();
  base::CHAINRECORDNUMMER = root;
  base::Kleur(base::kPairScreen);
  base::SchermBreedte(80, base::SYSINFO.INITREGELS, 0);
  base::KaderTeken(1, 1, base::SYSINFO.INITREGELS, 80, base::kFrameClear);
  base::SchermHerstel(0, 0, saved);
}

}  // namespace tolbrix::reports
