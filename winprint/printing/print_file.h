// The print file that the main program writes for one job, and its interpreter. The main
// program lays each page out on a grid of character cells and marks job, page, font and style
// with keywords between two "#"; the interpreter hands the text to a print surface cell by
// cell, so that a cell of the main program is a cell on paper. docs/formats/print-utility.md
// describes the file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "winprint/printing/forms.h"

namespace tolbrix::winprint {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextPiece {
  int column = 0;  // cells from the left of the printable area
  int row = 0;
  std::string bytes;  // code page 437
  TextStyle style;
  double points = 10.0;      // the glyphs' size
  double gridPoints = 10.0;  // the size that fixed the grid for this file
};

// The cells of one sheet on the grid of a font size; 0 where the sheet sets no limit.
struct SheetCells {
  int rows = 0;
  int columns = 0;
};

// What the interpreter asks of the printer. A failed call returns the reason.
class PrintSurface {
 public:
  virtual ~PrintSurface() = default;
  virtual std::optional<std::string> startJob(const std::string& documentName) = 0;
  virtual std::optional<std::string> startPage(const PageSetting& setting) = 0;
  // The page begun last, on the grid that gridPoints fixes.
  virtual SheetCells cells(double gridPoints) const = 0;
  virtual void draw(const TextPiece& piece) = 0;
  virtual void endPage() = 0;
  virtual std::optional<std::string> endJob() = 0;  // the job reaches the printer here
};

struct PrintOutcome {
  int pages = 0;
  std::optional<std::string> error;  // the job did not print, and why
};

// A status text: shown and made the window's caption when `caption` is set, else only logged.
using StatusReport = std::function<void(const std::string& text, bool caption)>;

// Prints one job. documentName is "TOLBRIX_YYYYMMDD_HHMM".
PrintOutcome PrintBestandAfdrukken(std::string_view file, PrintSurface& surface,
                                   const std::string& documentName, const StatusReport& status);

// The page that a keyword such as "#FORM-P009#" starts; nothing for any other text.
std::optional<PageSetting> formKeyword(std::string_view word);

// The log's line number: the last three characters of the number right-aligned in three.
std::string lineNumberText(long line);

}  // namespace tolbrix::winprint
