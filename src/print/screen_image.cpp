#include "print/screen_image.h"

#include <algorithm>

#include "base/io/texts.h"
#include "base/text/line_split.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "output/dialogs/page_layout.h"
#include "output/driver/device_record.h"
#include "output/lists/list_printer.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "pickers/record_sheet.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::print {

namespace {

constexpr int kImageWidth = 80;
constexpr int kProgressEvery = 10;

bool isMemo(std::int32_t type) {
  return type == engine::kMemoLines || type == engine::kMemoLine;
}

// The field number by which the record routines know field i of the table's layout.
std::int32_t fieldNumber(int table, int i) {
  return table == engine::kRelations ? -i : i;
}

// Writes piece over line from column on, as far as the piece and the line reach.
void putAt(std::string& line, int column, const std::string& piece, int width) {
  const auto start = static_cast<std::size_t>(std::max(column, 1) - 1);
  if (start >= line.size()) return;
  const std::size_t n =
      std::min({piece.size(), static_cast<std::size_t>(std::max(width, 0)), line.size() - start});
  line.replace(start, n, piece.substr(0, n));
}

// A memo's stored line break shows as a glyph on the screen; in the output a control byte in
// the middle of a line would break the line, so it becomes a blank.
std::string withoutControls(std::string line) {
  for (char& c : line)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return line;
}

std::vector<std::vector<MemoBoxText>> boxTextsOf(int table, const engine::TableLayout& layout) {
  const std::vector<std::vector<std::int32_t>> boxes = memoBoxesEndingOn(layout);
  std::vector<std::vector<MemoBoxText>> texts(boxes.size());
  for (std::size_t line = 1; line < boxes.size(); ++line)
    for (const std::int32_t i : boxes[line]) {
      const engine::MenuItemType& item = layout.fields[static_cast<std::size_t>(i)];
      const std::string text =
          engine::VeldInhoudGet(table, fieldNumber(table, i), engine::kReadMemoText).text;
      texts[line].push_back({item.SCHERMKOLOM, item.screenWidth(), std::max(item.screenLines(), 1),
                             memoPieces(text, item.screenWidth())});
    }
  return texts;
}

void showProgress(std::int32_t position, std::int32_t count, std::int32_t record) {
  if (output::APPARAAT.SOORT == output::DeviceKind::Screen || position % kProgressEvery != 0) return;
  if (output::REGELTELLER < 0 && output::PAGINANUMMER <= 1) return;
  base::Kleur(base::kPairMessage);
  base::Voortgangsbalk(0, 0, 0, position, count, 0, record);
  base::Kleur(base::kPairScreen);
}

// One record's image; false when a write failed or the output was stopped.
bool printRecord(const ScreenImageRun& run, std::int32_t record) {
  // The sheet leaves the program, so a record that the job's privacy protects shows on it as it
  // does in a list: its surname as the privacy text and nothing else.
  engine::RecordLees(run.table, record);
  const unsigned sheetFlags =
      pickers::kSheetUnderPrivacy |
      (run.memoRest ? pickers::kSheetNoContinuation | pickers::kSheetWrapOnLastLine : 0u);
  (void)pickers::VulTabelBlad(run.table, record, "", sheetFlags);
  const engine::TableLayout& layout = engine::layoutOf(run.table);
  const std::vector<std::string> lines = screenImageLines(
      layout.screenLines, layout.screenLineCount,
      run.memoRest ? boxTextsOf(run.table, layout) : std::vector<std::vector<MemoBoxText>>{}, run.memoRest);
  using namespace output;
  const auto length = static_cast<std::int32_t>(lines.size());
  const bool overflows = REGELTELLER + length > APPARAAT.REGELS || run.everyRecordOnNewPage;
  if (overflows && REGELTELLER > 1 && (UITVOERVLAGGEN & kFooterDue) == 0)
    if (!UitvoerRegel("", REGELTELLER, kPageBreak)) return false;
  for (const std::string& line : lines)
    if (!UitvoerRegel(line, REGELTELLER, kWithoutLineStart)) return false;
  if (REGELTELLER > 1 && REGELTELLER < APPARAAT.REGELS)
    if (!UitvoerRegel("", REGELTELLER, kWithoutLineStart)) return false;
  return true;
}

bool printRecords(const ScreenImageRun& run) {
  if (run.currentRecordOnly) return printRecord(run, run.currentRecord);
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(run.table)].SORTAANTAL;
  for (std::int32_t position = 1; position <= count; ++position) {
    const std::int32_t record = std::abs(engine::TQsortIndexGet(run.table, position));
    showProgress(position, count, record);
    if (!printRecord(run, record)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::vector<std::int32_t>> memoBoxesEndingOn(const engine::TableLayout& layout) {
  std::vector<std::vector<std::int32_t>> ending(
      static_cast<std::size_t>(std::max(layout.screenLineCount, 0)) + 1);
  const int last = std::min<int>(layout.fieldCount, static_cast<int>(layout.fields.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const engine::MenuItemType& item = layout.fields[static_cast<std::size_t>(i)];
    if (item.VELDNAAM.empty()) break;
    if (item.SCHERMREGEL <= 0 || !isMemo(item.VELDTYPE)) continue;
    const int line = item.SCHERMREGEL + std::max(item.screenLines(), 1) - 1;
    if (line < static_cast<int>(ending.size())) ending[static_cast<std::size_t>(line)].push_back(i);
  }
  return ending;
}

std::vector<std::string> memoPieces(std::string_view text, int width) {
  std::vector<std::string> pieces;
  if (width <= 0) return pieces;
  for (int pos = 1; pos > 0;) {
    const base::TextPiece piece = base::TekstAfbreken(text, pos, width, base::kSplitPlain);
    pieces.push_back(piece.text);
    pos = piece.next;
  }
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

std::vector<std::string> screenImageLines(const std::vector<std::string>& sheet, int lineCount,
                                          const std::vector<std::vector<MemoBoxText>>& endingOn,
                                          bool withRest) {
  std::vector<std::string> lines;
  for (int r = 1; r <= lineCount && r < static_cast<int>(sheet.size()); ++r) {
    const std::string line = withoutControls(sheet[static_cast<std::size_t>(r)]);
    lines.push_back(line);
    if (!withRest || r >= static_cast<int>(endingOn.size()) || line.empty()) continue;
    const std::vector<MemoBoxText>& boxes = endingOn[static_cast<std::size_t>(r)];
    if (boxes.empty()) continue;
    std::string frame(line.size(), ' ');
    frame.front() = line.front();
    frame.back() = line.back();
    for (std::size_t k = 0;; ++k) {
      std::string extra = frame;
      bool any = false;
      for (const MemoBoxText& box : boxes) {
        const std::size_t at = static_cast<std::size_t>(box.height) + k;
        if (at >= box.pieces.size()) continue;
        putAt(extra, box.column, withoutControls(box.pieces[at]), box.width);
        any = true;
      }
      if (!any) break;
      lines.push_back(std::move(extra));
    }
  }
  return lines;
}

bool screenImageFits() {
  if (output::APPARAAT.KOLOMMEN - output::PAGINAINDELING.LINKERMARGE >= kImageWidth) return true;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 16, 75, base::kFrameDouble);
  base::PrintAt(12, 7, base::ProgTekst(txt::kScreenImageTooNarrow));
  base::PrintAt(13, 7, base::ProgTekst(txt::kScreenImageTooNarrowWhy));
  base::PrintAt(14, 7, base::ProgTekst(txt::kScreenImageTooNarrowHint));
  base::PrintAt(15, 7, base::ProgTekst(txt::kPressAKey));
  (void)base::ToetsLees();
  base::Kleur(base::kPairScreen);
  return false;
}

bool printScreenImage(const ScreenImageRun& run) {
  using namespace output;
  UITVOERVLAGGEN = 0;
  PAGINANUMMER = 1;
  REGELTELLER = 1;
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  DocumentFrame frame;
  if (!frame.open()) {
    (void)UitvoerAfronden(false);
    return false;
  }
  const bool complete = printRecords(run);
  pickers::BLADOPSCHERM = 0;
  return frame.close() && complete;
}

}  // namespace tolbrix::print
