#include "base/ui/menus.h"

#include <algorithm>
#include <optional>

#include "base/text/letter_case.h"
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
  return isCharacter(key) ? std::string(1, capitalOf(key[0])) : key;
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

// The menu with its last item apart, below a separator: the list above is a list picker, the
// last item is drawn and read on its own, and Up, Down, Home and End move between the two.
class MenuWithLastApart {
 public:
  MenuWithLastApart(const MenuLayout& m, const Key& keys)
      : m_(m), listRow_(m.top + m.extraRows / 2 + 1), list_(m.items.begin(), m.items.end() - 1) {
    const PickerItem last = pickerItem(m.items.back(), m.textWidth);
    const std::string lastShown = trim(last.shown);
    lastRow_ = listRow_ + m.shown;
    lastColumn_ = m.left + m.width / 2 - length(lastShown) / 2;
    lastHotkey_ = last.hotkey == kEsc ? std::string() : std::string(1, last.hotkey);
    for (const auto& item : list_) hotkeys_.push_back(pickerItem(item, m.textWidth).hotkey);
    const std::string lowerHotkey =
        lastHotkey_.empty() ? std::string() : std::string(1, static_cast<char>(std::tolower(lastHotkey_[0])));
    keyList_ = keys + " <0+80> <0+79> " + lastHotkey_ + " " + lowerHotkey + " ";
  }

  void run(Key& keys, int& choice, int entryChoice) {
    drawList();
    if (choice == 0) choice = m_.shown;
    drawLast(false);
    while (true) {
      const bool done = onLastItem(choice) ? readAtLast(keys, choice) : readInList(keys, choice, entryChoice);
      if (done) return;
    }
  }

 private:
  bool onLastItem(int choice) const { return choice == m_.shown || choice == 0; }

  void drawList() const {
    Key stop(kKeyListStop);
    int ignored = 1;
    LijstBrowser(listRow_, m_.left + 2, list_, m_.textWidth, stop, ignored);
  }

  void drawLast(bool highlighted) const {
    Positie(lastRow_, lastColumn_);
    if (highlighted) inverseColour();
    TekstSneltoetsLetters(trim(m_.items.back()), highlighted);
  }

  static bool leave(Key& keys, int& choice, int chosen, Key key) {
    choice = chosen;
    keys = std::move(key);
    return true;
  }

  // A key read while the last item is highlighted; true when the menu ends.
  bool readAtLast(Key& keys, int& choice) const {
    drawLast(true);
    const std::string key = oneCharCapital(ToetsLees());
    drawLast(false);
    if (isExtended(key, scan::kUp)) {
      choice = m_.shown - 1;
    } else if (isExtended(key, scan::kHome)) {
      choice = 1;
    } else if (isChar(key, kEsc)) {
      return leave(keys, choice, 0, key);
    } else if (isChar(key, kEnter) || (!lastHotkey_.empty() && key == lastHotkey_)) {
      return leave(keys, choice, 0, charKey(kEnter));
    } else if (isCharacter(key)) {
      const auto at = std::find(hotkeys_.begin(), hotkeys_.end(), key[0]);
      if (at != hotkeys_.end())
        return leave(keys, choice, static_cast<int>(at - hotkeys_.begin()) + 1, charKey(kEnter));
    }
    return false;
  }

  // The list picker over the items above the separator; true when the menu ends.
  bool readInList(Key& keys, int& choice, int entryChoice) const {
    Key key = keyList_;
    LijstBrowser(listRow_, m_.left + 2, list_, m_.textWidth, key, choice);
    key = oneCharCapital(key);
    if (isExtended(key, scan::kDown) || isExtended(key, scan::kEnd)) {
      choice = m_.shown;
      return false;
    }
    if (!lastHotkey_.empty() && key == lastHotkey_) return leave(keys, choice, 0, charKey(kEnter));
    if (isChar(key, kEsc)) return leave(keys, choice, entryChoice, key);
    keys = key;
    return true;
  }

  const MenuLayout& m_;
  int listRow_;
  std::vector<std::string> list_;
  int lastRow_ = 0;
  int lastColumn_ = 0;
  std::string lastHotkey_;
  std::vector<char> hotkeys_;
  std::string keyList_;
};

void runWithLastApart(const MenuLayout& m, Key& keys, int& choice, int entryChoice) {
  MenuWithLastApart(m, keys).run(keys, choice, entryChoice);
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
  const std::string paddedTitle = trim(title);
  VensterTeken(m.top, m.left, m.bottom(), m.right(), style, paddedTitle,
               kTitlePadded | ((flags & kMenuTitleInverse) != 0 ? kTitleInverse : 0));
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
    VensterTeken(m.top, m.left, m.top + 2, m.right(), kFrameSingle, paddedTitle, kTitlePadded);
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
    if (text[i] == kHotkeyMarker) letters.push_back(capitalOf(text[i + 1]));
  return letters;
}

std::string bothCases(char capital) {
  return std::string(1, capital) + " " + static_cast<char>(lowerCase(static_cast<unsigned char>(capital)));
}

char firstCapital(const std::string& text) {
  return text.empty() ? static_cast<char>(kEsc) : capitalOf(text[0]);
}

// The dialog of on/off options: its lines, where it stands, and what a key does to it.
class OptionDialog {
 public:
  OptionDialog(std::int16_t mask, std::int16_t& value, int firstTextNumber)
      : value_(value), entryValue_(value) {
    collectLines(mask, firstTextNumber);
    layOut();
  }
  bool run(std::string_view title);

 private:
  enum class Outcome { Stay, Confirmed, Cancelled };
  void collectLines(std::int16_t mask, int firstTextNumber);
  void layOut();
  void draw(std::string_view title);
  Key readOnConfirm();
  Outcome handle(const Key& key);
  bool isOn(int i) const { return (value_ & bitOf(i)) != 0; }
  std::int16_t bitOf(int i) const { return OptieBit(lines_[static_cast<std::size_t>(i - 1)].option); }
  void setState(int i, bool on);
  void drawState(int i);
  int count() const { return static_cast<int>(lines_.size()); }
  bool onItem() const { return position_ <= count(); }

  std::int16_t& value_;
  const std::int16_t entryValue_;
  std::vector<OptionLine> lines_;
  std::vector<std::string> items_;
  std::vector<std::pair<char, int>> itemHotkeys_;  // letter, line
  std::string confirmMarked_, confirm_, yes_ = uiText(txt::kYes), no_ = uiText(txt::kNo), keyList_;
  char confirmHotkey_ = kEsc, yesLetter_ = kEsc, noLetter_ = kEsc;
  int width_ = 0, noWidth_ = 0, yesWidth_ = 0, top_ = 0, left_ = 0, right_ = 0;
  int confirmRow_ = 0, confirmColumn_ = 0, position_ = 0;
};

void OptionDialog::collectLines(std::int16_t mask, int firstTextNumber) {
  confirmMarked_ = " " + uiText(txt::kConfirmOptions) + " ";
  confirm_ = withoutMarkers(confirmMarked_);
  width_ = length(confirm_);
  for (int j = 1; j <= 16; ++j) {
    if ((mask & OptieBit(j)) == 0) continue;
    const std::string item = " " + trimRight(uiText(firstTextNumber + j - 1));
    for (const char letter : hotkeysOf(item)) itemHotkeys_.emplace_back(letter, count() + 1);
    width_ = std::max(width_, length(withoutMarkers(item)));
    lines_.push_back({j, item});
    items_.push_back(item);
  }
}

void OptionDialog::layOut() {
  const std::string confirmKeys = hotkeysOf(confirmMarked_);
  confirmHotkey_ = confirmKeys.empty() ? static_cast<char>(kEsc) : confirmKeys[0];
  yesLetter_ = firstCapital(yes_);
  noLetter_ = firstCapital(no_);
  noWidth_ = length(no_) + 2;
  yesWidth_ = length(yes_) + 2;
  left_ = 39 - (noWidth_ + width_ + yesWidth_) / 2;
  right_ = left_ + width_ + noWidth_ + yesWidth_ + 4;
  top_ = 13 - (count() + 6) / 2;
  confirmRow_ = top_ + count() + 4;
  confirmColumn_ = (left_ + right_ + 1) / 2 - length(confirm_) / 2;
  keyList_ = " " + bothCases(yesLetter_) + " " + bothCases(noLetter_) + " <32> <0+80> <0+75> <0+77> <0+79> " +
             bothCases(confirmHotkey_) + " ";
  position_ = count() + 1;
}

void OptionDialog::draw(std::string_view title) {
  VensterTeken(top_, left_, top_ + count() + 5, right_, kFrameDouble, trim(title),
               kTitleInverse | kTitlePadded);
  PrintAt(top_ + count() + 3, left_,
          std::string(1, static_cast<char>(199)) +
              std::string(static_cast<std::size_t>(right_ - left_ - 1), static_cast<char>(196)) +
              static_cast<char>(182));
  Key stop(kKeyListStop);
  int ignored = 1;
  LijstBrowser(top_ + 2, left_ + 2, items_, width_, stop, ignored);
  for (int i = 1; i <= count(); ++i) drawState(i);
}

void OptionDialog::drawState(int i) {
  Positie(top_ + 1 + i, left_ + width_ + 3);
  if (isOn(i)) {
    Print(std::string(static_cast<std::size_t>(noWidth_), ' '));
    PrintField(" " + yes_ + " ", yesWidth_);
  } else {
    PrintField(" " + no_ + " ", noWidth_);
    Print(std::string(static_cast<std::size_t>(yesWidth_), ' '));
  }
}

void OptionDialog::setState(int i, bool on) {
  value_ = static_cast<std::int16_t>(on ? (value_ | bitOf(i)) : (value_ & ~bitOf(i)));
  drawState(i);
}

// On the confirm line an option's hotkey turns that option over and the dialog stays there:
// the key is then used up, and "" comes back.
Key OptionDialog::readOnConfirm() {
  Positie(confirmRow_, confirmColumn_);
  inverseColour();
  Print(confirm_);
  const Key key = ToetsLees();
  Positie(confirmRow_, confirmColumn_);
  TekstSneltoetsLetters(confirmMarked_, false);
  if (!isCharacter(key)) return key;
  const char capital = capitalOf(key[0]);
  const auto hit = std::find_if(itemHotkeys_.begin(), itemHotkeys_.end(),
                                [&](const auto& hotkey) { return hotkey.first == capital; });
  if (hit == itemHotkeys_.end()) return key;
  setState(hit->second, !isOn(hit->second));
  return {};
}

OptionDialog::Outcome OptionDialog::handle(const Key& pressed) {
  const Key key = oneCharCapital(pressed);
  if (isChar(key, kEnter)) {
    if (!onItem()) return Outcome::Confirmed;
    setState(position_, !isOn(position_));
  } else if (isChar(key, kEsc)) {
    return Outcome::Cancelled;
  } else if (isChar(key, confirmHotkey_)) {
    return Outcome::Confirmed;
  } else if (isExtended(key, scan::kHome)) {
    position_ = 1;
  } else if (isExtended(key, scan::kEnd)) {
    position_ = count() + 1;
  } else if (isExtended(key, scan::kUp)) {
    position_ = std::max(1, position_ - 1);
  } else if (isExtended(key, scan::kDown)) {
    position_ = std::min(count() + 1, position_ + 1);
  } else if (onItem() && (isExtended(key, scan::kRight) || isChar(key, yesLetter_))) {
    setState(position_, true);
  } else if (onItem() && (isExtended(key, scan::kLeft) || isChar(key, noLetter_))) {
    setState(position_, false);
  } else if (onItem() && isChar(key, ' ')) {
    setState(position_, !isOn(position_));
  }
  return Outcome::Stay;
}

bool OptionDialog::run(std::string_view title) {
  Kleur(kPairMessage);
  const ScreenGuard whole(1, 1, 25, kScreenColumns);
  draw(title);
  while (true) {
    Key key;
    if (onItem()) {
      key = keyList_;
      LijstBrowser(top_ + 2, left_ + 2, items_, width_, key, position_);
    } else {
      key = readOnConfirm();
      if (key.empty()) continue;
    }
    switch (handle(key)) {
      case Outcome::Confirmed:
        return true;
      case Outcome::Cancelled:
        value_ = entryValue_;
        return false;
      case Outcome::Stay:
        break;
    }
  }
}

}  // namespace

bool OptieMenu(std::int16_t mask, std::int16_t& value, std::string_view title, int firstTextNumber) {
  OptionDialog dialog(mask, value, firstTextNumber);
  return dialog.run(title);
}

}  // namespace tolbrix::base
