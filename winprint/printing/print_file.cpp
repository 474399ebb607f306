#include "winprint/printing/print_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tolbrix::winprint {
namespace {

enum class Action { JobStart, JobEnd, Bold, Underline, Italic, Form, PageEnd, Font, FontEnd };

struct Keyword {
  std::string_view word;
  Action action;
  bool on = true;
  std::string_view log = {};
};

constexpr Keyword kFixedKeywords[] = {
    {"#JOBstart#", Action::JobStart},
    {"#JOBend#", Action::JobEnd},
    {"#BOLD#", Action::Bold, true, " : BOLD ON"},
    {"#bold#", Action::Bold, false, " : BOLD OFF"},
    {"#UNDERLINE#", Action::Underline, true, " : UNDERLINE ON"},
    {"#underline#", Action::Underline, false, " : UNDERLINE OFF"},
    {"#ITALIC#", Action::Italic, true, " : ITALIC ON"},
    {"#italic#", Action::Italic, false, " : ITALIC OFF"},
    {"#form#", Action::PageEnd},
    {"#font#", Action::FontEnd},
};

struct FormLetter {
  char letter;
  Feed feed;
  Orientation orientation;
};

constexpr FormLetter kFormLetters[] = {
    {'P', Feed::Automatic, Orientation::Portrait},
    {'L', Feed::Automatic, Orientation::Landscape},
    {'p', Feed::Manual, Orientation::Portrait},
    {'l', Feed::Manual, Orientation::Landscape},
};

bool allDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// "#FONT-0850#": 8.5 points.
std::optional<double> fontKeyword(std::string_view word) {
  if (word.size() != 11 || word.substr(0, 6) != "#FONT-" || word.back() != '#') return std::nullopt;
  const std::string_view digits = word.substr(6, 4);
  if (!allDigits(digits)) return std::nullopt;
  return number(digits) / 100.0;
}

class Interpreter {
 public:
  Interpreter(PrintSurface& surface, std::string documentName, const StatusReport& status)
      : surface_(surface), documentName_(std::move(documentName)), status_(status) {}

  PrintOutcome run(std::string_view file) {
    status_("PrintFile START", true);
    for (std::size_t start = 0; start < file.size() && !jobEnded_;) {
      std::size_t end = file.find('\r', start);
      if (end == std::string_view::npos) end = file.size();
      line(file.substr(start, end - start));
      start = end + 1;
      if (start < file.size() && file[start] == '\n') ++start;
    }
    if (jobOpen_) finishJob();  // a job cut short still prints what it holds
    status_("PrintFile END", true);
    return outcome_;
  }

 private:
  void line(std::string_view rest) {
    ++lineCounter_;
    while (!rest.empty() && !jobEnded_) {
      const std::size_t first = rest.find('#');
      const std::size_t second = first == std::string_view::npos ? first : rest.find('#', first + 1);
      if (second == std::string_view::npos) {
        text(rest);
        rest = {};
        break;
      }
      if (first > 0) text(rest.substr(0, first));
      const std::string_view word = rest.substr(first, second - first + 1);
      rest = keyword(word) ? rest.substr(second + 1) : rest.substr(second);
    }
    if (!jobEnded_) {
      column_ = 0;
      ++row_;
    }
  }

  // Text that would pass the sheet's right edge goes on at the start of the next row, and a row
  // below its last one on a new sheet of the same form: nothing is drawn off the paper.
  void text(std::string_view bytes) {
    log("Print regel " + lineNumberText(lineCounter_) + " : [" + std::string(bytes) + "]");
    if (!pageOpen_) return;  // text outside a page has no place on paper
    if (!gridPoints_) gridPoints_ = points_;
    while (!bytes.empty() && pageOpen_) {
      if (!sheet_) sheet_ = surface_.cells(*gridPoints_);
      if (sheet_->rows > 0 && row_ >= sheet_->rows) {
        continueOnANewSheet();
        continue;
      }
      std::size_t room = bytes.size();
      if (sheet_->columns > 0)
        room = std::min(room, static_cast<std::size_t>(std::max(sheet_->columns - column_, 0)));
      if (room == 0) {
        if (bytes.find_first_not_of(' ') == std::string_view::npos) break;  // blanks need no paper
        log("Print regel " + lineNumberText(lineCounter_) + " : right edge, on the next row");
        column_ = 0;
        ++row_;
        continue;
      }
      surface_.draw({column_, row_, std::string(bytes.substr(0, room)), style_, points_, *gridPoints_});
      column_ += static_cast<int>(room);
      bytes.remove_prefix(room);
    }
  }

  void continueOnANewSheet() {
    log("Print regel " + lineNumberText(lineCounter_) + " : sheet full, on a new sheet");
    const int column = column_;
    startPage(setting_);
    column_ = column;
  }

  // Acts on a keyword; false for a text between two "#" that is none, whose first "#" and
  // word are then printed as text.
  bool keyword(std::string_view word) {
    for (const auto& fixed : kFixedKeywords) {
      if (fixed.word == word) {
        act(fixed);
        return true;
      }
    }
    if (const auto setting = formKeyword(word)) {
      log(std::string(word.substr(1, 9)) + " start");
      startPage(*setting);
      return true;
    }
    if (const auto points = fontKeyword(word)) {
      log(std::string(word.substr(1, 9)) + " start");
      points_ = *points;
      return true;
    }
    text(word.substr(0, word.size() - 1));
    return false;
  }

  void act(const Keyword& keyword) {
    if (!keyword.log.empty()) log("Print regel " + lineNumberText(lineCounter_) + std::string(keyword.log));
    switch (keyword.action) {
      case Action::JobStart:
        startJob();
        break;
      case Action::JobEnd:
        status_("JOBend", true);
        if (jobOpen_) finishJob();
        jobEnded_ = true;
        break;
      case Action::Bold:
        style_.bold = keyword.on;
        break;
      case Action::Underline:
        style_.underline = keyword.on;
        break;
      case Action::Italic:
        style_.italic = keyword.on;
        break;
      case Action::PageEnd:
        log("form end");
        if (pageOpen_) surface_.endPage();
        pageOpen_ = false;
        break;
      case Action::FontEnd:
        log("font end");
        break;
      case Action::Form:
      case Action::Font:
        break;
    }
  }

  void startJob() {
    status_("JOBstart", true);
    if (jobOpen_) return;
    if (auto failed = surface_.startJob(documentName_)) {
      fail(*failed);
      return;
    }
    jobOpen_ = true;
  }

  void startPage(const PageSetting& setting) {
    column_ = 0;
    row_ = 0;
    setting_ = setting;
    sheet_.reset();
    if (!jobOpen_) return;
    if (pageOpen_) surface_.endPage();
    pageOpen_ = false;
    if (auto failed = surface_.startPage(setting)) {
      fail(*failed);
      return;
    }
    pageOpen_ = true;
    ++outcome_.pages;
  }

  void finishJob() {
    if (pageOpen_) surface_.endPage();
    pageOpen_ = false;
    jobOpen_ = false;
    if (auto failed = surface_.endJob()) fail(*failed);
  }

  void fail(const std::string& reason) {
    if (!outcome_.error) outcome_.error = reason;
  }

  void log(const std::string& text) { status_(text, false); }

  PrintSurface& surface_;
  std::string documentName_;
  const StatusReport& status_;
  PrintOutcome outcome_;
  TextStyle style_;
  double points_ = 10.0;
  std::optional<double> gridPoints_;
  PageSetting setting_;
  std::optional<SheetCells> sheet_;  // asked at the sheet's first text, once the grid is known
  int column_ = 0;
  int row_ = 0;
  long lineCounter_ = 0;
  bool jobOpen_ = false;
  bool pageOpen_ = false;
  bool jobEnded_ = false;
};

}  // namespace

// "#FORM-P009#": a page on paper 9, portrait, automatic feed. Paper 000 is no keyword.
std::optional<PageSetting> formKeyword(std::string_view word) {
  if (word.size() != 11 || word.substr(0, 6) != "#FORM-" || word.back() != '#') return std::nullopt;
  const std::string_view digits = word.substr(7, 3);
  if (!allDigits(digits) || number(digits) == 0) return std::nullopt;
  for (const auto& form : kFormLetters) {
    if (form.letter == word[6]) return PageSetting{number(digits), form.feed, form.orientation};
  }
  return std::nullopt;
}

std::string lineNumberText(long line) {
  char text[24];
  std::snprintf(text, sizeof text, "%3ld", line);
  const std::string whole = text;
  return whole.substr(whole.size() - 3);
}

PrintOutcome PrintBestandAfdrukken(std::string_view file, PrintSurface& surface,
                                   const std::string& documentName, const StatusReport& status) {
  return Interpreter(surface, documentName, status).run(file);
}

}  // namespace tolbrix::winprint
