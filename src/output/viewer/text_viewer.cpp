// The viewer's screen: the text rows, the status row, the search window and the table of keys
// over a ViewerState.
#include "output/viewer/text_viewer.h"

#include <array>
#include <cstdio>
#include <string>

#include "base/io/file_numbers.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "output/viewer/viewer_state.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

using base::Key;

constexpr int kColumns = 80;
constexpr std::size_t kSearchLength = 50;
constexpr char kLineEndMarker = 27;
constexpr std::string_view kPageBreakText = "\f";

class OpenFileSource : public ByteSource {
 public:
  explicit OpenFileSource(int number) : number_(number) {}
  FilePosition size() const override { return static_cast<FilePosition>(base::fileLength(number_)); }
  std::string read(FilePosition first, std::size_t count) override {
    if (!base::seekByte(number_, static_cast<std::uint64_t>(first))) return {};
    auto bytes = base::readBytes(number_, count);
    return bytes ? std::move(*bytes) : std::string{};
  }

 private:
  int number_;
};

void beepIfAsked() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string formatted(const char* format, long long value) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), format, value);
  return buffer.data();
}

class ViewerScreen {
 public:
  ViewerScreen(ViewerFile& file, int height, int width, int helpText)
      : state_(file, height),
        searchKey_(base::ToetsCodes(base::ProgTekst(txt::kViewerSearchKey))),
        againKey_(base::ToetsCodes(base::ProgTekst(txt::kViewerSearchAgainKey))) {
    if (helpText == 0)
      helpText =
          base::SYSINFO.INITREGELS == base::SYSINFO.MAXREGELS ? txt::kViewerKeys : txt::kViewerKeysWithHeight;
    base::Kleur(base::kPairMessage);
    base::PrintAt(height, 1, std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
    base::Positie(height, kViewerHelpColumn);
    base::TekstSneltoets(base::ProgTekst(helpText));
    base::Kleur(base::kPairScreen);
    state_.fill(1, 1);
  }

  // Runs until a key ends the viewer; that key.
  Key run(const Key& exitKeys) {
    for (;;) {
      drawRows();
      drawStatus(state_.topPercent(), state_.bottomPercent());
      Key key = base::ToetsLees();
      if (base::isCharacter(key)) key = base::UPCASE(key);
      (void)base::InkeyAlt();  // a key held down does not run on
      if (exitKeys == base::kKeyListAll || base::keyListMatches(exitKeys, key)) return key;
      if (base::isChar(key, base::kEsc)) return key;
      act(key);
    }
  }

 private:
  void drawRows() {
    if (!state_.redrawAll() && state_.column() == drawnColumn_) return;
    for (int r = 1; r <= state_.textRows(); ++r) {
      (void)base::InkeyAlt();  // keys typed while the screen is drawn are dropped
      drawRow(r);
    }
    state_.takeHit();
    drawnColumn_ = state_.column();
    state_.drawn();
  }

  void drawRow(int r) {
    const int screenRow = r + 1;
    const ViewerLine& line = state_.row(r);
    base::PrintAt(screenRow, 1, std::string(kColumns, ' '));
    const auto first = static_cast<std::size_t>(state_.column() - 1);
    const std::size_t length = line.text.size();
    if (line.start > 0 && !line.text.empty()) {
      if (first < length) base::PrintAt(screenRow, 1, std::string_view(line.text).substr(first, kColumns));
      if (state_.marker() && first <= length && length < first + kColumns)
        base::PrintAt(screenRow, static_cast<int>(length - first) + 1, std::string(1, kLineEndMarker));
    }
    drawHit(r, line);
    if (base::debugFlag(base::kDebugExchange)) {
      base::PrintAt(screenRow, 60, formatted("%-10lld", line.endBefore));
      base::PrintAt(screenRow, 70, formatted("%-10lld", line.start));
    }
  }

  void drawHit(int r, const ViewerLine& line) {
    const auto& hit = state_.waitingHit();
    if (!hit || hit->row != r) return;
    const FilePosition column = hit->column - state_.column() + 1;
    if (column < 1 || column > kColumns || hit->column < 1) return;
    const std::string text = line.text.size() >= static_cast<std::size_t>(hit->column)
                                 ? line.text.substr(static_cast<std::size_t>(hit->column - 1), hit->length)
                                 : std::string{};
    base::inverseColour();
    base::PrintAt(r + 1, static_cast<int>(column),
                  text.substr(0, static_cast<std::size_t>(kColumns - column + 1)));
    base::normalColour();
  }

  void drawStatus(int top, int bottom) {
    std::string status = formatted(" %3lld", top) + "-" + formatted("%3lld", bottom) + "%";
    status += state_.column() >= 2 ? "  " + formatted("%+5lld", state_.column() - 1) + "     "
                                   : std::string(12, ' ');
    base::Kleur(base::kPairMessage);
    base::PrintAt(state_.height(), 1, status);
    base::Kleur(base::kPairScreen);
  }

  void act(const Key& key) {
    if (key == searchKey_) return searchDialog();
    if (key == againKey_) return searchAgain();
    if (base::isChar(key, base::kTab)) return horizontal(10);
    if (base::isChar(key, ' ')) return state_.toggleMarker();
    if (base::isChar(key, base::kEnter)) return debugDump();
    switch (base::scanOf(key)) {
      case base::scan::kDown:
        return moved(state_.down(), true);
      case base::scan::kUp:
        return moved(state_.up(), true);
      case base::scan::kPageDown:
        return moved(state_.pageDown(), true);
      case base::scan::kPageUp:
        return moved(state_.pageUp(), true);
      case base::scan::kCtrlHome:
        return moved(state_.toStart(), true);
      case base::scan::kCtrlEnd:
        return moved(state_.toEnd(), false);
      case base::scan::kHome:
        return state_.scrollTo(1);
      case base::scan::kEnd:
        return state_.scrollToLongest();
      case base::scan::kRight:
        return horizontal(2);
      case base::scan::kLeft:
        return horizontal(-2);
      case base::scan::kShiftTab:
        return horizontal(-10);
      case base::scan::kCtrlPageUp:
        return pageBreakSearch(SearchDirection::Backward);
      case base::scan::kCtrlPageDown:
        return pageBreakSearch(SearchDirection::Forward);
      case base::scan::kAltF1:
        return switchHeight();
      default:
        return;
    }
  }

  // After a move the search goes on from the top row; Ctrl+End counts only when it moved.
  void moved(bool didMove, bool always) {
    if (didMove || always) state_.searchFromTop();
  }

  void horizontal(FilePosition columns) {
    state_.scrollBy(columns);
    state_.searchFromTop();
  }

  void pageBreakSearch(SearchDirection direction) {
    pageBreakPending_ = true;
    pageBreakDirection_ = direction;
    base::KEYBUFFER.prepend(againKey_);
  }

  void searchAgain() {
    const std::string text = pageBreakPending_ ? std::string(kPageBreakText) : searchText_;
    const SearchDirection direction = pageBreakPending_ ? pageBreakDirection_ : direction_;
    pageBreakPending_ = false;
    if (text.empty()) {
      base::KEYBUFFER.prepend(searchKey_);
      return;
    }
    const auto progress = [this](int percent) {
      drawStatus(percent, percent);
      base::terminal().refresh();
      return !base::isChar(base::InkeyAlt(), base::kEsc);
    };
    if (!state_.search(text, direction, progress)) beepIfAsked();
  }

  void searchDialog() {
    {
      const base::ScreenGuard keep(7, 4, 15, 77);
      base::Kleur(base::kPairMessage);
      base::KaderTeken(8, 5, 14, 76, base::kFrameDouble);
      base::PrintAt(12, 5, std::string(1, '\xC7') + std::string(70, '\xC4') + '\xB6');
      const std::string forward = " " + base::ProgTekst(txt::kViewerSearchForward) + " ";
      const std::string backward = " " + base::ProgTekst(txt::kViewerSearchBackward) + " ";
      const int forwardColumn = 21 - static_cast<int>(forward.size() - 2) / 2;
      const int backwardColumn = 57 - static_cast<int>(backward.size() - 2) / 2;
      base::PrintAt(13, forwardColumn, forward);
      base::PrintAt(13, backwardColumn, backward);
      runSearchFields(forward, forwardColumn, backward, backwardColumn);
    }
    base::Kleur(base::kPairScreen);
  }

  void runSearchFields(const std::string& forward, int forwardColumn, const std::string& backward,
                       int backwardColumn) {
    int field = 1;
    for (;;) {
      if (field == 1) {
        const std::string prompt = base::ProgTekst(txt::kViewerSearchFor);
        base::PrintAt(10, 7, prompt);
        if (searchText_ == kPageBreakText) searchText_.clear();
        Key keys = " <0+80> ";
        int flags = base::kEditCapitals | base::kEditInverse;
        int length = static_cast<int>(kSearchLength);
        base::InvoerRegel(searchText_, flags, length, keys);
        if (base::isChar(keys, base::kEsc)) return;
        if (base::isChar(keys, base::kEnter) || base::isExtended(keys, base::scan::kDown)) field = 2;
        continue;
      }
      const bool isForward = field == 2;
      const std::string& label = isForward ? forward : backward;
      const int column = isForward ? forwardColumn : backwardColumn;
      base::inverseColour();
      base::PrintAt(13, column, label);
      base::normalColour();
      const Key key = base::ToetsLees();
      base::PrintAt(13, column, label);
      if (base::isChar(key, base::kEsc)) return;
      if (base::isChar(key, base::kEnter)) {
        direction_ = isForward ? SearchDirection::Forward : SearchDirection::Backward;
        if (!searchText_.empty()) base::KEYBUFFER.prepend(againKey_);
        return;
      }
      if (base::isExtended(key, base::scan::kUp)) field = 1;
      if (isForward && base::isExtended(key, base::scan::kRight)) field = 3;
      if (!isForward && base::isExtended(key, base::scan::kLeft)) field = 2;
    }
  }

  void switchHeight() {
    const auto& info = base::SYSINFO;
    if (info.INITREGELS == info.MAXREGELS) return;
    const int height = state_.height();
    const base::SavedScreen title = base::SchermBewaar(1, 1, 1, kColumns);
    const base::SavedScreen status = base::SchermBewaar(height, 1, height, kColumns);
    const int next = height == info.INITREGELS ? info.MAXREGELS : info.INITREGELS;
    base::SchermBreedte(kColumns, next, 0);
    base::SchermHerstel(0, 0, title);
    base::SchermHerstel(next, 1, status);
    state_.setHeight(next);
  }

  void debugDump() {
    if (!base::debugFlag(base::kDebugExchange)) return;
    const int height = state_.height();
    int row = 2;
    for (int i = 0; i <= height / 2 + 1; ++i) {
      std::string line = slotText(i) + "      ";
      if (height / 2 + i <= base::SYSINFO.MAXREGELS) line += slotText(height / 2 + i);
      base::PrintAt(row++, 1, std::string(40, ' '));
      base::PrintAt(row - 1, 1, line);
    }
    base::PrintAt(row++, 1, std::string(40, ' '));
    base::PrintAt(row - 1, 1,
                  formatted("%d", state_.topSlot()) + " " +
                      formatted("%lld", static_cast<long long>(state_.fileSize())));
    base::PrintAt(row, 1, std::string(40, ' '));
  }

  std::string slotText(int s) const {
    if (s < 0 || s >= state_.height()) return {};
    const ViewerLine& line = state_.slot(s);
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%2d  %2d %6lld", s, line.endBefore,
                  static_cast<long long>(line.start));
    return buffer.data();
  }

  ViewerState state_;
  Key searchKey_;
  Key againKey_;
  FilePosition drawnColumn_ = 1;
  std::string searchText_;
  SearchDirection direction_ = SearchDirection::Forward;
  bool pageBreakPending_ = false;
  SearchDirection pageBreakDirection_ = SearchDirection::Forward;
};

void leave() {
  base::SchermBreedte(kColumns, base::SYSINFO.INITREGELS, 0);
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 1, 24, kColumns, base::kFrameClear);
}

}  // namespace

void BestandViewer(std::string_view name, int height, int width, Key& keys, int helpText) {
  const base::FileNumberGuard file(base::OpenenBestand(name, "B", "R", "W"));
  if (!file) return;
  OpenFileSource source(file.get());
  if (source.size() <= 0) return;
  ViewerFile viewerFile(source);
  height = std::clamp(height, 3, base::SYSINFO.MAXREGELS + 1);
  ViewerScreen screen(viewerFile, height, width, helpText);
  keys = screen.run(keys);
  leave();
}

}  // namespace tolbrix::output
