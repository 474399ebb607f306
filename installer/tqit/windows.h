// TQIT's screen: a desktop over the whole console and scrolling windows in front of it, each
// framed with double lines while it has the focus and single lines otherwise. A window keeps
// its last lines, so that it is drawn again when another window has covered it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/tqit/log.h"

namespace tolbrix::tqit {

// A screen of cells; the console, or a memory grid in tests. Rows and columns count from 1.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  virtual void put(int row, int column, std::uint8_t character, std::uint8_t attribute) = 0;
  virtual std::uint8_t characterAt(int row, int column) const = 0;
  virtual void setCursor(int row, int column) = 0;
};

// A screen held in memory: for a run without a terminal, and for tests.
class MemorySurface : public Surface {
 public:
  MemorySurface(int rows, int columns);
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  void put(int row, int column, std::uint8_t character, std::uint8_t attribute) override;
  std::uint8_t characterAt(int row, int column) const override;
  std::uint8_t attributeAt(int row, int column) const;
  void setCursor(int row, int column) override;
  std::string row(int row) const;  // trailing blanks cut
  std::string text() const;        // every row, one line each

 private:
  bool inside(int row, int column) const;
  int rows_;
  int columns_;
  std::vector<std::uint8_t> characters_;
  std::vector<std::uint8_t> attributes_;
};

enum Colour : std::uint8_t { Black = 0, Blue = 1, Cyan = 3, LightGrey = 7, Yellow = 14, White = 15 };

struct Area {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;
};

inline constexpr std::size_t kSavedLines = 53;

class Scroller {
 public:
  Scroller(Surface& surface, Area area);
  void setColors(std::uint8_t background, std::uint8_t text);
  void setFramed(bool on);
  void setWideMargins(bool on) { wide_ = on; }
  // With a pause, the window never scrolls a line away unread: once it holds a screenful of
  // new lines and more text comes, it shows the prompt on its last row and calls the pause,
  // which waits for the reader.
  void setPause(std::string prompt, std::function<void()> pause);
  // The reader has seen the window, as when another window waited for a key in front of it.
  void markRead();
  void writeText(std::string_view text);
  void redraw();
  void clear();
  void activate();
  void deactivate();
  bool active() const { return active_; }
  int innerWidth() const;
  int innerHeight() const;
  // The screen row and column of the cursor.
  int screenRow() const { return inner().top + row_ - 1; }
  int screenColumn() const { return inner().left + column_ - 1; }
  const std::deque<std::string>& savedLines() const { return lines_; }
  void clearBottomRow();

 private:
  Area inner() const;
  void drawFrame();
  void put(char c);
  void newLine();
  void pauseForReader();
  std::uint8_t attribute() const { return static_cast<std::uint8_t>(background_ << 4 | text_); }

  Surface& surface_;
  Area area_;
  std::uint8_t background_ = Black;
  std::uint8_t text_ = White;
  bool framed_ = false;
  bool wide_ = false;
  bool active_ = false;
  int row_ = 1;
  int column_ = 1;
  std::deque<std::string> lines_;
  bool lineOpen_ = false;
  std::string pausePrompt_;
  std::function<void()> pause_;
  bool writing_ = false;       // new text is written, as against a redraw
  int unreadLines_ = 0;        // lines ended since the last pause
  bool pausePending_ = false;  // the window is full of unread lines
};

// The desktop covers the screen; windows stand in front of it, the last in front and focused.
class Desktop : public LogScreen {
 public:
  explicit Desktop(Surface& surface);
  Scroller& self() { return self_; }
  Scroller& focused() { return windows_.empty() ? self_ : *windows_.back(); }
  void add(Scroller& window);
  void remove(Scroller& window);
  void toFront(Scroller& window);
  void redraw();
  // The layout windows 0 and 1 that level letters bring to the front.
  void setLayout(std::vector<Scroller*> windows) { layout_ = std::move(windows); }

  void writeText(std::string_view cp437) override { focused().writeText(cp437); }
  void bringToFront(int window) override;
  void clear() override { focused().clear(); }

 private:
  Scroller self_;
  std::vector<Scroller*> windows_;
  std::vector<Scroller*> layout_;
};

// The row below the focused window's cursor when it leaves `rows` rows below, else 0.
int windowRowBelowCursor(Desktop& desktop, int screenRows, int rows);
std::string centred(std::string_view text, int width);

}  // namespace tolbrix::tqit
