#include "utils/text_editor.h"

#include <optional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "texts/tq_utils.h"
#include "utils/editor_state.h"
#include "utils/line_form.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr std::string_view kWorkFile = "TQ{UT5}.TMP";
constexpr std::string_view kMarkers = " .:*";
constexpr int kMarkerDistance = 5;
constexpr std::uint8_t kWindowBackground = 7;
constexpr char kScrollUpMark = '\x18', kScrollDownMark = '\x19';

std::string workFileName() {
  return base::TEMPPATH + std::string(kWorkFile);
}

// The list file, open for the whole run, as numbered lines of one length.
class ListFile {
 public:
  ListFile(std::string name, int recordLength) : name_(std::move(name)), length_(recordLength) {}
  ~ListFile() { close(); }
  ListFile(const ListFile&) = delete;
  ListFile& operator=(const ListFile&) = delete;

  bool open() {
    close();
    number_ = base::OpenenBestand(name_, "R", "RW", "RW", length_);
    return number_ > 0;
  }
  void close() {
    base::SluitenBestand(number_);
    number_ = 0;
  }
  int count() const {
    return static_cast<int>(base::fileLength(number_) / static_cast<std::uint64_t>(length_));
  }
  std::string line(int n) const {
    const auto record = base::readRecord(number_, static_cast<std::uint64_t>(n));
    std::string text = record.ok() ? record.value() : std::string();
    text.resize(static_cast<std::size_t>(textLength()), ' ');
    return text;
  }
  bool write(int n, const std::string& text) const {
    return base::writeRecord(number_, static_cast<std::uint64_t>(n), text + "\r\n").ok();
  }
  int textLength() const { return length_ - 2; }
  const std::string& name() const { return name_; }

  // The work file takes the list file's place; false when the list cannot be opened again.
  bool replaceBy(const std::string& work) {
    close();
    if (base::BestandBestaat(work)) {
      (void)base::WissenBestand(name_);
      if (!base::BestandHernoem(work, name_)) (void)base::BestandVerplaatsen(work, name_);
    }
    return open();
  }

 private:
  std::string name_;
  int length_;
  int number_ = 0;
};

// Writes the lines that `pick` yields, in order, to the work file; false when it cannot be made.
template <typename Pick>
bool writeWorkFile(Pick pick) {
  const std::string work = workFileName();
  const base::FileNumberGuard file(base::OpenenBestand(work, "O", "W", "RW"));
  if (!file) {
    showUnopenable(work);
    return false;
  }
  bool written = true;
  pick([&](const std::string& text) { written = written && base::writeLine(file.get(), text).ok(); });
  if (!written) showUnopenable(work);
  return written;
}

struct Layout {
  int top = 0, bottom = 0, left = 0, right = 0, rows = 0;
  int firstTextRow() const { return top + 3; }
  int keyHelpRow() const { return bottom - 1; }
};

class Editor {
 public:
  Editor(const std::string& file, int width, int recordLength, std::string_view title, int options)
      : list_(file, recordLength), width_(width), title_(title), options_(options) {
    std::string help = " " + text(txt::kEditorKeyHelp) + " ";
    const auto marker = help.find(base::kHotkeyMarker);
    if (marker != std::string::npos && marker + 1 < help.size())
      hotkey_ = static_cast<char>(base::upperCase(static_cast<unsigned char>(help[marker + 1])));
    keyHelp_ = help;
  }

  EditorResult run() {
    if (!list_.open()) return {};
    state_.reload(list_.count());
    if (state_.count() == 0) return {};
    openWindow();
    const EditorResult result = loop();
    closeWindow();
    return result;
  }

 private:
  enum class Step { Go, Finished, Cancelled, Failed };

  int textWidth() const { return width_ - ((options_ & kMarginColumns) != 0 ? 4 : 2); }

  void openWindow() {
    const int rows = state_.rows();
    layout_.rows = rows;
    layout_.top = 12 - (rows + 4) / 2;
    layout_.bottom = layout_.top + rows + 5;
    layout_.left = 41 - width_ / 2;
    layout_.right = layout_.left + width_ - 1;
    saved_ = base::SchermBewaar(layout_.top, layout_.left, layout_.bottom, layout_.right);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(layout_.top, layout_.left, layout_.bottom, layout_.right, base::kFrameDouble);
    base::PrintAt(layout_.top + 1, layout_.left + 1, title_.substr(0, static_cast<std::size_t>(width_ - 2)));
    const std::string separator = '\xC7' + std::string(static_cast<std::size_t>(width_ - 2), '\xC4') + '\xB6';
    base::PrintAt(layout_.top + 2, layout_.left, separator);
    base::PrintAt(layout_.bottom - 2, layout_.left, separator);
    drawKeyHelp(false);
    drawAll();
  }

  void closeWindow() {
    list_.close();
    base::SchermHerstel(0, 0, saved_);
  }

  // A rewrite may change the number of lines: the window takes the new size.
  void resizeWindow() {
    if (state_.rows() == layout_.rows) {
      drawAll();
      return;
    }
    base::SchermHerstel(0, 0, saved_);
    openWindow();
  }

  std::string shown(int line) {
    std::string body = list_.line(line);
    body.resize(static_cast<std::size_t>(textWidth()), ' ');
    if ((options_ & kMarginColumns) != 0) body = " " + body + " ";
    if (!state_.kept(line)) body.assign(body.size(), ' ');
    return body;
  }

  void drawLine(int line, bool highlighted) {
    base::Kleur(base::kPairMessage, highlighted ? base::Shade::Inverse : base::Shade::Normal);
    base::PrintAt(layout_.firstTextRow() + line - state_.top(), layout_.left + 1, shown(line));
    base::Kleur(base::kPairMessage);
  }

  void drawAll() {
    for (int row = 0; row < state_.rows(); ++row) drawLine(state_.top() + row, false);
  }

  void drawKeyHelp(bool highlighted) {
    const int column = 40 - static_cast<int>(base::withoutMarkers(keyHelp_).size()) / 2;
    base::Positie(layout_.keyHelpRow(), column);
    if (highlighted) {
      base::Kleur(base::kPairMessage, base::Shade::Inverse);
      base::Print(base::withoutMarkers(keyHelp_));
    } else {
      base::Kleur(base::kPairMessage);
      base::TekstSneltoets(keyHelp_);
    }
    base::Kleur(base::kPairMessage);
  }

  void highlight(bool on) {
    if (state_.onKeyHelp()) {
      drawKeyHelp(on);
    } else {
      drawLine(state_.current(), on);
    }
  }

  void scrollMarks() {
    base::Kleur(base::kPairMessage);
    base::PrintAt(layout_.firstTextRow(), layout_.left + 1,
                  std::string(1, state_.top() > 1 ? kScrollUpMark : ' '));
    base::PrintAt(layout_.firstTextRow() + state_.rows() - 1, layout_.left + 1,
                  std::string(1, state_.linesBelow() ? kScrollDownMark : ' '));
  }

  void applyRedraw(Redraw redraw) {
    const int first = layout_.firstTextRow(), last = first + state_.rows() - 1;
    switch (redraw) {
      case Redraw::None:
      case Redraw::Line:
        return;
      case Redraw::All:
        drawAll();
        return;
      case Redraw::ScrollUp:
        base::SchermSchuifOmhoog(first, layout_.left + 1, last, layout_.right - 1, 1);
        drawLine(state_.current(), false);
        return;
      case Redraw::ScrollDown:
        base::SchermSchuifOmlaag(first, layout_.left + 1, last, layout_.right - 1, 1);
        drawLine(state_.current(), false);
        return;
    }
  }

  void cycleMarker(int column) {
    std::string line = list_.line(state_.current());
    const auto at = static_cast<std::size_t>(column - 1);
    if (column < 1 || at >= line.size()) return;
    const char marker = line[at];
    if (kMarkers.find(marker) != std::string_view::npos) line[at] = nextMarker(marker);
    (void)list_.write(state_.current(), line);
  }

  // The list rewritten through the work file, with the lines that `order` gives.
  bool rewrite(const std::vector<int>& order) {
    if (!writeWorkFile([&](auto put) {
          for (const int line : order) put(list_.line(line));
        }))
      return true;
    if (!list_.replaceBy(workFileName())) return false;
    state_.reload(list_.count());
    changed_ = true;
    return true;
  }

  std::vector<int> allLines() const {
    std::vector<int> order;
    for (int line = 1; line <= state_.count(); ++line) order.push_back(line);
    return order;
  }

  Step swapWith(int step) {
    const int current = state_.current();
    std::vector<int> order = allLines();
    std::swap(order[static_cast<std::size_t>(current - 1)],
              order[static_cast<std::size_t>(current - 1 + step)]);
    if (!rewrite(order)) return Step::Failed;
    state_.followSwap(step);
    resizeWindow();
    return Step::Go;
  }

  Step copyCurrent() {
    std::vector<int> order = allLines();
    order.insert(order.begin() + state_.current(), state_.current());
    if (!rewrite(order)) return Step::Failed;
    resizeWindow();
    return Step::Go;
  }

  // The current line changed in the line form takes its sorted place; dropped lines go.
  Step lineForm() {
    const std::string old = list_.line(state_.current());
    std::optional<LineFields> fields;
    {
      const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
      fields = editLineFields(lineFields(old));
    }
    if (!fields) return Step::Go;
    const std::string changed =
        lineWithFields(old, *fields).substr(0, static_cast<std::size_t>(list_.textLength()));
    if (changed == old) return Step::Go;
    std::vector<std::string> others;
    for (int line = 1; line <= state_.count(); ++line)
      if (line != state_.current() && state_.kept(line)) others.push_back(list_.line(line));
    others.insert(others.begin() + static_cast<std::ptrdiff_t>(sortedPlace(others, changed)), changed);
    if (!writeWorkFile([&](auto put) {
          for (const std::string& line : others) put(line);
        }))
      return Step::Go;
    if (!list_.replaceBy(workFileName())) return Step::Failed;
    state_.reload(list_.count());
    changed_ = true;
    resizeWindow();
    return Step::Go;
  }

  Step finish() {
    if (state_.allKept() && !changed_) {
      result_ = state_.count();
      return Step::Finished;
    }
    base::Answer answer;
    {
      const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
      base::AttribuutZet(layout_.top, layout_.left, layout_.bottom, layout_.right, kWindowBackground);
      answer = base::BestandFoutVenster();
    }
    if (answer == base::Answer::No) return Step::Cancelled;
    if (answer == base::Answer::Esc) return Step::Go;
    std::vector<int> keptLines;
    for (int line = 1; line <= state_.count(); ++line)
      if (state_.kept(line)) keptLines.push_back(line);
    if (!writeWorkFile([&](auto put) {
          for (const int line : keptLines) put(list_.line(line));
        })) {
      result_ = 0;
      return Step::Finished;
    }
    list_.close();
    if (!list_.replaceBy(workFileName())) return Step::Failed;
    result_ = static_cast<int>(keptLines.size());
    return Step::Finished;
  }

  std::optional<Move> moveOf(const base::Key& key) const {
    const struct {
      std::uint8_t scan;
      Move move;
    } moves[] = {{base::scan::kHome, Move::Home},         {base::scan::kEnd, Move::End},
                 {base::scan::kDown, Move::Down},         {base::scan::kUp, Move::Up},
                 {base::scan::kPageDown, Move::PageDown}, {base::scan::kPageUp, Move::PageUp}};
    for (const auto& entry : moves)
      if (key == base::extendedKey(entry.scan)) return entry.move;
    return std::nullopt;
  }

  Step act(const base::Key& key) {
    const bool onLine = !state_.onKeyHelp();
    const bool finishKey =
        (base::isChar(key, base::kEnter) && !onLine) ||
        (hotkey_ != '\0' && base::isCharacter(key) &&
         base::upperCase(static_cast<unsigned char>(key[0])) == static_cast<unsigned char>(hotkey_));
    if (base::isChar(key, base::kEsc)) return Step::Cancelled;
    if (finishKey) return finish();
    if (const auto move = moveOf(key)) {
      applyRedraw(state_.move(*move));
      return Step::Go;
    }
    if (!onLine) return Step::Go;
    if (base::isChar(key, base::kEnter)) {
      const bool formOffered = (options_ & (kLineForm | kLineFormToo)) != 0;
      return formOffered && state_.kept(state_.current()) ? lineForm() : Step::Go;
    }
    const int marker = (options_ / 256) % 256;
    if (base::isChar(key, ' ')) {
      state_.toggleKept();
    } else if ((options_ & kMarkerKeys) != 0 && key == base::extendedKey(base::scan::kLeft)) {
      cycleMarker(marker);
    } else if ((options_ & kMarkerKeys) != 0 && key == base::extendedKey(base::scan::kRight)) {
      cycleMarker(marker + kMarkerDistance);
    } else if ((options_ & kMoveKeys) != 0 && base::isChar(key, base::kTab) &&
               state_.current() < state_.count()) {
      return swapWith(1);
    } else if ((options_ & kMoveKeys) != 0 && key == base::extendedKey(base::scan::kShiftTab) &&
               state_.current() > 1) {
      return swapWith(-1);
    } else if ((options_ & kCopyKey) != 0 && key == base::extendedKey(base::scan::kInsert) &&
               state_.kept(state_.current())) {
      return copyCurrent();
    }
    return Step::Go;
  }

  EditorResult loop() {
    for (;;) {
      scrollMarks();
      highlight(true);
      const base::Key key = base::ToetsLees();
      highlight(false);
      switch (act(key)) {
        case Step::Go:
          continue;
        case Step::Finished:
          return {false, result_};
        case Step::Cancelled:
          return {true, 0};
        case Step::Failed:
          showUnopenable(list_.name());
          return {false, 0};
      }
    }
  }

  ListFile list_;
  int width_;
  std::string title_;
  int options_;
  std::string keyHelp_;
  char hotkey_ = '\0';
  EditorState state_;
  Layout layout_;
  base::SavedScreen saved_;
  bool changed_ = false;
  int result_ = 0;
};

}  // namespace

char nextMarker(char marker) {
  const auto at = kMarkers.find(marker);
  if (at == std::string_view::npos) return marker;
  return kMarkers[(at + 1) % kMarkers.size()];
}

std::optional<int> reviewList(const std::string& file, const Review& review) {
  for (;;) {
    clearWorkArea();
    EditorResult result;
    {
      const base::ScreenGuard row25(25, 1, 25, base::kScreenColumns);
      keyHelp(review.keyHelp);
      result = TekstBewerker(file, review.width, review.recordLength, text(review.title), review.options);
    }
    if (result.cancelled) {
      if (answeredYes({text(review.stopQuestion)}, base::kMessageCentred, Proposed::Yes)) return std::nullopt;
      continue;
    }
    if (result.lines == 0) return std::nullopt;
    return result.lines;
  }
}

EditorResult TekstBewerker(const std::string& file, int width, int recordLength, std::string_view title,
                           int options) {
  Editor editor(file, width, recordLength, title, options);
  return editor.run();
}

}  // namespace tolbrix::utils
