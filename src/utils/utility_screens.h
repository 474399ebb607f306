// The screen pieces that every utility shares: the work area, the key-help row, the progress
// window with its bar, the one-letter questions and the message that a file cannot be opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

std::string text(int number);
void clearWorkArea();
void keyHelp(int number);  // at row 25 from column 2, the rest of the row blanked
void beepIfEnabled();
// A utility's first screen: its title line and its key help.
void utilityScreen(int title, int help);

// The privacy step of a utility whose file leaves the program, on a cleared work area, with the
// help of a job that leaves protected persons out or with a job's own; false after Esc.
bool privacyChosenForList();
bool privacyChosenForList(int help1, int help2);

// Rows 3 to bottom, columns 3 to 78, with the person table's name on row 5 and the bar behind it.
class ProgressWindow {
 public:
  ProgressWindow(int title, int bottom, int barEnd);
  void show(long done, long total) const;
  void finish() const;

 private:
  int column_ = 0, width_ = 0;
};

enum class Proposed { Yes, No };
// A message window with a one-letter answer field of the yes and no letters: true only when it
// is left with Enter on yes.
bool answeredYes(const std::vector<std::string>& lines, int flags, Proposed proposed);

// The stop question of a utility, proposing yes; true when the user stopped.
bool stopConfirmed(int question);

// Esc waiting at the keyboard asks the question; true when the user chose to stop. Other keys
// are dropped.
bool stopAsked(int question);

// Asks whether to see the finished file, and hands it to the print module on yes.
void offerToShow(const std::string& file, int question, int answer);

// Shows a button in the inverse colours until Enter, Esc or Up; the key.
std::string pressButton(int row, int column, const std::string& label, int pair);

// "Cannot open" with the file's name, why and what to do.
void showUnopenable(std::string_view file);

}  // namespace tolbrix::utils
