// Outside programs started from the program: a catalogue entry's command, whose parts may be
// text expressions over the current record, is written into a batch file in the temporary
// folder and run with the terminal handed over to it. Text that comes from records reaches the
// command as one literal word; only the catalogue entry's own text is command syntax.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::main {

// The command's parts, split at ";" outside quotes and brackets.
std::vector<std::string> commandParts(std::string_view command);

// What a part's expression operand gives: the constant's text (command syntax), or a value
// from the record (literal text); nothing when the operand does not compile.
struct OperandValue {
  std::string text;
  bool fromRecord = false;
};
using OperandEvaluator = std::function<std::optional<OperandValue>(std::string_view operand)>;

// The batch line of one part. A part that compiles as a text expression joins its operands,
// each value from a record as one literal word; any other part stays as written.
std::string partLine(std::string_view part, const OperandEvaluator& evaluate);

// The whole batch file for a command, given the current folder as a drive path ("C:\TOLBRIX\").
std::vector<std::string> batchLines(const std::vector<std::string>& partLines,
                                    std::string_view currentFolder);

// ShellBatch: table 0 leaves the genealogy open and evaluates for table 1; a table above 0
// closes the genealogy while the command runs and opens again what was open.
void ShellBatch(std::string command, int table);

// ShellMenu: an entry of SHELL.CAT for the table's current record; rows is the height to put
// back. With kShellCurrentEntry the catalogue's current entry runs without the picker.
inline constexpr int kShellCurrentEntry = 1;
void ShellMenu(int table, int rows, int flags);

}  // namespace tolbrix::main
