#include "base/ui/messages.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "base/io/fatal.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/screen.h"
#include "base/ui/ui_texts.h"
#include "platform/files/file.h"

namespace tolbrix::base {

namespace {

void beepIfEnabled() {
  if (optionSet(kOptionBeep)) terminal().beep();
}

char firstCapital(const std::string& text) {
  return text.empty() ? ' ' : capitalOf(text[0]);
}

}  // namespace

char yesLetter() {
  return firstCapital(uiText(txt::kYes));
}
char noLetter() {
  return firstCapital(uiText(txt::kNo));
}

std::string yesNoRanges() {
  std::string ranges;
  for (const char letter : {yesLetter(), noLetter()}) {
    const char small = static_cast<char>(lowerCase(static_cast<unsigned char>(letter)));
    ranges += {letter, letter, small, small};
  }
  return ranges;
}

namespace {

// A line wider than the window goes on over the next rows, broken at a blank where it has one
// and indented as far as its first row, so that nothing is cut off at the frame.
std::vector<std::string> windowRows(std::string_view line, std::size_t width) {
  const std::size_t indent = std::min(line.find_first_not_of(' '), width / 2);
  std::vector<std::string> rows;
  std::string row(line);
  while (row.size() > width) {
    std::size_t cut = row.rfind(' ', width);
    if (cut == std::string::npos || cut <= indent) cut = width;
    const std::size_t next = row.find_first_not_of(' ', cut);
    rows.push_back(row.substr(0, cut));
    if (next == std::string::npos) {
      row.clear();
      break;
    }
    row = std::string(indent, ' ') + row.substr(next);
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

}  // namespace

void MeldingVenster(const std::vector<std::string>& lines, int flags, std::string& text, int& editFlags,
                    int& length, Key& keys, std::string_view allowed) {
  const ColourGuard colour;
  if ((flags & kMessageBeep) != 0) beepIfEnabled();
  const int count = static_cast<int>(lines.size());
  const int top = (flags & kMessageCentred) != 0 ? 12 - (count + 2) / 2 : 22 - count;
  const int bottom = (flags & kMessageCentred) != 0 ? top + count + 1 : 23;
  const ScreenGuard under(top, 5, bottom, 76);
  Kleur(kPairMessage);
  KaderTeken(top, 5, bottom, 76, kFrameDouble);
  for (int i = 1; i <= count; ++i) PrintAt(top + i, 7, lines[static_cast<std::size_t>(i - 1)]);
  if (length != 0) {
    // The answer stands behind the question, never against its last character.
    if (count > 0 && !lines.back().empty() && lines.back().back() != ' ')
      PrintAt(top + count, 7 + static_cast<int>(lines.back().size()), " ");
    InvoerRegel(text, editFlags, length, keys, allowed);
  } else {
    keys = ToetsLees();
  }
}

Key showMessage(const std::vector<std::string>& lines, int flags) {
  // A long file name can carry a line past the frame: it goes on over the next rows instead.
  constexpr std::size_t kMessageWidth = 68;
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    for (std::string& row : windowRows(line, kMessageWidth)) rows.push_back(std::move(row));
  std::string text;
  int editFlags = 0, length = 0;
  Key keys;
  MeldingVenster(rows, flags, text, editFlags, length, keys);
  return keys;
}

Answer askYesNo(const std::vector<std::string>& question, std::string_view answers) {
  beepIfEnabled();
  const ColourGuard colour;
  Kleur(-kPairMessage);
  int width = static_cast<int>(answers.size());
  for (const auto& line : question) width = std::max(width, static_cast<int>(line.size()));
  width = std::clamp(width + 4, 51, kScreenColumns - 2);
  const int left = (kScreenColumns - width) / 2 + 1, right = left + width - 1;
  const int top = 8, bottom = top + static_cast<int>(question.size()) + 3;
  const ScreenGuard under(top, left, bottom, right);
  KaderTeken(top, left, bottom, right, kFrameDouble);
  for (std::size_t i = 0; i < question.size(); ++i)
    PrintAt(top + 1 + static_cast<int>(i), left + 2, question[i]);
  PrintAt(bottom - 1, left + 2, answers.empty() ? uiText(txt::kYesNoAnswers) : std::string(answers));
  while (true) {
    const Key key = ToetsLees();
    const char capital = isCharacter(key) ? capitalOf(key[0]) : '\0';
    if (capital == yesLetter() || capital == kEnter) return Answer::Yes;
    if (capital == noLetter()) return Answer::No;
    if (capital == kEsc) return Answer::Esc;
    beepIfEnabled();
  }
}

Answer BestandFoutVenster() {
  return askYesNo({uiText(kSaveQuestion)}, uiText(kSaveAnswers));
}

bool stopRequested() {
  if (!isChar(InkeyAlt(), kEsc)) return false;
  const ColourGuard colour;
  Kleur(-kPairMessage);
  const std::string question = uiText(txt::kStopQuestion);
  const int width = std::max(static_cast<int>(question.size()) + 4, 20);
  const int left = (kScreenColumns - width) / 2 + 1;
  const ScreenGuard under(11, left, 13, left + width - 1);
  KaderTeken(11, left, 13, left + width - 1, kFrameDouble);
  PrintAt(12, left + 2, question);
  while (true) {
    const Key key = ToetsLees();
    const char capital = isCharacter(key) ? capitalOf(key[0]) : '\0';
    if (capital == yesLetter() || capital == kEnter) return true;
    if (capital == noLetter() || capital == kEsc) return false;
  }
}

// The progress log.

int VOORTGANGTELLER = 0;
std::string VOORTGANGLOG;

namespace {

constexpr int kRingLines = 14, kLineWidth = 76, kMostQueued = 20;
constexpr int kFirstRingRow = 10, kWindowTop = 9, kWindowBottom = 24;
constexpr auto kRepaintEvery = std::chrono::milliseconds(100);

struct ProgressLog {
  std::optional<platform::File> log;
  std::vector<std::string> queue;
  std::array<std::string, kRingLines> ring;
  bool controlsAsCodes = false;  // characters 0 to 31 are shown as codes, after a reset
  bool paintPending = false;
  std::chrono::steady_clock::time_point paintedAt{};
};
ProgressLog progress;

void paintRing() {
  // Row 10 holds the oldest line, row 23 the newest.
  for (int i = 0; i < kRingLines; ++i)
    PrintAt(kFirstRingRow + i, 3,
            progress.ring[static_cast<std::size_t>((VOORTGANGTELLER + i) % kRingLines)]);
  progress.paintPending = false;
  progress.paintedAt = std::chrono::steady_clock::now();
}

void openWindow() {
  VensterTeken(kWindowTop, 1, kWindowBottom, kScreenColumns, -1, uiText(kProgressTitle),
               kTitleInverse | kTitlePadded);
  PrintAt(kWindowTop, 1, std::string(1, static_cast<char>(195)));
  PrintAt(kWindowTop, kScreenColumns, std::string(1, static_cast<char>(180)));
  progress.log.reset();
  if (!VOORTGANGLOG.empty()) {
    auto file = platform::File::open(
        VOORTGANGLOG,
        {.access = platform::Access::ReadWrite, .existing = platform::Existing::Truncate, .lockHead = true});
    if (file) progress.log = std::move(*file);
  }
  progress.ring.fill(std::string(kLineWidth, ' '));
}

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 32;
}

std::string withCodes(std::string_view text) {
  if (!progress.controlsAsCodes || std::none_of(text.begin(), text.end(), isControl))
    return std::string(text);
  std::string out;
  for (const char c : text) {
    if (isControl(c))
      out += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
    else
      out.push_back(c);
  }
  return out;
}

void showLine(std::string_view text) {
  std::string line = withCodes(text);
  if (progress.log) (void)progress.log->write(line + "\r\n");
  for (std::string& row : windowRows(line, kLineWidth)) {
    row.resize(kLineWidth, ' ');
    progress.ring[static_cast<std::size_t>(VOORTGANGTELLER % kRingLines)] = std::move(row);
    ++VOORTGANGTELLER;
  }
  progress.paintPending = true;
  if (std::chrono::steady_clock::now() - progress.paintedAt >= kRepaintEvery) paintRing();
}

}  // namespace

void paintPendingProgress() {
  if (progress.paintPending) paintRing();
}

void VoortgangVenster(std::string_view text, int flags) {
  if ((flags & (kProgressQueue | kProgressReset | kProgressCloseLog)) == 0) {
    if (VOORTGANGTELLER == 0) openWindow();
    for (const auto& queued : std::exchange(progress.queue, {})) showLine(queued);
    showLine(text);
    return;
  }
  if ((flags & kProgressReset) != 0) {
    progress.queue.clear();
    progress.controlsAsCodes = true;
  }
  if ((flags & kProgressQueue) != 0 && progress.queue.size() < kMostQueued) progress.queue.emplace_back(text);
  if ((flags & kProgressCloseLog) != 0 && progress.log) {
    (void)progress.log->close();
    progress.log.reset();
  }
}

void VoortgangTekst(std::string& prefix, int text1, std::string_view value1, int text2,
                    std::string_view value2, int text3, std::string_view value3, int text4, int flags) {
  const std::string line = prefix + uiText(text1) + std::string(value1) + uiText(text2) +
                           std::string(value2) + uiText(text3) + std::string(value3) + uiText(text4);
  prefix.assign(prefix.size(), ' ');
  VoortgangVenster(line, flags);
}

void installFatalPresenter() {
  setFatalPresenter([](const std::string& message) {
    setCurrentAttribute(0x07);
    KaderTeken(1, 1, terminal().rows(), kScreenColumns, kFrameClear);
    PrintAt(1, 1, message);
    try {
      (void)ToetsLees();
    } catch (const TerminalGone&) {
    }
  });
}

}  // namespace tolbrix::base
