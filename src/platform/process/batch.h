// The batch interpreter. It reads a line as a DOS command interpreter does: it knows ECHO, SET,
// CLS, CD, a drive change such as "C:", REM, START, EXIT, PAUSE, %1 to %9, the "@" that silences
// a line and the redirections >, >>, <, 2> and 2>&1, and runs every other command
// as a program with its words as arguments: our own programs (*.EXE, *.BAT) and then Linux
// programs. No shell reads a line, so the text of a record in it stays text. A drive path
// reaches a Linux program as its Linux path; our own programs get the drive paths they were given.
#pragma once

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/batch_words.h"
#include "platform/process/environment.h"
#include "platform/process/path_translator.h"
#include "platform/result.h"

namespace tolbrix::platform {

// The exit code of a line that could not run at all, as a shell gives it.
inline constexpr int kCommandNotRun = 1;

class BatchSession {
 public:
  // currentFolder is a drive path ("C:\TOLBRIX"). Messages and ECHO go to the two streams;
  // PAUSE reads its answer from input.
  BatchSession(Environment environment, PathTranslator paths, std::string_view currentFolder,
               std::ostream& output, std::ostream& errors, std::istream& input = std::cin);

  // Runs one line; the result is its exit code, which is also the session's.
  int runLine(std::string_view line);
  // Runs a batch file (a drive path) with its arguments %1 to %9, to its end or its EXIT.
  int runFile(std::string_view dosPath, const std::vector<std::string>& arguments);

  const Environment& environment() const { return environment_; }
  std::string currentFolder() const;  // a drive path without a trailing "\" below the root
  int exitCode() const { return exitCode_; }

 private:
  struct Frame {
    std::string name;
    std::vector<std::string> arguments;
  };
  using Handler = int (BatchSession::*)(std::string_view rest, const std::vector<Word>& words);
  struct BuiltIn {
    std::string_view name;
    Handler handler;
  };
  static const BuiltIn kBuiltIns[];
  // A command's input, output and error output: open files, or -1 for this process's own.
  struct Streams {
    int file[3] = {-1, -1, -1};
    bool toFile[3] = {false, false, false};
    std::vector<int> owned;  // the files that its redirections opened, closed with it
    Streams() = default;
    ~Streams();
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;
  };
  int dispatch(std::string_view line);
  bool redirect(const std::vector<Redirection>& redirections, Streams& streams);
  int runPart(std::string_view text, const Streams& streams);
  int runBuiltIn(Handler handler, std::string_view rest, const std::vector<Word>& words,
                 const Streams& streams);
  int echo(std::string_view rest, const std::vector<Word>& words);
  int set(std::string_view rest, const std::vector<Word>& words);
  int clearScreen(std::string_view rest, const std::vector<Word>& words);
  int changeFolder(std::string_view rest, const std::vector<Word>& words);
  int remark(std::string_view rest, const std::vector<Word>& words);
  int startCommand(std::string_view rest, const std::vector<Word>& words);
  int exitBatch(std::string_view rest, const std::vector<Word>& words);
  int pause(std::string_view rest, const std::vector<Word>& words);
  int changeDrive(char letter);
  int runProgram(const std::vector<Word>& words, bool wait, const Streams* streams = nullptr);
  int openWithDesktop(const std::string& target, bool wait);
  int report(const Error& error);
  void print(std::string_view cp437);  // built-in output, wherever it goes

  std::optional<std::string> lookup(std::string_view name) const;
  std::string absolute(std::string_view dosPath) const;
  std::optional<std::filesystem::path> linuxPath(std::string_view dosPath) const;
  std::filesystem::path linuxFolder() const;
  std::vector<std::filesystem::path> linuxSearchPath() const;
  std::string forLinux(const Word& word) const;

  Environment environment_;
  PathTranslator paths_;
  std::ostream& output_;
  std::ostream& errors_;
  std::istream& input_;
  std::ostream* out_ = &output_;  // where built-in commands print: the output, or a redirection
  char drive_ = 'C';
  std::map<char, std::string> folders_;  // per drive: its current folder, "\" or "\A\B"
  std::vector<Frame> frames_;
  bool echoOn_ = true;
  bool leaving_ = false;  // EXIT was read: the running file ends
  int exitCode_ = 0;
};

// Runs one command line as the programs give it (a batch file, an output program's SHELL
// text, a START line), in this process's folder and environment, and waits for it. What a
// record's text puts into such a line is read as a DOS command interpreter would read it.
int runCommand(std::string_view commandLine);

}  // namespace tolbrix::platform
