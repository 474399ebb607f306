// The shared windows: the message box (MeldingVenster), the one yes/no question, the question
// whether to stop a long job, the running log of long jobs (VoortgangVenster) and the
// presenter of fatal errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::base {

enum MessageFlag : int { kMessageBeep = 1, kMessageCentred = 2 };

// The message box. With a length other than 0 the line editor runs in it at the cursor (behind
// the last line); otherwise one key is read into keys.
void MeldingVenster(const std::vector<std::string>& lines, int flags, std::string& text, int& editFlags,
                    int& length, Key& keys, std::string_view allowed = {});
Key showMessage(const std::vector<std::string>& lines, int flags = kMessageBeep);  // waits for a key

// The one yes/no window: the question's lines, then the line that names the answers ("" for
// the common one). Enter counts as yes.
enum class Answer : int { Yes = 1, No = 2, Esc = 3 };
Answer askYesNo(const std::vector<std::string>& question, std::string_view answers = {});
// The question of texts 32101 and 32102, whether the changes are kept; also the file-error window.
Answer BestandFoutVenster();
inline Answer JaNeeVraag() {
  return BestandFoutVenster();
}

// Long jobs call this between steps: true when the user pressed Esc and confirmed stopping.
bool stopRequested();

// The running log of long jobs.
extern int VOORTGANGTELLER;       // lines shown since the window opened; 0 opens it anew
extern std::string VOORTGANGLOG;  // the log file; "" for none
enum ProgressFlag : int { kProgressQueue = 1, kProgressReset = 2, kProgressCloseLog = 4 };
void VoortgangVenster(std::string_view text, int flags = 0);
// prefix + texts and values; the prefix is then blanked, so it shows on the first line only.
void VoortgangTekst(std::string& prefix, int text1, std::string_view value1, int text2,
                    std::string_view value2, int text3, std::string_view value3, int text4, int flags = 0);
// Paints what the clock held back; key waits call it.
void paintPendingProgress();

// The fatal-error presenter: clears the screen, shows the message and waits for a key.
void installFatalPresenter();

// Yes and no letters: the capital first letters of texts 1 and 0.
char yesLetter();
char noLetter();
// The line editor's allowed characters for a one-letter yes/no answer: the yes and the no
// letter, each in both cases. The editor reads its argument as pairs (first, last), so a plain
// list of letters would allow the ranges between them instead.
std::string yesNoRanges();

}  // namespace tolbrix::base
