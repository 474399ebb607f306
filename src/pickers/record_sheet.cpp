#include "pickers/record_sheet.h"

#include <algorithm>

#include "base/io/fatal.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/line_split.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "expr/eval/evaluation.h"
#include "texts/tqrun.h"

namespace tolbrix::pickers {

int BLADOPSCHERM = 0;

namespace {

constexpr char kContinues = static_cast<char>(175);
constexpr std::string_view kMemoEnd = "\x1B\x1A";
constexpr int kFirstSheetRow = 2;

// The first shown line, kept while the same table's sheet is shown again.
int firstShownLine = 1;

void checkTable(int table) {
  if (table != engine::kPersons && table != engine::kRelations)
    base::fatal("VulTabelBlad", "TabelNr", std::to_string(table));
}

bool isPointerRole(std::int32_t field) {
  const auto& roles = engine::BESTAND;
  return field != 0 && (field == roles.VELDVADER || field == roles.VELDMOEDER || field == roles.VELDMAN ||
                        field == roles.VELDVROUW);
}

bool isRightAligned(std::int32_t type) {
  return type == engine::kRecordNumberField || type == engine::kInteger16 || type == engine::kInteger32 ||
         type == engine::kSingle;
}

std::string padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return text;
}

std::string rightAligned(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

// Writes text over a field's place on one screen line; lines beyond the sheet are left alone.
void putInPlace(int table, int row, int column, std::string_view text) {
  engine::TableLayout& layout = engine::layoutOf(table);
  if (row < 1 || row > layout.screenLineCount) return;
  std::string& line = layout.screenLines.at(static_cast<std::size_t>(row));
  const auto start = static_cast<std::size_t>(column - 1);
  if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
  line.replace(start, text.size(), text);
}

unsigned splitFlags(bool lastLine, unsigned flags) {
  const bool hardCut = lastLine && (flags & kSheetWrapOnLastLine) == 0;
  return base::kSplitPlain | (hardCut ? base::kSplitNeverAtBlank : 0u);
}

void fillMemoArea(int table, const engine::MenuItemType& item, const std::string& text, unsigned flags) {
  const std::vector<std::string> shown = memoAreaLines(text, item.screenWidth(), item.screenLines(), flags);
  for (std::size_t j = 0; j < shown.size(); ++j)
    putInPlace(table, item.SCHERMREGEL + static_cast<int>(j), item.SCHERMKOLOM, shown[j]);
}

std::string oneLineMemo(const std::string& text, int width, unsigned flags) {
  if ((flags & kSheetNoContinuation) != 0)
    return base::TekstAfbreken(text, 1, width, splitFlags(true, flags)).text;
  std::string shown = text.substr(0, text.find(kMemoEnd));
  if (static_cast<int>(shown.size()) > width && width > 0) {
    shown.resize(static_cast<std::size_t>(width - 1));
    shown += kContinues;
  }
  return shown;
}

// The screen shows every field; a sheet for an output shows what its privacy lets out.
unsigned fieldReadFlags(unsigned flags) {
  return engine::kReadMemoText | ((flags & kSheetUnderPrivacy) != 0 ? 0u : unsigned{engine::kUnmasked});
}

// The text that a field shows in its place of width w, on its first line.
std::string placeText(int table, std::int32_t field, const engine::MenuItemType& item, unsigned flags) {
  const int width = item.screenWidth();
  const engine::FieldValue value = engine::VeldInhoudGet(table, field, fieldReadFlags(flags));
  if (isPointerRole(field)) return expr::RecordTekst(engine::kPersons, value.number, width);
  if (isRightAligned(item.VELDTYPE)) return rightAligned(engine::fieldText(value.text), width);
  if (item.VELDTYPE == engine::kMemoLine) return oneLineMemo(value.text, width, flags);
  return value.text;
}

void fillField(int table, std::int32_t field, const engine::MenuItemType& item, unsigned flags) {
  const int width = item.screenWidth();
  if ((flags & kSheetClear) != 0) {
    for (int j = 0; j < std::max(item.screenLines(), 1); ++j)
      putInPlace(table, item.SCHERMREGEL + j, item.SCHERMKOLOM,
                 std::string(static_cast<std::size_t>(width), ' '));
    return;
  }
  if (item.VELDTYPE == engine::kMemoLines) {
    const std::string text = engine::VeldInhoudGet(table, field, fieldReadFlags(flags)).text;
    fillMemoArea(table, item, text, flags);
    return;
  }
  putInPlace(table, item.SCHERMREGEL, item.SCHERMKOLOM, padded(placeText(table, field, item, flags), width));
}

}  // namespace

std::vector<std::string> memoAreaLines(std::string_view text, int width, int lines, unsigned flags) {
  std::vector<std::string> shown;
  int pos = 1;
  for (int j = 1; j <= std::max(lines, 1); ++j) {
    std::string piece;
    if (pos > 0) {
      const base::TextPiece cut =
          base::TekstAfbreken(text, pos, width, splitFlags(j == std::max(lines, 1), flags));
      piece = padded(cut.text, width);
      pos = cut.last() ? 0 : cut.next;
      const bool goesOn = pos > 0 && text.substr(static_cast<std::size_t>(pos - 1)) != kMemoEnd;
      if (j == std::max(lines, 1) && goesOn && (flags & kSheetNoContinuation) == 0 && width > 0)
        piece.back() = kContinues;
    }
    shown.push_back(padded(piece, width));
  }
  return shown;
}

void fillSheet(int table, unsigned flags) {
  checkTable(table);
  const engine::ScopedDisplayOptions storedForm(0);
  const engine::TableLayout& layout = engine::layoutOf(table);
  const int last = std::min<int>(layout.fieldCount, static_cast<int>(layout.fields.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const engine::MenuItemType& item = layout.fields[static_cast<std::size_t>(i)];
    if (item.SCHERMREGEL <= 0) continue;
    fillField(table, table == engine::kRelations ? -i : i, item, flags);
  }
}

SheetView::SheetView(int table, int height, int first) : table_(table), height_(height), first_(first) {
  listLines();
}

void SheetView::listLines() {
  const engine::TabelType& tabel = engine::TABEL.at(static_cast<std::size_t>(table_));
  const int lines = engine::layoutOf(table_).screenLineCount;
  shown_.clear();
  anyHidden_ = false;
  for (int line = 1; line <= lines; ++line) {
    const bool hidden = base::BitGet(tabel.VERBORGENREGELS, line);
    anyHidden_ = anyHidden_ || hidden;
    if (!hidden || base::SYSINFO.BEPERKTEKAART == 0) shown_.push_back(line);
  }
}

int SheetView::bottomPrefix() const {
  if (!anyHidden_) return 0;
  return base::SYSINFO.BEPERKTEKAART == -1 ? txt::kSheetShowAllLines : txt::kSheetShowFewerLines;
}

SheetView::Outcome SheetView::press(const base::Key& key) {
  switch (base::scanOf(key)) {
    case base::scan::kShiftF1:
      base::SYSINFO.BEPERKTEKAART = ~base::SYSINFO.BEPERKTEKAART;
      listLines();
      if (count() < height_ + first_ - 3) first_ = std::max(count() - height_ + 3, 1);
      return Outcome::Open;
    case base::scan::kUp:
      if (first_ > 1) --first_;
      return Outcome::Open;
    case base::scan::kCtrlHome:
      first_ = 1;
      return Outcome::Open;
    case base::scan::kDown:
      if (moreBelow()) ++first_;
      return Outcome::Open;
    case base::scan::kCtrlEnd:
      while (moreBelow()) ++first_;
      return Outcome::Open;
    default:
      return Outcome::Ended;
  }
}

int sheetHeight(int shownLines) {
  const auto& info = base::SYSINFO;
  const bool tall =
      shownLines + 2 > info.INITREGELS && (info.OPTIES & base::kOptionSheetsAtLargestHeight) != 0;
  return tall ? info.MAXREGELS : info.INITREGELS;
}

namespace {

std::string sheetTitle(int table, std::int32_t record, unsigned flags) {
  std::string title =
      base::ProgTekst(txt::kSheetTitle) + engine::TabelNaam(table, 1, engine::kNameInSentence) + " ";
  if ((flags & kSheetStarInTitle) != 0) title += "*";
  return title + "[" + std::to_string(record) + "]";
}

void drawSheet(int table, const SheetView& view, std::string_view title, std::string_view bottom) {
  const engine::TableLayout& layout = engine::layoutOf(table);
  base::StatusRegel(title);
  const int height = view.height();
  for (int row = kFirstSheetRow; row < height; ++row) {
    const auto index = static_cast<std::size_t>(view.first() + row - kFirstSheetRow - 1);
    const bool filled = index < view.shown().size();
    base::Positie(row, 1);
    base::PrintField(filled ? layout.screenLines.at(static_cast<std::size_t>(view.shown()[index])) : "",
                     base::kScreenColumns);
  }
  base::Positie(height, 1);
  base::PrintField("", base::kScreenColumns);
  base::Positie(height, 2);
  base::TekstSneltoets(sheetHelpLine(view.bottomPrefix(), bottom));
}

}  // namespace

std::string sheetHelpLine(int prefix, std::string_view bottom) {
  constexpr std::size_t kRoom = base::kScreenColumns - 2;  // from column 2; the last cell stays blank
  return base::fittedHelpLine(prefix != 0 ? base::ProgTekst(prefix) : "", bottom, kRoom);
}

base::Key VulTabelBlad(int table, std::int32_t record, std::string_view bottom, unsigned flags) {
  fillSheet(table, flags);
  if ((flags & kSheetShow) == 0) return {};
  base::Kleur(base::kPairScreen);
  SheetView probe(table, base::SYSINFO.INITREGELS, 1);
  const int height = sheetHeight(static_cast<int>(probe.shown().size()));
  base::SchermBreedte(base::kScreenColumns, height, 0);
  if (BLADOPSCHERM != table) {
    base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
    firstShownLine = 1;
    BLADOPSCHERM = table;
  }
  SheetView view(table, height, firstShownLine);
  const std::string title = sheetTitle(table, record, flags);
  while (true) {
    drawSheet(table, view, title, bottom);
    const base::Key key = base::ToetsLees();
    if (view.press(key) == SheetView::Outcome::Ended) {
      firstShownLine = view.first();
      return key;
    }
  }
}

}  // namespace tolbrix::pickers
