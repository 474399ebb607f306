#include "utils/column_export.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "sorting/index_order.h"
#include "texts/tq_utils.h"
#include "utils/code_dialog.h"
#include "utils/column_catalogue.h"
#include "utils/result_file.h"
#include "utils/scratch_sort.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr std::int16_t kExportDisplayOptions = engine::kPersonReplacements;
constexpr int kProgressBottom = 6, kBarEnd = 76, kBarStep = 10;
constexpr std::string_view kCodeCharacters = "AZaz09";
constexpr std::string_view kWorkFile = "TQ{TQ1}.TMP";
constexpr std::size_t kCopyBlock = std::size_t{1} << 20;
constexpr std::string_view kSpillStem = "TQ{TQ2}";  // the later windows' lines: TQ{TQ2}1.TMP and on

const ResultPromptTexts kPromptTexts{txt::kColumnFilePrompt, txt::kColumnFileExists,
                                     txt::kColumnFileOtherName, txt::kColumnFileOverwrite,
                                     txt::kColumnFileUnusable};

std::string submitterCode() {
  return rightTrimmed(base::SYSINFO.ADMKODETQERATIE);
}

// The cell of one column for the person in the buffer.
Cell cellOf(const Column& column, engine::RecordNumber person) {
  using engine::BESTAND;
  // The counts tell of a protected person's family as much as its fields do.
  const bool counted = column.kind == ColumnKind::Marriages || column.kind == ColumnKind::Children;
  if (counted && !engine::letOut(BESTAND.TABELPERSONEN)) return {engine::privacyTextInForce()};
  switch (column.kind) {
    case ColumnKind::SubmitterCode:
      return {submitterCode()};
    case ColumnKind::Marriages:
      return {std::to_string(
          engine::RelatieZoek(BESTAND.TABELHUWELIJKEN, person, 0, engine::kEitherPointer).records.size())};
    case ColumnKind::Children:
      return {std::to_string(
          engine::RelatieZoek(BESTAND.TABELPERSONEN, person, 0, engine::kEitherPointer).records.size())};
    case ColumnKind::Unknown:
      return {};
    case ColumnKind::Field:
      break;
  }
  const int table = BESTAND.TABELPERSONEN;
  // A protected person keeps the number of its record, as in the ASCII export: it tells nothing.
  if (column.field == BESTAND.VELDPERSOONRECORD)
    return {engine::VeldInhoudGet(table, column.field, engine::kUnmasked).text, false};
  if (column.field == BESTAND.VELDVADER || column.field == BESTAND.VELDMOEDER)
    return {std::to_string(engine::VeldInhoudGet(table, column.field).number), false};
  if (isPersonMemoField(column.field))
    return {firstMemoLine(engine::VeldInhoudGet(table, column.field, engine::kReadMemoText).text)};
  // A date comes aligned to the right of the date format's width; a column holds it as written.
  if (isPersonDateField(column.field)) return {trimmed(engine::VeldInhoudGet(table, column.field).text)};
  return {engine::VeldInhoudGet(table, column.field).text};
}

std::string personLine(const std::vector<Column>& columns, engine::RecordNumber person) {
  std::vector<Cell> cells;
  cells.reserve(columns.size());
  for (const Column& column : columns) cells.push_back(cellOf(column, person));
  return csvLine(cells);
}

enum class Export { Written, Stopped, Failed };

[[nodiscard]] bool writeOrShow(int file, std::string_view line, std::string_view name) {
  if (base::writeLine(file, line).ok()) return true;
  showUnopenable(name);
  return false;
}

// The work file holds the result file's bytes, so that the result is a plain copy of it: lines
// that end in CR LF, where an LF within a cell's text ends a line as well, with its CR.
[[nodiscard]] bool writeWorkLine(int file, std::string_view line, std::string_view name) {
  for (std::size_t end = line.find('\n'); end != std::string_view::npos; end = line.find('\n')) {
    const std::size_t piece = end > 0 && line[end - 1] == '\r' ? end - 1 : end;
    if (!writeOrShow(file, line.substr(0, piece), name)) return false;
    line.remove_prefix(end + 1);
  }
  return writeOrShow(file, line, name);
}

Export failedOn(const std::string& name) {
  showUnopenable(name);
  return Export::Failed;
}

Export exportPersons(const std::vector<Column>& columns, const std::string& workFile) {
  const ProgressWindow progress(txt::kColumnProgressTitle, kProgressBottom, kBarEnd);
  keyHelp(txt::kColumnKeyHelp);
  const base::FileNumberGuard work(base::OpenenBestand(workFile, "O", "W", "RW"));
  if (!work) {
    showUnopenable(workFile);
    return Export::Failed;
  }
  base::leaveWritebackToSystem(work.get());
  if (!writeWorkLine(work.get(), headerLine(columns), workFile)) return Export::Failed;
  const int table = engine::BESTAND.TABELPERSONEN;
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
  // In name order a large genealogy would be read again for nearly every person. Its lines
  // are made in one walk through the persons' file, a window at a time put in name order.
  sorting::SpilledWindows lines(table, sorting::kWindowPlaces, base::TEMPPATH + std::string(kSpillStem));
  std::int32_t done = 0;
  const bool gathered = lines.gather([&](std::int32_t person) -> std::optional<std::string> {
    if (stopAsked(txt::kColumnStopQuestion)) return std::nullopt;
    if (++done % kBarStep == 0) progress.show(done, count);
    // With nothing hidden a privacy level masks nothing, so the read works none out.
    engine::readUnderPrivacyLimit(table, person, engine::kReadPassing);
    return personLine(columns, person);
  });
  if (!gathered) return lines.failedFile().empty() ? Export::Stopped : failedOn(lines.failedFile());
  for (std::int32_t window = 0; window < lines.windows(); ++window) {
    if (!lines.take(window)) return failedOn(lines.failedFile());
    for (std::int32_t place = 0; place < lines.places(window); ++place)
      if (!writeWorkLine(work.get(), lines.at(place), workFile)) return Export::Failed;
  }
  progress.finish();
  return Export::Written;
}

// Copies the work file into the result file; false when the result file could not be written.
bool copyInto(const std::string& workFile, const std::string& result) {
  const base::FileNumberGuard work(base::OpenenBestand(workFile, "B", "R", "W"));
  if (!work) {
    showUnopenable(workFile);
    return true;  // nothing to ask again for: the export itself is gone
  }
  const base::FileNumberGuard target(base::OpenenBestand(result, "O", "W", "RW"));
  if (!target) {
    showUnopenable(result);
    return false;
  }
  // The result is not flushed: the system writes it to the disk in its own time.
  base::leaveWritebackToSystem(target.get());
  const ProgressWindow progress(txt::kColumnProgressTitle, kProgressBottom, kBarEnd);
  const auto size = static_cast<long>(base::fileLength(work.get()));
  std::vector<std::byte> block(kCopyBlock);
  long copied = 0;
  for (;;) {
    const auto got = base::readStraightInto(work.get(), block);
    if (!got.ok() || *got == 0) break;
    const std::string_view bytes(reinterpret_cast<const char*>(block.data()), *got);
    if (!base::writeText(target.get(), bytes).ok()) {
      showUnopenable(result);
      return false;
    }
    copied += static_cast<long>(*got);
    progress.show(copied, size);
  }
  progress.finish();
  return true;
}

// A result that is not there yet takes the work file itself, which holds its bytes already: a
// copy would read the whole export again and write it once more. A rename never replaces a file,
// so a result that exists (the user chose to overwrite it) keeps its own file and gets the work
// file's bytes, as does one on another drive, where a file cannot be renamed to.
bool movedInto(const std::string& workFile, const std::string& result) {
  return base::BestandHernoem(workFile, result);
}

void writeResult(const std::string& workFile) {
  std::string proposal = proposedResultName(submitterCode() + "LST.TXT");
  while (const std::optional<std::string> result = askResultFile(proposal, kPromptTexts)) {
    if (movedInto(workFile, *result) || copyInto(workFile, *result)) return;
    proposal = *result;
  }
}

std::vector<Column> catalogue() {
  return columnCatalogue([](int n) { return text(txt::kColumnNames + n - 1); },
                         [](std::string_view name) { return engine::VeldNummer(name); });
}

}  // namespace

bool KolomExportDialoog() {
  return askCode({&base::SYSINFO.ADMKODETQERATIE, 1, kCodeCharacters, txt::kColumnDialogTitle,
                  txt::kColumnCodeLabel, txt::kColumnDialogButton, txt::kColumnExportConfirm});
}

void KolomExport() {
  utilityScreen(txt::kColumnTitle, txt::kColumnKeyHelp);
  const engine::ScopedDisplayOptions options(kExportDisplayOptions);
  const std::string workFile = base::TEMPPATH + std::string(kWorkFile);
  const std::vector<Column> columns = catalogue();
  // The file leaves the program, so it shows protected persons only as far as output may.
  const engine::ScopedPrivacyLimit outputLimit(engine::PRIVACYGRENS);
  bool chosen = false;
  while (!chosen && KolomExportDialoog())
    chosen = privacyChosenForList(txt::kColumnPrivacyHelp1, txt::kColumnPrivacyHelp2);
  if (chosen && exportPersons(columns, workFile) == Export::Written) writeResult(workFile);
  clearWorkArea();
  (void)base::WissenBestand(workFile);
}

}  // namespace tolbrix::utils
