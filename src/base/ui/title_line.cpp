#include "base/ui/title_line.h"

#include <chrono>
#include <ctime>

#include "base/io/sysinfo.h"
#include "base/ui/screen.h"
#include "platform/process/memory.h"

namespace tolbrix::base {

namespace {

std::string genealogyName, commandLineTitle;
constexpr std::string_view kProgramName = "\xB3 TOLBRIX 3.51";
constexpr char kBar = static_cast<char>(179), kShade = static_cast<char>(176),
               kSquare = static_cast<char>(254);

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

int lowerRow(int flags) {
  if ((flags & kTitleLowerAtLargest) != 0)
    return optionSet(kOptionLowestRowAtLargestHeight) ? SYSINFO.MAXREGELS : SYSINFO.INITREGELS;
  if ((flags & kTitleLowerAtCurrent) != 0) return SYSINFO.HUIDIGREGELS;
  return 25;
}

std::string kilobytes(std::optional<std::size_t> amount) {
  return amount ? std::to_string(*amount) + "K" : "?";
}

// With the debugging flag: the memory the system can still give and the stack that is left.
std::string memoryPart() {
  if (!debugFlag(kDebugFreeMemory)) return {};
  return " Mem " + kilobytes(platform::availableMemoryKilobytes()) + " Stack " +
         kilobytes(platform::freeStackKilobytes()) + " ";
}

std::string rightPart(int flags) {
  if ((flags & kTitleNoProgramName) != 0) return memoryPart() + " ";
  std::string part = memoryPart() + std::string(kProgramName);
  const std::string suffix = trimmed(SYSINFO.VERSIELETTER);
  part += suffix;
  if (SYSINFO.VERSIELETTER == std::string(1, static_cast<char>(225)))
    part += " " + trimmed(SYSINFO.VERSIEDATUM);
  return part + " ";
}

}  // namespace

void setTitleGenealogy(std::string name) {
  genealogyName = std::move(name);
}
void setCommandLineTitle(std::string title) {
  commandLineTitle = std::move(title);
}

void StatusRegel(std::string_view text, int flags) {
  const int row = (flags & kTitleOnCursorRow) != 0 ? terminal().cursorRow() : 1;
  const int lower = lowerRow(flags);
  const std::string shown = trimmed(withoutMarkers(text));
  normalColour();
  for (const auto& [flag, style] : {std::pair{kTitleFrameSingle, kFrameSidesAndBottomSingle},
                                    std::pair{kTitleFrameDouble, kFrameSidesAndBottomDouble}})
    if ((flags & flag) != 0) {
      KaderTeken(row, 1, lower - 1, kScreenColumns, style);
      PrintAt(lower, 1, std::string(kScreenColumns, ' '));
    }
  std::string left;
  const std::string name = trimmed(genealogyName);
  if (optionSet(kOptionFileNameOnTitle) && !name.empty()) left += " " + name + " " + kBar;
  if (!shown.empty()) left += " " + shown + " " + kBar;
  if ((flags & kTitleNoCommandLineTitle) == 0 && !commandLineTitle.empty()) left += " " + commandLineTitle;
  left += std::string(kScreenColumns, ' ');
  const std::string right = rightPart(flags);
  inverseColour();
  PrintAt(row, 1, left.substr(0, kScreenColumns - right.size()) + right);
  normalColour();
}

namespace {

struct Bar {
  int lastFill = 0, width = 0, row = 0, column = 0;
  std::time_t blinkedAt = -1;
};
Bar bar;

bool oddSecond() {
  return std::time(nullptr) % 2 == 1;
}

void drawBar(int fill, long current, long total, int flags, long number) {
  std::string label;
  if (debugFlag(kDebugRecordNumbersInProgress) && number > 0) {
    label = " " + std::to_string(number);
    bar.lastFill = -1;
  } else {
    label = " " + std::to_string(fill * 100 / bar.width) + "%";
    bar.lastFill = fill;
  }
  if (oddSecond() && current < total) label[0] = kSquare;
  Positie(bar.row, bar.column);
  inverseColour();
  const auto labelLength = static_cast<int>(label.size());
  if (fill >= labelLength) {
    Print(label + std::string(static_cast<std::size_t>(fill - labelLength), ' '));
    normalColour();
  } else {
    Print(label.substr(0, static_cast<std::size_t>(fill)));
    normalColour();
    Print(label.substr(static_cast<std::size_t>(fill)) + std::string(5, kShade));
  }
  if ((flags & kBarFinish) != 0 && terminal().cursorColumn() < bar.column + bar.width)
    Print(std::string(static_cast<std::size_t>(bar.column + bar.width - terminal().cursorColumn()), kShade));
}

}  // namespace

void Voortgangsbalk(int row, int column, int width, long current, long total, int flags, long number) {
  if (flags == kBarReset) {
    bar = {};
    return;
  }
  if ((flags & kBarStart) != 0) {
    bar.row = row != 0 ? row : 10;
    bar.column = column != 0 ? column : 10;
    bar.width = width != 0 ? width : 10;
    PrintAt(bar.row, bar.column, std::string(static_cast<std::size_t>(bar.width), kShade));
    bar.lastFill = debugFlag(kDebugRecordNumbersInProgress) ? -1 : 0;
    return;
  }
  if (total <= 0) return;
  if (width != 0) bar.width = width;
  if (bar.width == 0) return;
  if (row != 0) bar.row = row;
  if (column != 0) bar.column = column;
  current = std::min(current, total);
  const auto fill = static_cast<int>(current * bar.width / total);
  if (fill > bar.lastFill || current == total || (flags & kBarFinish) != 0)
    return drawBar(fill, current, total, flags, number);
  // Between redraws only the blinking marker changes, once a second.
  const std::time_t now = std::time(nullptr);
  if (now == bar.blinkedAt) return;
  bar.blinkedAt = now;
  if (fill > 0) inverseColour();
  PrintAt(bar.row, bar.column, std::string(1, now % 2 == 1 ? kSquare : ' '));
  if (fill > 0) normalColour();
}

}  // namespace tolbrix::base
