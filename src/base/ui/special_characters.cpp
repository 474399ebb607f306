#include "base/ui/special_characters.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/ui/keyboard.h"
#include "base/ui/screen.h"

namespace tolbrix::base {

namespace {

constexpr int kFirstRow = 6, kLastRow = 20, kFirstColumn = 13, kLastColumn = 67, kSlots = 28;

using GridRow = std::array<unsigned char, kSlots>;
GridRow gridRow(std::initializer_list<unsigned char> codes) {
  GridRow row{};
  row.fill(32);
  std::copy(codes.begin(), codes.end(), row.begin());
  return row;
}

const std::array<GridRow, kLastRow - kFirstRow + 1>& grid() {
  static const std::array<GridRow, kLastRow - kFirstRow + 1> kGrid = {
      gridRow({131, 136, 140, 147, 150, 32,  32,  145, 135, 164, 152, 32,  32,  224,
               225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 239, 238}),
      gridRow({133, 138, 141, 149, 151, 32, 32, 146, 128, 165}),
      gridRow({132, 137, 139, 148, 129, 32,  32,  32,  32,  32,  32,  32,  32, 166,
               167, 252, 168, 173, 169, 170, 240, 248, 249, 250, 254, 237, 21, 20}),
      gridRow({160, 130, 161, 162, 163}),
      gridRow({142, 144, 32,  153, 154, 32,  32,  32,  32,  32,  32,  32,  32, 253,
               174, 175, 243, 242, 241, 247, 246, 251, 171, 172, 244, 245, 32, 32}),
      gridRow({134}),
      gridRow({143, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 158, 159, 155, 156, 157}),
      gridRow({}),
      gridRow({218, 196, 194, 196, 191, 32, 213, 205, 209, 205, 184, 32,
               201, 205, 203, 205, 187, 32, 214, 196, 210, 196, 183}),
      gridRow({179, 32, 179, 32, 179, 32, 179, 32, 179, 32, 179, 32,  186, 32,
               186, 32, 186, 32, 186, 32, 186, 32, 186, 32, 176, 177, 178, 219}),
      gridRow({195, 196, 197, 196, 180, 32, 198, 205, 216, 205, 181, 32,
               204, 205, 206, 205, 185, 32, 199, 196, 215, 196, 182}),
      gridRow({179, 32, 179, 32, 179, 32, 179, 32, 179, 32, 179, 32,  186, 32,
               186, 32, 186, 32, 186, 32, 186, 32, 186, 32, 220, 221, 222, 223}),
      gridRow({192, 196, 193, 196, 217, 32, 212, 205, 207, 205, 190, 32,
               200, 205, 202, 205, 188, 32, 211, 196, 208, 196, 189}),
      gridRow({}),
      gridRow({124, 64, 35, 94, 123, 125, 92, 91, 93, 39, 96, 126}),
  };
  return kGrid;
}

// The vowel columns, and the rows that an accent key jumps to.
constexpr std::pair<char, int> kVowelColumns[] = {{'A', 13}, {'E', 15}, {'I', 17}, {'O', 19}, {'U', 21}};
constexpr std::pair<char, int> kAccentRows[] = {{'^', 6}, {'`', 7}, {'"', 8}, {':', 8}, {'\'', 9}};
constexpr int kSharpSColumn = 41;

CharacterGrid remembered;

}  // namespace

char CharacterGrid::character() const {
  return static_cast<char>(grid()[static_cast<std::size_t>(row - kFirstRow)]
                                 [static_cast<std::size_t>((column - kFirstColumn) / 2)]);
}

std::optional<std::string> CharacterGrid::press(const Key& key) {
  switch (scanOf(key)) {
    case scan::kHome:
      row = kFirstRow, column = kFirstColumn;
      return std::nullopt;
    case scan::kEnd:
      row = kLastRow, column = kLastColumn;
      return std::nullopt;
    case scan::kUp:
      row = std::max(kFirstRow, row - 1);
      return std::nullopt;
    case scan::kDown:
      row = std::min(kLastRow, row + 1);
      return std::nullopt;
    case scan::kLeft:
      column = std::max(kFirstColumn, column - 2);
      return std::nullopt;
    case scan::kRight:
      column = std::min(kLastColumn, column + 2);
      return std::nullopt;
    default:
      break;
  }
  if (!isCharacter(key)) return std::nullopt;
  if (key[0] == kEnter) return std::string(1, character());
  if (key[0] == kEsc) return std::string();
  const char capital = capitalOf(key[0]);
  for (const auto& [vowel, vowelColumn] : kVowelColumns)
    if (capital == vowel) column = vowelColumn;
  if (capital == 'S') row = kFirstRow, column = kSharpSColumn;
  for (const auto& [accent, accentRow] : kAccentRows)
    if (key[0] == accent) row = accentRow;
  return std::nullopt;
}

std::string SpeciaalTekenKeuze(std::string_view title) {
  const ScreenGuard under(4, 11, 22, 71);
  const ColourGuard colour;
  const int cursorRow = terminal().cursorRow(), cursorColumn = terminal().cursorColumn();
  Kleur(-kPairMessage);
  // The window trims a title's blanks; padding puts one back on each side of the words.
  VensterTeken(4, 11, 22, 71, kFrameSingle, title, kTitleInverse | kTitlePadded);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    std::string line;
    for (const unsigned char code : grid()[static_cast<std::size_t>(row - kFirstRow)]) {
      line.push_back(' ');
      line.push_back(static_cast<char>(code));
    }
    PrintAt(row, kFirstColumn, line);
  }
  if (remembered.row < kFirstRow || remembered.row > kLastRow || remembered.column < kFirstColumn ||
      remembered.column > kLastColumn)
    remembered = {};
  while (true) {
    const auto cell = [&](Shade shade) {
      Kleur(-kPairMessage, shade);
      PrintAt(remembered.row, remembered.column, std::string{' ', remembered.character(), ' '});
    };
    cell(Shade::Inverse);
    const Key key = ToetsLees();
    cell(Shade::Normal);
    if (auto chosen = remembered.press(key)) {
      terminal().setCursor(cursorRow, cursorColumn);
      return *chosen;
    }
  }
}

}  // namespace tolbrix::base
