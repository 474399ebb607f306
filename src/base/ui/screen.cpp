#include "base/ui/screen.h"

#include <algorithm>
#include <cstdlib>

#include "base/io/sysinfo.h"
#include "base/ui/file_access.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"

namespace tolbrix::base {

namespace {

std::uint8_t attributeNow = 0x07;

std::uint8_t makeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 15) << 4) | (foreground & 15));
}

void putChar(char c) {
  Terminal& screen = terminal();
  int row = screen.cursorRow();
  int column = screen.cursorColumn();
  if (column > kScreenColumns) {
    if (row >= screen.rows()) return;
    ++row;
    column = 1;
  }
  screen.put(row, column, Cell{static_cast<std::uint8_t>(c), attributeNow});
  screen.setCursor(row, column + 1);
}

}  // namespace

void Positie(int row, int column) {
  Terminal& screen = terminal();
  screen.setCursor(row > 0 ? row : screen.cursorRow(), column > 0 ? column : screen.cursorColumn());
}

void Print(std::string_view cp437) {
  for (const char c : cp437) putChar(c);
}

void PrintAt(int row, int column, std::string_view cp437) {
  Positie(row, column);
  Print(cp437);
}

void PrintField(std::string_view text, int width) {
  if (width <= 0) return;
  const auto shown = text.substr(0, static_cast<std::size_t>(width));
  Print(shown);
  Print(std::string(static_cast<std::size_t>(width) - shown.size(), ' '));
}

std::uint8_t currentAttribute() {
  return attributeNow;
}
void setCurrentAttribute(std::uint8_t attribute) {
  attributeNow = attribute;
}

SavedScreen SchermBewaar(int top, int left, int bottom, int right) {
  if (top == 1) macroIndicatorGiveBackRow1();
  // A window saves what lies under it before it opens: the progress log's lines that the clock
  // held back are painted first, since painted at the window's first key wait they would cover
  // the window and take what is typed into it.
  paintPendingProgress();
  SavedScreen saved{top, left, bottom, right, {}};
  if (top > bottom || left > right) return saved;
  saved.cells.reserve(static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)));
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) saved.cells.push_back(terminal().cell(row, column));
  return saved;
}

void SchermHerstel(int row, int column, const SavedScreen& saved) {
  if (saved.empty()) return;
  const int top = row > 0 ? row : saved.top;
  const int left = column > 0 ? column : saved.left;
  const int width = saved.right - saved.left + 1;
  std::size_t index = 0;
  for (int r = 0; r <= saved.bottom - saved.top; ++r)
    for (int c = 0; c < width; ++c) terminal().put(top + r, left + c, saved.cells[index++]);
}

void AttribuutZet(int top, int left, int bottom, int right, std::uint8_t attribute) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) {
      Cell cell = terminal().cell(row, column);
      cell.attribute = attribute;
      terminal().put(row, column, cell);
    }
}

void SchermSchuifOmlaag(int top, int left, int bottom, int right, int n) {
  SchermHerstel(top + n, 0, SchermBewaar(top, left, bottom - n, right));
}

void SchermSchuifOmhoog(int top, int left, int bottom, int right, int n) {
  SchermHerstel(top, 0, SchermBewaar(top + n, left, bottom, right));
}

void SchermBreedte(int /*columns: always 80*/, int rows, int flags) {
  rows = std::min(rows, SYSINFO.MAXREGELS);
  if ((flags & kScreenSizeForce) != 0 || rows != SYSINFO.HUIDIGREGELS) terminal().setRows(rows);
  SYSINFO.HUIDIGREGELS = rows;
}

bool SchermPassend() {
  const int largest = terminal().largestRows();
  if (largest >= SYSINFO.MAXREGELS || largest < kSmallestScreenRows) return false;
  SYSINFO.MAXREGELS = SYSINFO.INITREGELS = kSmallestScreenRows;
  if (SYSINFO.HUIDIGREGELS <= kSmallestScreenRows) return false;
  SchermBreedte(kScreenColumns, kSmallestScreenRows, kScreenSizeForce);
  return true;
}

namespace {
int resizeWaits = 0;
}  // namespace

ResizeEndsKeyWait::ResizeEndsKeyWait() {
  ++resizeWaits;
}
ResizeEndsKeyWait::~ResizeEndsKeyWait() {
  --resizeWaits;
}
bool ResizeEndsKeyWait::active() {
  return resizeWaits > 0;
}

// Colours.

ColourTable KLEURNORMAALV, KLEURNORMAALA, KLEURINVERSV, KLEURINVERSA, KLEURSNELTOETSV, KLEURSNELTOETSA;
int KLEURLAATSTE = 0;

namespace {

constexpr int kLightGrey = 7, kBlack = 0;

void setDefaultColours() {
  for (int pair = 1; pair <= kColourPairs; ++pair) {
    KLEURNORMAALV[pair] = kLightGrey;
    KLEURNORMAALA[pair] = kBlack;
    KLEURINVERSV[pair] = KLEURSNELTOETSV[pair] = kBlack;
    KLEURINVERSA[pair] = KLEURSNELTOETSA[pair] = kLightGrey;
  }
}

// A number as the colour file writes it: optional blanks and sign, then digits; else 0.
int leadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

std::vector<int> commaNumbers(std::string_view text) {
  std::vector<int> numbers;
  while (true) {
    const std::size_t comma = text.find(',');
    numbers.push_back(leadingNumber(text.substr(0, comma)));
    if (comma == std::string_view::npos) return numbers;
    text.remove_prefix(comma + 1);
  }
}

void applyColourLine(std::string_view line, int mask) {
  const int pair = static_cast<std::int16_t>(leadingNumber(line));
  if (pair < 1 || pair > kColourPairs) return;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon + 1 >= line.size()) return;
  const std::vector<int> v = commaNumbers(line.substr(colon + 1));
  const auto at = [&](std::size_t i) { return i < v.size() ? v[i] : 0; };
  KLEURNORMAALV[pair] = at(0) & 15;
  KLEURNORMAALA[pair] = at(1) & mask;
  KLEURINVERSV[pair] = KLEURSNELTOETSV[pair] = KLEURNORMAALA[pair];
  KLEURINVERSA[pair] = KLEURSNELTOETSA[pair] = KLEURNORMAALV[pair] & mask;
  if (v.size() > 2) {
    KLEURINVERSV[pair] = at(2) & 15;
    KLEURINVERSA[pair] = at(3) & mask;
  }
  if (v.size() > 4) {
    KLEURSNELTOETSV[pair] = at(4) & 15;
    KLEURSNELTOETSA[pair] = at(5) & mask;
  }
}

}  // namespace

void applyColourFile(std::string_view text) {
  setDefaultColours();
  const int mask = SYSINFO.MAXKLEUREN - 1;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    applyColourLine(line, mask);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void KleurenLaden(const std::string& colourFile) {
  setDefaultColours();
  const std::optional<std::string> text = colourFile.empty() ? std::nullopt : readWholeFile(colourFile);
  if (!text) return;
  applyColourFile(*text);
  KLEURLAATSTE = 1;
  Kleur(1);
}

void Kleur(int pair, Shade kind) {
  if (KLEURLAATSTE == 0) {
    KleurenLaden("");
    KLEURLAATSTE = 1;
  }
  if (pair == 0)
    pair = KLEURLAATSTE;
  else if (pair > 0)
    KLEURLAATSTE = pair;
  else
    pair = -pair;
  pair = std::clamp(pair, 1, kColourPairs);
  switch (kind) {
    case Shade::Inverse:
      attributeNow = makeAttribute(KLEURINVERSV[pair], KLEURINVERSA[pair]);
      break;
    case Shade::Hotkey:
      attributeNow = makeAttribute(KLEURSNELTOETSV[pair], KLEURSNELTOETSA[pair]);
      break;
    case Shade::Normal:
      attributeNow = makeAttribute(KLEURNORMAALV[pair], KLEURNORMAALA[pair]);
      break;
  }
}

// Frames.

namespace {

constexpr char c(int code) {
  return static_cast<char>(code);
}

// By side digit 0..5: the line of each side.
constexpr char kTopLine[] = {c(32), c(196), c(205), c(220), c(219), c(32)};
constexpr char kRightSide[] = {c(32), c(179), c(186), c(222), c(219), c(32)};
constexpr char kBottomLine[] = {c(32), c(196), c(205), c(223), c(219), c(32)};
constexpr char kLeftSide[] = {c(32), c(179), c(186), c(221), c(219), c(32)};

// Corners by the horizontal digit (rows) and the side digit (columns).
using CornerTable = char[6][6];
constexpr CornerTable kTopLeft = {
    {c(32), c(32), c(32), c(32), c(32), c(32)},       {c(196), c(218), c(214), c(218), c(219), c(196)},
    {c(205), c(213), c(201), c(213), c(219), c(205)}, {c(220), c(220), c(220), c(220), c(220), c(220)},
    {c(219), c(219), c(219), c(219), c(219), c(219)}, {c(32), c(32), c(32), c(32), c(32), c(32)}};
constexpr CornerTable kTopRight = {
    {c(32), c(32), c(32), c(32), c(32), c(32)},       {c(196), c(191), c(183), c(191), c(219), c(196)},
    {c(205), c(184), c(187), c(184), c(219), c(205)}, {c(220), c(220), c(220), c(220), c(220), c(220)},
    {c(219), c(219), c(219), c(219), c(219), c(219)}, {c(32), c(32), c(32), c(32), c(32), c(32)}};
constexpr CornerTable kBottomLeft = {
    {c(32), c(32), c(32), c(32), c(32), c(32)},       {c(196), c(192), c(211), c(192), c(219), c(196)},
    {c(205), c(212), c(200), c(212), c(219), c(205)}, {c(223), c(223), c(223), c(223), c(223), c(223)},
    {c(219), c(219), c(219), c(219), c(219), c(219)}, {c(32), c(32), c(32), c(32), c(32), c(32)}};
constexpr CornerTable kBottomRight = {
    {c(32), c(32), c(32), c(32), c(32), c(32)},       {c(196), c(217), c(189), c(217), c(219), c(196)},
    {c(205), c(190), c(188), c(190), c(219), c(205)}, {c(223), c(223), c(223), c(223), c(223), c(223)},
    {c(219), c(219), c(219), c(219), c(219), c(219)}, {c(32), c(32), c(32), c(32), c(32), c(32)}};

std::string sideCode(int style) {
  const int value = std::abs(style);
  if (value == 0 || value == 5) return "0000";
  if (value <= 4) return std::string(4, static_cast<char>('0' + value));
  std::string digits = std::to_string(value);
  if (digits.size() > 4) digits = digits.substr(digits.size() - 4);
  return std::string(4 - digits.size(), '0') + digits;
}

// A side digit 6 to 9 draws nothing, like 0.
int sideDigit(char digit) {
  return digit <= '5' ? digit - '0' : 0;
}

}  // namespace

std::optional<FrameGlyphs> frameGlyphs(int style) {
  const std::string code = sideCode(style);
  const int top = code[0] - '0', bottom = code[2] - '0';
  if (top > 5 || bottom > 5) return std::nullopt;
  const int right = sideDigit(code[1]), left = sideDigit(code[3]);
  return FrameGlyphs{
      kTopLine[top],       kRightSide[right],     kBottomLine[bottom],       kLeftSide[left],
      kTopLeft[top][left], kTopRight[top][right], kBottomLeft[bottom][left], kBottomRight[bottom][right]};
}

void KaderTeken(int top, int left, int bottom, int right, int style) {
  std::optional<FrameGlyphs> g = frameGlyphs(style);
  if (!g) return;
  if (top == bottom) g->bottomLeft = g->bottomRight = g->bottom;
  const auto inner = static_cast<std::size_t>(std::max(0, right - left - 1));
  PrintAt(top, left, std::string(1, g->topLeft) + std::string(inner, g->top) + g->topRight);
  for (int row = top + 1; row < bottom; ++row) {
    PrintAt(row, left, std::string(1, g->left));
    if (style >= 0) Print(std::string(inner, ' '));
    PrintAt(row, right, std::string(1, g->right));
  }
  PrintAt(bottom, left, std::string(1, g->bottomLeft) + std::string(inner, g->bottom) + g->bottomRight);
  if (top < 25) Positie(top + 1, left + 2);
}

namespace {

struct Junctions {
  std::string_view found, replaced;
  char plain;
};
constexpr std::string_view kHLeftFound = "\xB3\xB4\xB6\xB7\xBA\xBD\xBF\xD9",
                           kHLeftTo = "\xC3\xC5\xD7\xD2\xC7\xD0\xC2\xC1";
constexpr std::string_view kHRightFound = "\xB3\xC3\xC7\xD6\xBA\xD3\xDA\xC0",
                           kHRightTo = "\xB4\xC5\xD7\xD2\xB6\xD0\xC2\xC1";
constexpr std::string_view kVTopFound = "\xBE\xC0\xC1\xC4\xCD\xCF\xD4\xD9",
                           kVTopTo = "\xB5\xC3\xC5\xC2\xD1\xD8\xC6\xB4";
constexpr std::string_view kVBottomFound = "\xB8\xDA\xC2\xC4\xCD\xD1\xD5\xBF",
                           kVBottomTo = "\xB5\xC3\xC5\xC1\xCF\xD8\xC6\xB4";

char junction(int row, int column, std::string_view found, std::string_view replaced, char plain) {
  const char onScreen = static_cast<char>(terminal().cell(row, column).character);
  const std::size_t at = found.find(onScreen);
  return at == std::string_view::npos ? plain : replaced[at];
}

}  // namespace

void LijnHorizontaal(int row1, int column1, int row2, int column2) {
  if (row1 != row2) return;
  const char leftEnd = junction(row1, column1, kHLeftFound, kHLeftTo, c(196));
  const char rightEnd = junction(row2, column2, kHRightFound, kHRightTo, c(196));
  PrintAt(row1, column1,
          std::string(1, leftEnd) +
              std::string(static_cast<std::size_t>(std::max(0, column2 - column1 - 1)), c(196)) + rightEnd);
}

void LijnVerticaal(int row1, int column1, int row2, int column2) {
  if (column1 != column2) return;
  const char topEnd = junction(row1, column1, kVTopFound, kVTopTo, c(179));
  const char bottomEnd = junction(row2, column2, kVBottomFound, kVBottomTo, c(179));
  PrintAt(row1, column1, std::string(1, topEnd));
  for (int row = row1 + 1; row < row2; ++row) PrintAt(row, column1, std::string(1, c(179)));
  PrintAt(row2, column1, std::string(1, bottomEnd));
}

std::string withoutMarkers(std::string_view text) {
  std::string out(text);
  std::erase(out, kHotkeyMarker);
  return out;
}

std::string fittedHelpLine(std::string_view front, std::string_view keys, std::size_t room) {
  const auto shown = [](std::string_view text) { return withoutMarkers(text).size(); };
  while (shown(front) + shown(keys) > room) {
    const std::size_t gap = keys.rfind("  ");
    if (gap == std::string_view::npos || gap == 0) break;
    keys = keys.substr(0, gap);
  }
  std::string line = std::string(front) + std::string(keys);
  std::size_t cells = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != kHotkeyMarker && ++cells > room) {
      line.resize(i);
      break;
    }
  }
  return line;
}

void VensterTeken(int top, int left, int bottom, int right, int style, std::string_view title, int flags) {
  KaderTeken(top, left, bottom, right, style);
  const auto inner = static_cast<std::size_t>(std::max(0, right - left - 1));
  if ((flags & kWindowSeparator) != 0) {
    std::string line(inner, c(196));
    if (style == kFrameSingle) line = c(195) + line + c(180);
    if (style == kFrameDouble) line = c(199) + line + c(182);
    PrintAt(bottom - 2, left, line);
  }
  std::string text(title.substr(0, title.find_last_not_of(' ') + 1));
  if (title.find_last_not_of(' ') == std::string_view::npos) return;
  if ((flags & kTitleInverse) != 0) inverseColour();
  if ((flags & kTitlePadded) != 0) text = " " + text + " ";
  text = withoutMarkers(text);
  const int start = (left + right + 1) / 2 - static_cast<int>(text.size()) / 2;
  if (start > left)
    PrintAt(top, start, text);
  else
    PrintAt(top, left + 1, text.substr(0, inner));
  if ((flags & kTitleInverse) != 0) normalColour();
}

bool BitGet(std::string_view bits, int n) {
  if (n <= 0) return false;
  const auto index = static_cast<std::size_t>((n - 1) / 8);
  if (index >= bits.size()) return false;
  return (static_cast<unsigned char>(bits[index]) >> ((n - 1) % 8) & 1) != 0;
}

void BitSet(std::string& bits, int n, bool on) {
  if (n <= 0) return;
  const auto index = static_cast<std::size_t>((n - 1) / 8);
  const auto bit = static_cast<unsigned char>(1u << ((n - 1) % 8));
  if (index >= bits.size()) {
    if (!on) return;
    bits.resize(index + 1, '\0');
  }
  auto& byte = reinterpret_cast<unsigned char&>(bits[index]);
  byte = on ? static_cast<unsigned char>(byte | bit) : static_cast<unsigned char>(byte & ~bit);
}

}  // namespace tolbrix::base
