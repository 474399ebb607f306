// The title line at the top of a screen (StatusRegel) and the progress bar of long runs over
// records (Voortgangsbalk), which draws by the clock, so that a million calls cost next to nothing.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

enum TitleFlag : int {
  kTitleFrameSingle = 1,
  kTitleFrameDouble = 2,
  kTitleLowerAtLargest = 4,  // the lower row follows the option for the largest height
  kTitleOnCursorRow = 8,
  kTitleNoProgramName = 16,
  kTitleLowerAtCurrent = 32,
  kTitleNoCommandLineTitle = 64,
};
void StatusRegel(std::string_view text, int flags = 0);

// What the title line shows besides the screen's own text.
void setTitleGenealogy(std::string name);     // the open genealogical file; "" when none
void setCommandLineTitle(std::string title);  // from /TITLE=

enum BarFlag : int { kBarReset = -1, kBarStart = 1, kBarFinish = 2 };
void Voortgangsbalk(int row, int column, int width, long current, long total, int flags, long number = 0);

}  // namespace tolbrix::base
