// The output-driver definition TQWINPRN.TMP that the main program takes as its printer driver
// in print-utility mode: the print-file keywords as job, page, font and style codes, the
// usable forms of the default printer and the fonts of 4 to 15 points, both measured on the
// printer so that the main program lays out its pages on the grid that is printed.
// docs/formats/print-utility.md describes the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winprint/printing/forms.h"

namespace tolbrix::winprint {

struct FormMeasure {
  int widthMillimetres = 0;  // printable area
  int heightMillimetres = 0;
  int widthDots = 0;
  int heightDots = 0;
};

struct FontMeasure {
  int lineHeight = 0;  // dots: height and external leading
  int characterWidth = 0;
};

// What the generator asks of the default printer.
class PrinterMeasures {
 public:
  virtual ~PrinterMeasures() = default;
  virtual std::string name() const = 0;
  virtual int resolution() const = 0;  // vertical dots per inch
  virtual std::vector<PaperForm> forms() const = 0;
  virtual std::optional<FormMeasure> measure(const PageSetting& setting) const = 0;
  virtual FontMeasure font(int heightDots) const = 0;
};

// The font height in dots for a size in points, halves rounded to even.
int fontHeight(double points, int resolution);

// "Courier New" from 4 to 15 points.
inline constexpr int kSmallestFont = 4;
inline constexpr int kLargestFont = 15;

struct DriverDefinition {
  std::string text;  // CR LF lines
  int forms = 0;
  int fonts = 0;
};

// With no printer, line 1 carries the no-printer text and the file ends after the styles.
DriverDefinition generateDriver(const PrinterMeasures* printer, std::string_view language,
                                std::int16_t debugBits, std::string_view noPrinterText);

// The definition's first line for a printer: "NAME (600 dpi)".
std::string definitionName(std::string_view printer, int resolution);

// A definition on disk serves again while it names the same printer and resolution, holds at
// least one form and one font, and its first form still has the printable size it gave.
bool reusable(std::string_view existing, const PrinterMeasures& printer);

}  // namespace tolbrix::winprint
