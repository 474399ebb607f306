#include "reports/charts/block_chart_job.h"

#include <algorithm>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/numbers.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "output/destination/destination.h"
#include "output/dialogs/page_layout.h"
#include "output/driver/device_record.h"
#include "output/lists/list_printer.h"
#include "output/viewer/text_viewer.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"
#include "texts/tq_print.h"

namespace tolbrix::reports {
namespace {

constexpr int kMenuRow = 13, kMenuColumn = 41, kSizeMenuRow = 4, kPagesMenuRow = 14;
constexpr int kMenuFlags = 95;
constexpr int kPageNumberDigits = 4;
constexpr int kHeaderLines = 2;

std::string text(int n) {
  return base::ProgTekst(n);
}

std::string rightTrimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The port or file of the destination, unless an earlier run left it open.
bool openOutput() {
  if (output::UITVOEROPEN) return true;
  std::string port = output::APPARAAT.NAAM;
  output::WRITEROBSERVER = &output::terminalWriter();
  const int file = output::UitvoerOpenen(port);
  output::APPARAAT.NAAM = port;
  return file != 0;
}

// A two-choice menu of the print dialog; nothing after Esc.
std::optional<std::int32_t> twoWay(int row, int title, int first, std::int32_t current) {
  const std::vector<std::string> items{" " + text(first), " " + text(first + 1)};
  base::Key keys;
  int choice = std::clamp(current, 1, 2);
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(row, kMenuColumn, items, 0, keys, choice, text(title), kMenuFlags);
  if (base::isChar(keys, base::kEsc) || choice < 1) return std::nullopt;
  return choice;
}

// A page number in 1..highest, asked until it lies there; nothing after Esc.
std::optional<int> askPageNumber(int row, int prompt, int highest) {
  for (;;) {
    std::string typed = "1";
    base::Key keys;  // Enter and Esc end the editing
    int flags = base::kEditFirstKeyReplaces | base::kEditInsert, length = kPageNumberDigits;
    const std::string label = text(prompt) + " ";
    base::PrintAt(row, 7, label);
    base::Positie(row, 7 + static_cast<int>(label.size()));
    base::InvoerRegel(typed, flags, length, keys, "09  ");
    if (base::isChar(keys, base::kEsc)) return std::nullopt;
    const int n = base::IVAL(typed);
    if (n >= 1 && n <= highest) return n;
  }
}

struct PrintChoice {
  bool pageNumbers = false;
  bool allPages = true;
  PagePosition only;
};

// The print dialog; nothing when the user left it.
std::optional<PrintChoice> printDialog(ChartCells& cells) {
  auto& s = base::SYSINFO;
  ChartLayout layout = cells.layout();
  const auto numbers =
      twoWay(kMenuRow, txt::kChartPageNumbersTitle, txt::kChartPageNumbersOn, s.BLADNUMMERKEUZE);
  if (!numbers) return std::nullopt;
  s.BLADNUMMERKEUZE = *numbers;
  if (*numbers == 1) layout.pageLength = std::max(1, layout.pageLength - kHeaderLines);
  const auto whole =
      twoWay(kMenuRow, txt::kChartWholeBlocksTitle, txt::kChartWholeBlocksOn, s.HELEBLOKKENKEUZE);
  if (!whole) return std::nullopt;
  s.HELEBLOKKENKEUZE = *whole;
  if (*whole == 1) keepWholeBlocks(layout);
  cells.setPageSize(layout.pageLength, layout.pageWidth);
  {
    const std::vector<std::string> size{
        " " + text(txt::kChartSizeAcross) + " " + std::to_string(layout.pageColumns()) + " " +
            text(txt::kChartSizeAcrossUnit),
        " " + text(txt::kChartSizeDown) + " " + std::to_string(layout.pageRows()) + " " +
            text(txt::kChartSizeDownUnit)};
    base::Key keys;
    int choice = 1;
    base::KeuzeMenu(kSizeMenuRow, kMenuColumn, size, 0, keys, choice, text(txt::kChartSizeTitle), kMenuFlags);
    if (base::isChar(keys, base::kEsc)) return std::nullopt;
  }
  const auto pages = twoWay(kPagesMenuRow, txt::kChartPagesTitle, txt::kChartAllPages, s.ALLEBLADENKEUZE);
  if (!pages) return std::nullopt;
  s.ALLEBLADENKEUZE = *pages;
  PrintChoice choice{*numbers == 1, *pages == 1, {}};
  if (choice.allPages) return choice;
  const base::ScreenGuard keep(11, 5, 16, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(11, 5, 16, 75, base::kFrameDouble);
  const auto column = askPageNumber(13, txt::kChartPageColumnPrompt, layout.pageColumns());
  if (!column) return std::nullopt;
  const auto row = askPageNumber(14, txt::kChartPageRowPrompt, layout.pageRows());
  if (!row) return std::nullopt;
  choice.only = {2 * *column, 2 * *row};
  return choice;
}

// Off the screen only Esc stops a drawing: any other key is dropped, so that it can cut no
// page short.
KeyVerdict printingKeys(PagePosition& at) {
  const KeyVerdict verdict = drawingVerdict(DrawingFor::Printing, base::InkeyAlt(), false);
  if (verdict == KeyVerdict::Stop) at = {0, 0};
  return verdict;
}

// SELECTIEAANTAL and SELECTIETELLER: the chart lines that the job writes and those written, as
// a progress bar redrawn every tenth line.
class ChartProgress {
 public:
  explicit ChartProgress(long total) : total_(std::max(total, 1L)) { draw(base::kBarStart); }
  ~ChartProgress() { draw(base::kBarFinish); }
  ChartProgress(const ChartProgress&) = delete;
  ChartProgress& operator=(const ChartProgress&) = delete;
  void line() {
    if (++done_ % kEvery == 0) draw(0);
  }

 private:
  static constexpr int kRow = 13, kColumn = 10, kWidth = 60, kEvery = 10;
  void draw(int flags) const {
    base::Kleur(base::kPairMessage);
    base::Voortgangsbalk(kRow, kColumn, kWidth, flags == base::kBarFinish ? total_ : done_, total_, flags);
    base::Kleur(base::kPairScreen);
  }
  long total_, done_ = 0;
};

// The lines that printing the chosen pages writes.
long linesToPrint(const ChartLayout& layout, const PrintChoice& choice) {
  if (choice.allPages) return static_cast<long>(layout.chartHeight()) * layout.pageColumns();
  if (choice.only.row / 2 < layout.pageRows()) return layout.pageLength;
  return layout.chartHeight() - static_cast<long>(layout.pageRows() - 1) * layout.pageLength;
}

// BladAfdrukken: one page, empty lines held back until a written line follows them.
void BladAfdrukken(ChartCells& cells, PagePosition& at, const PrintChoice& choice, const ChartTitle& title,
                   ChartProgress& progress) {
  output::UITVOERVLAGGEN |= output::kWrittenOnPage;
  if (choice.pageNumbers && output::UITVOERAPPARAAT != output::Destination::Viewer) {
    const std::string header = text(txt::kChartHeaderPage) + " " + std::to_string(at.column / 2) +
                               text(txt::kChartHeaderPageRow) + std::to_string(at.row / 2) +
                               text(txt::kChartHeaderAfterPage) + " " + title.report + " " +
                               text(txt::kChartHeaderOf) + title.root + text(txt::kChartHeaderEnd);
    if (!output::UitvoerRegel(header, output::REGELTELLER, output::kWithoutLineStart) ||
        !output::UitvoerRegel("", output::REGELTELLER, output::kWithoutLineStart)) {
      at = {0, 0};
      return;
    }
  }
  int heldBack = 0;
  const PagePosition page = at;
  const auto sink = [&](int, const std::string& line) {
    progress.line();
    if (line.empty()) {
      ++heldBack;
      return true;
    }
    for (; heldBack > 0; --heldBack)
      if (!output::UitvoerRegel("", output::REGELTELLER, output::kWithoutLineStart)) return false;
    return output::UitvoerRegel(line, output::REGELTELLER, output::kWithoutLineStart);
  };
  if (!drawPage(
          cells, page, [&] { return printingKeys(at); }, sink) &&
      !at.stopped())
    at = {0, 0};
  if (at.stopped()) return;
  if ((output::UITVOERVLAGGEN & output::kFooterDue) == 0 &&
      !output::UitvoerRegel("", output::REGELTELLER, output::kPageBreak))
    at = {0, 0};
}

void printChart(ChartCells& cells, const ChartTitle& title) {
  const bool toViewer = output::UITVOERAPPARAAT == output::Destination::Viewer;
  PrintChoice choice;
  if (toViewer) {
    choice.allPages = base::SYSINFO.ALLEBLADENKEUZE != 2;
    choice.only = {2, 2};
  } else {
    const auto asked = printDialog(cells);
    base::Kleur(base::kPairScreen);
    base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
    if (!asked) return;
    choice = *asked;
  }
  if (!openOutput()) return;
  output::UITVOERVLAGGEN = 0;
  output::PAGINANUMMER = 1;
  output::REGELTELLER = 1;
  // A web page holds the chart as preformatted text, an RTF document in its fixed-width font.
  output::DocumentFrame frame;
  if (!frame.open()) {
    (void)output::UitvoerAfronden(false);
    return;
  }
  const ChartLayout& layout = cells.layout();
  ChartProgress progress(linesToPrint(layout, choice));
  if (choice.allPages) {
    // Page column by page column, each from top to bottom; Esc ends after the page in hand.
    bool stopped = false;
    for (int column = 2; column <= 2 * layout.pageColumns() && !stopped; column += 2)
      for (int row = 2; row <= 2 * layout.pageRows() && !stopped; row += 2) {
        PagePosition at{column, row};
        if (!pageHoldsChart(cells, at)) continue;
        BladAfdrukken(cells, at, choice, title, progress);
        stopped = at.stopped() || base::isChar(base::InkeyAlt(), base::kEsc);
      }
  } else {
    PagePosition at = choice.only;
    BladAfdrukken(cells, at, choice, title, progress);
  }
  (void)frame.close();
  if (!toViewer) {
    // The destination menu closes the output with the job's end, as for every job.
    (void)output::UitvoerAfronden(false);
    return;
  }
  const std::string file = rightTrimmed(output::APPARAAT.NAAM);
  if (output::UITVOEROPEN) (void)output::UitvoerSluiten();
  base::Key keys;
  output::BestandViewer(file, base::SYSINFO.INITREGELS, kScreenChartWidth, keys, 0);
  if (base::BestandBestaat(file)) (void)base::WissenBestand(file);
}

}  // namespace

int screenChartLength() {
  const int usable = base::SYSINFO.INITREGELS - 1;
  return usable - usable % 2;
}

void BlokSchemaMaak(ViewedChart& chart, const ChartTitle& title) {
  if (output::APPARAAT.NAARSCHERM || output::UITVOERAPPARAAT == output::Destination::Screen) {
    chart.cells().setPageSize(screenChartLength(), kScreenChartWidth);
    const ChartLayout& layout = chart.cells().layout();
    const bool remembered = !shownChartPage.stopped() && shownChartPage.row != 0;
    runChartViewer(chart, remembered ? shownChartPage : chart.firstPage(layout));
    return;
  }
  // The page layout dialog has left the usable lines and the width right of the right margin.
  const auto& device = output::APPARAAT;
  const int length = device.endlessPage() ? chart.cells().layout().chartHeight() : device.REGELS;
  chart.cells().setPageSize(length, device.KOLOMMEN - std::max(0, output::PAGINAINDELING.LINKERMARGE));
  printChart(chart.cells(), title);
  shownChartPage = {0, 0};
}

}  // namespace tolbrix::reports
