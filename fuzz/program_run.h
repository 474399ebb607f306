// Running a compiled output program over the small family of the evaluator's tests, output in
// memory. Only programs that keep to records and output are run: commands that start programs,
// copy files, draw on the screen or wait for the user are left to the tests that drive them. An
// Esc comes after a fixed number of backward jumps, so that an endless loop ends, and a message
// that waits for a key (a sort definition refused, say) is answered at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "../tests/vtx/run_support.h"
#include "base/ui/terminal.h"
#include "vtx/commands.h"
#include "vtx/program/compiled_file.h"

namespace tolbrix::fuzzing {

class PatientHost final : public vtx::RunHost {
 public:
  bool takeKeyIsEsc() override { return false; }
  bool escWaiting() override { return ++polls_ > kPollsBeforeEsc; }
  void reportError(const std::string&, int, bool) override {}
  void unknownCommand(int) override {}
  void progress(int, int, std::int32_t) override {}
  void reset() { polls_ = 0; }

 private:
  static constexpr int kPollsBeforeEsc = 500;
  int polls_ = 0;
};

// A screen in memory that answers a wait for a key with Esc; a look for a waiting key finds none.
class AnsweringTerminal final : public base::MemoryTerminal {
 public:
  std::optional<platform::KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout) return std::nullopt;
    return platform::KeyEvent{platform::KeyEvent::Kind::Character, 27, 1, platform::kNoModifier, false};
  }
};

// Whether a command keeps to records, variables and output.
inline bool staysInMemory(vtx::Opcode opcode) {
  using vtx::Opcode;
  switch (opcode) {
    case Opcode::kBeep:
    case Opcode::kCls:
    case Opcode::kLocate:
    case Opcode::kDisp:
    case Opcode::kBox:
    case Opcode::kInput:
    case Opcode::kColor:
    case Opcode::kPause:
    case Opcode::kFieldsMenu:
    case Opcode::kMenu:
    case Opcode::kEndMenu:
    case Opcode::kDefItem:
    case Opcode::kPercentBar:
    case Opcode::kShell:
    case Opcode::kBinCopy:
    case Opcode::kGenerateIndex:
    case Opcode::kTemplate:
    case Opcode::kConfiguration:
    case Opcode::kEndConfiguration:
    case Opcode::kBoxMenu:
    case Opcode::kDebugOn:
    case Opcode::kDebug:
      return false;
    default:
      return true;
  }
}

// Walks the whole block; false when a command cannot be read or reaches outside memory.
inline bool runsInMemory(std::string_view block, int fileCount, int fieldStars) {
  const vtx::WalkLimits limits{fileCount, fieldStars};
  for (std::size_t at = 0; at < block.size();) {
    const auto command = vtx::walkCommand(block, at, limits);
    if (!command || !staysInMemory(command->opcode) || command->next <= at) return false;
    at = command->next;
  }
  return true;
}

class ProgramRunner : public vtx::testing::ProgramRun {
 public:
  ProgramRunner() { base::setTerminal(&screen_); }
  ~ProgramRunner() override { base::setTerminal(nullptr); }
  void TestBody() override {}

  int fieldStars() const { return vtx::fieldStarCount(); }

  // Opens the compiled file's block as the program to run, as reading it from disk would.
  void open(const vtx::CompiledFile& file) {
    vtx::PROGRAM = vtx::OpenProgram{};
    vtx::PROGRAM.BLOKBUFFER = file.block;
    vtx::PROGRAM.BlokBegin = 1;
    vtx::PROGRAM.LcommandoBlok = static_cast<std::int32_t>(file.block.size());
    vtx::PROGRAM.GEBRUIKTECOMMANDOS = file.used;
    vtx::PROGRAM.fileCount = static_cast<int>(file.table.files.size());
    for (std::size_t i = 0; i < file.table.files.size(); ++i) {
      vtx::PROGRAM.INCFILENAMEN[i + 1] = file.table.files[i];
      vtx::PROGRAM.INCFILESTART[i + 1] = file.table.starts[i];
    }
  }

  // Runs the open program over two persons and then over a marriage.
  void run() {
    vtx::RUNHOST = &patience_;
    patience_.reset();
    sink.bytes.clear();
    (void)runOver({expr::testing::kJan, expr::testing::kWillem});
    patience_.reset();
    (void)runOver({expr::testing::kJanAndAnna}, engine::kRelations);
    sink.bytes.clear();
    expr::AFWEZIGEVELDEN.clear();
    expr::EXPRFOUT = false;
  }

 private:
  PatientHost patience_;
  AnsweringTerminal screen_;
};

}  // namespace tolbrix::fuzzing
