#include "platform/process/batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "platform/process/ascii_text.h"
#include "platform/process/desktop.h"
#include "platform/process/program.h"
#include "platform/terminal/code_page.h"

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view kPausePrompt = "Press any key to continue . . .";
constexpr std::string_view kNulDevice = "NUL";
constexpr std::string_view kNowhere = "/dev/null";
constexpr mode_t kNewFileMode = 0666;  // less the user's umask

bool isDriveChange(const std::vector<Word>& words) {
  if (words.size() != 1 || words[0].startsQuoted) return false;
  const std::string text = words[0].text();
  return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// What a built-in command writes into a file gets the line ends of a DOS text file.
std::string withLineEnds(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

bool writeAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A name from the batch file, in a message for the user's terminal.
std::string shown(std::string_view cp437) {
  return cp437ToUtf8(cp437, LineEnds::Keep);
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
    {"PAUSE", &BatchSession::pause},
};

BatchSession::Streams::~Streams() {
  for (const int opened : owned) close(opened);
}

BatchSession::BatchSession(Environment environment, PathTranslator paths, std::string_view currentFolder,
                           std::ostream& output, std::ostream& errors, std::istream& input)
    : environment_(std::move(environment)),
      paths_(std::move(paths)),
      output_(output),
      errors_(errors),
      input_(input) {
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
  if (!file) return report(Error{0, "Batch file not found: " + shown(dosPath)});

  frames_.push_back({std::string(dosPath), arguments});
  std::string line;
  while (!leaving_ && std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view text = trimBlanks(line);
    if (echoOn_ && !text.empty() && text.front() != '@')
      print(currentFolder() + ">" + std::string(text) + "\n");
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

  const CommandPart part = splitRedirections(line);
  Streams streams;
  if (!redirect(part.redirections, streams)) return kCommandNotRun;
  return runPart(part.text, streams);
}

// Opens the files that a command's redirections name; false, with a message, when one cannot be.
// Of several redirections of one stream only the last counts, and only it is opened: a file
// named earlier in the line is left as it was.
bool BatchSession::redirect(const std::vector<Redirection>& redirections, Streams& streams) {
  for (std::size_t i = 0; i < redirections.size(); ++i) {
    const Redirection& redirection = redirections[i];
    const int stream = redirection.stream;
    const bool overruled =
        std::any_of(redirections.begin() + static_cast<std::ptrdiff_t>(i) + 1, redirections.end(),
                    [&](const Redirection& r) { return r.stream == stream; });
    if (overruled) continue;
    if (redirection.sameAs >= 0) {
      const int joined = streams.file[redirection.sameAs];
      streams.file[stream] = joined >= 0 ? joined : redirection.sameAs;
      streams.toFile[stream] = streams.toFile[redirection.sameAs];
      continue;
    }
    std::string target;
    for (const Word& word :
         splitWords(redirection.target, [this](std::string_view name) { return lookup(name); }))
      target += (target.empty() ? "" : " ") + word.text();
    std::optional<fs::path> linux;
    if (upperAscii(target) == kNulDevice) {
      linux = fs::path(kNowhere);
    } else if (target.starts_with('/')) {
      linux = linuxPath(paths_.toDos(target));
    } else if (!target.empty()) {
      std::replace(target.begin(), target.end(), '/', '\\');  // "TEXT/OUT.TXT" as DOS reads it
      linux = linuxPath(target);
    }
    const int flags = stream == 0 ? O_RDONLY : O_WRONLY | O_CREAT | (redirection.append ? O_APPEND : O_TRUNC);
    const int file = linux ? open(linux->c_str(), flags | O_CLOEXEC, kNewFileMode) : -1;
    if (file < 0) {
      (void)report(
          Error{errno, "The file cannot be opened: " + (target.empty() ? redirection.target : target)});
      return false;
    }
    streams.owned.push_back(file);
    streams.file[stream] = file;
    streams.toFile[stream] = true;
  }
  return true;
}

int BatchSession::runPart(std::string_view text, const Streams& streams) {
  text = trimBlanks(text);
  const auto variable = [this](std::string_view name) { return lookup(name); };
  const std::vector<Word> words = splitWords(text, variable);
  if (words.empty()) return exitCode_;
  if (isDriveChange(words)) return changeDrive(words[0].text()[0]);

  if (!words[0].startsQuoted) {
    const std::string command = upperAscii(words[0].text());
    for (const BuiltIn& builtIn : kBuiltIns) {
      const bool echoDot = builtIn.name == "ECHO" && command.size() > 4 && command.starts_with("ECHO") &&
                           (command[4] == '.' || command[4] == ':');
      if (command != builtIn.name && !echoDot) continue;
      const std::string_view rest = text.substr(std::min(text.size(), builtIn.name.size()));
      return runBuiltIn(builtIn.handler, rest, words, streams);
    }
  }
  return runProgram(words, true, &streams);
}

// A built-in command; what it prints goes where its output is sent.
int BatchSession::runBuiltIn(Handler handler, std::string_view rest, const std::vector<Word>& words,
                             const Streams& streams) {
  if (streams.file[1] < 0) return (this->*handler)(rest, words);
  std::ostringstream captured;
  std::ostream* const shown = std::exchange(out_, &captured);
  const int code = (this->*handler)(rest, words);
  out_ = shown;
  // A file is a DOS text file; a pipe leads to a program of the system, which reads UTF-8.
  const std::string text =
      streams.toFile[1] ? withLineEnds(captured.str()) : cp437ToUtf8(captured.str(), LineEnds::Keep);
  if (!writeAll(streams.file[1], text)) return report(Error{errno, "The output cannot be written."});
  return code;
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

// The batch file's text is code page 437 and a variable's value the system's UTF-8: ECHO
// joins them in the code page, and print() gives the user's terminal UTF-8.
int BatchSession::echo(std::string_view rest, const std::vector<Word>& /*words*/) {
  const bool emptyLine = !rest.empty() && (rest.front() == '.' || rest.front() == ':');
  if (!rest.empty()) rest.remove_prefix(1);  // the blank or dot after ECHO
  const std::string text = expandVariables(rest, [this](std::string_view name) -> std::optional<std::string> {
    const auto value = lookup(name);
    if (!value) return std::nullopt;
    return utf8ToCp437(*value);
  });
  const std::string word = upperAscii(trimBlanks(text));
  if (!emptyLine && (word == "ON" || word == "OFF")) {
    echoOn_ = word == "ON";
  } else if (!emptyLine && word.empty()) {
    print(std::string("ECHO is ") + (echoOn_ ? "on" : "off") + "\n");
  } else {
    print(text + "\n");
  }
  return 0;
}

void BatchSession::print(std::string_view cp437) {
  if (out_ == &output_) {
    *out_ << cp437ToUtf8(cp437, LineEnds::Keep);
  } else {
    *out_ << cp437;
  }
}

int BatchSession::set(std::string_view rest, const std::vector<Word>& /*words*/) {
  const std::string text =
      expandVariables(trimBlanks(rest), [this](std::string_view name) { return lookup(name); });
  const auto equals = text.find('=');
  if (equals == std::string::npos) {
    const std::string prefix = upperAscii(text);
    for (const auto& [name, value] : environment_.variables()) {
      if (upperAscii(name).starts_with(prefix)) *out_ << name << '=' << value << '\n';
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
  if (out_ == &std::cout && isatty(STDOUT_FILENO) != 0) *out_ << kClearScreen << std::flush;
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
    print(currentFolder() + "\n");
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

int BatchSession::pause(std::string_view /*rest*/, const std::vector<Word>& /*words*/) {
  *out_ << kPausePrompt << std::flush;
  std::string answer;
  std::getline(input_, answer);
  *out_ << '\n';
  return exitCode_;
}

int BatchSession::exitBatch(std::string_view /*rest*/, const std::vector<Word>& words) {
  const int code = words.size() > 1 ? std::atoi(words[1].text().c_str()) : exitCode_;
  leaving_ = !frames_.empty();
  return code;
}

// Our own programs and batch files first; then any Linux program of that name. It gets its words
// as arguments, never through a shell, so that nothing of a record's text can become a command.
int BatchSession::runProgram(const std::vector<Word>& words, bool wait, const Streams* streams) {
  const std::string name = words[0].text();
  std::optional<fs::path> program;
  if (name.find_first_of("\\:") != std::string::npos) {
    if (const auto linux = linuxPath(name)) program = findProgram(linux->string(), linuxFolder(), {});
  } else {
    program = findProgram(name, linuxFolder(), linuxSearchPath());
  }
  if (!program && name.find('/') == std::string::npos) program = findHostProgram(name);
  if (!program) return report(Error{0, "Program not found: " + shown(name)});

  if (upperAscii(program->extension().string()) == ".BAT") {
    return runFile(paths_.toDos(*program), texts(words.begin() + 1, words.end()));
  }
  Command command{*program, {}, linuxFolder(), environment_.forChild()};
  if (streams) {
    command.input = streams->file[0];
    command.output = streams->file[1];
    command.errors = streams->file[2];
  }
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

int BatchSession::openWithDesktop(const std::string& target, bool wait) {
  const auto opener = desktopOpener();
  if (!opener)
    return report(Error{0, "Cannot open " + shown(target) + ": no desktop opener (xdg-open) is installed."});
  std::string argument = target;
  if (!isUrl(target)) {
    const auto linux = linuxPath(target);
    std::error_code error;
    if (!linux || !fs::exists(*linux, error)) return report(Error{0, "File not found: " + shown(target)});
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

// A Linux program reads UTF-8: the line's own characters are code page 437, a variable's value
// is as the host gave it, and a drive path becomes the file's Linux path.
std::string BatchSession::forLinux(const Word& word) const {
  const std::string text = word.text();
  if (looksLikeDrivePath(text)) {
    if (const auto linux = linuxPath(text)) return linux->string();
  }
  std::string utf8;
  for (const Piece& piece : word.pieces)
    utf8 += piece.variable ? piece.text : cp437ToUtf8(piece.text, LineEnds::Keep);
  return utf8;
}

}  // namespace tolbrix::platform
