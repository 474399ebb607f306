// MemoEditor: the full-screen editor of a record's long texts, over the text model of
// memo_text.h. It edits the caller's memo text in place in a window of the console (upper,
// lower or full screen, which the user cycles with Ctrl+Enter and which is kept in the
// settings), marks, copies and cuts blocks, copies to and pastes from the clipboard, and reads
// text files in and writes the memo out. It reads and writes no genealogy file.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::records {

enum MemoEditorFlag : int {
  kMemoLineMode = 0x1,  // a memo typed on one line: no paragraph ends, Ctrl+Enter returns
  kMemoViewOnly = 0x80,
};

// The window the editor takes, SYSINFO.VENSTERSTATUS.
enum MemoWindow : int {
  kMemoWindowUnset = 0,
  kMemoWindowUpper = 1,
  kMemoWindowLower = 2,
  kMemoWindowFull = 3
};

// Kept for the whole run: the block last copied or cut, and the file name last typed in the
// read and write dialogs.
extern std::string MEMOBLOK;
extern std::string MEMOBESTANDSNAAM;

// text: the memo up to and including its end marker (ESC SUB); on return the edited memo in
// the same form. The text stands from leftColumn to rightColumn. True when the text changed.
bool MemoEditor(std::string& text, int leftColumn, int rightColumn, std::string_view title, int flags);

}  // namespace tolbrix::records
