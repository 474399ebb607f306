// The print file of one job as the main program leaves it for the launcher: every keyword, page
// and cell handed to a printer that only counts. A job that begins must end once, and a page
// that starts must end before the next.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "winprint/printing/print_file.h"

namespace {

using namespace tolbrix::winprint;

class CountingPrinter : public PrintSurface {
 public:
  std::optional<std::string> startJob(const std::string&) override {
    if (jobs++ != 0) std::abort();
    return std::nullopt;
  }
  std::optional<std::string> startPage(const PageSetting&) override {
    if (jobs != 1 || onPage) std::abort();
    onPage = true;
    ++pages;
    return std::nullopt;
  }
  SheetCells cells(double) const override { return kSheet; }
  void draw(const TextPiece& piece) override {
    if (!onPage || piece.column < 0 || piece.row < 0) std::abort();
    // nothing is drawn off the sheet
    if (piece.row >= kSheet.rows || piece.column + static_cast<int>(piece.bytes.size()) > kSheet.columns)
      std::abort();
  }
  void endPage() override {
    if (!onPage) std::abort();
    onPage = false;
  }
  std::optional<std::string> endJob() override {
    if (onPage || ended++ != 0) std::abort();
    return std::nullopt;
  }
  static constexpr SheetCells kSheet{12, 40};
  int jobs = 0, ended = 0, pages = 0;
  bool onPage = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CountingPrinter printer;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const PrintOutcome outcome =
      PrintBestandAfdrukken(file, printer, "TOLBRIX_20260101_1200", [](const std::string&, bool) {});
  if (printer.jobs != printer.ended) std::abort();  // a job begun and never given to the printer
  if (!outcome.error && outcome.pages != printer.pages) std::abort();
  return 0;
}
