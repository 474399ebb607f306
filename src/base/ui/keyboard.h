// Every key the program reads passes through ToetsLees: keys queued in KEYBUFFER first, then
// the terminal. Left Alt with a digit of the number row plays a recorded keyboard macro, left
// Ctrl and Alt with a digit starts or stops recording one; a macro is one file ALTd.KEY.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "base/ui/key.h"
#include "base/ui/screen.h"

namespace tolbrix::base {

// Keys waiting to be served before the terminal is read, concatenated as ToetsLees returns
// them. Each operation is one indivisible step, since Ctrl+C may replace the contents.
class KeyBuffer {
 public:
  Key takeKey();  // the front key, or ""
  std::string takeAll();
  void replace(std::string keys);
  void prepend(std::string_view keys);
  void append(std::string_view keys);
  bool empty() const;
  std::string contents() const;

 private:
  mutable std::mutex mutex_;
  std::string keys_;
};
extern KeyBuffer KEYBUFFER;

// Macro state.
extern int MAKRODEF;                    // the macro being recorded, 1 to 10; 0 when none
extern std::string MAKROTOETSENBUFFER;  // the keys recorded, or those of the macro last loaded
extern int MAKROTELLER;                 // keys recorded so far
extern int MAKROLAATSTE;                // the macro MAKROTOETSENBUFFER holds; 0 when none

std::string macroFileName(int macro);  // in CATPATH: ALT1.KEY .. ALT9.KEY, ALT0.KEY for 10
void saveRunningMacro();               // when the program ends during a recording

Key ToetsLees();
Key InkeyAlt();  // one look at the terminal: the key waiting, or ""

// One look at the terminal for Esc while a job works. Any other key waiting there is kept for
// the next read, so that keys typed ahead reach the screen that follows the job.
bool escapeTyped();

// Pauses the given milliseconds. From 100 up the pause ends early once a key is waiting, in
// steps of 50 milliseconds; the key stays for the next read. A shorter pause, and the last part
// of a longer one, is not cut short. -1 waits for a key; other negative values return at once.
void Wacht(int milliseconds);

// The modifiers of the key last read. The terminal does not tell left from right, so a
// modifier counts as the left one.
enum ShiftBit : int {
  kLeftShift = 1,
  kRightShift = 2,
  kLeftCtrl = 4,
  kRightCtrl = 8,
  kLeftAlt = 16,
  kRightAlt = 32
};
int ShiftStatus();

void TekstOpPositie(int row, int column, std::string_view text);  // the cursor stays where it was

// Screen saves that take row 1 call this, so that they capture the title row and not the
// recording indicator.
void macroIndicatorGiveBackRow1();

// Pasted text is data: control characters go, except the pilcrow and section signs, and a tab
// becomes a blank.
std::string pasteFilter(std::string_view text);

// A pasted line end is dropped, so that a paste never ends a one-line field. While a screen that
// holds several lines keeps one of these, a pasted line end reaches it as Enter instead.
class PastedLineEndsAsEnter {
 public:
  PastedLineEndsAsEnter();
  ~PastedLineEndsAsEnter();
  PastedLineEndsAsEnter(const PastedLineEndsAsEnter&) = delete;
  PastedLineEndsAsEnter& operator=(const PastedLineEndsAsEnter&) = delete;
};

}  // namespace tolbrix::base
