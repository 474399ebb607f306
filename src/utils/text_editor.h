// The text editor window over a list file of fixed-length lines: the user scrolls through the
// lines, marks lines to drop, cycles year markers, moves and copies lines, and finally keeps the
// list as it is now. Nothing of the list is held in memory but one bit a line; every rewrite
// streams through a work file that then takes the list file's place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::utils {

enum EditorOption : int {
  kMarginColumns = 1,  // one blank column on either side of every line
  kMarkerKeys = 2,     // Left and Right cycle the markers at column P and P + 5, P the second byte
  kLineForm = 4,       // Enter on a line opens the line form
  kMoveKeys = 8,       // Tab and Shift+Tab move the current line down or up
  kCopyKey = 16,       // Insert copies the current line below it
  kLineFormToo = 32,
};

struct EditorResult {
  bool cancelled = false;  // Esc, or no to keeping the changes
  int lines = 0;           // the lines of the list at the end; 0 when it is empty or unusable
};

// width counts the frame; recordLength counts the CR LF.
EditorResult TekstBewerker(const std::string& file, int width, int recordLength, std::string_view title,
                           int options);

// The review of a utility's list: the editor until the user keeps a list, with the key help on
// row 25; Esc asks whether to stop. The number of lines kept; nothing when the user stopped or
// nothing is left.
struct Review {
  int width, recordLength, title, options, keyHelp, stopQuestion;
};
std::optional<int> reviewList(const std::string& file, const Review& review);

// The marker cycle " " . : * of the year markers.
char nextMarker(char marker);

}  // namespace tolbrix::utils
