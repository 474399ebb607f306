#include "vtx/run/line_writer.h"

#include "base/io/settings.h"
#include "base/text/line_split.h"
#include "base/ui/modules.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "vtx/program/open_program.h"

namespace tolbrix::vtx {
namespace {

constexpr char kEsc = base::kCodeEsc;
constexpr unsigned char kBold = 64;
constexpr unsigned char kItalic = 66;
constexpr unsigned char kLastStyleOn = 95;
constexpr unsigned char kFirstDriverStyle = 67;
constexpr std::int32_t kStyleKeptOpen = 1;  // of a driver style's options

// Bold, underline and italic are always closed at a line end; a driver style only when the
// driver does not keep it open across lines.
bool closedAtLineEnd(unsigned char code) {
  if (code < kBold || code > kLastStyleOn) return false;
  if (code <= kItalic) return true;
  const auto* style = output::APPARAAT.style(code - kItalic);
  return style == nullptr || (style->STIJLOPTIES & kStyleKeptOpen) == 0;
}

std::string closingCodes(const std::string& open) {
  std::string codes;
  for (std::size_t i = open.size(); i >= 2; i -= 2) {
    const auto code = static_cast<unsigned char>(open[i - 1]);
    if (closedAtLineEnd(code)) codes += {kEsc, static_cast<char>(code + base::code::kStyleOffShift)};
  }
  return codes;
}

std::string openingCodes(const std::string& open) {
  std::string codes;
  for (std::size_t i = 1; i < open.size(); i += 2) {
    const auto code = static_cast<unsigned char>(open[i]);
    if (closedAtLineEnd(code)) codes += {kEsc, static_cast<char>(code)};
  }
  return codes;
}

// The styles that a break leaves on, without the line-end code behind them.
std::string stylesOn(const std::string& codes) {
  std::string on;
  for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
    const auto code = static_cast<unsigned char>(codes[i + 1]);
    if (codes[i] == kEsc && code >= kBold && code <= kLastStyleOn) on += codes.substr(i, 2);
  }
  return on;
}

bool pageStarted() {
  return (output::UITVOERVLAGGEN & output::kPageOpen) != 0;
}

bool startsWithLevel(const std::string& line) {
  return line.size() > 2 && line[0] == kEsc && static_cast<unsigned char>(line[1]) <= 12;
}

// Writes piece with the closing codes behind it. Mostly no style is open at the break, and the
// piece is written from where it stands; else the two are joined in a text that is kept for the
// next such line, and that a line written meanwhile (by a page's footer) leaves alone.
bool written(std::string_view piece, const std::string& closing, int writeFlags) {
  if (closing.empty()) return output::UitvoerRegel(piece, output::REGELTELLER, writeFlags);
  static std::string spare;
  std::string joined = std::move(spare);
  joined.assign(piece).append(closing);
  const bool ok = output::UitvoerRegel(joined, output::REGELTELLER, writeFlags);
  spare = std::move(joined);
  return ok;
}

}  // namespace

std::string lineStart(int level) {
  return {kEsc, static_cast<char>(level)};
}

bool writeLine(RecordRun& run, std::string_view piece, int rest, const std::string& openStyles,
               int writeFlags) {
  if (!written(piece, closingCodes(openStyles), writeFlags)) {
    run.end(RunEnd::Stop);
    return false;
  }
  // The text carried on stays where it is; the new line's start takes the place of what was written.
  const std::size_t carriedFrom = rest > 0 && static_cast<std::size_t>(rest) <= run.line.size()
                                      ? static_cast<std::size_t>(rest - 1)
                                      : run.line.size();
  const std::string_view carried = std::string_view(run.line).substr(carriedFrom);
  if (carried.empty()) VTXJOB.LASTCHAR.clear();
  const int level = run.level >= 0 ? run.level : 0;
  std::string start = lineStart(level);
  VTXJOB.KOLOM = run.level >= 0 ? TABPOSITIES[static_cast<std::size_t>(level)] - 1 : 0;
  start += openingCodes(openStyles);
  if (run.level < 0) {
    start += run.indent;
    VTXJOB.KOLOM += static_cast<std::int32_t>(run.indent.size());
  }
  if (!carried.empty()) VTXJOB.KOLOM += base::ZichtbareLengte(carried);
  run.line.replace(0, carriedFrom, start);
  return true;
}

bool flushLine(RecordRun& run) {
  if (run.line.find_last_not_of(' ') == std::string::npos) return true;
  std::string& line = run.line;
  if (line.size() >= 2 && line[0] == kEsc) {
    const auto level = static_cast<unsigned char>(line[1]);
    const bool nothingPrinted =
        (level == 0 && VTXJOB.KOLOM == static_cast<std::int32_t>(run.indent.size())) ||
        (level >= 1 && level <= kLastLevel && VTXJOB.KOLOM == TABPOSITIES[level] - 1);
    const bool onlyAStyle = line.size() == 4 && line[2] == kEsc &&
                            static_cast<unsigned char>(line[3]) >= kFirstDriverStyle &&
                            static_cast<unsigned char>(line[3]) <= kLastStyleOn;
    // A line that holds nothing but the indent blanks is as empty as one without them.
    const bool onlyTheIndent =
        line.size() == 2 + run.indent.size() && line.compare(2, std::string::npos, run.indent) == 0;
    if (nothingPrinted && (line.size() == 2 || onlyAStyle || onlyTheIndent)) {
      line.clear();
      return true;
    }
  }
  if (!headerBeforeLine(run)) return false;
  return writeLine(run, line, static_cast<int>(line.size()) + 1, "", output::kBodyLine);
}

namespace {

// What cutting needs to know of the pending line after each change: whether it holds a line end
// and its visible length. Between two looks the line mostly grew at its end, so a measure goes on
// reading its codes from where the last one stopped; a line that fits is then written as it
// stands, also where the width is unlimited.
// The measure of the pending line; a header run that writes lines of its own measures them too.
base::GrowingLineMeasure pendingMeasure;

base::GrowingLineMeasure& lineMeasure() {
  return pendingMeasure;
}

struct PendingLine {
  bool lineEnd = false;
  int length = 0;
  // Measured within the width, without a line end and without a tab stop after its start: the
  // line is its own last piece, with the styles its measure saw still on, and need not be walked
  // through again.
  bool whole = false;

  PendingLine(const std::string& line, int width) {
    base::GrowingLineMeasure& measure = lineMeasure();
    const base::LineMeasure measured = measure(line);
    lineEnd = measured.lineEnd;
    length = measured.length;
    whole = !toCut(width) && !measure.tabPastStart();
  }
  // It must be cut before it goes on: it holds a line end or runs beyond the width.
  bool toCut(int width) const { return lineEnd || length > width; }
};

}  // namespace

bool breakLine(RecordRun& run, bool lineEnd, int lastWriteFlags) {
  const int width = std::min<std::int32_t>(usableWidth(), 1 << 30);
  PendingLine pending(run.line, width);
  while (pending.toCut(width)) {
    if (!headerBeforeLine(run)) return false;
    const int minimum = startsWithLevel(run.line) ? static_cast<int>(run.indent.size()) : 0;
    base::TextCut piece = base::cutText(run.line, 1, width);
    if (!piece.last() && minimum > 0 && piece.width < minimum)
      piece = base::cutText(run.line, 1, width, base::kSplitNeverAtBlank);
    if (!writeLine(run, piece.text, piece.next, stylesOn(piece.codes), output::kBodyLine)) return false;
    const PendingLine rest(run.line, width);
    // A level or indent beyond the width would carry the same text on for ever.
    if (!pending.lineEnd && rest.length >= pending.length) {
      run.fail();
      return false;
    }
    pending = rest;
  }
  if (!lineEnd) return true;
  // A header run may change the tab stops, and its own lines go through the measure.
  const bool headerDue = !pageStarted();
  if (!headerBeforeLine(run)) return false;
  const base::TextCut piece = pending.whole && !headerDue
                                  ? base::TextCut{run.line, lineMeasure().stylesOn(), pending.length,
                                                  -static_cast<int>(run.line.size()) - 1}
                                  : base::cutText(run.line, 1, width);
  if (!writeLine(run, piece.text, piece.next, stylesOn(piece.codes), lastWriteFlags)) return false;
  VTXJOB.LASTCHAR.clear();
  return true;
}

namespace {

// What a header run must leave as it found it.
struct KeptAroundHeader {
  base::TabStops tabs = TABPOSITIES;
  std::int32_t moduleState = base::PROGRAMMAINFO.MODULESTATUS;
  std::vector<std::int32_t> children = VTXJOB.KINDLIJST;
  std::vector<std::int32_t> marriages = VTXJOB.HUWLIJST;
  std::string lastChar = VTXJOB.LASTCHAR;
  std::string dates = base::DATUMOPTIES;
  std::int16_t display = engine::WEERGAVEOPTIES;
  std::int32_t column = VTXJOB.KOLOM;
  PerFile<std::int32_t> callers = PROGRAM.INCFILEAANROEPER;
  PerFile<std::int32_t> returns = PROGRAM.INCFILETERUG;
  std::int32_t person = recordIn(engine::BESTAND.TABELPERSONEN);
  std::int32_t relation = recordIn(engine::BESTAND.TABELHUWELIJKEN);

  static std::int32_t recordIn(int table) {
    return table > 0 && table <= engine::kTableCount
               ? engine::TABEL[static_cast<std::size_t>(table)].RECORDNUMMER
               : 0;
  }
  void putBack() const {
    TABPOSITIES = tabs;
    base::PROGRAMMAINFO.MODULESTATUS = moduleState;
    VTXJOB.KINDLIJST = children;
    VTXJOB.HUWLIJST = marriages;
    PROGRAM.INCFILEAANROEPER = callers;
    PROGRAM.INCFILETERUG = returns;
    VTXJOB.LASTCHAR = lastChar;
    base::DATUMOPTIES = dates;
    engine::WEERGAVEOPTIES = display;
    VTXJOB.KOLOM = column;
    if (engine::BESTAND.TABELPERSONEN > 0) engine::RecordLees(engine::BESTAND.TABELPERSONEN, person);
    if (engine::BESTAND.TABELHUWELIJKEN > 0) engine::RecordLees(engine::BESTAND.TABELHUWELIJKEN, relation);
  }
};

}  // namespace

bool headerBeforeLine(RecordRun& run) {
  const HeaderRegistration& header = VTXJOB.header;
  if (pageStarted() || (run.flags() & kHeaderRun) != 0 || header.HEADERPOSITIE == 0) return true;
  const KeptAroundHeader kept;
  std::int32_t flags = run.flags() | kHeaderRun;
  std::string headerLine;
  RecordRun nested(run.table(), header.HEADERRECORD, flags, headerLine);
  nested.setPosition(header.HEADERPOSITIE);
  nested.setFile(header.HEADERINCFILE);
  if (nested.run() == 0) {
    run.end(RunEnd::Stop);
    return false;
  }
  if (flags < 0) {
    run.flags() = flags;
    run.end(RunEnd::Finished);
    return false;
  }
  kept.putBack();
  return true;
}

}  // namespace tolbrix::vtx
