#include "web/pdf/fixed_objects.h"

#include <cstdio>

#include "base/text/code_page.h"
#include "base/text/product.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/text_metrics.h"

namespace tolbrix::web::pdf {
namespace {

constexpr std::string_view kBlank = "space";

// The glyph of each code from 128 up, in code page order.
constexpr std::string_view kUpperHalf[128] = {
    // 128
    "Ccedilla", "udieresis", "eacute", "acircumflex", "adieresis", "agrave", "aring", "ccedilla",
    "ecircumflex", "edieresis", "egrave", "idieresis", "icircumflex", "igrave", "Adieresis", "Aring",
    // 144
    "Eacute", "ae", "AE", "ocircumflex", "odieresis", "ograve", "ucircumflex", "ugrave", "ydieresis",
    "Odieresis", "Udieresis", "cent", "sterling", "yen", kBlank, "florin",
    // 160
    "aacute", "iacute", "oacute", "uacute", "ntilde", "Ntilde", "ordfeminine", "ordmasculine", "questiondown",
    kBlank, "logicalnot", "onehalf", "onequarter", "exclamdown", "guillemotleft", "guillemotright",
    // 176
    kBlank, kBlank, kBlank, "bar", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank,
    kBlank, kBlank, kBlank,
    // 192
    kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank,
    kBlank, kBlank, kBlank,
    // 208
    kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank,
    kBlank, kBlank, kBlank,
    // 224
    kBlank, "germandbls", kBlank, kBlank, kBlank, kBlank, "mu", kBlank, kBlank, kBlank, kBlank, kBlank,
    kBlank, kBlank, kBlank, kBlank,
    // 240
    kBlank, "plusminus", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, "degree", kBlank, "periodcentered",
    kBlank, kBlank, "twosuperior", kBlank, kBlank};

// How the differences are laid out: each line names `count` codes from `first` on; a line that
// begins a run writes its code first, the others are indented. The trailing blanks of some
// lines are part of the format that our files have always had.
struct DifferencesLine {
  int first;
  int count;
  bool opensRun;
  bool trailingBlank;
};
constexpr DifferencesLine kDifferences[] = {
    {128, 4, true, false},  {132, 4, false, false}, {136, 4, false, false}, {140, 4, false, false},
    {144, 4, false, false}, {148, 4, false, false}, {152, 4, false, false}, {156, 3, false, false},
    {159, 1, true, true},   {160, 4, false, false}, {164, 4, false, false}, {168, 2, false, false},
    {170, 2, true, false},  {172, 4, false, false}, {176, 4, false, false}, {180, 4, false, false},
    {184, 4, false, false}, {188, 4, false, false}, {192, 4, false, false}, {196, 4, false, false},
    {200, 4, false, false}, {204, 4, false, false}, {208, 4, false, false}, {212, 4, false, false},
    {216, 4, false, false}, {220, 4, false, false}, {224, 4, true, false},  {228, 4, false, false},
    {232, 4, false, false}, {236, 4, false, false}, {240, 4, false, false}, {244, 4, false, false},
    {248, 4, false, false}, {252, 4, false, false}};

std::string differencesLine(const DifferencesLine& entry) {
  std::string text = entry.opensRun ? std::to_string(entry.first) : "   ";
  for (int code = entry.first; code < entry.first + entry.count; ++code) {
    text += " /";
    text += kUpperHalf[code - 128];
  }
  if (entry.trailingBlank) text += ' ';
  return text;
}

bool plainAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > 127) return false;
  return true;
}

std::string literalString(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Code page 437 as big-endian UTF-16 behind a byte order mark, in hexadecimal.
std::string utf16String(std::string_view text) {
  std::string hex = "<FEFF";
  char unit[8];
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::snprintf(unit, sizeof unit, "%04X",
                  static_cast<unsigned>(
                      base::cp437ToUnicode(text, at, base::ControlCodes::Keep, base::Capitals::Restored)));
    hex += unit;
  }
  return hex + ">";
}

// A string of the information dictionary; the fixed parts are plain ASCII.
std::string infoString(std::string_view text) {
  return plainAscii(text) ? "(" + literalString(text) + ")" : utf16String(text);
}

std::string rightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string PDFencoding() {
  std::string text = "/Type /Encoding";
  text += kLineEnd;
  text += "/BaseEncoding /WinAnsiEncoding";
  text += kLineEnd;
  text += "/Differences [ ";
  text += kLineEnd;
  // The capitals are listed one run of codes after another, each run led by its first code.
  for (std::size_t i = 0; i < std::size(kFontCapitals); ++i) {
    const FontCapital& capital = kFontCapitals[i];
    if (i == 0 || kFontCapitals[i - 1].code + 1 != capital.code)
      text += (i == 0 ? "" : " ") + std::to_string(capital.code);
    text += " /";
    text += capital.glyph;
  }
  for (const DifferencesLine& entry : kDifferences) {
    text += kLineEnd;
    text += differencesLine(entry);
  }
  text += kLineEnd;
  text += " ]";
  return text;
}

bool encodingShows(unsigned char code) {
  if (code >= 128) return kUpperHalf[code - 128] != kBlank;
  for (const FontCapital& capital : kFontCapitals)
    if (capital.code == code) return true;
  return code >= 32 && code < 127;
}

std::string PDFinfo(const DocumentInfo& info) {
  const std::string product(base::kProductName);
  const std::string version = std::string(base::kProductVersion) + rightTrimmed(info.versionSuffix);
  const std::string title = rightTrimmed(info.titleLabel + " " + info.title);
  return dictionaryLines({
      "/Producer " + infoString(product + " " + version),
      "/Title " + infoString(title),
      "/Creator " + infoString(product + " " + version),
      "/Subject " + infoString(title),
      "/Keywords " + infoString(product + " " + info.titleLabel),
  });
}

FixedObjects writeFixedObjects(PdfWriter& writer, const DocumentInfo& info) {
  FixedObjects objects;
  objects.info = *writer.PDFobject(ObjectKind::Dictionary, PDFinfo(info));
  objects.encoding = *writer.PDFobject(ObjectKind::Dictionary, PDFencoding());
  for (std::size_t font = 0; font < objects.fonts.size(); ++font) {
    const bool helvetica = font < 4;
    std::string text =
        dictionaryLines({"/Type /Font", "/Subtype /Type1", "/Name /F" + std::to_string(font + 1),
                         "/BaseFont /" + std::string(kFontNames[font])});
    if (helvetica) text += std::string(kLineEnd) + "/Encoding " + PDFref(objects.encoding);
    objects.fonts[font] = *writer.PDFobject(ObjectKind::Dictionary, text);
  }
  return objects;
}

}  // namespace tolbrix::web::pdf
