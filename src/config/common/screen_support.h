// Small helpers that the configuration editors share: the beep that the user may switch off, key
// help on a bottom row, a message window that waits for a key, yes/no fields and the check of
// a value expression.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::config {

void beepIfEnabled();
// The text with its hotkey markers at column 2 of the row, blanked to column 80.
void keyHelp(int row, std::string_view text);
void clearRow(int row);
// A framed window in colour pair 4 with the lines and "press a key" below them; the screen
// under it comes back once a key was pressed.
void waitingMessage(int top, int left, int right, const std::vector<std::string>& lines);
std::string trimmed(std::string_view text);

// A one-letter yes/no field: the keys that end it (both letters in both cases), the characters
// it allows, and the answer that a key gives (nothing for any other key).
std::string yesNoKeys();
std::string yesNoAllowed();
std::optional<bool> yesNoAnswer(const base::Key& key);

// An expression of a list column or a chart block: a number when it compiles as one, else a text;
// fields that the open definition lacks fail it. Nothing when it compiles neither way.
struct CompiledValue {
  std::string code;
  bool number = false;
};
std::optional<CompiledValue> compileValue(std::string_view source);

}  // namespace tolbrix::config
