#include "winprint/printing/driver_definition.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "winprint/files/file_helpers.h"
#include "winprint/printing/print_file.h"
#include "winprint/start/options.h"

namespace tolbrix::winprint {
namespace {

struct Style {
  std::string_view name;
  std::string_view on;
  std::string_view off;
};

// The main program numbers the styles in this order.
constexpr Style kStyles[] = {
    {"Given_name", "#BOLD#", "#bold#"},
    {"Surname", "#BOLD#", "#bold#"},
    {"Info", "#ITALIC#", "#italic#"},
    {"Record_number", "", ""},
    {"Call_name", "", ""},
    {"Alias", "", ""},
    {"Code", "", ""},
    {"Occupation", "", ""},
    {"Date", "", ""},
    {"Place", "", ""},
    {"Source", "", ""},
    {"Source_text", "", ""},
    {"Patronym", "", ""},
    {"Number", "", ""},
    {"Generation", "", ""},
    {"Call_name2", "#BOLD##UNDERLINE#", "#underline##bold#"},
    {"Witnesses", "", ""},
    {"Fixed text", "", ""},
    {"Block Info", "#ITALIC#", "#italic#"},
    {"Main Number", "", ""},
    {"Title", "", ""},
    {"Time", "", ""},
    {"Religion", "", ""},
    {"Title line", "#UNDERLINE#", "#underline#"},
    {"Header lines", "", ""},
};

constexpr std::string_view kHeader[] = {
    "",
    "02 : #JOBstart#",
    "03 : #JOBend#",
    "",
    "11 : ",
    "12 : <13><10>",
    "",
    "13 : #BOLD#",
    "14 : #bold#",
    "15 : #UNDERLINE#",
    "16 : #underline#",
    "17 : #ITALIC#",
    "18 : #italic#",
    "",
    "19 : WINDOWS",
    "",
    "20 : <127>,<32>",
    "20 : <255>,<32>",
    "",
};

struct FormVariant {
  Feed feed;
  Orientation orientation;
  char letter;
  bool manual;
  std::string_view german;
  std::string_view other;
};

constexpr FormVariant kVariants[] = {
    {Feed::Automatic, Orientation::Portrait, 'P', false, "", ""},
    {Feed::Manual, Orientation::Portrait, 'p', true, " manuelle Zufuhr", " handinvoer"},
    {Feed::Automatic, Orientation::Landscape, 'L', false, " Querformat", " landscape"},
    {Feed::Manual, Orientation::Landscape, 'l', true, " Querformat manuelle Zufuhr", " landscape handinvoer"},
};

constexpr int kUsableMillimetres = 178;  // smaller forms cannot hold a report's columns
constexpr int kFlaglessPapers[] = {1, 40, 263};

class Lines {
 public:
  void add(std::string_view line) { text_.append(line).append("\r\n"); }
  void entry(std::string_view code, std::string_view value) {
    add(std::string(code) + " : " + std::string(value));
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string threeDigits(int paper) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", ((paper % 1000) + 1000) % 1000);
  return digits;
}

void writeStyles(Lines& lines) {
  bool first = true;
  for (const auto& style : kStyles) {
    if (!first) lines.add("");
    first = false;
    lines.entry("50", style.name);
    lines.entry("51", style.on);
    lines.entry("52", style.off);
  }
}

bool contains(const int (&papers)[3], int paper) {
  for (const int p : papers) {
    if (p == paper) return true;
  }
  return false;
}

int writeForms(Lines& lines, const PrinterMeasures& printer, std::string_view language,
               std::int16_t debugBits) {
  const bool allForms = (debugBits & kAllForms) != 0;
  int count = 0;
  for (const auto& form : PrinterFormsLijst(printer.forms(), debugBits)) {
    const auto usable = printer.measure({form.paper, Feed::Automatic, Orientation::Portrait});
    if (!usable || usable->widthMillimetres < kUsableMillimetres ||
        usable->heightMillimetres < kUsableMillimetres) {
      continue;
    }
    if (form.name.empty()) continue;
    const bool manualOffered = allForms && (form.paper == kA4 || form.paper == kA3);
    const std::string_view flags = allForms && contains(kFlaglessPapers, form.paper) ? "0" : "1";
    for (const auto& variant : kVariants) {
      if (variant.manual && !manualOffered) continue;
      const auto size = printer.measure({form.paper, variant.feed, variant.orientation});
      if (!size) continue;
      ++count;
      lines.add("");
      lines.entry("60", form.name + std::string(language == "D" ? variant.german : variant.other));
      lines.entry("61", "#FORM-" + std::string(1, variant.letter) + threeDigits(form.paper) + "#");
      lines.entry("62", "#form#");
      lines.entry("63", std::to_string(size->heightDots));
      lines.entry("64", std::to_string(size->widthDots));
      lines.entry("65", flags);
    }
  }
  return count;
}

int writeFonts(Lines& lines, const PrinterMeasures& printer) {
  int count = 0;
  for (int size = kSmallestFont; size <= kLargestFont; ++size) {
    const FontMeasure font = printer.font(fontHeight(size, printer.resolution()));
    char keyword[16];
    std::snprintf(keyword, sizeof keyword, "#FONT-%04d#", size * 100);
    ++count;
    lines.add("");
    lines.entry("80", "Courier New " + std::to_string(size) + " pt");
    lines.entry("81", keyword);
    lines.entry("82", "#font#");
    lines.entry("83", std::to_string(font.lineHeight));
    lines.entry("84", std::to_string(font.characterWidth));
    lines.entry("85", "0");
    lines.entry("86", "");
  }
  return count;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

std::string trimmedUpper(std::string_view text) {
  std::string upper = trimmed(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

int leadingCode(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int code = 0;
  for (std::size_t i = 0; i < text.size() && i < 6 && std::isdigit(static_cast<unsigned char>(text[i]));
       ++i) {
    code = code * 10 + (text[i] - '0');
  }
  return code;
}

}  // namespace

int fontHeight(double points, int resolution) {
  return static_cast<int>(std::nearbyint(points * resolution / 72.0));
}

std::string definitionName(std::string_view printer, int resolution) {
  return std::string(printer) + " (" + std::to_string(resolution) + " dpi)";
}

DriverDefinition generateDriver(const PrinterMeasures* printer, std::string_view language,
                                std::int16_t debugBits, std::string_view noPrinterText) {
  Lines lines;
  DriverDefinition definition;
  lines.entry("01",
              printer ? definitionName(printer->name(), printer->resolution()) : std::string(noPrinterText));
  for (const auto line : kHeader) lines.add(line);
  writeStyles(lines);
  if (printer) {
    definition.forms = writeForms(lines, *printer, language, debugBits);
    definition.fonts = writeFonts(lines, *printer);
  }
  definition.text = lines.take();
  return definition;
}

bool reusable(std::string_view existing, const PrinterMeasures& printer) {
  bool sameName = false;
  int forms = 0;
  int fonts = 0;
  std::optional<PageSetting> firstForm;
  std::string firstHeight, firstWidth;
  const std::string wanted = trimmedUpper(definitionName(printer.name(), printer.resolution()));
  std::size_t start = 0;
  while (start < existing.size()) {
    std::size_t end = existing.find('\n', start);
    if (end == std::string_view::npos) end = existing.size();
    std::string line(existing.substr(start, end - start));
    start = end + 1;
    std::string rest = line;
    const std::string before = SplitsVoor(rest, ":");
    const int code = leadingCode(before);
    if (code == 1) sameName = trimmedUpper(rest) == wanted;
    if (code == 60) ++forms;
    if (code == 80) ++fonts;
    if (forms != 1) continue;
    if (code == 61) firstForm = formKeyword(trimmed(rest));
    if (code == 63) firstHeight = trimmed(rest);
    if (code == 64) firstWidth = trimmed(rest);
  }
  if (!sameName || forms == 0 || fonts == 0) return false;
  // A printer whose printable area has changed since (another version of the built-in PDF
  // printer, a changed queue) would have the pages laid out on a grid that it no longer prints.
  if (!firstForm) return true;
  const auto now = printer.measure(*firstForm);
  return now && std::to_string(now->heightDots) == firstHeight &&
         std::to_string(now->widthDots) == firstWidth;
}

}  // namespace tolbrix::winprint
