// Running a compiled output program: the selection loop (VTXselectieRun), one record's run
// (VTXrecordRun) with its command loop over a table of handlers, and the two tails every run
// ends through. A RecordRun is one activation: its position, its error flag and its indent are
// its own, so that a header run nested in it cannot disturb it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/fixed_point.h"
#include "expr/code.h"
#include "expr/eval/evaluation.h"
#include "vtx/commands.h"
#include "vtx/output_line/binary_passage.h"
#include "vtx/run/form_state.h"
#include "vtx/run/run_state.h"

namespace tolbrix::vtx {

// Bits of a run's record flags (Vlaggen).
enum RecordFlag : std::int32_t {
  kPersonRecord = 0x1,
  kRelationRecord = 0x2,
  kHeaderRun = 0x4,
  kFirstRecord = 0x8,
  kLastRecord = 0x10,
  kRepeated = 0x20,
  kSecondPass = 0x40,
  kPartner = 0x80,
};
constexpr std::int32_t kStopSelection = -1;
constexpr std::int32_t kRestartSelection = -2;

// Options of VTXselectieRun.
enum SelectionOption : std::int32_t { kMarkSecondPass = 1, kFromSortIndex = 2 };

// How a command leaves the record's run.
enum class RunEnd {
  Running,
  Record,     // END, END HEADER and the like: the record end
  Finished,   // a header run asked to end the selection: the run-end restore only
  Stop,       // the stop path
  StopAtOnce  // return 0 at once, neither tail
};

class RecordRun {
 public:
  RecordRun(int table, std::int32_t record, std::int32_t& flags, std::string& line);

  // The command loop, from the current position; -1 when the record ended, 0 when stopped.
  std::int32_t run();

  // Reading the current command's operands; a read past the command fails the run. The two
  // smallest readers are read for nearly every operand, so they are defined here.
  int byte() {
    if (position_ < 1 || position_ >= commandEnd_) return pastCommandEnd();
    return static_cast<unsigned char>(block_[static_cast<std::size_t>(position_++ - 1)]);
  }
  int word() {
    if (position_ < 1 || position_ + 1 >= commandEnd_) return cutWord();
    const char* at = block_.data() + (position_ - 1);
    position_ += 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(at[0]) |
                                                                (static_cast<unsigned char>(at[1]) << 8)));
  }
  base::FixedPoint number();
  std::int32_t integer();
  std::string text();
  // A text operand worked out onto the end of out; a failed one leaves out as it was.
  void appendText(std::string& out);
  bool condition();
  // A jump word: the position it leads to.
  void jump();
  void skipWord() { position_ += 2; }
  // Passes n bytes of the current command that the handler reads in place.
  void skipBytes(std::int32_t n) {
    if (n < 0 || position_ + n > commandEnd_) {
      fail();
      return;
    }
    position_ += n;
  }

  void fail() { failed_ = true; }
  bool failed() const { return failed_; }
  void end(RunEnd how) {
    if (end_ == RunEnd::Running) end_ = how;
  }
  bool ended() const { return end_ != RunEnd::Running; }

  expr::EvalFlags evalFlags() const { return static_cast<expr::EvalFlags>(flags_ & 0xFFFF); }
  std::int32_t& flags() { return flags_; }
  int table() const { return table_; }
  std::int32_t record() const { return record_; }
  std::int32_t position() const { return position_; }
  void setPosition(std::int32_t position) {
    position_ = position;
    jumped_ = true;
  }
  int file() const { return file_; }
  void setFile(int file) { file_ = file; }
  Opcode opcode() const { return opcode_; }

  // The output line and its shaping, kept by this activation.
  std::string& line;
  BinaryPassage passage;     // BlokMarkPositie and BlokMarkHeropen; none open when a record starts
  std::string indent;        // Inspring
  int level = 0;             // Niveau; -1 after INDENT
  bool contentSeen = false;  // INHOUDVLAG
  FormState forms;           // the input form and the configuration block of this record

 private:
  int pastCommandEnd() {
    fail();
    return 0;
  }
  // A word cut short by the command's end: what there is of it, and the run fails.
  int cutWord();
  const WalkedCommand* walkedHere();
  const WalkedCommand* walkNew(std::size_t at);
  bool startCommand();
  // What startCommand does apart from its common path: an unknown command, and the trace.
  bool noCommandHere();
  void traceHere() const;
  void endOfRecord();
  void stopPath();
  void restore();
  void evaluated();
  // The expression code whose length word starts at `at`, when it is well formed.
  std::optional<std::string_view> code(std::int32_t at, std::int32_t length, expr::ExpressionKind kind);
  void pollOnBackwardJump(std::int32_t target);

  int table_;
  std::int32_t record_;
  std::int32_t& flags_;
  std::int32_t position_ = 0;
  std::int32_t commandEnd_ = 0;  // the position after the current command
  std::string_view block_;       // the command block, as the current command began
  int file_ = 1;
  int lineNumber_ = 0;
  Opcode opcode_{};
  bool jumped_ = false;
  bool failed_ = false;  // FOUTVLAG: once set, no later evaluation clears it
  RunEnd end_ = RunEnd::Running;
  std::string datesKept_;
};

using Handler = void (*)(RecordRun&);
using HandlerTable = std::array<Handler, 256>;
struct HandlerEntry {
  Opcode opcode;
  Handler handler;
};
template <std::size_t N>
void addHandlers(HandlerTable& table, const HandlerEntry (&entries)[N]) {
  for (const auto& [opcode, handler] : entries) table[static_cast<std::uint8_t>(opcode)] = handler;
}
void addControlCommands(HandlerTable& table);
void addPrintCommands(HandlerTable& table);
void addRecordCommands(HandlerTable& table);
void addSettingCommands(HandlerTable& table);
void addListCommands(HandlerTable& table);
void addShellCommands(HandlerTable& table);
void addSortCommands(HandlerTable& table);
void addMenuCommands(HandlerTable& table);
void addConfigurationCommands(HandlerTable& table);
void addChoiceCommands(HandlerTable& table);
void addFileCommands(HandlerTable& table);

void VTXrunInit(std::int32_t headerRecord);
// The swap file's rows: record numbers, record flags, and (ancestor report) table positions.
// The run reads records ahead of the one it runs, so what belongs to the entry being run is
// set only when its turn comes.
struct SelectionSource {
  virtual ~SelectionSource() = default;
  virtual std::int32_t record(std::int32_t i) = 0;
  virtual std::int32_t flags(std::int32_t i) = 0;
  virtual void entering(std::int32_t /*i*/) {}
};
[[nodiscard]] std::int32_t VTXselectieRun(SelectionSource& selection, int table, std::int32_t count,
                                          std::int32_t options);
[[nodiscard]] std::int32_t VTXselectieRun(int swapFile, int table, std::int32_t count, std::int32_t options);
[[nodiscard]] std::int32_t VTXrecordRun(int table, std::int32_t record, std::int32_t& flags,
                                        std::int32_t index, std::int32_t count, std::string& line);
void VTXrecordReset();

}  // namespace tolbrix::vtx
