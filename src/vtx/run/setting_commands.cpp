// The commands that talk to the user on the console while a program runs (BEEP, CLS, LOCATE,
// DISP, BOX, COLOR, INPUT, PAUSE, PERCENTBAR) and those that change the settings the run works
// with (SET WIDTH, OPTIONS, DATEFORMAT, NROPTION, TABS, LASTCHAR, DEBUG).
#include <string>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "vtx/run/numbering_options.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr std::uint32_t kDebugHighBits = 0xFFFF8000U;
constexpr int kTabSpacing = 8;
constexpr int kRedrawBar = 2;

bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

void stopOnWaitingEsc(RecordRun& run) {
  if (runHost().escWaiting()) run.end(RunEnd::Stop);
}

void beep(RecordRun&) {
  base::terminal().beep();
}

void cls(RecordRun&) {
  base::Kleur(1);
  for (int row = 1; row <= base::terminal().rows(); ++row)
    base::PrintAt(row, 1, std::string(kScreenColumns, ' '));
  base::Positie(1, 1);
}

void locate(RecordRun& run) {
  const std::int32_t row = run.integer();
  const std::int32_t column = run.integer();
  if (run.failed()) return;
  if (!within(row, 0, kScreenRows) || !within(column, 0, kScreenColumns)) {
    run.fail();
  } else {
    base::Positie(row, column);
  }
  stopOnWaitingEsc(run);
}

void disp(RecordRun& run) {
  const std::string text = run.text();
  if (run.failed()) return;
  base::Print(text);
  stopOnWaitingEsc(run);
}

void box(RecordRun& run) {
  const std::int32_t top = run.integer();
  const std::int32_t left = run.integer();
  const std::int32_t bottom = run.integer();
  const std::int32_t right = run.integer();
  const std::int32_t style = run.integer();
  if (run.failed()) return;
  if (!within(top, 1, kScreenRows) || !within(bottom, 1, kScreenRows) || !within(left, 1, kScreenColumns) ||
      !within(right, 1, kScreenColumns)) {
    run.fail();
    return;
  }
  base::KaderTeken(top, left, bottom, right, style);
}

void color(RecordRun& run) {
  const std::int32_t pair = run.integer();
  const std::int32_t kind = run.integer();
  if (run.failed()) return;
  if (!within(pair, 1, base::kColourPairs) || !within(kind, 0, 2)) {
    run.fail();
    return;
  }
  base::Kleur(pair, static_cast<base::Shade>(kind));
}

// The editor flags that INPUT's option bits stand for.
constexpr struct {
  std::int32_t option;
  int editorFlag;
} kInputOptions[] = {{1, 1}, {2, 2}, {4, 256}, {8, 4096}};
constexpr int kInputBaseFlags = 16;
constexpr int kNumberEditing = 2048;
constexpr std::string_view kNumberCharacters = "09--..";

void input(RecordRun& run) {
  const std::string prompt = run.text();
  const int kind = run.byte();
  const auto variable = static_cast<std::size_t>(run.byte());
  std::int32_t width = run.integer();
  const std::int32_t options = run.integer();
  if (run.failed()) return;
  base::Print(prompt);
  const int column = base::terminal().cursorColumn();
  if (column + width >= kScreenColumns) width = kScreenColumns - column;
  int flags = kInputBaseFlags;
  for (const auto& [option, editorFlag] : kInputOptions)
    if ((options & option) != 0) flags |= editorFlag;
  const bool numeric = kind == tag::kNumber;
  std::string text =
      numeric ? base::FixNaarTekst(VTXJOB.VTXGETAL[variable].value) : VTXJOB.VTXTEKST[variable];
  if (numeric) flags |= kNumberEditing;
  int length = std::clamp<std::int32_t>(width, 1, 255);
  base::Key keys;  // Enter and Esc end the editing
  base::InvoerRegel(text, flags, length, keys, numeric ? kNumberCharacters : std::string_view{});
  if (keys.size() == 1 && keys[0] == base::kEsc) {
    run.end(RunEnd::Stop);
    return;
  }
  if (numeric) {
    VTXJOB.VTXGETAL[variable].value = base::TekstNaarFix(text);
  } else {
    VTXJOB.VTXTEKST[variable] = text;
  }
}

void pause(RecordRun& run) {
  const base::Key key = base::ToetsLees();
  if (key.size() == 1 && key[0] == base::kEsc) run.end(RunEnd::Stop);
}

void percentBar(RecordRun& run) {
  const auto width = base::FixNaarInt32(run.number());
  const auto value = base::FixNaarInt32(run.number());
  const auto most = base::FixNaarInt32(run.number());
  if (run.failed()) return;
  const int row = base::terminal().cursorRow();
  const int column = base::terminal().cursorColumn();
  base::Voortgangsbalk(row, column, width, value, most, kRedrawBar, value);
  base::Positie(row, column);
}

void setWidth(RecordRun& run) {
  const std::int32_t n = run.integer();
  if (run.failed()) return;
  if (n < 0) {
    run.fail();
    return;
  }
  VTXJOB.REGELBREEDTE = n == 0 ? kUnlimitedWidth : VTXJOB.LINKERMARGE + n;
}

void setOptions(RecordRun& run) {
  const std::int32_t n = run.integer();
  if (!run.failed()) engine::WEERGAVEOPTIES = static_cast<std::int16_t>(n & 0xFFFF);
}

void setDateFormat(RecordRun& run) {
  std::string text = run.text();
  if (!run.failed()) base::DATUMOPTIES = std::move(text);
}

void setNumberingOption(RecordRun& run) {
  const std::int32_t n = run.integer();
  if (run.failed()) return;
  const NumberingOption* job = numberingOfThisJob();
  if (job == nullptr) return;
  if (!job->accepted(n - job->offset)) {
    run.fail();
    return;
  }
  base::SYSINFO.*job->option = n - job->offset;
}

void setTabs(RecordRun& run) {
  (void)run.word();  // the count is always a short constant
  const int count = run.byte();
  base::TabStops stops{};
  stops[0] = 1;
  if (count == 0) {
    for (std::size_t level = 1; level < stops.size(); ++level) stops[level] = stops[level - 1] + kTabSpacing;
  }
  for (int i = 1; i <= count; ++i) {
    const std::int32_t stop = run.integer();
    // The table has levels 0 to 10; stops given beyond it are read and left out.
    if (i <= kLastLevel) stops[static_cast<std::size_t>(i)] = stop;
  }
  if (!run.failed()) TABPOSITIES = stops;
}

void setLastChar(RecordRun& run) {
  const std::string text = run.text();
  if (!run.failed()) VTXJOB.LASTCHAR = text.substr(0, 1);
}

void debugOn(RecordRun&) {
  base::SYSINFO.DEBUG |= kDebugHighBits;
}

void debugOff(RecordRun&) {
  base::SYSINFO.DEBUG &= ~kDebugHighBits;
}

// DEBUG n: a line on row 1 with the pending line's column and lengths, while record 3 runs
// and n is not 0, then a key wait.
constexpr std::int32_t kDebuggedRecord = 3;
void debugLine(RecordRun& run) {
  const std::int32_t n = run.integer();
  if (run.failed() || n == 0 || run.record() != kDebuggedRecord) return;
  const int row = base::terminal().cursorRow();
  const int column = base::terminal().cursorColumn();
  std::string line = std::to_string(VTXJOB.KOLOM);
  line.resize(14, ' ');
  line += std::to_string(run.line.size());
  line.resize(28, ' ');
  line += std::to_string(base::ZichtbareLengte(run.line));
  line.resize(kScreenColumns, ' ');
  base::PrintAt(1, 1, line);
  (void)base::ToetsLees();
  base::Positie(row, column);
}

}  // namespace

void addSettingCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kBeep, beep},
      {Opcode::kCls, cls},
      {Opcode::kLocate, locate},
      {Opcode::kDisp, disp},
      {Opcode::kBox, box},
      {Opcode::kColor, color},
      {Opcode::kInput, input},
      {Opcode::kPause, pause},
      {Opcode::kPercentBar, percentBar},
      {Opcode::kSetWidth, setWidth},
      {Opcode::kSetOptions, setOptions},
      {Opcode::kSetDateFormat, setDateFormat},
      {Opcode::kSetNrOption, setNumberingOption},
      {Opcode::kSetTabs, setTabs},
      {Opcode::kSetLastChar, setLastChar},
      {Opcode::kDebugOn, debugOn},
      {Opcode::kDebugOff, debugOff},
      {Opcode::kDebug, debugLine},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
