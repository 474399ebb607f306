#include "vtx/run/record_run.h"

#include "base/io/settings.h"
#include "base/io/swap_file.h"
#include "base/io/sysinfo.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/records/walk_ahead.h"
#include "engine/sortindex/sort_index.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "vtx/program/open_program.h"
#include "vtx/run/line_writer.h"
#include "vtx/run/program_host.h"

namespace tolbrix::vtx {
namespace {

constexpr std::uint8_t kConstantTag = 0;  // a length word 0: a short constant follows

const HandlerTable& handlers() {
  static const HandlerTable table = [] {
    HandlerTable t{};
    addControlCommands(t);
    addPrintCommands(t);
    addRecordCommands(t);
    addSettingCommands(t);
    addListCommands(t);
    addShellCommands(t);
    addSortCommands(t);
    addMenuCommands(t);
    addConfigurationCommands(t);
    addChoiceCommands(t);
    addFileCommands(t);
    return t;
  }();
  return table;
}

std::string_view block() {
  return PROGRAM.BLOKBUFFER;
}

// The command trace of the debug option: line, opcode and file on row 1, the cursor kept.
void traceCommand(int line, int opcode, const std::string& file) {
  const int row = base::terminal().cursorRow();
  const int column = base::terminal().cursorColumn();
  std::string trace =
      "Regelnr=" + std::to_string(line) + "  KommandoNr=" + std::to_string(opcode) + "  IncFile=" + file;
  trace.resize(base::kScreenColumns, ' ');
  base::PrintAt(1, 1, trace);
  base::Positie(row, column);
}

// The command found at a block position earlier in the job; nothing when there is none yet.
const WalkedCommand* walkedBefore(std::int32_t position, std::string_view block) {
  const auto& index = VTXJOB.walkedAt;
  // A position below 1 becomes too large a place; no command is walked at place 0.
  const auto at = static_cast<std::size_t>(position);
  if (at >= index.size() || index[at] == 0 || index.size() != block.size() + 1) return nullptr;
  return &VTXJOB.walkedCommands[static_cast<std::size_t>(index[at] - 1)];
}

// Whether code of a kind is well formed, by its verdicts at its place: worked out once, the
// first time that kind is asked there.
bool wellFormed(std::uint8_t& verdicts, std::string_view envelope, expr::ExpressionKind kind) {
  const auto asked = static_cast<std::uint8_t>(kind);
  const auto good = static_cast<std::uint8_t>(asked << 4);
  if ((verdicts & asked) == 0) {
    verdicts = static_cast<std::uint8_t>(verdicts | asked);
    if (expr::isWellFormed(envelope, kind)) verdicts = static_cast<std::uint8_t>(verdicts | good);
  }
  return (verdicts & good) != 0;
}

void loadRecords(int table, std::int32_t record) {
  for (int t = 1; t <= engine::BESTAND.AANTALTABELLEN && t <= engine::kTableCount; ++t)
    engine::RecordLees(t, t == table ? record : 0);
}

}  // namespace

RecordRun::RecordRun(int table, std::int32_t record, std::int32_t& flags, std::string& pending)
    : line(pending), table_(table), record_(record), flags_(flags) {}

int RecordRun::cutWord() {
  const int low = byte();
  const int high = byte();
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void RecordRun::evaluated() {
  if (expr::EXPRFOUT) fail();
}

std::optional<std::string_view> RecordRun::code(std::int32_t at, std::int32_t length,
                                                expr::ExpressionKind kind) {
  if (length < 0 || position_ + length > commandEnd_) {
    fail();
    return std::nullopt;
  }
  const std::string_view envelope =
      block_.substr(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(position_ + length - at));
  position_ += length;
  // A damaged block may lead a run into the middle of a command, where the same bytes are read
  // as code of another kind: each kind has its own verdict.
  auto& checked = VTXJOB.checkedCode;
  if (checked.size() != block_.size() + 1) checked.assign(block_.size() + 1, 0);
  std::uint8_t& verdicts = checked[static_cast<std::size_t>(at)];
  const auto asked = static_cast<std::uint8_t>(kind);  // one bit per kind
  const auto good = static_cast<std::uint8_t>(asked << 4);
  if ((verdicts & good) == 0 && !wellFormed(verdicts, envelope, kind)) {
    fail();
    return std::nullopt;
  }
  return envelope.substr(2);
}

base::FixedPoint RecordRun::number() {
  const std::int32_t at = position_;
  const int length = word();
  if (length == kConstantTag) return base::Int64NaarFix(byte());
  const auto body = code(at, length, expr::ExpressionKind::kNumber);
  if (!body) return 0;
  const base::FixedPoint value = expr::GetalBer(*body, evalFlags());
  evaluated();
  return value;
}

std::int32_t RecordRun::integer() {
  return base::FixNaarInt32(number());
}

std::string RecordRun::text() {
  std::string value;
  appendText(value);
  return value;
}

void RecordRun::appendText(std::string& out) {
  const std::int32_t at = position_;
  const int length = word();
  if (length == kConstantTag) {
    const int characters = word();
    if (characters < 0 || position_ + characters > commandEnd_) {
      fail();
      return;
    }
    out += block_.substr(static_cast<std::size_t>(position_ - 1), static_cast<std::size_t>(characters));
    position_ += characters;
    return;
  }
  const auto body = code(at, length, expr::ExpressionKind::kText);
  if (!body) return;
  expr::VELDGEVULD = false;
  expr::appendText(out, *body, evalFlags());
  if (expr::VELDGEVULD) contentSeen = true;
  evaluated();
}

bool RecordRun::condition() {
  const std::int32_t at = position_;
  const int length = word();
  const auto body = code(at, length, expr::ExpressionKind::kLogical);
  if (!body) return false;
  const bool value = expr::Expressie(*body, evalFlags());
  evaluated();
  return value;
}

void RecordRun::jump() {
  const int distance = word();
  const std::int32_t target = position_ + distance;
  // Every jump lands on a command of the block; a damaged one stops the run.
  if (failed_ || target < 1 || target > PROGRAM.LcommandoBlok) {
    fail();
    return;
  }
  if (distance < 0) pollOnBackwardJump(target);
  setPosition(target);
}

// A loop that prints nothing never reaches a record end, so a waiting Esc is looked for here.
void RecordRun::pollOnBackwardJump(std::int32_t) {
  if (runHost().escWaiting()) end(RunEnd::Stop);
}

// The layout of the command at a block position, walked once a job: writes into the block
// while a program runs change operand bytes in place, never where a command ends. Nothing when
// no command starts there.
const WalkedCommand* RecordRun::walkedHere() {
  if (position_ < 1) return nullptr;
  const auto at = static_cast<std::size_t>(position_);
  auto& index = VTXJOB.walkedAt;
  auto& commands = VTXJOB.walkedCommands;
  const std::size_t places = block().size() + 1;
  if (index.size() != places) {
    index.assign(places, 0);
    commands.clear();
  }
  if (at < places && index[at] > 0) return &commands[static_cast<std::size_t>(index[at] - 1)];
  return walkNew(at);
}

const WalkedCommand* RecordRun::walkNew(std::size_t at) {
  auto& index = VTXJOB.walkedAt;
  auto& commands = VTXJOB.walkedCommands;
  const auto walked = walkCommand(block(), at - 1, WalkLimits{PROGRAM.fileCount, fieldStarCount()});
  // The index has a place for every position of the block, and no command starts beyond it.
  if (!walked || at >= index.size()) return nullptr;
  commands.push_back(*walked);
  index[at] = static_cast<std::int32_t>(commands.size());
  return &commands.back();
}

bool RecordRun::startCommand() {
  block_ = block();
  const WalkedCommand* walked = walkedBefore(position_, block_);
  if (walked == nullptr) walked = walkedHere();
  if (walked == nullptr) return noCommandHere();
  lineNumber_ = walked->line;
  opcode_ = walked->opcode;
  commandEnd_ = static_cast<std::int32_t>(walked->next) + 1;
  position_ = static_cast<std::int32_t>(walked->operands) + 1;
  if (base::debugFlag(base::kDebugProgramLines)) traceHere();
  return true;
}

bool RecordRun::noCommandHere() {
  const int opcode = position_ >= 1 && static_cast<std::size_t>(position_ + 1) < block().size()
                         ? static_cast<unsigned char>(block()[static_cast<std::size_t>(position_ + 1)])
                         : 0;
  runHost().unknownCommand(opcode);
  fail();
  return false;
}

void RecordRun::traceHere() const {
  traceCommand(lineNumber_, static_cast<int>(opcode_), PROGRAM.INCFILENAMEN[static_cast<std::size_t>(file_)]);
}

std::int32_t RecordRun::run() {
  const bool headerRun = (flags_ & kHeaderRun) != 0;
  if (!headerRun) {
    VTXrecordReset();
    file_ = 1;
    position_ = PROGRAM.INCFILESTART[1];
  }
  datesKept_ = base::DATUMOPTIES;
  if (record_ < 1) {
    runHost().reportError(PROGRAM.INCFILENAMEN[static_cast<std::size_t>(file_)], 0, true);
    stopPath();
    return 0;
  }
  loadRecords(table_, record_);
  failed_ = false;
  indent.clear();
  level = 0;
  if (line.size() <= 2 || headerRun) {
    line = lineStart(0);
    VTXJOB.KOLOM = 0;
  }
  const HandlerTable& table = handlers();
  while (!ended()) {
    if (failed_) break;
    if (!startCommand()) break;
    const Handler handler = table[static_cast<std::uint8_t>(opcode_)];
    if (handler == nullptr) {
      runHost().unknownCommand(static_cast<int>(opcode_));
      fail();
      break;
    }
    jumped_ = false;
    handler(*this);
    if (!jumped_) position_ = commandEnd_;
  }
  switch (end_) {
    case RunEnd::StopAtOnce:
      return 0;
    case RunEnd::Stop:
      stopPath();
      return 0;
    case RunEnd::Finished:
      restore();
      return -1;
    default:
      endOfRecord();
      return end_ == RunEnd::Stop ? 0 : -1;
  }
}

void RecordRun::endOfRecord() {
  if (runHost().takeKeyIsEsc()) {
    end_ = RunEnd::Stop;
    stopPath();
    return;
  }
  if (!failed_) {
    restore();
    return;
  }
  runHost().reportError(PROGRAM.INCFILENAMEN[static_cast<std::size_t>(file_)], lineNumber_, false);
  end_ = RunEnd::Stop;
  stopPath();
}

void RecordRun::stopPath() {
  flags_ = kStopSelection;
  if (output::UITVOERAPPARAAT == output::Destination::Screen &&
      (output::UITVOERVLAGGEN & output::kWrittenOnPage) == 0)
    output::APPARAAT = output::SCHERMAPPARAAT;
  (void)output::UitvoerAfronden(false);
  restore();
}

void RecordRun::restore() {
  engine::WEERGAVEOPTIES = base::PRINTWEERGAVEOPTIES;
  base::DATUMOPTIES = datesKept_;
}

void VTXrecordReset() {
  base::PROGRAMMAINFO.MODULESTATUS = 0;
  VTXJOB.KINDLIJST.clear();
  VTXJOB.HUWLIJST.clear();
}

void VTXrunInit(std::int32_t headerRecord) {
  output::UITVOERVLAGGEN = 0;
  output::REGELTELLER = 1;
  output::PAGINANUMMER = 1;
  const std::int32_t rightMargin = output::PAGINAINDELING.RECHTERMARGE;
  const std::int32_t left = output::PAGINAINDELING.LINKERMARGE;
  const std::int32_t columns = output::APPARAAT.KOLOMMEN;
  for (std::size_t i = 0; i < VTXJOB.VTXMARKHANDLE.size(); ++i)
    if (VTXJOB.VTXMARKHANDLE[i] != 0) base::MarkFree(VTXJOB.VTXTEKST[i], VTXJOB.VTXMARKHANDLE[i]);
  VTXJOB = JobState{};
  VTXJOB.header.HEADERRECORD = headerRecord;
  VTXJOB.LINKERMARGE = left;
  VTXJOB.REGELBREEDTE =
      columns <= 0 || columns >= 32000 ? kUnlimitedWidth : std::max(left + 1, columns - rightMargin);
  TABPOSITIES = base::kDefaultTabStops;
}

std::int32_t VTXrecordRun(int table, std::int32_t record, std::int32_t& flags, std::int32_t index,
                          std::int32_t count, std::string& line) {
  if (VTXJOB.KOLOM == -1) {
    line.clear();
    VTXJOB.KOLOM = 0;
  }
  if ((flags & kHeaderRun) == 0 && output::UITVOERAPPARAAT != output::Destination::Screen &&
      (index % 10 == 0 || index == count))
    runHost().progress(index, count, record);
  const ProgramExpressionHost variables;
  RecordRun activation(table, record, flags, line);
  return activation.run();
}

namespace {

struct SwapSelection final : SelectionSource {
  explicit SwapSelection(int swapFile) : file(swapFile) {}
  std::int32_t record(std::int32_t i) override { return base::SWAPfileGet(1, i, file); }
  std::int32_t flags(std::int32_t i) override { return base::SWAPfileGet(2, i, file); }
  int file;
};

}  // namespace

std::int32_t VTXselectieRun(SelectionSource& selection, int table, std::int32_t count, std::int32_t options) {
  // The block changes during the run only through writeIntoCommandBlock, which says so.
  const expr::TrustedCodeBlock trusted(PROGRAM.BLOKBUFFER);
  const auto recordAt = [&](std::int32_t i) {
    if (i > count) return std::int32_t{0};
    return (options & kFromSortIndex) != 0 ? engine::TQsortIndexGet(table, i) : selection.record(i);
  };
  std::string line;
  // The record after next, for asking memory ahead for the relatives of the next two; each is
  // taken once more at its turn, in case the run changes the selection.
  std::int32_t afterNext = recordAt(2);
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t record = recordAt(i);
    std::int32_t flags = (options & kFromSortIndex) != 0 ? 0 : selection.flags(i);
    const std::int32_t next = afterNext;
    afterNext = recordAt(i + 2);
    engine::prefetchWalkAhead(table, next, afterNext);
    if (table == engine::BESTAND.TABELPERSONEN) flags |= kPersonRecord;
    if (table == engine::BESTAND.TABELHUWELIJKEN) flags |= kRelationRecord;
    if (i == 1) flags |= kFirstRecord;
    if (i == count) flags |= kLastRecord;
    if ((options & kMarkSecondPass) != 0) flags |= kSecondPass;
    output::HTMLRECORDNUMMER = record;
    if ((options & kFromSortIndex) == 0) selection.entering(i);
    if (VTXrecordRun(table, record, flags, i, count, line) == 0) flags = kStopSelection;
    if (flags == kRestartSelection) return kRestartSelection;
    if (flags < 0) return kStopSelection;
  }
  return 0;
}

std::int32_t VTXselectieRun(int swapFile, int table, std::int32_t count, std::int32_t options) {
  SwapSelection selection(swapFile);
  return VTXselectieRun(selection, table, count, options);
}

}  // namespace tolbrix::vtx
