#include "base/ui/line_editor.h"

#include <algorithm>

#include "base/io/sysinfo.h"
#include "base/text/code_page.h"
#include "base/ui/clipboard.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/special_characters.h"
#include "base/ui/ui_texts.h"
#include "platform/files/drive_path.h"

namespace tolbrix::base {

std::array<std::string, kFunctionKeyTexts + 1> FKEY;

namespace {

std::string& historySlot(int slot) {
  return INVOERHISTORIE.at(static_cast<std::size_t>(slot - 1));
}

int wrapSlot(int slot) {
  return slot < 1 ? kHistorySize : (slot > kHistorySize ? 1 : slot);
}

std::string trimRight(std::string_view text) {
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// A Linux path typed into a file or folder field becomes a drive path; any other text, blanks
// around it included, stays as it stands.
std::string asDrivePath(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return typed;
  const std::string name = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  const std::string drivePath = platform::fromUserPath(name);
  return drivePath == name ? typed : drivePath;
}

bool ignoredControl(char k) {
  const auto code = static_cast<unsigned char>(k);
  return k == 7 || k == kTab || k == 10 || k == 11 || k == 12 || (code >= 28 && code <= 31);
}

}  // namespace

int functionKeyText(std::uint8_t scan) {
  struct Range {
    std::uint8_t first, last;
    int firstText;
  };
  static constexpr Range kRanges[] = {{scan::kF1 + 1, scan::kF10, 2},
                                      {scan::kF11, scan::kF12, 11},
                                      {scan::kShiftF1 + 1, scan::kShiftF1 + 9, 14},
                                      {scan::kShiftF11, scan::kShiftF12, 23},
                                      {scan::kCtrlF1 + 1, scan::kCtrlF1 + 9, 26},
                                      {scan::kCtrlF11, scan::kCtrlF12, 35},
                                      {scan::kAltF1 + 1, scan::kAltF1 + 9, 38},
                                      {scan::kAltF11, scan::kAltF12, 47}};
  for (const auto& range : kRanges)
    if (scan >= range.first && scan <= range.last) return range.firstText + (scan - range.first);
  return 0;
}

LineEditor::LineEditor(std::string text, int flags, int limit, int initialCursor, std::string keyList,
                       std::string allowed)
    : text_(std::move(text)),
      flags_(flags),
      limit_(std::clamp(limit, 1, 255)),
      insert_((flags & kEditInsert) != 0),
      keyList_(std::move(keyList)),
      allowed_(std::move(allowed)) {
  if (INVOERHISTORIENR < 1 || INVOERHISTORIENR > kHistorySize) INVOERHISTORIENR = 1;
  historySlot(INVOERHISTORIENR).clear();
  view_ = INVOERHISTORIENR;
  if (has(kEditCursorAtEnd)) {
    cursor_ = length() + 1;
  } else if (has(kEditCursorInLength)) {
    cursor_ = std::clamp(initialCursor, 1, length() + 1);
  } else {
    const std::size_t first = text_.find_first_not_of(' ');
    cursor_ = first == std::string::npos ? std::max(1, length()) : static_cast<int>(first) + 1;
    cursor_ = std::min(cursor_, std::max(1, length()));
  }
  correctView();
}

std::optional<Key> LineEditor::press(const Key& pressed) {
  Key key = pressed;
  if (has(kEditCapitals) && isCharacter(key)) key[0] = capitalOf(key[0]);
  keyCharactersRead_ += static_cast<int>(key.size());
  if (keyListHasKey(keyList_, key)) return key;
  if (keyList_ == kKeyListAll) {
    if (!has(kEditScrolling)) return key;
    if (isExtended(key, scan::kLeft))
      key = extendedKey(scan::kCtrlLeft);
    else if (isExtended(key, scan::kRight))
      key = extendedKey(scan::kCtrlRight);
    else
      return key;
  }
  if (keyListHasTag(keyList_, key)) return key;
  // Only a key that edits or moves ends the offered name's turn; one that does nothing here
  // (an arrow up or down in a one-line field, a refused character) leaves it offered whole.
  const int cursorBefore = cursor_;
  const std::string textBefore = has(kEditFileName) ? text_ : std::string();
  auto end = process(key);
  if (cursor_ != cursorBefore || (has(kEditFileName) && text_ != textBefore)) firstKey_ = false;
  correctView();
  return end;
}

std::optional<Key> LineEditor::process(const Key& key) {
  if (isExtended(key)) {
    processExtended(scanOf(key));
    return std::nullopt;
  }
  return processCharacter(key.empty() ? '\0' : key[0]);
}

void LineEditor::processExtended(std::uint8_t code) {
  using Action = void (LineEditor::*)();
  static constexpr struct {
    std::uint8_t scan;
    Action action;
  } kKeys[] = {
      {scan::kHome, &LineEditor::home},
      {scan::kEnd, &LineEditor::end},
      {scan::kLeft, &LineEditor::left},
      {scan::kRight, &LineEditor::right},
      {scan::kCtrlLeft, &LineEditor::wordLeft},
      {scan::kCtrlRight, &LineEditor::wordRight},
      {scan::kInsert, &LineEditor::toggleInsert},
      {scan::kDelete, &LineEditor::deleteAtCursor},
      {scan::kCtrlEnd, &LineEditor::deleteToEnd},
      {scan::kCtrlHome, &LineEditor::deleteToStart},
      {scan::kCtrlDown, &LineEditor::historyBack},
      {scan::kCtrlUp, &LineEditor::historyForward},
      {scan::kF1, &LineEditor::pasteOnF1},
  };
  for (const auto& [scanCode, action] : kKeys)
    if (scanCode == code) return (this->*action)();
  if (const int number = functionKeyText(code); number > 0 && !has(kEditNoFunctionKeys))
    putText(FKEY[static_cast<std::size_t>(number)]);
}

std::optional<Key> LineEditor::processCharacter(char k) {
  switch (k) {
    case kBackspace:
      backspace();
      break;
    case kCtrlA:
      pickCharacter();
      break;
    case kCtrlV:
      paste();
      break;
    case kCtrlC:
      copy();
      break;
    case kEnter:
      storeInHistory();
      return charKey(kEnter);
    case kEsc:
      return charKey(kEsc);
    default:
      if (!ignoredControl(k)) type(k);
      break;
  }
  return std::nullopt;
}

void LineEditor::home() {
  cursor_ = 1;
}
void LineEditor::end() {
  cursor_ = length() + 1;
}
void LineEditor::left() {
  cursor_ = std::max(1, cursor_ - 1);
}
void LineEditor::right() {
  if (cursor_ <= length()) ++cursor_;
}
void LineEditor::toggleInsert() {
  insert_ = !insert_;
}
void LineEditor::deleteAtCursor() {
  if (cursor_ <= length()) text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
}
void LineEditor::deleteToEnd() {
  text_.erase(static_cast<std::size_t>(std::min(cursor_ - 1, length())));
}
void LineEditor::deleteToStart() {
  if (has(kEditFileName)) text_.clear();
  text_.erase(0, static_cast<std::size_t>(std::min(cursor_ - 1, length())));
  cursor_ = 1;
}
void LineEditor::backspace() {
  if (cursor_ <= 1) return;
  if (cursor_ - 1 <= length()) text_.erase(static_cast<std::size_t>(cursor_ - 2), 1);
  --cursor_;
}
void LineEditor::pasteOnF1() {
  if (has(kEditF1Pastes)) paste();
}
void LineEditor::paste() {
  replaceOfferedName();
  KEYBUFFER.prepend(pasteFilter(KlembordLees()));
}
void LineEditor::copy() {
  KlembordSchrijf(text_);
  if (optionSet(kOptionBeep)) terminal().beep();
}
void LineEditor::pickCharacter() {
  terminal().setCursorShape(false, false);
  if (const std::string chosen = SpeciaalTekenKeuze(uiText(txt::kSpecialCharacters)); !chosen.empty())
    type(chosen[0]);
}

void LineEditor::replaceOfferedName() {
  if (!has(kEditFileName) || !firstKey_) return;
  text_.clear();
  cursor_ = 1;
  offset_ = 1;
}

void LineEditor::type(char k) {
  if (!allowed_.empty()) {
    bool inRange = false;
    for (std::size_t i = 0; i + 1 < allowed_.size(); i += 2)
      inRange = inRange || (static_cast<unsigned char>(allowed_[i]) <= static_cast<unsigned char>(k) &&
                            static_cast<unsigned char>(k) <= static_cast<unsigned char>(allowed_[i + 1]));
    if (!inRange) return;
  }
  replaceOfferedName();
  const auto before = static_cast<std::size_t>(std::min(cursor_ - 1, length()));
  if (has(kEditFirstKeyReplaces) && keyCharactersRead_ == 1) {
    text_ = text_.substr(0, before) + k;
  } else {
    const std::size_t after = insert_ ? before : std::min(before + 1, text_.size());
    text_ = text_.substr(0, before) + k + text_.substr(after);
  }
  if (!has(kEditScrolling) && length() > limit_) {
    if (cursor_ > limit_ && (text_[0] == ' ' || limit_ == 1)) text_.erase(0, 1);
    text_.resize(static_cast<std::size_t>(limit_));
  }
  ++cursor_;
}

void LineEditor::putText(std::string_view inserted) {
  if (inserted.empty()) return;
  replaceOfferedName();
  const auto at = static_cast<std::size_t>(std::min(cursor_ - 1, length()));
  if (insert_)
    text_.insert(at, inserted);
  else
    text_ = text_.substr(0, at) + std::string(inserted) +
            text_.substr(std::min(at + inserted.size(), text_.size()));
  cursor_ = static_cast<int>(at + inserted.size()) + 1;
}

void LineEditor::wordLeft() {
  const auto lastAtOrBefore = [&](char c, int position) {
    if (position < 1) return 0;
    const std::size_t at = text_.rfind(c, static_cast<std::size_t>(position - 1));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  };
  const int p = std::max(lastAtOrBefore(' ', cursor_ - 2), lastAtOrBefore(',', cursor_ - 3));
  const int moved = (p > 0 ? p + 1 : 1) - cursor_;
  cursor_ += moved;
  if (has(kEditScrolling)) offset_ = std::max(1, offset_ + moved);
}

void LineEditor::wordRight() {
  const auto firstAtOrAfter = [&](char c) {
    const std::size_t at = text_.find(c, static_cast<std::size_t>(cursor_ - 1));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  };
  const int blank = firstAtOrAfter(' '), comma = firstAtOrAfter(',');
  int p = blank;
  if (comma > 0 && (blank == 0 || comma < blank - 1)) p = comma;
  const int moved = (p > 0 ? p + 1 : length() + 1) - cursor_;
  cursor_ += moved;
  if (has(kEditScrolling)) offset_ = std::max(1, offset_ + moved);
}

void LineEditor::refused() {
  if (optionSet(kOptionBeep)) terminal().beep();
}

void LineEditor::historyBack() {
  if (has(kEditNoHistory) || view_ == wrapSlot(INVOERHISTORIENR + 1)) return refused();
  cursor_ = 1;
  if (view_ == INVOERHISTORIENR) browsedFrom_ = text_;
  const int older = wrapSlot(view_ - 1);
  if (historySlot(older).empty()) return refused();
  view_ = older;
  text_ = historySlot(view_);
}

void LineEditor::historyForward() {
  if (has(kEditNoHistory) || view_ == INVOERHISTORIENR) return refused();
  cursor_ = 1;
  view_ = wrapSlot(view_ + 1);
  text_ = view_ == INVOERHISTORIENR ? browsedFrom_ : historySlot(view_);
}

void LineEditor::storeInHistory() {
  if (has(kEditNoHistory)) return;
  const std::string entered = trimRight(text_);
  if (entered.empty() || entered == trimRight(historySlot(wrapSlot(INVOERHISTORIENR - 1)))) return;
  historySlot(INVOERHISTORIENR) = text_;
  ++INVOERHISTORIENR;
}

void LineEditor::correctView() {
  if (!has(kEditScrolling)) {
    cursor_ = std::min(cursor_, limit_ + 1);
    return;
  }
  if (offset_ > 1 && cursor_ <= offset_) offset_ = cursor_ - 1;
  if (offset_ > 1 && limit_ + offset_ > length()) offset_ = length() - limit_ + 1;
  offset_ = std::max(offset_, 1);
  if (cursor_ - offset_ + 1 > limit_) offset_ = cursor_ > length() ? cursor_ - limit_ : cursor_ - limit_ + 1;
  offset_ = std::max(offset_, 1);
}

namespace {

// Where the field stands on the screen.
struct FieldPlace {
  int row, column, rows, width;
};

FieldPlace placeField(int row, int column, int limit, int flags) {
  const int padding = (flags & kEditPadded) != 0 ? 2 : 0;
  int rows = 1;
  while (limit / rows + column - 1 + padding > kScreenColumns && rows < limit) ++rows;
  return {row, column, rows, std::max(1, limit / rows)};
}

void drawField(const LineEditor& editor, const FieldPlace& place, bool inverse) {
  const int flags = editor.flags();
  const std::string& text = editor.text();
  for (int i = 1; i <= place.rows; ++i) {
    Positie(place.row + i - 1, place.column);
    if (inverse) inverseColour();
    if ((flags & kEditPadded) != 0) Print(" ");
    const auto from = static_cast<std::size_t>((i - 1) * place.width + editor.offset() - 1);
    std::string slice = from < text.size() ? text.substr(from) : std::string();
    if ((flags & kEditMasked) != 0) slice.assign(slice.size(), '*');
    const bool moreFollows = static_cast<int>(slice.size()) > place.width;
    slice.resize(static_cast<std::size_t>(place.width), ' ');
    if ((flags & kEditScrolling) != 0) {
      if (i == 1 && editor.offset() >= 2) slice[0] = static_cast<char>(174);
      if (i == place.rows && moreFollows) slice.back() = static_cast<char>(175);
    }
    Print(slice);
    if ((flags & kEditPadded) != 0) Print(" ");
    normalColour();
  }
}

void placeCursor(const LineEditor& editor, const FieldPlace& place, bool showCursor) {
  int c = editor.cursor();
  while (true) {
    const int row = std::min((c - editor.offset()) / place.width + 1, place.rows);
    int column = place.column + (c - editor.offset()) - (row - 1) * place.width;
    if ((editor.flags() & kEditPadded) != 0) ++column;
    if (column <= kScreenColumns || c <= 1) {
      Positie(place.row + row - 1, column);
      break;
    }
    --c;
  }
  if (showCursor) terminal().setCursorShape(editor.insertMode(), true);
}

}  // namespace

void InvoerRegel(std::string& text, int& flags, int& length, Key& keys, std::string_view allowed) {
  if ((flags & kEditPickCharacter) != 0) {
    std::string title = uiText(txt::kSpecialCharacters);
    title.erase(
        0, title.find_first_not_of(' ') == std::string::npos ? title.size() : title.find_first_not_of(' '));
    text = keys = SpeciaalTekenKeuze(title);
    return;
  }
  const int limit = length & 0xFF;
  LineEditor editor(text, flags, limit, (length >> 8) & 0xFF, keys, std::string(allowed));
  const FieldPlace place =
      placeField(terminal().cursorRow(), terminal().cursorColumn(), editor.limit(), flags);
  const bool inverse = (flags & (kEditInverse | kEditStaysInverse)) != 0;
  const bool showCursor = keys != kKeyListAll;
  drawField(editor, place, inverse);
  placeCursor(editor, place, showCursor);
  std::optional<Key> end;
  while ((flags & kEditShowOnly) == 0 && !end) {
    end = editor.press(ToetsLees());
    drawField(editor, place, inverse);
    placeCursor(editor, place, showCursor);
  }
  drawField(editor, place, inverse && (flags & kEditStaysInverse) != 0);
  if (end) keys = *end;
  text = editor.text();
  if ((flags & kEditCursorInLength) != 0)
    length = static_cast<std::uint16_t>(editor.limit() + 256 * editor.cursor());
  else
    length = editor.limit();
  flags = editor.insertMode() ? (flags | kEditInsert) : (flags & ~kEditInsert);
  terminal().setCursorShape(false, false);
  Positie(place.row, place.column);
}

void InvoerRegelAnsi(std::string& text, int& flags, int& length, Key& keys, std::string_view allowed) {
  std::string oem = ANSInaarOEM(text);
  flags |= kEditFileName;
  InvoerRegel(oem, flags, length, keys, allowed);
  flags &= ~kEditFileName;
  text = OEMnaarANSI(oem);
  if (keys != charKey(kEsc)) text = asDrivePath(text);
}

}  // namespace tolbrix::base
