#include "base/ui/keyboard.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/file_access.h"
#include "base/ui/messages.h"
#include "base/ui/ui_texts.h"

namespace tolbrix::base {

KeyBuffer KEYBUFFER;
int MAKRODEF = 0;
std::string MAKROTOETSENBUFFER;
int MAKROTELLER = 0;
int MAKROLAATSTE = 0;

Key KeyBuffer::takeKey() {
  const std::lock_guard lock(mutex_);
  if (keys_.empty()) return {};
  const std::size_t length = keys_[0] == '\0' && keys_.size() > 1 ? 2 : 1;
  Key key = keys_.substr(0, length);
  keys_.erase(0, length);
  return key;
}

std::string KeyBuffer::takeAll() {
  const std::lock_guard lock(mutex_);
  return std::exchange(keys_, {});
}

void KeyBuffer::replace(std::string keys) {
  const std::lock_guard lock(mutex_);
  keys_ = std::move(keys);
}

void KeyBuffer::prepend(std::string_view keys) {
  const std::lock_guard lock(mutex_);
  keys_.insert(0, keys);
}

void KeyBuffer::append(std::string_view keys) {
  const std::lock_guard lock(mutex_);
  keys_.append(keys);
}

bool KeyBuffer::empty() const {
  const std::lock_guard lock(mutex_);
  return keys_.empty();
}

std::string KeyBuffer::contents() const {
  const std::lock_guard lock(mutex_);
  return keys_;
}

std::string pasteFilter(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    if (ch == kTab)
      out.push_back(' ');
    else if (code >= 32 || ch == kPilcrow || ch == kSection)
      out.push_back(ch);
  }
  return out;
}

namespace {

int lastModifiers = 0;
int pastedLineEndTakers = 0;

int shiftBits(std::uint8_t modifiers) {
  return ((modifiers & platform::kShift) != 0 ? kLeftShift : 0) |
         ((modifiers & platform::kCtrl) != 0 ? kLeftCtrl : 0) |
         ((modifiers & platform::kAlt) != 0 ? kLeftAlt : 0);
}

Key keyFromEvent(const KeyEvent& event) {
  switch (event.kind) {
    case KeyEvent::Kind::HangUp:
      throw TerminalGone();
    case KeyEvent::Kind::Extended:
      return extendedKey(event.scanCode);
    case KeyEvent::Kind::Resized:
      return screenResized();
    case KeyEvent::Kind::Character:
      break;
  }
  const char ch = static_cast<char>(event.character);
  if (event.pasted) {
    if (ch == kEnter && pastedLineEndTakers > 0) return charKey(kEnter);
    return pasteFilter(std::string_view(&ch, 1));
  }
  if (ch == kCtrlC) {
    // Ctrl+C breaks off whatever is queued, a playing macro included.
    KEYBUFFER.replace(std::string(1, kCtrlC));
    return {};
  }
  return charKey(ch);
}

}  // namespace

PastedLineEndsAsEnter::PastedLineEndsAsEnter() {
  ++pastedLineEndTakers;
}
PastedLineEndsAsEnter::~PastedLineEndsAsEnter() {
  --pastedLineEndTakers;
}

namespace {

Key readTerminal(std::optional<std::chrono::milliseconds> timeout) {
  const std::optional<KeyEvent> event = terminal().readKey(timeout);
  if (!event) return {};
  lastModifiers = shiftBits(event->modifiers);
  return keyFromEvent(*event);
}

// The recording indicator on row 1.
struct Indicator {
  SavedScreen row1;
  std::time_t shownAt = -1;
};
Indicator indicator;

constexpr std::uint8_t kBlackOnWhite = 240, kWhiteOnBlack = 15;

char macroDigit(int macro) {
  return static_cast<char>('0' + macro % 10);
}

std::string indicatorText() {
  std::string text = uiText(txt::kMacroRecording) + "ALT" + macroDigit(MAKRODEF) + uiText(txt::kMacroKeys) +
                     std::to_string(MAKROTELLER) + uiText(txt::kMacroStop);
  const double half = (kScreenColumns - static_cast<double>(text.size())) / 2.0;
  const auto blanks = static_cast<long>(std::nearbyint(half));  // halves to the even number
  if (blanks > 0) text.insert(0, static_cast<std::size_t>(blanks), ' ');
  text.resize(kScreenColumns, ' ');
  return text;
}

void refreshIndicator(std::time_t now) {
  if (indicator.row1.empty()) indicator.row1 = SchermBewaar(1, 1, 1, kScreenColumns);
  TekstOpPositie(1, 1, indicatorText());
  AttribuutZet(1, 1, 1, kScreenColumns, now % 2 == 0 ? kBlackOnWhite : kWhiteOnBlack);
  indicator.shownAt = now;
}

void beepIfEnabled() {
  if (optionSet(kOptionBeep)) terminal().beep();
}

void startRecording(int macro) {
  MAKRODEF = macro;
  MAKROTOETSENBUFFER.clear();
  MAKROLAATSTE = 0;
  MAKROTELLER = 0;
  indicator.shownAt = -1;
  beepIfEnabled();
}

void stopRecording() {
  // A macro that cannot be written stays playable from memory until the program ends.
  (void)writeWholeFile(macroFileName(MAKRODEF), MAKROTOETSENBUFFER);
  MAKROLAATSTE = MAKRODEF;
  MAKRODEF = 0;
  beepIfEnabled();
  macroIndicatorGiveBackRow1();
}

void playMacro(int macro) {
  if (macro != MAKROLAATSTE) {
    const std::optional<std::string> keys = readWholeFile(macroFileName(macro));
    MAKROTOETSENBUFFER = keys.value_or("");
    MAKROLAATSTE = keys ? macro : 0;
  }
  KEYBUFFER.replace(MAKROTOETSENBUFFER);
}

constexpr int kModifierMask = 63;

// True when the key was a macro key and has been swallowed.
bool handleMacroKey(const Key& key) {
  const std::uint8_t scan = scanOf(key);
  if (scan < scan::kAlt1 || scan > scan::kAlt0) return false;
  const int macro = scan - scan::kAlt1 + 1;
  const int state = ShiftStatus() & kModifierMask;
  if (state == (kLeftCtrl | kLeftAlt)) {
    terminal().drainKeys();
    if (MAKRODEF != 0)
      stopRecording();
    else
      startRecording(macro);
    return true;
  }
  if (state == kLeftAlt) {
    if (MAKRODEF == 0) playMacro(macro);
    return true;
  }
  return false;
}

std::chrono::milliseconds untilNextSecond() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
  return std::chrono::milliseconds(1000 - ms);
}

Key pollForKey() {
  paintPendingProgress();
  while (true) {
    if (MAKRODEF != 0) {
      const std::time_t now = std::time(nullptr);
      if (now != indicator.shownAt) refreshIndicator(now);
    }
    Key key = readTerminal(MAKRODEF != 0 ? std::optional(untilNextSecond()) : std::nullopt);
    if (!key.empty()) return key;
    if (!KEYBUFFER.empty()) return KEYBUFFER.takeAll();
  }
}

}  // namespace

std::string macroFileName(int macro) {
  return CATPATH + "ALT" + macroDigit(macro) + ".KEY";
}

void saveRunningMacro() {
  if (MAKRODEF != 0) stopRecording();
}

int ShiftStatus() {
  return lastModifiers;
}

Key InkeyAlt() {
  return readTerminal(std::chrono::milliseconds(0));
}

bool escapeTyped() {
  const Key key = InkeyAlt();
  if (isChar(key, kEsc)) return true;
  KEYBUFFER.append(key);
  return false;
}

namespace {

// A key read while waiting goes back to the front of the buffer, so the next read gets it.
bool keyArrivedWithin(std::optional<std::chrono::milliseconds> time) {
  if (!KEYBUFFER.empty()) return true;
  const Key key = readTerminal(time);
  if (key.empty()) return false;
  KEYBUFFER.prepend(key);
  return true;
}

}  // namespace

void Wacht(int milliseconds) {
  constexpr int kUntilKey = -1, kInterruptibleFrom = 100, kStep = 50;
  if (milliseconds == kUntilKey) {
    while (!keyArrivedWithin(std::nullopt)) {
    }
    return;
  }
  if (milliseconds < 0) return;
  int left = milliseconds;
  if (milliseconds >= kInterruptibleFrom) {
    for (; left > kStep; left -= kStep)
      if (keyArrivedWithin(std::chrono::milliseconds(kStep))) return;
  }
  terminal().refresh();
  std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

Key ToetsLees() {
  while (true) {
    if (MAKRODEF == 0) {
      if (Key key = KEYBUFFER.takeKey(); !key.empty()) {
        lastModifiers = 0;
        return key;
      }
    }
    Key key = KEYBUFFER.takeAll();
    if (key.empty()) key = pollForKey();
    if (handleMacroKey(key)) continue;
    if (MAKRODEF != 0 && key != screenResized()) {
      MAKROTOETSENBUFFER += key;
      ++MAKROTELLER;
      indicator.shownAt = -1;
    }
    return key;
  }
}

void TekstOpPositie(int row, int column, std::string_view text) {
  const int cursorRow = terminal().cursorRow(), cursorColumn = terminal().cursorColumn();
  PrintAt(row, column, text);
  terminal().setCursor(cursorRow, cursorColumn);
}

void macroIndicatorGiveBackRow1() {
  if (indicator.row1.empty()) return;
  const SavedScreen row1 = std::exchange(indicator.row1, {});
  SchermHerstel(0, 0, row1);
  indicator.shownAt = -1;
}

}  // namespace tolbrix::base
