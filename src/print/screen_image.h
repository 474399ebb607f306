// The screen image form of the list job: every record printed as its record sheet, line for
// line as the record screen shows it, and below each memo box the part of its text that did
// not fit the box. A record that the privacy of the output protects shows only the privacy text
// as its surname, as it does in the other forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model.h"

namespace tolbrix::print {

// A memo box of the sheet and the lines its text wraps into at the box's width.
struct MemoBoxText {
  int column = 1;  // from 1
  int width = 0;
  int height = 1;  // the lines the box covers on the sheet
  std::vector<std::string> pieces;
};

// The memo boxes that end on each screen line (index 0 unused): the fields of the layout that
// stand on the screen and hold a memo, as field numbers.
std::vector<std::vector<std::int32_t>> memoBoxesEndingOn(const engine::TableLayout& layout);

// A memo text cut into lines of width, broken at blanks.
std::vector<std::string> memoPieces(std::string_view text, int width);

// The lines of one record's image: each sheet line (index 0 unused), and after a line on which
// memo boxes end, when withRest, lines that keep the line's first and last character and carry
// the rest of those boxes' texts at their columns, as long as any box has a piece left. Control
// characters (a memo's line breaks) become blanks.
std::vector<std::string> screenImageLines(const std::vector<std::string>& sheet, int lineCount,
                                          const std::vector<std::vector<MemoBoxText>>& endingOn,
                                          bool withRest);

struct ScreenImageRun {
  int table = 0;
  bool memoRest = true;  // the rest of each memo text below its box
  bool everyRecordOnNewPage = false;
  bool currentRecordOnly = false;
  std::int32_t currentRecord = 0;
};

// The run of the form on the open output; true when every record was printed, so that the
// output may be finished. The document type's opening and closing pieces are written both or
// neither.
[[nodiscard]] bool printScreenImage(const ScreenImageRun& run);

// False, after telling the user, when the page leaves less than the 80 columns of an image.
bool screenImageFits();

}  // namespace tolbrix::print
