#include "output/writer/terminal_writer.h"

#include <algorithm>

#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "expr/code.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "texts/tq_print.h"

namespace tolbrix::output {

namespace {

using base::Key;

constexpr int kColumns = 80;
constexpr int kTextColumn = 7;
constexpr std::string_view kSpinner = "|/-\\";

ScreenSink& sinkOnScreen();

// The rows that a screen page may take below its top and above the rows kept and the prompt.
int screenPageRows() {
  const ScreenSink::Area& area = sinkOnScreen().area();
  const int room = base::terminal().rows() - area.top - area.kept;
  return std::clamp(APPARAAT.REGELS, 1, std::max(1, room));
}

int lastPageRow() {
  return sinkOnScreen().area().top + screenPageRows() - 1;
}

int promptRow() {
  return lastPageRow() + sinkOnScreen().area().kept + 1;
}

// Clears the page; a screen of its own is cleared whole.
void clearScreen() {
  const ScreenSink::Area& area = sinkOnScreen().area();
  if (area.top == 1 && area.kept == 0)
    base::KaderTeken(1, 1, base::terminal().rows(), kColumns, base::kFrameClear);
  else
    base::KaderTeken(area.top, 1, lastPageRow(), kColumns, base::kFrameClear);
  base::PrintAt(promptRow(), 1, std::string(kColumns, ' '));
}

std::string rightAligned(std::int32_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() >= width) return digits.substr(digits.size() - width);
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

// A line that follows the page's last row scrolls the page up first, and gets a blank row:
// scrolling lazily keeps the last line of a full page in view, once, above the pause prompt.
void ScreenSink::makeRoom() {
  const int last = lastPageRow();
  if (row_ <= last) return;
  base::SchermSchuifOmhoog(area_.top, 1, last, kColumns, 1);
  base::PrintAt(last, 1, std::string(kColumns, ' '));
  row_ = last;
}

bool ScreenSink::write(std::string_view bytes) {
  const int room = kColumns - column_ + 1;
  if (room <= 0 || bytes.empty()) return true;
  makeRoom();
  const std::string_view shown = bytes.substr(0, static_cast<std::size_t>(room));
  base::PrintAt(row_, column_, shown);
  column_ += static_cast<int>(shown.size());
  return true;
}

void ScreenSink::highlight(bool on) {
  if (on)
    base::inverseColour();
  else
    base::normalColour();
}

void ScreenSink::beginLine() {
  column_ = 1;
}

void ScreenSink::endLine() {
  base::normalColour();
  column_ = 1;
  makeRoom();
  ++row_;
}

PolledKey TerminalWriter::pollKey() {
  const Key key = base::InkeyAlt();
  if (key.empty()) return PolledKey::None;
  if (base::isChar(key, base::kEsc)) return PolledKey::Esc;
  if (base::isChar(key, ' ')) return PolledKey::Space;
  return PolledKey::Other;
}

void TerminalWriter::startOutput(bool screen, bool printer, bool endless) {
  if (screen) {
    base::SchermBreedte(kColumns, promptRow(), 0);
    base::Kleur(base::kPairScreen);
    clearScreen();
    screenSink().restart();
    return;
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  base::PrintAt(25, 1, std::string(kColumns, ' '));
  base::Positie(25, 2);
  base::TekstSneltoets(base::ProgTekst(printer ? txt::kPrinterBottomLine : txt::kFileBottomLine));
  base::Kleur(base::kPairMessage);
  base::VensterTeken(10, 5, 15, 75, base::kFrameSingle, base::ProgTekst(txt::kOutputWindowTitle),
                     base::kTitleInverse | base::kTitlePadded);
  const std::string label = base::ProgTekst(txt::kOutputProgress);
  base::PrintAt(12, kTextColumn, label);
  const int barColumn = kTextColumn + static_cast<int>(label.size()) + 1;
  base::Voortgangsbalk(12, barColumn, 74 - barColumn, 0, 0, base::kBarStart);
  const int page = endless ? (printer ? txt::kPrinterEndless : txt::kFileEndless)
                           : (printer ? txt::kPrinterPage : txt::kFilePage);
  const std::string pageLabel = base::ProgTekst(page);
  base::PrintAt(13, kTextColumn, pageLabel);
  VOORTGANGKOLOM = kTextColumn + static_cast<int>(pageLabel.size());
  if (!endless) base::PrintAt(14, kTextColumn, base::ProgTekst(printer ? txt::kPrinterLine : txt::kFileLine));
  base::Kleur(base::kPairScreen);
}

void TerminalWriter::progress(bool endless, std::int32_t page, std::int32_t line, std::int32_t spinner) {
  base::Kleur(base::kPairMessage);
  if (endless) {
    base::PrintAt(13, VOORTGANGKOLOM + 2, std::string(1, kSpinner[static_cast<std::size_t>(spinner) % 4]));
  } else {
    base::PrintAt(13, VOORTGANGKOLOM, rightAligned(page, 5));
    base::PrintAt(14, VOORTGANGKOLOM, rightAligned(line, 5));
  }
  base::Kleur(base::kPairScreen);
}

PauseAnswer TerminalWriter::screenPause(bool final) {
  const int prompt = promptRow();
  base::Kleur(base::kPairScreen);
  base::Positie(prompt, 2);
  base::TekstSneltoets(base::ProgTekst(final ? txt::kScreenFinalPrompt : txt::kScreenPagePrompt));
  for (;;) {
    const Key key = base::ToetsLees();
    const bool down = base::isExtended(key, base::scan::kDown);
    if (final && (base::isChar(key, ' ') || base::isChar(key, base::kEnter) || down ||
                  base::isChar(key, base::kEsc))) {
      clearScreen();
      screenSink().restart();
      return PauseAnswer::Enter;
    }
    if (final) continue;
    if (base::isChar(key, base::kEsc) || base::isChar(key, base::kEnter)) {
      clearScreen();
      screenSink().restart();
      return base::isChar(key, base::kEsc) ? PauseAnswer::Esc : PauseAnswer::Enter;
    }
    if (base::isChar(key, ' ') || down) {
      base::PrintAt(prompt, 1, std::string(kColumns, ' '));
      return down ? PauseAnswer::Down : PauseAnswer::Space;
    }
  }
}

bool TerminalWriter::sheetFeed() {
  const base::SavedScreen under = base::SchermBewaar(10, 5, 15, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  const int lines[] = {txt::kSheetFeedInsert, txt::kSheetFeedWhy, txt::kSheetFeedEmpty, txt::kSheetFeedKeys};
  int row = 11;
  for (const int text : lines) base::PrintAt(row++, kTextColumn, base::ProgTekst(text));
  for (;;) {
    const Key key = base::ToetsLees();
    if (base::isChar(key, base::kEsc)) return false;
    if (base::isChar(key, base::kEnter)) break;
  }
  base::Kleur(base::kPairScreen);
  base::SchermHerstel(0, 0, under);
  return true;
}

std::string TerminalWriter::evaluate(std::string_view text) {
  return evaluateHeaderText(text);
}

std::string evaluateHeaderText(std::string_view text) {
  constexpr auto kind = static_cast<std::uint32_t>(expr::ExpressionKind::kText) | expr::kSilent;
  std::string code;
  if (!expr::ExpressieCompileer(text, code, kind)) {
    code.clear();
    if (!expr::ExpressieCompileer("\"" + std::string(text) + "\"", code, kind)) return std::string(text);
  }
  expr::CodeReader reader(code);
  const expr::Envelope envelope = reader.envelope(expr::ExpressionKind::kText);
  if (reader.broken()) return std::string(text);
  if (envelope.constant) return std::string(envelope.body);
  return expr::TextBer(envelope.body, 0);
}

namespace {
ScreenSink& sinkOnScreen() {
  static ScreenSink sink;
  return sink;
}
}  // namespace

ScreenSink& screenSink() {
  return sinkOnScreen();
}

ScreenAreaGuard::ScreenAreaGuard(ScreenSink::Area area) : kept_(screenSink().area()) {
  screenSink().setArea(area);
}

ScreenAreaGuard::~ScreenAreaGuard() {
  screenSink().setArea(kept_);
}

TerminalWriter& terminalWriter() {
  static TerminalWriter writer;
  return writer;
}

void openScreenOutput() {
  UITVOER.sink = &screenSink();
  PRINTDEV = kScreenFileNumber;
  WRITEROBSERVER = &terminalWriter();
}

}  // namespace tolbrix::output
