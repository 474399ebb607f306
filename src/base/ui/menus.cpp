#include "base/ui/menus.h"

#include <algorithm>
#include <optional>

#include "base/ui/keyboard.h"
#include "base/ui/list_picker.h"
#include "base/ui/screen.h"
#include "base/ui/ui_texts.h"

namespace tolbrix::base {

namespace {

std::string trimRight(std::string_view text) {
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}
std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : trimRight(text.substr(first));
}
int length(std::string_view text) {
  return static_cast<int>(text.size());
}

std::string oneCharCapital(const Key& key) {
  return isCharacter(key) ? std::string(1, upper437(key[0])) : key;
}

// Where a menu stands, from its flags and its items.
struct MenuLayout {
  std::vector<std::string> items;
  int width = 0, textWidth = 0, extraRows = 0, shown = 0, top = 0, left = 0;
  int bottom() const { return top + shown + extraRows + 1; }
  int right() const { return left + width - 1; }
};

MenuLayout layOut(int row, int column, const std::vector<std::string>& items, int width,
                  std::string_view title, int flags) {
  MenuLayout m;
  for (const auto& item : items) m.items.push_back(trimRight(item));
  m.width = std::min(width, kScreenColumns);
  if ((flags & kMenuAutoWidth) != 0) {
    int longest = length(trim(title)) + 2;
    for (auto& item : m.items) {
      if (item.empty()) continue;
      item = " " + item + " ";
      longest = std::max(longest, length(withoutMarkers(item)) - 1);
    }
    m.width = std::min(longest + 4, kScreenColumns);
  }
  m.textWidth = (flags & kMenuGivenTextWidth) != 0 ? width : m.width - 4;
  m.extraRows = ((flags & kMenuEmptyRows) != 0 ? 2 : 0) + ((flags & kMenuLastApart) != 0 ? 1 : 0);
  m.shown = std::min(static_cast<int>(m.items.size()), kMenuMostItems);
  m.items.resize(static_cast<std::size_t>(m.shown));
  m.left = (flags & kMenuCentreColumn) != 0 ? column - m.width / 2
                                            : (column + m.width - 1 > kScreenColumns ? 81 - m.width : column);
  m.left = std::max(m.left, 1);
  m.top = (flags & kMenuCentreRow) != 0
              ? row - (m.extraRows + m.shown) / 2 - 1
              : (row + m.shown + m.extraRows + 1 > 25 ? 24 - m.shown - m.extraRows : row);
  m.top = std::max(m.top, 1);
  return m;
}

// The menu with its last item apart, below a separator.
void runWithLastApart(const MenuLayout& m, Key& keys, int& choice, int entryChoice) {
  const int listRow = m.top + m.extraRows / 2 + 1;
  const std::vector<std::string> list(m.items.begin(), m.items.end() - 1);
  Key stop(kKeyListStop);
  int ignored = 1;
  LijstBrowser(listRow, m.left + 2, list, m.textWidth, stop, ignored);
  const PickerItem last = pickerItem(m.items.back(), m.textWidth);
  const std::string lastShown = trim(last.shown);
  const int lastRow = listRow + m.shown;
  const int lastColumn = m.left + m.width / 2 - length(lastShown) / 2;
  const std::string lastHotkey = last.hotkey == kEsc ? std::string() : std::string(1, last.hotkey);
  const auto drawLast = [&](bool highlighted) {
    Positie(lastRow, lastColumn);
    if (highlighted) inverseColour();
    TekstSneltoetsLetters(trim(m.items.back()), highlighted);
  };
  std::vector<char> hotkeys;
  for (const auto& item : list) hotkeys.push_back(pickerItem(item, m.textWidth).hotkey);
  const std::string extra =
      " <0+80> <0+79> " + lastHotkey + " " +
      (lastHotkey.empty() ? std::string() : std::string(1, static_cast<char>(std::tolower(lastHotkey[0])))) +
      " ";
  const std::string keyList = keys + extra;
  if (choice == 0) choice = m.shown;
  while (true) {
    if (choice == m.shown || choice == 0) {
      drawLast(true);
      const std::string key = oneCharCapital(ToetsLees());
      drawLast(false);
      if (isExtended(key, kScanUp))
        choice = m.shown - 1;
      else if (isExtended(key, kScanHome))
        choice = 1;
      else if (isChar(key, kEsc)) {
        choice = 0;
        keys = key;
        return;
      } else if (isChar(key, kEnter) || (!lastHotkey.empty() && key == lastHotkey)) {
        choice = 0;
        keys = charKey(kEnter);
        return;
      } else if (isCharacter(key)) {
        const auto at = std::find(hotkeys.begin(), hotkeys.end(), key[0]);
        if (at != hotkeys.end()) {
          choice = static_cast<int>(at - hotkeys.begin()) + 1;
          keys = charKey(kEnter);
          return;
        }
      }
      continue;
    }
    Key key = keyList;
    LijstBrowser(listRow, m.left + 2, list, m.textWidth, key, choice);
    key = oneCharCapital(key);
    if (isExtended(key, kScanDown) || isExtended(key, kScanEnd))
      choice = m.shown;
    else if (!lastHotkey.empty() && key == lastHotkey) {
      choice = 0;
      keys = charKey(kEnter);
      return;
    } else if (isChar(key, kEsc)) {
      choice = entryChoice;
      keys = key;
      return;
    } else {
      keys = key;
      return;
    }
  }
}

}  // namespace

void KeuzeMenu(int row, int column, const std::vector<std::string>& items, int width, Key& keys, int& choice,
               std::string_view title, int flags) {
  if (items.empty()) {
    keys = charKey(kEsc);
    return;
  }
  const MenuLayout m = layOut(row, column, items, width, title, flags);
  const int style = (flags & kMenuSingleFrame) != 0 ? kFrameSingle : kFrameDouble;
  std::optional<ScreenGuard> under;
  if ((flags & kMenuSaveScreen) != 0)
    under.emplace(std::max(m.top - 1, 1), std::max(m.left - 1, 1),
                  std::min(m.bottom() + 1, terminal().rows()), std::min(m.right() + 1, kScreenColumns));
  const std::string paddedTitle = trim(title).empty() ? std::string() : " " + trim(title) + " ";
  VensterTeken(m.top, m.left, m.bottom(), m.right(), style, paddedTitle,
               (flags & kMenuTitleInverse) != 0 ? kTitleInverse : 0);
  const int entryChoice = choice;
  if ((flags & kMenuLastApart) != 0) {
    const std::string line(static_cast<std::size_t>(m.width - 2), static_cast<char>(196));
    const char leftEnd = static_cast<char>(style == kFrameSingle ? 195 : 199);
    const char rightEnd = static_cast<char>(style == kFrameSingle ? 180 : 182);
    PrintAt(m.top + m.extraRows / 2 + m.shown, m.left, leftEnd + line + rightEnd);
    runWithLastApart(m, keys, choice, entryChoice);
  } else {
    LijstBrowser(m.top + m.extraRows / 2 + 1, m.left + 2, m.items, m.textWidth, keys, choice);
    if (isChar(keys, kEsc)) choice = entryChoice;
  }
  under.reset();
  Kleur(1);
  if ((flags & kMenuLeaveChoice) != 0) {
    KaderTeken(m.top, m.left, m.top + 2, m.right(), kFrameSingle);
    VensterTeken(m.top, m.left, m.top + 2, m.right(), kFrameSingle, paddedTitle, 0);
    if (choice > 0 && choice <= m.shown)
      PrintAt(m.top + 1, m.left + 2, trim(withoutMarkers(m.items[static_cast<std::size_t>(choice - 1)])));
  }
}

std::int16_t OptieBit(int option) {
  if (option < 1 || option > 16) return 0;
  if (option == 16) return static_cast<std::int16_t>(-32768);
  return static_cast<std::int16_t>(1 << (option - 1));
}

namespace {

// One printing loop for both: each marker switches the colour of what follows.
std::string printMarked(std::string_view text, bool inverse, Shade marked, bool collect) {
  const Shade base = inverse ? Shade::Inverse : Shade::Normal;
  Kleur(0, base);
  bool switched = false;
  std::string letters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kHotkeyMarker) {
      switched = !switched;
      Kleur(0, switched ? marked : base);
      if (collect && i + 1 < text.size()) letters.push_back(text[i + 1]);
      continue;
    }
    Print(std::string_view(&text[i], 1));
    if (collect && switched) {
      switched = false;
      Kleur(0, base);
    }
  }
  normalColour();
  return letters.empty() ? std::string(" ") : letters;
}

}  // namespace

void TekstSneltoets(std::string_view text) {
  printMarked(text, false, Shade::Inverse, false);
}

std::string TekstSneltoetsLetters(std::string_view text, bool inverse) {
  return printMarked(text, inverse, Shade::Hotkey, true);
}

}  // namespace tolbrix::base

namespace tolbrix::base {

namespace {

struct OptionLine {
  int option;  // 1..16
  std::string text;
};

std::string hotkeysOf(std::string_view text) {
  std::string letters;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == kHotkeyMarker) letters.push_back(upper437(text[i + 1]));
  return letters;
}

}  // namespace

bool OptieMenu(std::int16_t mask, std::int16_t& value, std::string_view title, int firstTextNumber) {
  const std::string confirmMarked = " " + uiText(txt::kConfirmOptions) + " ";
  const std::string confirmKeys = hotkeysOf(confirmMarked);
  const char confirmHotkey = confirmKeys.empty() ? static_cast<char>(kEsc) : confirmKeys[0];
  const std::string confirm = withoutMarkers(confirmMarked);
  std::vector<OptionLine> lines;
  std::vector<std::pair<char, int>> itemHotkeys;  // letter, shown item
  int w = length(confirm);
  for (int j = 1; j <= 16; ++j) {
    if ((mask & OptieBit(j)) == 0) continue;
    const std::string item = " " + trimRight(uiText(firstTextNumber + j - 1));
    for (const char letter : hotkeysOf(item))
      itemHotkeys.emplace_back(letter, static_cast<int>(lines.size()) + 1);
    w = std::max(w, length(withoutMarkers(item)));
    lines.push_back({j, item});
  }
  const std::string no = uiText(txt::kNo), yes = uiText(txt::kYes);
  const int a = length(no) + 2, b = length(yes) + 2;
  const int n = static_cast<int>(lines.size());
  const int c0 = 39 - (a + w + b) / 2, c1 = c0 + w + a + b + 4, r0 = 13 - (n + 6) / 2;
  Kleur(kPairMessage);
  const ScreenGuard whole(1, 1, 25, kScreenColumns);
  VensterTeken(r0, c0, r0 + n + 5, c1, kFrameDouble, " " + trim(title) + " ", kTitleInverse);
  PrintAt(r0 + n + 3, c0,
          std::string(1, static_cast<char>(199)) +
              std::string(static_cast<std::size_t>(c1 - c0 - 1), static_cast<char>(196)) +
              static_cast<char>(182));
  std::vector<std::string> items;
  for (const auto& line : lines) items.push_back(line.text);
  Key stop(kKeyListStop);
  int ignored = 1;
  LijstBrowser(r0 + 2, c0 + 2, items, w, stop, ignored);
  const std::int16_t entryValue = value;
  const auto isOn = [&](int i) {
    return (value & OptieBit(lines[static_cast<std::size_t>(i - 1)].option)) != 0;
  };
  const auto drawState = [&](int i) {
    Positie(r0 + 1 + i, c0 + w + 3);
    if (isOn(i)) {
      Print(std::string(static_cast<std::size_t>(a), ' '));
      PrintField(" " + yes + " ", b);
    } else {
      PrintField(" " + no + " ", a);
      Print(std::string(static_cast<std::size_t>(b), ' '));
    }
  };
  const auto setState = [&](int i, bool on) {
    const auto bit = OptieBit(lines[static_cast<std::size_t>(i - 1)].option);
    value = static_cast<std::int16_t>(on ? (value | bit) : (value & ~bit));
    drawState(i);
  };
  for (int i = 1; i <= n; ++i) drawState(i);
  const int confirmRow = r0 + n + 4;
  const int confirmColumn = (c0 + c1 + 1) / 2 - length(confirm) / 2;
  const char yesLetter = yes.empty() ? static_cast<char>(kEsc) : upper437(yes[0]);
  const char noLetter = no.empty() ? static_cast<char>(kEsc) : upper437(no[0]);
  const auto both = [](char c) {
    return std::string(1, c) + " " +
           std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  };
  const std::string keyList = " " + both(yesLetter) + " " + both(noLetter) +
                              " <32> <0+80> <0+75> <0+77> <0+79> " + both(confirmHotkey) + " ";
  int position = n + 1;
  while (true) {
    Key key;
    if (position == n + 1) {
      Positie(confirmRow, confirmColumn);
      inverseColour();
      Print(confirm);
      key = ToetsLees();
      Positie(confirmRow, confirmColumn);
      TekstSneltoetsLetters(confirmMarked, false);
      if (isCharacter(key)) {
        const char capital = upper437(key[0]);
        const auto hit =
            std::find_if(itemHotkeys.begin(), itemHotkeys.end(), [&](auto& h) { return h.first == capital; });
        if (hit != itemHotkeys.end()) {
          setState(hit->second, !isOn(hit->second));
          continue;
        }
      }
    } else {
      key = keyList;
      LijstBrowser(r0 + 2, c0 + 2, items, w, key, position);
    }
    key = oneCharCapital(key);
    const bool onItem = position <= n;
    if (isChar(key, kEnter)) {
      if (!onItem) return true;
      setState(position, !isOn(position));
    } else if (isChar(key, kEsc)) {
      value = entryValue;
      return false;
    } else if (isChar(key, confirmHotkey)) {
      return true;
    } else if (isExtended(key, kScanHome)) {
      position = 1;
    } else if (isExtended(key, kScanEnd)) {
      position = n + 1;
    } else if (isExtended(key, kScanUp)) {
      position = std::max(1, position - 1);
    } else if (isExtended(key, kScanDown)) {
      position = std::min(n + 1, position + 1);
    } else if (onItem && (isExtended(key, kScanRight) || isChar(key, yesLetter))) {
      setState(position, true);
    } else if (onItem && (isExtended(key, kScanLeft) || isChar(key, noLetter))) {
      setState(position, false);
    } else if (onItem && isChar(key, ' ')) {
      setState(position, !isOn(position));
    }
  }
}

}  // namespace tolbrix::base
