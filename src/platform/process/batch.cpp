#include "platform/process/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>

#include "platform/process/ascii_text.h"
#include "platform/process/desktop.h"
#include "platform/process/program.h"

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShell = "/bin/sh";
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view kRedirection = "0123456789<>&";

bool isDriveChange(const std::vector<Word>& words) {
  if (words.size() != 1 || words[0].startsQuoted) return false;
  const std::string text = words[0].text();
  return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// ECHO into a file or a pipe is the shell's work.
bool redirects(const std::vector<Word>& words) {
  return std::ranges::any_of(words, [](const Word& word) {
    return std::ranges::any_of(word.pieces, [](const Piece& piece) {
      return !piece.literal && piece.text.find_first_of("<>|") != std::string::npos;
    });
  });
}

bool isUrl(std::string_view target) {
  return target.find("://") != std::string_view::npos || upperAscii(target).starts_with("MAILTO:");
}

// "\A\.\B\..\C" becomes "\A\C"; ".." at the root stays at the root.
std::string normalised(std::string_view folder) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= folder.size()) {
    const std::size_t end = std::min(folder.find('\\', start), folder.size());
    const std::string_view part = folder.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (std::string_view part : parts) result += "\\" + std::string(part);
  return result.empty() ? "\\" : result;
}

std::vector<std::string> texts(std::vector<Word>::const_iterator from, std::vector<Word>::const_iterator to) {
  std::vector<std::string> result;
  for (auto word = from; word != to; ++word) result.push_back(word->text());
  return result;
}

}  // namespace

const BatchSession::BuiltIn BatchSession::kBuiltIns[] = {
    {"ECHO", &BatchSession::echo},          {"SET", &BatchSession::set},
    {"CLS", &BatchSession::clearScreen},    {"CD", &BatchSession::changeFolder},
    {"CHDIR", &BatchSession::changeFolder}, {"REM", &BatchSession::remark},
    {"START", &BatchSession::startCommand}, {"EXIT", &BatchSession::exitBatch},
};

BatchSession::BatchSession(Environment environment, PathTranslator paths, std::string_view currentFolder,
                           std::ostream& output, std::ostream& errors)
    : environment_(std::move(environment)), paths_(std::move(paths)), output_(output), errors_(errors) {
  if (looksLikeDrivePath(currentFolder)) {
    drive_ = static_cast<char>(std::toupper(static_cast<unsigned char>(currentFolder[0])));
    folders_[drive_] = normalised(currentFolder.substr(2));
  } else {
    folders_[drive_] = "\\";
  }
}

std::string BatchSession::currentFolder() const {
  const auto found = folders_.find(drive_);
  return std::string(1, drive_) + ":" + (found != folders_.end() ? found->second : "\\");
}

int BatchSession::runLine(std::string_view line) {
  exitCode_ = dispatch(line);
  return exitCode_;
}

int BatchSession::runFile(std::string_view dosPath, const std::vector<std::string>& arguments) {
  const auto path = linuxPath(dosPath);
  std::ifstream file;
  if (path) file.open(*path, std::ios::binary);
  if (!file) return report(Error{0, "Batch file not found: " + std::string(dosPath)});

  frames_.push_back({std::string(dosPath), arguments});
  std::string line;
  while (!leaving_ && std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view text = trimBlanks(line);
    if (echoOn_ && !text.empty() && text.front() != '@') output_ << currentFolder() << '>' << text << '\n';
    runLine(text);
  }
  frames_.pop_back();
  if (frames_.empty()) leaving_ = false;
  return exitCode_;
}

int BatchSession::dispatch(std::string_view line) {
  line = trimBlanks(line);
  while (!line.empty() && line.front() == '@') line = trimBlanks(line.substr(1));
  if (line.empty() || line.starts_with("::")) return exitCode_;

  const auto variable = [this](std::string_view name) { return lookup(name); };
  const std::vector<Word> words = splitWords(line, variable);
  if (words.empty()) return exitCode_;
  if (isDriveChange(words)) return changeDrive(words[0].text()[0]);

  if (!words[0].startsQuoted) {
    const std::string command = upperAscii(words[0].text());
    for (const BuiltIn& builtIn : kBuiltIns) {
      const bool echoDot = builtIn.name == "ECHO" && command.size() > 4 && command.starts_with("ECHO") &&
                           (command[4] == '.' || command[4] == ':');
      if (command != builtIn.name && !echoDot) continue;
      if (builtIn.name == "ECHO" && redirects(words)) {
        std::vector<Word> shellWords = words;
        shellWords[0] = Word{{Piece{"echo", false}}};
        return runShell(shellWords);
      }
      const std::string_view rest = line.substr(std::min(line.size(), builtIn.name.size()));
      return (this->*builtIn.handler)(rest, words);
    }
  }
  return runProgram(words, true);
}

std::optional<std::string> BatchSession::lookup(std::string_view name) const {
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
    if (frames_.empty()) return std::nullopt;
    const auto index = static_cast<std::size_t>(name[0] - '0');
    const Frame& frame = frames_.back();
    if (index == 0) return frame.name;
    return index <= frame.arguments.size() ? std::optional(frame.arguments[index - 1]) : std::nullopt;
  }
  return environment_.get(name);
}

int BatchSession::echo(std::string_view rest, const std::vector<Word>& /*words*/) {
  const bool emptyLine = !rest.empty() && (rest.front() == '.' || rest.front() == ':');
  if (!rest.empty()) rest.remove_prefix(1);  // the blank or dot after ECHO
  const std::string text = expandVariables(rest, [this](std::string_view name) { return lookup(name); });
  const std::string word = upperAscii(trimBlanks(text));
  if (!emptyLine && (word == "ON" || word == "OFF")) {
    echoOn_ = word == "ON";
  } else if (!emptyLine && word.empty()) {
    output_ << "ECHO is " << (echoOn_ ? "on" : "off") << '\n';
  } else {
    output_ << text << '\n';
  }
  return 0;
}

int BatchSession::set(std::string_view rest, const std::vector<Word>& /*words*/) {
  const std::string text =
      expandVariables(trimBlanks(rest), [this](std::string_view name) { return lookup(name); });
  const auto equals = text.find('=');
  if (equals == std::string::npos) {
    const std::string prefix = upperAscii(text);
    for (const auto& [name, value] : environment_.variables()) {
      if (upperAscii(name).starts_with(prefix)) output_ << name << '=' << value << '\n';
    }
    return 0;
  }
  const std::string_view name = trimBlanks(std::string_view(text).substr(0, equals));
  if (name.empty())
    return report(Error{0, "The syntax of the command is incorrect: SET" + std::string(rest)});
  environment_.set(name, std::string_view(text).substr(equals + 1));
  return 0;
}

int BatchSession::clearScreen(std::string_view /*rest*/, const std::vector<Word>& /*words*/) {
  if (&output_ == &std::cout && isatty(STDOUT_FILENO) != 0) output_ << kClearScreen << std::flush;
  return 0;
}

int BatchSession::remark(std::string_view /*rest*/, const std::vector<Word>& /*words*/) {
  return exitCode_;
}

int BatchSession::changeDrive(char letter) {
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const std::string root = std::string(1, drive) + ":" + (folders_.contains(drive) ? folders_[drive] : "\\");
  const auto linux = linuxPath(root);
  std::error_code error;
  if (!linux || !fs::is_directory(*linux, error)) {
    return report(Error{0, "The drive cannot be found: " + std::string(1, drive) + ":"});
  }
  folders_.try_emplace(drive, "\\");
  drive_ = drive;
  return 0;
}

int BatchSession::changeFolder(std::string_view /*rest*/, const std::vector<Word>& words) {
  auto first = words.begin() + 1;
  const bool withDrive = first != words.end() && upperAscii(first->text()) == "/D";
  if (withDrive) ++first;
  if (first == words.end()) {
    output_ << currentFolder() << '\n';
    return 0;
  }
  std::string target;
  for (auto word = first; word != words.end(); ++word) target += (target.empty() ? "" : " ") + word->text();
  if (target.starts_with('/')) target = paths_.toDos(target);

  const std::string full = absolute(target);
  const auto linux = linuxPath(full);
  std::error_code error;
  if (!linux || !fs::is_directory(*linux, error))
    return report(Error{0, "The folder cannot be found: " + target});
  const char drive = full[0];
  folders_[drive] = normalised(std::string_view(full).substr(2));
  if (withDrive) drive_ = drive;
  return 0;
}

int BatchSession::startCommand(std::string_view /*rest*/, const std::vector<Word>& words) {
  auto word = words.begin() + 1;
  bool wait = false;
  bool titled = false;
  for (; word != words.end(); ++word) {
    // A quoted word with more after it is the window's title, which means nothing here.
    if (word->startsQuoted && !titled && word + 1 != words.end()) {
      titled = true;
      continue;
    }
    if (word->startsQuoted || !word->text().starts_with('/')) break;
    const std::string option = upperAscii(word->text());
    if (option == "/W" || option == "/WAIT") wait = true;
    if (option == "/D" && word + 1 != words.end()) ++word;
  }
  if (word == words.end()) return report(Error{0, "START names nothing to start."});

  const std::string target = word->text();
  if (isUrl(target)) return openWithDesktop(target, wait);
  const std::vector<Word> command(word, words.end());
  const std::string name = target.find_first_of("\\:") != std::string::npos ? absolute(target) : target;
  const auto linux = name == target ? std::optional(fs::path(target)) : linuxPath(name);
  const auto program = linux ? findProgram(linux->string(), linuxFolder(), linuxSearchPath()) : std::nullopt;
  if (program) return runProgram(command, wait);
  return openWithDesktop(target, wait);
}

int BatchSession::exitBatch(std::string_view /*rest*/, const std::vector<Word>& words) {
  const int code = words.size() > 1 ? std::atoi(words[1].text().c_str()) : exitCode_;
  leaving_ = !frames_.empty();
  return code;
}

int BatchSession::runProgram(const std::vector<Word>& words, bool wait) {
  const std::string name = words[0].text();
  std::optional<fs::path> program;
  if (name.find_first_of("\\:") != std::string::npos) {
    if (const auto linux = linuxPath(name)) program = findProgram(linux->string(), linuxFolder(), {});
  } else {
    program = findProgram(name, linuxFolder(), linuxSearchPath());
  }
  if (!program || !isDosProgramName(*program)) {
    if (wait) return runShell(words);
    program = program ? program : findHostProgram(name);
    if (!program) return report(Error{0, "Program not found: " + name});
  }

  if (upperAscii(program->extension().string()) == ".BAT") {
    return runFile(paths_.toDos(*program), texts(words.begin() + 1, words.end()));
  }
  Command command{*program, {}, linuxFolder(), environment_.forChild()};
  const bool ours = isDosProgramName(*program);
  for (auto word = words.begin() + 1; word != words.end(); ++word) {
    command.arguments.push_back(ours ? word->text() : forLinux(*word));
  }
  if (!wait) {
    auto started = startDetached(command);
    return started ? 0 : report(started.error());
  }
  auto ended = runAndWait(command);
  return ended ? *ended : report(ended.error());
}

int BatchSession::runShell(const std::vector<Word>& words) {
  std::string script;
  for (const Word& word : words) {
    if (!script.empty()) script += ' ';
    const std::string text = word.text();
    // An empty pair of quotes is a word without pieces.
    const bool literalStart = word.pieces.empty() || word.pieces.front().literal;
    const std::size_t prefix = literalStart ? 0 : text.find_first_not_of(kRedirection);
    const std::string_view path = prefix == std::string::npos ? "" : std::string_view(text).substr(prefix);
    const auto linux = looksLikeDrivePath(path) ? linuxPath(path) : std::nullopt;
    if (linux) {
      script += text.substr(0, prefix) + shellQuote(linux->string());
      continue;
    }
    for (const Piece& piece : word.pieces) script += piece.literal ? shellQuote(piece.text) : piece.text;
    if (word.pieces.empty()) script += "''";
  }
  auto ended = runAndWait({fs::path(kShell), {"-c", script}, linuxFolder(), environment_.forChild()});
  return ended ? *ended : report(ended.error());
}

int BatchSession::openWithDesktop(const std::string& target, bool wait) {
  const auto opener = desktopOpener();
  if (!opener)
    return report(Error{0, "Cannot open " + target + ": no desktop opener (xdg-open) is installed."});
  std::string argument = target;
  if (!isUrl(target)) {
    const auto linux = linuxPath(target);
    std::error_code error;
    if (!linux || !fs::exists(*linux, error)) return report(Error{0, "File not found: " + target});
    argument = linux->string();
  }
  Command command{*opener, {argument}, linuxFolder(), environment_.forChild()};
  if (wait) {
    auto ended = runAndWait(command);
    return ended ? *ended : report(ended.error());
  }
  auto started = startDetached(command);
  return started ? 0 : report(started.error());
}

int BatchSession::report(const Error& error) {
  errors_ << error.message << '\n';
  return kCommandNotRun;
}

std::string BatchSession::absolute(std::string_view dosPath) const {
  char drive = drive_;
  if (looksLikeDrivePath(dosPath)) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
    dosPath.remove_prefix(2);
  }
  const auto found = folders_.find(drive);
  const std::string base = found != folders_.end() ? found->second : "\\";
  const std::string joined =
      dosPath.starts_with('\\') ? std::string(dosPath) : base + "\\" + std::string(dosPath);
  return std::string(1, drive) + ":" + normalised(joined);
}

std::optional<fs::path> BatchSession::linuxPath(std::string_view dosPath) const {
  return paths_.toLinux(absolute(dosPath));
}

fs::path BatchSession::linuxFolder() const {
  return linuxPath(currentFolder()).value_or(fs::current_path());
}

std::vector<fs::path> BatchSession::linuxSearchPath() const {
  std::vector<fs::path> folders;
  for (const std::string& folder : environment_.searchPath()) {
    if (const auto linux = looksLikeDrivePath(folder) ? paths_.toLinux(folder) : fs::path(folder)) {
      folders.push_back(*linux);
    }
  }
  return folders;
}

std::string BatchSession::forLinux(const Word& word) const {
  const std::string text = word.text();
  if (!looksLikeDrivePath(text)) return text;
  const auto linux = linuxPath(text);
  return linux ? linux->string() : text;
}

}  // namespace tolbrix::platform
