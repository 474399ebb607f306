// The run's host on the terminal: the keyboard polled without waiting, the error report in a
// message window, and the progress bar of long program jobs.
#include <chrono>
#include <string>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "texts/tq_print.h"
#include "vtx/run/run_state.h"

namespace tolbrix::vtx {
namespace {

constexpr int kBarRow = 24;
constexpr int kBarColumn = 2;
constexpr int kBarWidth = 78;
// A loop asks for a waiting Esc at every backward jump, thousands of times a second; a look at
// the keyboard costs a terminal poll, a look at the clock next to nothing. The keyboard is read
// when this much time has passed since the last read, so Esc still stops a program at once.
constexpr auto kKeyboardEvery = std::chrono::milliseconds(20);

// True when the keyboard was last read at least kKeyboardEvery ago; the first call reads it.
bool keyboardDue() {
  static std::chrono::steady_clock::time_point readAt{};
  const auto now = std::chrono::steady_clock::now();
  if (now - readAt < kKeyboardEvery) return false;
  readAt = now;
  return true;
}

base::Key waitingKey() {
  base::Key key = base::KEYBUFFER.takeKey();
  return key.empty() ? base::InkeyAlt() : key;
}

bool isEsc(const base::Key& key) {
  return key.size() == 1 && key[0] == base::kEsc;
}

class TerminalRunHost final : public RunHost {
 public:
  bool takeKeyIsEsc() override { return isEsc(waitingKey()); }
  bool escWaiting() override {
    if (!keyboardDue()) return false;
    bool esc = false;
    std::string kept;
    for (base::Key key = waitingKey(); !key.empty(); key = waitingKey()) {
      if (isEsc(key)) {
        esc = true;
      } else {
        kept += key;
      }
    }
    base::KEYBUFFER.prepend(kept);
    return esc;
  }
  void reportError(const std::string& file, int line, bool missingRecord) override {
    std::vector<std::string> lines{base::ProgTekst(txt::kProgramErrorIn) + file};
    lines.push_back(missingRecord ? base::ProgTekst(txt::kProgramNoRecord)
                                  : base::ProgTekst(txt::kProgramErrorLine) + std::to_string(line));
    (void)base::showMessage(lines, base::optionSet(base::kOptionBeep) ? base::kMessageBeep : 0);
  }
  void unknownCommand(int opcode) override {
    (void)base::showMessage({"Unknown command " + std::to_string(opcode)}, 0);
  }
  void progress(int index, int count, std::int32_t record) override {
    base::Voortgangsbalk(kBarRow, kBarColumn, kBarWidth, index, count, 0, record);
  }
};

}  // namespace

RunHost& terminalRunHost() {
  static TerminalRunHost host;
  return host;
}

}  // namespace tolbrix::vtx
