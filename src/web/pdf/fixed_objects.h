// The seven objects with which every chart file begins and that all its pages share: the
// document information, the font encoding that shows our code page 437 texts in Helvetica,
// and the five standard fonts F1 to F5 (Helvetica in four cuts, and Symbol).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/pdf/pdf_writer.h"

namespace tolbrix::web::pdf {

struct DocumentInfo {
  std::string title;          // the chart title (code page 437)
  std::string titleLabel;     // the text before it, such as "Fan chart of"
  std::string versionSuffix;  // VERSIELETTER, normally empty
};

// The differences from the Windows encoding that give the codes 128 to 255 their glyphs, and
// the capitals that code page 437 lacks theirs (text_metrics.h).
std::string PDFencoding();
// The lines of the document information dictionary. A string holding letters above code 127
// is written in UTF-16 with a byte order mark, so that readers show those letters.
std::string PDFinfo(const DocumentInfo& info);
// Whether the Helvetica fonts with our encoding show a glyph for the code, rather than a blank.
bool encodingShows(unsigned char code);

// The numbers of the fixed objects, for the page resources and the trailer.
struct FixedObjects {
  std::int32_t info = 0;
  std::int32_t encoding = 0;
  std::array<std::int32_t, 5> fonts{};  // F1 to F5
};
inline constexpr std::string_view kFontNames[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                                  "Helvetica-BoldOblique", "Symbol"};

// Writes the seven objects right after the header line.
FixedObjects writeFixedObjects(PdfWriter& writer, const DocumentInfo& info);

}  // namespace tolbrix::web::pdf
