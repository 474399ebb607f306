// SHELL runs the finished text of a program as a command of the system and waits for it; the
// screen the program drew is put back afterwards. Only the program's own literals are read as
// the command's syntax: whatever it took from a record, a variable or a function reaches the
// command as one literal word, so that no value can redirect, name a variable or add words.
#include <algorithm>

#include "base/ui/console_services.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "platform/process/batch.h"
#include "platform/process/batch_words.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

std::string commandLine(const std::vector<expr::TextPart>& parts) {
  std::string line;
  for (const expr::TextPart& part : parts) line += part.literal ? part.text : platform::batchWord(part.text);
  return line;
}

void shell(RecordRun& run) {
  const std::vector<expr::TextPart> parts = run.textParts();
  const bool empty = std::ranges::all_of(parts, [](const expr::TextPart& part) { return part.text.empty(); });
  if (run.failed() || empty) return;
  const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
  (void)base::runWithTerminalHandedOver(commandLine(parts));
}

}  // namespace

void addShellCommands(HandlerTable& table) {
  table[static_cast<std::uint8_t>(Opcode::kShell)] = shell;
}

}  // namespace tolbrix::vtx
