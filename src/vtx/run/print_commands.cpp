// PRINT, PRINTIF and FIXPRINT append to the pending line; TAB, INDENT and INDENT LEVEL shape it;
// the attribute commands put display codes into it.
#include <cstdlib>
#include <optional>

#include "base/text/display_codes.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "vtx/run/line_writer.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr char kEsc = base::kCodeEsc;
constexpr int kLevelChange = 130;
constexpr std::size_t kLevelChangeLength = 8;
constexpr int kFirstStyle = 1;
constexpr int kLastStyle = 29;
constexpr int kStyleBase = 66;
constexpr std::int32_t kWidthAsGiven = 10000;  // FIXPRINT widths from here on leave the text alone

struct PrintForm {
  bool lineEnd;
  bool onlyWithContent;
  bool fitted;
};

constexpr PrintForm formOf(Opcode opcode) {
  switch (opcode) {
    case Opcode::kPrint:
      return {true, false, false};
    case Opcode::kPrintOpen:
      return {false, false, false};
    case Opcode::kPrintIf:
      return {true, true, false};
    case Opcode::kPrintIfOpen:
      return {false, true, false};
    case Opcode::kFixPrint:
      return {true, false, true};
    default:
      return {false, false, true};
  }
}

// The value of a PRINT on the end of out, and whether it counts as content.
void appendPrintValue(RecordRun& run, bool onlyWithContent, std::string& out) {
  run.contentSeen = false;
  switch (run.byte()) {
    case tag::kNumber:
      run.contentSeen = true;
      out += base::FixNaarTekst(run.number());
      return;
    case tag::kText:
      run.appendText(out);
      if (!onlyWithContent) run.contentSeen = true;
      return;
    default:
      run.contentSeen = !onlyWithContent;
      return;
  }
}

bool outputRunning() {
  const bool started = (output::UITVOERVLAGGEN & output::kStarted) != 0;
  return output::UitvoerRegel("", output::REGELTELLER, started ? output::kProgressOnly : output::kStartNow);
}

std::string blanks(std::int32_t n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

void fit(std::string& text, std::int32_t width, const std::string& line) {
  if (width < 1 && usableWidth() != kUnlimitedWidth) {
    width = usableWidth() - base::ZichtbareLengte(line) - std::abs(width);
    if (width < 1) {
      text.clear();
      return;
    }
    text = base::CodeTekstLeft(text, width);
  }
  if (width < 1 || width >= kWidthAsGiven) return;
  int n = base::ZichtbareLengte(text);
  if (n < width) {
    text += blanks(width - n);
    return;
  }
  while (n > width && !text.empty() && text[0] == ' ') {
    text.erase(0, 1);
    --n;
  }
  text = base::CodeTekstLeft(text, width);
}

// The last visible character of a text whose visible length is already known, with the codes
// that are open around it.
std::string lastVisible(std::string_view text, int visible) {
  if (text.find(base::kCodeEsc) == std::string_view::npos) return std::string(text.substr(text.size() - 1));
  return base::CodeTekstMid(text, visible, 1);
}

// The printed text, on the end of the pending line; a fitted one is worked out apart first, as
// its width depends on the line before it.
std::optional<std::size_t> printedOnLine(RecordRun& run, const PrintForm& form) {
  const std::int32_t width = form.fitted ? run.integer() : 0;
  const std::size_t start = run.line.size();
  std::string fitted;
  appendPrintValue(run, form.onlyWithContent, form.fitted ? fitted : run.line);
  const auto takeBack = [&] {
    run.line.resize(start);
    return std::nullopt;
  };
  if (run.failed()) return takeBack();
  if (!outputRunning()) {
    run.end(RunEnd::Stop);
    return takeBack();
  }
  if (!run.contentSeen) return takeBack();
  if (form.fitted) {
    fit(fitted, width, run.line);
    run.line += fitted;
  }
  return start;
}

void print(RecordRun& run) {
  const PrintForm form = formOf(run.opcode());
  const std::optional<std::size_t> start = printedOnLine(run, form);
  if (!start) return;
  const std::string_view text = std::string_view(run.line).substr(*start);
  const base::VisibleEnd end = base::visibleEnd(text);
  if (end.length > 0) {
    VTXJOB.KOLOM += end.length;
    if (end.last) {
      VTXJOB.LASTCHAR.assign(1, *end.last);
    } else {
      std::string last = lastVisible(text, end.length);
      base::CodesVerwijderen(last);
      VTXJOB.LASTCHAR = last;
    }
  }
  closePassageAfterPrint(run.line, run.passage);
  const bool passageLineEnd = form.lineEnd && run.passage.reopen;
  if (!breakLine(run, form.lineEnd, passageLineEnd ? kPassageLineEnd : output::kBodyLine)) return;
  // The line written as it stands still needs its line end.
  if (passageLineEnd && !output::UitvoerRegelPrint("\r\n")) {
    run.end(RunEnd::StopAtOnce);
    return;
  }
  reopenPassage(run.line, run.passage);
}

void binaryOn(RecordRun& run) {
  BinairBlokOpen(run.line, run.passage);
}

void binaryOff(RecordRun& run) {
  BinairBlokSluit(run.line, run.passage);
}

void tab(RecordRun& run) {
  const std::int32_t n = run.integer();
  if (run.failed()) return;
  if (static_cast<std::int64_t>(n) <= static_cast<std::int64_t>(usableWidth()) + 1 && n > VTXJOB.KOLOM + 1) {
    run.line += blanks(n - VTXJOB.KOLOM - 1);
    VTXJOB.KOLOM = n - 1;
    VTXJOB.LASTCHAR = " ";
  }
}

void indent(RecordRun& run) {
  const int kind = run.byte();
  std::int64_t n = VTXJOB.KOLOM;
  if (kind == tag::kAbsolute || kind == tag::kRelative) {
    const std::int64_t a = run.integer();
    const std::int64_t b = run.integer();
    n = kind == tag::kAbsolute
            ? a * b
            : std::max<std::int64_t>(0, static_cast<std::int64_t>(run.indent.size()) + a * b);
  }
  if (run.failed()) return;
  // Tested before anything changes: a negative or huge indent is refused.
  if (n < 0 || n >= usableWidth()) {
    run.fail();
    return;
  }
  const std::size_t oldLength = run.indent.size();
  run.indent = blanks(static_cast<std::int32_t>(n));
  run.level = -1;
  if (n > VTXJOB.KOLOM) {
    run.line += blanks(static_cast<std::int32_t>(n) - VTXJOB.KOLOM);
    VTXJOB.KOLOM = static_cast<std::int32_t>(n);
    VTXJOB.LASTCHAR = " ";
  } else if (VTXJOB.KOLOM == static_cast<std::int32_t>(oldLength) && run.line.size() >= oldLength) {
    run.line.resize(run.line.size() - oldLength);
    run.line += run.indent;
    VTXJOB.KOLOM = static_cast<std::int32_t>(n);
    if (n > 0) VTXJOB.LASTCHAR = " ";
  }
}

std::string levelChange(int from, int to) {
  return {kEsc,
          static_cast<char>(kLevelChange),
          static_cast<char>(kLevelChangeLength),
          0,
          0,
          0,
          static_cast<char>(from),
          static_cast<char>(to)};
}

void indentLevel(RecordRun& run) {
  const int kind = run.byte();
  const int old = std::max(run.level, 0);
  std::int64_t level = old;
  if (kind == tag::kAbsolute) level = run.integer();
  if (kind == tag::kRelative)
    level = std::max<std::int64_t>(0, old + static_cast<std::int64_t>(run.integer()));
  if (run.failed()) return;
  // A refused level changes nothing.
  if (level < 0 || level > kLastLevel || TABPOSITIES[static_cast<std::size_t>(level)] >= usableWidth()) {
    run.fail();
    return;
  }
  run.indent.clear();
  run.level = static_cast<int>(level);
  const std::int32_t column = TABPOSITIES[static_cast<std::size_t>(level)] - 1;
  if (level > old) {
    if (VTXJOB.KOLOM == TABPOSITIES[static_cast<std::size_t>(old)] - 1 && run.line.size() >= 2) {
      run.line[1] = static_cast<char>(level);
    } else {
      if (run.line.size() < 2 || static_cast<unsigned char>(run.line[1]) != kLevelChange)
        run.line.insert(0, levelChange(old, static_cast<int>(level)));
      run.line += lineStart(static_cast<int>(level));
    }
    VTXJOB.KOLOM = std::max(VTXJOB.KOLOM, column);
    VTXJOB.LASTCHAR = " ";
  } else if (run.line.size() == 2 && old > 0) {
    run.line[1] = static_cast<char>(level);
    VTXJOB.KOLOM = column;
    if (column != 0) VTXJOB.LASTCHAR = " ";
  }
}

template <int kCode>
void attribute(RecordRun& run) {
  run.line += {kEsc, static_cast<char>(kCode)};
}

void style(RecordRun& run) {
  const std::int32_t n = run.integer();
  if (run.failed()) return;
  if (n < kFirstStyle || n > kLastStyle) {
    run.fail();
    return;
  }
  const int on = kStyleBase + n;
  run.line +=
      {kEsc, static_cast<char>(run.opcode() == Opcode::kStyleOn ? on : on + base::code::kStyleOffShift)};
}

}  // namespace

void addPrintCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kPrint, print},
      {Opcode::kPrintOpen, print},
      {Opcode::kPrintIf, print},
      {Opcode::kPrintIfOpen, print},
      {Opcode::kFixPrint, print},
      {Opcode::kFixPrintOpen, print},
      {Opcode::kTab, tab},
      {Opcode::kIndent, indent},
      {Opcode::kIndentLevel, indentLevel},
      {Opcode::kBoldOn, attribute<64>},
      {Opcode::kBoldOff, attribute<96>},
      {Opcode::kUnderlineOn, attribute<65>},
      {Opcode::kUnderlineOff, attribute<97>},
      {Opcode::kItalicOn, attribute<66>},
      {Opcode::kItalicOff, attribute<98>},
      {Opcode::kBinaryOn, binaryOn},
      {Opcode::kBinaryOff, binaryOff},
      {Opcode::kStyleOn, style},
      {Opcode::kStyleOff, style},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
