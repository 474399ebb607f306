// Drawing on the text screen: the cursor, printing in the current colour, saved rectangles
// with a guard that puts them back, recolouring and scrolling, the five colour pairs and the
// colour file, frames in the four-sides style code, separators and framed windows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/terminal.h"

namespace tolbrix::base {

inline constexpr int kScreenColumns = 80;
inline constexpr char kHotkeyMarker = static_cast<char>(219);

// The cursor and printing. Positie keeps a row or column of 0 or less as it is.
void Positie(int row, int column);
void Print(std::string_view cp437);  // at the cursor in the current colour; wraps at column 80
void PrintAt(int row, int column, std::string_view cp437);
void PrintField(std::string_view text, int width);  // cut or padded with blanks
std::uint8_t currentAttribute();
void setCurrentAttribute(std::uint8_t attribute);

// SchermBewaar's saved rectangle. It carries its own position; an empty one restores nothing.
struct SavedScreen {
  int top = 0, left = 0, bottom = 0, right = 0;
  std::vector<Cell> cells;
  bool empty() const { return cells.empty(); }
};
SavedScreen SchermBewaar(int top, int left, int bottom, int right);
// Row and column 0 put it back where it was taken; a positive one moves it there.
void SchermHerstel(int row, int column, const SavedScreen& saved);

// Saves a rectangle and puts it back when it goes out of scope.
class ScreenGuard {
 public:
  ScreenGuard(int top, int left, int bottom, int right) : saved_(SchermBewaar(top, left, bottom, right)) {}
  ~ScreenGuard() { SchermHerstel(0, 0, saved_); }
  ScreenGuard(const ScreenGuard&) = delete;
  ScreenGuard& operator=(const ScreenGuard&) = delete;

 private:
  SavedScreen saved_;
};

void AttribuutZet(int top, int left, int bottom, int right, std::uint8_t attribute);
void SchermSchuifOmlaag(int top, int left, int bottom, int right, int n);
void SchermSchuifOmhoog(int top, int left, int bottom, int right, int n);

enum ScreenSizeFlag : int { kScreenSizeForce = 4 };
void SchermBreedte(int columns, int rows, int flags);
// After the terminal shrank below the tall screens but still holds 80 by 25: the program goes
// on in 25 lines, as a start in such a terminal does, and screens laid out taller fit
// themselves when they next draw. Smaller still, the console's notice asks to enlarge it.
// Returns whether the rows in use changed.
bool SchermPassend();

// While one stands, a terminal that shrinks under the tall screen ends the key wait with
// screenResized(), so that the screen waiting lays itself out in the rows left at once. Other
// waits, such as a message's, go on, and their screen fits itself when it next draws.
class ResizeEndsKeyWait {
 public:
  ResizeEndsKeyWait();
  ~ResizeEndsKeyWait();
  ResizeEndsKeyWait(const ResizeEndsKeyWait&) = delete;
  ResizeEndsKeyWait& operator=(const ResizeEndsKeyWait&) = delete;
  static bool active();
};
inline constexpr int kSmallestScreenRows = 25;

// Colour pairs 1 to 5, each in three kinds.
enum class Shade : int { Normal = 0, Inverse = 1, Hotkey = 2 };
inline constexpr int kColourPairs = 5;
using ColourTable = std::array<int, kColourPairs + 1>;  // entries 1 to 5
extern ColourTable KLEURNORMAALV, KLEURNORMAALA, KLEURINVERSV, KLEURINVERSA, KLEURSNELTOETSV, KLEURSNELTOETSA;
extern int KLEURLAATSTE;  // the pair last selected with a positive number; 0 before loading

// The pairs that the screens use by name.
enum ColourPair : int { kPairScreen = 1, kPairList = 2, kPairEdit = 3, kPairMessage = 4, kPairHelp = 5 };

void Kleur(int pair, Shade kind = Shade::Normal);
inline void normalColour() {
  Kleur(0, Shade::Normal);
}
inline void inverseColour() {
  Kleur(0, Shade::Inverse);
}
// Applies a colour file's text (one line per pair: "i:fg,bg[,fg,bg[,fg,bg]]") over the defaults.
void applyColourFile(std::string_view text);
void KleurenLaden(const std::string& colourFile);

// Remembers the selected pair and selects it again (normal kind) when it goes out of scope.
class ColourGuard {
 public:
  ColourGuard() : pair_(KLEURLAATSTE) {}
  ~ColourGuard() { Kleur(pair_ > 0 ? pair_ : 1); }
  ColourGuard(const ColourGuard&) = delete;
  ColourGuard& operator=(const ColourGuard&) = delete;

 private:
  int pair_;
};

// Frames. The style's digits give the top, right, bottom and left side, clockwise:
// 0 and 5 none, 1 single, 2 double, 3 half block, 4 full block. A negative style keeps the inside.
enum FrameStyle : int {
  kFrameClear = 0,
  kFrameSingle = 1,
  kFrameDouble = 2,
  kFrameSidesAndBottomSingle = 111,
  kFrameSidesAndBottomDouble = 222
};
struct FrameGlyphs {
  char top, right, bottom, left, topLeft, topRight, bottomLeft, bottomRight;
};
std::optional<FrameGlyphs> frameGlyphs(int style);  // nothing when a top or bottom digit is unknown
void KaderTeken(int top, int left, int bottom, int right, int style);
void LijnHorizontaal(int row1, int column1, int row2, int column2);
void LijnVerticaal(int row1, int column1, int row2, int column2);

enum WindowFlag : int { kTitleInverse = 1, kTitlePadded = 2, kWindowSeparator = 4 };
void VensterTeken(int top, int left, int bottom, int right, int style, std::string_view title, int flags);

std::string withoutMarkers(std::string_view text);

// A help line of `front` and then `keys` in `room` columns: whole keys (each after a double
// blank) are left off the end of `keys` until it fits, and what still does not is cut.
std::string fittedHelpLine(std::string_view front, std::string_view keys, std::size_t room);

// A bit string: bit n (from 1) is bit (n-1) mod 8 of character (n-1)/8.
bool BitGet(std::string_view bits, int n);
void BitSet(std::string& bits, int n, bool on);

}  // namespace tolbrix::base
