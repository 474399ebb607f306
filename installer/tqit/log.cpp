#include "installer/tqit/log.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/files/drive_path.h"

namespace tolbrix::tqit {

namespace {

constexpr std::size_t kLogNameLimit = 128;

struct Level {
  char letter;
  bool screen;
  bool file;  // when logging
  const char* prefix;
};

constexpr Level kLevels[] = {
    {'D', true, true, "  "},         {'E', true, true, "ERROR - "}, {'T', true, true, "COMMAND - "},
    {'W', true, true, "WARNING - "}, {'S', true, false, ""},        {'L', false, true, ""},
};

struct BuiltInMessage {
  int number;
  const char* text;
};
constexpr BuiltInMessage kBuiltInMessages[] = {
    {1000, "The installation did not finish."},
    {1001, "Press Enter to close the installer. "},
};

}  // namespace

std::string dateAndTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void Log::assign(std::string_view file) {
  close();
  name_ = file.size() < kLogNameLimit ? std::string(file) : std::string();
}

void Log::openForAppend() {
  open(true);
}

void Log::open(bool append) {
  close();
  lineStart_ = true;
  if (name_.empty()) return;
  bool existed = false;
  if (const auto linux = platform::toLinuxPath(name_)) {
    std::error_code error;
    existed = std::filesystem::exists(*linux, error);
  }
  auto opened =
      platform::File::open(name_, {platform::Access::ReadWrite,
                                   append ? platform::Existing::Keep : platform::Existing::Truncate, append});
  // A log that cannot be opened leaves the run going on the screen alone.
  if (!opened) return;
  file_ = std::move(*opened);
  const std::string opening = (append && existed ? "\r\n" : "") + dateAndTime() + " Open logfile\r\n";
  if (!file_.write(opening).ok() || !file_.flush().ok()) (void)file_.close();
}

void Log::close() {
  if (file_.isOpen()) (void)file_.close();
  file_ = platform::File();
}

void Log::startLine(char level) {
  swallow_ = false;
  toScreen_ = (!logging_ || !file_.isOpen()) && progressOnScreen_;
  toFile_ = loggingToFile();
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(level)));
  if (letter == '0' || letter == '1') {
    screen_.bringToFront(letter - '0');
    swallow_ = true;
    return;
  }
  if (letter == 'C') {
    screen_.clear();
    swallow_ = true;
    return;
  }
  for (const auto& known : kLevels) {
    if (known.letter != letter) continue;
    toScreen_ = known.screen;
    toFile_ = known.file && loggingToFile();
    if (*known.prefix != '\0') {
      const bool screen = toScreen_;
      toScreen_ = true;
      emit(known.prefix);
      toScreen_ = screen;
    }
    return;
  }
}

void Log::emit(std::string_view text) {
  if (toScreen_) screen_.writeText(text);
  if (toFile_ && file_.isOpen()) {
    std::string bytes;
    for (const char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (!file_.write(bytes).ok() || !file_.flush().ok()) (void)file_.close();
  }
}

void Log::write(std::string_view piece) {
  while (!piece.empty()) {
    if (lineStart_) {
      startLine(piece.front());
      piece.remove_prefix(1);
      lineStart_ = false;
    }
    const auto end = piece.find('\n');
    const auto part = piece.substr(0, end == std::string_view::npos ? piece.size() : end + 1);
    if (!swallow_) emit(part);
    piece.remove_prefix(part.size());
    if (end != std::string_view::npos) lineStart_ = true;
  }
}

void Log::report(const Finding* place, const Finding& what) {
  if (!lineStart_) write("\n");
  swallow_ = false;
  toScreen_ = true;
  toFile_ = false;
  emit(reportLine(place, what, true));
  toScreen_ = false;
  toFile_ = loggingToFile();
  emit(reportLine(place, what, false));
}

std::string Log::reportLine(const Finding* place, const Finding& what, bool translated) const {
  const bool warning = problemText(what.kind).severity == Severity::Warning;
  std::string text = said({warning ? Problem::WarningHead : Problem::ErrorHead, {}}, translated);
  if (place != nullptr) text += said(*place, translated);
  return text + said(what, translated) + "\n";
}

std::string Log::said(const Finding& finding, bool translated) const {
  const ProblemText& entry = problemText(finding.kind);
  std::optional<std::string> text;
  if (translated && messages_ != nullptr) text = messages_->find(entry.message);
  return filledIn(text ? *text : std::string(entry.english), finding.details);
}

void Messages::load(std::string_view contents) {
  while (!contents.empty()) {
    auto end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(line[at]))) continue;
    int number = 0;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && number < 100000)
      number = number * 10 + (line[at++] - '0');
    if (at < line.size()) ++at;  // the one separator
    const std::string_view raw = line.substr(at);
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '<') {
        const auto close = raw.find('>', i + 1);
        if (close != std::string_view::npos && close - i - 1 >= 1 && close - i - 1 <= 3) {
          int code = 0;
          bool digits = true;
          for (std::size_t k = i + 1; k < close; ++k) {
            digits = digits && std::isdigit(static_cast<unsigned char>(raw[k]));
            code = code * 10 + (raw[k] - '0');
          }
          if (digits && code >= 1 && code <= 255) {
            text += static_cast<char>(code);
            i = close;
            continue;
          }
        }
      }
      text += raw[i];
    }
    texts_.emplace(number, text.substr(0, 255));
  }
}

std::optional<std::string> Messages::find(int number) const {
  const auto found = texts_.find(number);
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

std::string Messages::text(int number) const {
  const auto found = texts_.find(number);
  if (found != texts_.end()) return found->second;
  // A run that stops before it knows its language still says so in words, as its errors do.
  for (const auto& [builtIn, text] : kBuiltInMessages)
    if (builtIn == number) return text;
  char fallback[24];
  std::snprintf(fallback, sizeof fallback, "Message%5d ", number);
  return fallback;
}

}  // namespace tolbrix::tqit
