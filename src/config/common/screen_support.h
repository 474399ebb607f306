// Small screen helpers that the configuration editors share: the beep that the user may switch
// off, key help on a bottom row, and a message window that waits for a key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::config {

void beepIfEnabled();
// The text with its hotkey markers at column 2 of the row, blanked to column 80.
void keyHelp(int row, std::string_view text);
void clearRow(int row);
// A framed window in colour pair 4 with the lines and "press a key" below them; the screen
// under it comes back once a key was pressed.
void waitingMessage(int top, int left, int right, const std::vector<std::string>& lines);
std::string trimmed(std::string_view text);

}  // namespace tolbrix::config
