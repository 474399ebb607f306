// Everything the installer reports goes through one log device. The first character of each
// line is a level letter that is not shown: it decides whether the line reaches the screen,
// the log file or both, and which prefix it gets. User-facing texts are numbered messages of
// the chosen language, with a fixed fallback.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "installer/tqit/problems.h"
#include "platform/files/file.h"

namespace tolbrix::tqit {

// Where the screen lines go; the desktop of windows.h, or a recorder in tests.
class LogScreen {
 public:
  virtual ~LogScreen() = default;
  virtual void writeText(std::string_view cp437) = 0;
  virtual void bringToFront(int window) = 0;
  virtual void clear() = 0;
};

// "dd-mm-yyyy hh:nn:ss" of now, as the log lines and the list of installed packages show it.
std::string dateAndTime();

class Messages;

class Log {
 public:
  explicit Log(LogScreen& screen) : screen_(screen) {}
  // The file is absolute; longer than 127 characters it is dropped and only the screen is written.
  void assign(std::string_view file);
  void openForAppend();
  void close();
  void setLogging(bool on) { logging_ = on; }
  // Progress lines are the log file's, in English; without a log file they reach the screen
  // only where they speak its language, or where the user debugs.
  void setProgressOnScreen(bool on) { progressOnScreen_ = on; }
  bool hasFile() const { return file_.isOpen(); }

  // A piece of text; a line is ended by "\n". The level letter leads every line.
  void write(std::string_view piece);
  void line(std::string_view text) { write(std::string(text) + "\n"); }

  // An error or a warning on a line of its own: in English into the log file, in the words of
  // the messages (once they are read) on the screen. A place, such as the line of the
  // descriptor, leads the text.
  void report(const Finding& what) { report(nullptr, what); }
  void report(const Finding& place, const Finding& what) { report(&place, what); }
  void useMessages(const Messages& messages) { messages_ = &messages; }

 private:
  void open(bool append);
  void startLine(char level);
  void emit(std::string_view text);
  void report(const Finding* place, const Finding& what);
  std::string reportLine(const Finding* place, const Finding& what, bool translated) const;
  std::string said(const Finding& finding, bool translated) const;
  bool loggingToFile() const { return logging_ && file_.isOpen(); }

  LogScreen& screen_;
  const Messages* messages_ = nullptr;
  std::string name_;
  platform::File file_;
  bool logging_ = false;
  bool progressOnScreen_ = true;
  bool lineStart_ = true;
  bool toScreen_ = true;
  bool toFile_ = false;
  bool swallow_ = false;  // the rest of a window-control line
};

class Messages {
 public:
  // Lines "number", one separator character, text; "<13>" and the like become that character.
  void load(std::string_view contents);
  std::string text(int number) const;
  std::optional<std::string> find(int number) const;

 private:
  std::map<int, std::string> texts_;  // the first line of a number wins
};

}  // namespace tolbrix::tqit
