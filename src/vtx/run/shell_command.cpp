// SHELL runs the finished text of a program as a command of the system and waits for it; the
// screen the program drew is put back afterwards.
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "platform/process/batch.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

void shell(RecordRun& run) {
  const std::string command = run.text();
  if (run.failed() || command.empty()) return;
  const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
  (void)platform::runCommand(command);
}

}  // namespace

void addShellCommands(HandlerTable& table) {
  table[static_cast<std::uint8_t>(Opcode::kShell)] = shell;
}

}  // namespace tolbrix::vtx
