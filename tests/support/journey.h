// A journey runs a real program in a pseudo-terminal of its own, with an installation of its
// own, presses keys by name and reads the screen as a terminal would show it. Every wait is
// for something the screen shows, and a wait that fails prints the screen.
//
// A paint reaches the terminal in pieces, from the top row down, so a text that shows says only
// that the rows above it have come. To judge a cell lower down, wait for what that paint draws
// last (often the key help at the bottom), and after a key wait for what only that key brings:
// a text that stood on the screen before proves nothing.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace tolbrix::testing {

class Journey {
 public:
  // Long enough for a start on a machine that is busy building; a passing wait returns at once.
  static constexpr std::chrono::seconds kLimit{40};

  struct Start {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // NAME=value, beside TERM and TOLBRIX_HOME
    int rows = 25;
    int columns = 80;
  };
  struct ScreenCell {
    char32_t character = ' ';
    int foreground = -1;  // the terminal's colour index, -1 for its default
    int background = -1;
  };

  explicit Journey(const Start& start);
  // A second program in another journey's installation.
  Journey(const Start& start, const std::filesystem::path& sharedHome);
  ~Journey();
  Journey(const Journey&) = delete;
  Journey& operator=(const Journey&) = delete;

  // One key as a user names it: "F1", "Alt+F3", "Ctrl+Enter", "Shift+Tab", "Down", "Ctrl+]", "x".
  // Modified keys are sent as xterm sends them with its modifyOtherKeys mode. An Esc returns
  // once the program has read it, so that the next key cannot join it as an Alt key.
  void press(std::string_view key);
  void type(std::string_view utf8);
  void sendBytes(std::string_view bytes);
  void paste(std::string_view utf8);  // as a bracketed paste

  [[nodiscard]] ::testing::AssertionResult waitFor(std::string_view text,
                                                   std::chrono::seconds limit = kLimit);
  [[nodiscard]] ::testing::AssertionResult waitUntil(const std::function<bool()>& condition,
                                                     std::string_view what,
                                                     std::chrono::seconds limit = kLimit);
  // Waits for the program to end: the screen and its output are all read by then.
  [[nodiscard]] ::testing::AssertionResult waitForExit(std::chrono::seconds limit = kLimit);

  std::string row(int row) const;  // UTF-8, trailing blanks cut
  std::string screen() const;
  ScreenCell cell(int row, int column) const;
  std::pair<int, int> cursor() const;  // row, column from 1
  const std::string& output() const;   // every byte the program wrote

  void resize(int rows, int columns);
  // The terminal goes away, as when its window is closed.
  void hangUp();
  // Every process of the journey ends at once, as when the power fails: the programs on its
  // terminal and whatever runs in its installation.
  void killEverything();
  // The processor time that the journey's processes have used so far, in seconds.
  double processorSeconds() const;

  int exitStatus() const;  // -1 while running or when ended by a signal
  int exitSignal() const;  // 0 unless a signal ended it
  int terminalFd() const;  // the terminal's side of the pair, to look at its modes
  const std::filesystem::path& home() const;

 private:
  struct State;
  void keepFailedJourney(const State& state) const;
  std::unique_ptr<State> state_;
};

// Bytes that xterm sends for a named key; empty for a name it does not know.
std::string keyBytes(std::string_view key);

// Leaves an English installation's main menu with its leave key, declining the backup that a
// changed genealogy is offered on the way out; fails when the program does not end.
[[nodiscard]] ::testing::AssertionResult leaveDecliningBackup(Journey& journey);

}  // namespace tolbrix::testing
