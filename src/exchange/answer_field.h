// The question of the exchange modules: a message window with a one-letter answer field that
// takes only the yes and the no letter. The answer is yes only when the window is left with
// Enter on the yes letter.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::exchange {

enum class Preset { Yes, No };
enum class Reply { Yes, No, Esc, OtherKey };
Reply askReply(const std::vector<std::string>& lines, int messageFlags, Preset preset);
inline bool answeredYes(const std::vector<std::string>& lines, int messageFlags, Preset preset) {
  return askReply(lines, messageFlags, preset) == Reply::Yes;
}

// Between the steps of a long run: true when the user pressed Esc and then said yes to the
// question of stopping, which is text `question`.
bool stopConfirmed(int question);

}  // namespace tolbrix::exchange
