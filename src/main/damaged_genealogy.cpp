#include "main/damaged_genealogy.h"

#include <algorithm>

#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/messages.h"
#include "engine/tables/table_files.h"
#include "main/screen_steps.h"
#include "texts/tq_main.h"

namespace tolbrix::main {
namespace {

constexpr std::size_t kLineWidth = 66;
constexpr std::string_view kIndent = "  ";

std::string nameOf(const std::string& path) {
  const base::PathParts parts = base::PadSplitsen(path);
  return parts.name + parts.extension;
}

std::string text(int number, const std::vector<std::string>& values) {
  return filledIn(base::ProgTekst(number), values);
}

void addTableLines(const engine::FileSurvey& survey, const engine::DataFileSurvey& table,
                   std::vector<std::string>& lines) {
  const std::string file = nameOf(table.file);
  if (table.missing && table.pairsListed > 0)
    lines.push_back(text(txt::kDataFileMissing, {file, std::to_string(table.pairsListed)}));
  else if (table.missing && survey.dataFileMissing())
    lines.push_back(text(txt::kDataFileGone, {file}));
  else if (table.recordsLost())
    lines.push_back(text(txt::kRecordsLost,
                         {file, std::to_string(table.wholeRecords), std::to_string(table.pairsListed)}));
  if (table.cutShort())
    lines.push_back(text(txt::kRecordCutShort,
                         {file, std::to_string(table.wholeRecords), std::to_string(table.partBytes)}));
}

void addMemoLines(const engine::FileSurvey& survey, const NotesCut& notes, std::vector<std::string>& lines) {
  const std::string file = nameOf(survey.memo.file);
  if (survey.notesLost()) {
    lines.push_back(text(txt::kMemoFileMissing, {file}));
    return;
  }
  if (!notes.any()) {
    if (!survey.memoCutShort()) return;
    lines.push_back(text(txt::kNoNoteCut, {file}));
    return;
  }
  lines.push_back(text(txt::kMemoFileCutShort, {file}));
  for (std::size_t t = 0; t < notes.byTable.size(); ++t) {
    if (notes.byTable[t].empty()) continue;
    const std::string table = engine::TabelNaam(static_cast<int>(t + 1), 2, engine::kNameInSentence);
    const std::string shape = text(txt::kRecordsOfTable, {table, ""});
    lines.push_back(std::string(kIndent) +
                    text(txt::kRecordsOfTable,
                         {table, recordList(notes.byTable[t], kLineWidth - kIndent.size() - shape.size())}));
  }
}

}  // namespace

bool NotesCut::any() const {
  return std::ranges::any_of(byTable,
                             [](const std::vector<std::int32_t>& records) { return !records.empty(); });
}

std::string filledIn(std::string text, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i + 1) + "}";
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), values[i]);
  }
  return text;
}

std::string recordList(const std::vector<std::int32_t>& records, std::size_t width) {
  std::string list;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string next = (i == 0 ? "" : ", ") + std::to_string(records[i]);
    const std::size_t left = records.size() - i - 1;
    const std::string more =
        left == 0 ? "" : filledIn(base::ProgTekst(txt::kAndMore), {std::to_string(left)});
    if (list.size() + next.size() + more.size() > width && i > 0)
      return list + filledIn(base::ProgTekst(txt::kAndMore), {std::to_string(records.size() - i)});
    list += next;
  }
  return list;
}

std::vector<std::string> damageLines(const engine::FileSurvey& survey, const NotesCut& notes) {
  std::vector<std::string> lines;
  for (const engine::DataFileSurvey& table : survey.tables) addTableLines(survey, table, lines);
  addMemoLines(survey, notes, lines);
  return lines;
}

DamageChoice askAboutDamage(const engine::FileSurvey& survey, const NotesCut& notes, bool readOnly) {
  std::vector<std::string> lines{base::ProgTekst(txt::kFilesNotWhole), ""};
  for (const std::string& line : damageLines(survey, notes)) lines.push_back(std::string(kIndent) + line);
  lines.push_back("");
  if (survey.recordsLost() || survey.dataFileMissing() || survey.notesLost() || notes.any())
    lines.push_back(base::ProgTekst(txt::kBackupBringsBack));
  if (!readOnly && (survey.dataCutShort() || survey.memo.partBytes > 0))
    lines.push_back(base::ProgTekst(txt::kPartsKeptAside));
  if (!readOnly && notes.any()) lines.push_back(base::ProgTekst(txt::kNotesEndWhereTheyStop));
  lines.push_back(base::ProgTekst(readOnly ? txt::kEnterOpensReadOnly : txt::kEnterOpensAsItIs));
  lines.push_back(base::ProgTekst(readOnly ? txt::kReadOnlyRestoreFirst : txt::kRestoreFirst));
  for (;;) {
    const base::Key key = base::showMessage(lines);
    if (base::isChar(key, base::kEsc) || base::isChar(key, base::kEnter)) {
      clearScreen();
      return base::isChar(key, base::kEsc) ? DamageChoice::LeaveClosed : DamageChoice::OpenAsItIs;
    }
  }
}

bool partsKeptAside(const engine::FileSurvey& survey, std::int64_t notesReach) {
  const engine::PartsAside aside = engine::setPartRecordsAside(survey, notesReach);
  if (aside.status.ok()) return true;
  const int failed = aside.notesNotEnded ? txt::kNotesNotEnded : txt::kPartsNotKeptAside;
  (void)base::showMessage({base::ProgTekst(failed), aside.failedFile, aside.status.error().message,
                           base::ProgTekst(txt::kOpensReadOnlyInstead), "",
                           base::ProgTekst(txt::kKeyToGoOn)});
  clearScreen();
  return false;
}

}  // namespace tolbrix::main
