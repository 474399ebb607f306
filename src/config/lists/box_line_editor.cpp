#include "config/lists/box_line_editor.h"

#include <array>

#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"

namespace tolbrix::config {

std::string LASTCHAR;

namespace {

constexpr int kBarRow = 25;
constexpr int kBarColumns = 74;
constexpr std::uint8_t kPickKey = base::scan::kF1;
constexpr std::uint8_t kRepeatKey = base::scan::kF10;
// F2 to F9, in key order: │ ─ ┼ ├ ┤ ┌ ┐ ┬
constexpr std::array<char, 8> kBoxCharacters = {'\xB3', '\xC4', '\xC5', '\xC3',
                                                '\xB4', '\xDA', '\xBF', '\xC2'};
constexpr std::string_view kBarFixed =
    " \xDB"
    "F1=ASCII\xDB  \xDB"
    "F2 \xB3 \xDB  \xDB"
    "F3 \xC4 \xDB  \xDB"
    "F4 \xC5 \xDB  \xDB"
    "F5 \xC3 \xDB  \xDB"
    "F6 \xB4 \xDB  \xDB"
    "F7 \xDA \xDB  \xDB"
    "F8 \xBF \xDB  \xDB"
    "F9 \xC2 \xDB ";
constexpr std::string_view kFieldKeys =
    "<0+59> <0+60> <0+61> <0+62> <0+63> <0+64> <0+65> <0+66> <0+67> <0+68> ";
constexpr int kLengthMask = 0xFF;
constexpr int kCursorShift = 8;

int lengthOf(int position) {
  return position & kLengthMask;
}
int cursorOf(int position) {
  return (position >> kCursorShift) & kLengthMask;
}
void setCursor(int& position, int cursor) {
  position = lengthOf(position) | ((cursor & kLengthMask) << kCursorShift);
}

std::string fitted(std::string text, int length) {
  text.resize(static_cast<std::size_t>(length), ' ');
  return text;
}

void drawBar(int row, int column) {
  base::Positie(kBarRow, 1);
  base::TekstSneltoets(boxKeyBar(LASTCHAR));
  base::Positie(row, column);
}

// The character the chooser gives, or nothing when it was closed without a choice.
std::optional<char> pickCharacter() {
  base::Kleur(base::kPairMessage);
  std::string picked;
  int flags = base::kEditPickCharacter;
  int length = 0;
  base::Key keys;
  base::InvoerRegel(picked, flags, length, keys, "");
  base::Kleur(base::kPairScreen);
  if (picked.empty()) return std::nullopt;
  return picked.front();
}

}  // namespace

std::optional<char> boxCharacterOf(std::uint8_t scan) {
  const int index = scan - (base::scan::kF1 + 1);
  if (index < 0 || index >= static_cast<int>(kBoxCharacters.size())) return std::nullopt;
  return kBoxCharacters[static_cast<std::size_t>(index)];
}

FieldEdit putCharacter(std::string_view text, int length, int cursor, char c, bool insert) {
  std::string result = fitted(std::string(text), length);
  const auto at = static_cast<std::size_t>(cursor - 1);
  if (insert)
    result.insert(at, 1, c);
  else
    result[at] = c;
  return {fitted(std::move(result), length), cursor + 1};
}

std::string boxKeyBar(std::string_view lastChar) {
  std::string bar(kBarFixed);
  if (lastChar.empty())
    bar += std::string(8, ' ');
  else
    bar +=
        " \xDB"
        "F10 " +
        std::string(lastChar) + " \xDB ";
  return bar;
}

void FunctieToetsBalk(std::string& text, int& flags, int& position, base::Key& keys, std::string_view) {
  const int row = base::terminal().cursorRow();
  const int column = base::terminal().cursorColumn();
  const bool showOnly = (flags & base::kEditShowOnly) != 0;
  base::SavedScreen bar;
  if (!showOnly) {
    bar = base::SchermBewaar(kBarRow, 1, kBarRow, base::kScreenColumns);
    drawBar(row, column);
  }
  const std::string keyList = keys + std::string(kFieldKeys);
  const int length = lengthOf(position);
  while (true) {
    keys = keyList;
    flags |= base::kEditCursorInLength;
    base::InvoerRegel(text, flags, position, keys, "");
    text = fitted(std::move(text), length);
    if (!base::isExtended(keys) || showOnly) break;
    const std::uint8_t scan = base::scanOf(keys);
    const int cursor = cursorOf(position);
    std::optional<char> typed;
    if (scan == kPickKey) {
      if (cursor <= length) typed = pickCharacter();
      if (typed && std::string(1, *typed) != LASTCHAR) {
        LASTCHAR = std::string(1, *typed);
        drawBar(row, column);
      }
      base::Positie(row, column);
    } else if (scan == kRepeatKey) {
      if (!LASTCHAR.empty()) typed = LASTCHAR.front();
    } else if (auto box = boxCharacterOf(scan)) {
      typed = box;
    } else {
      break;
    }
    if (typed && cursor <= length) {
      auto edit = putCharacter(text, length, cursor, *typed, (flags & base::kEditInsert) != 0);
      text = std::move(edit.text);
      setCursor(position, edit.cursor);
    }
  }
  if (!showOnly) base::SchermHerstel(0, 0, bar);
  base::Positie(row, column);
}

}  // namespace tolbrix::config
