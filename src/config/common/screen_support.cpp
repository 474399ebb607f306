#include "config/common/screen_support.h"

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "texts/tqrun.h"

namespace tolbrix::config {

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void clearRow(int row) {
  base::PrintAt(row, 2, std::string(base::kScreenColumns - 1, ' '));
}

void keyHelp(int row, std::string_view text) {
  clearRow(row);
  base::Positie(row, 2);
  base::TekstSneltoets(text);
}

void waitingMessage(int top, int left, int right, const std::vector<std::string>& lines) {
  const int bottom = top + static_cast<int>(lines.size()) + 2;
  const base::ScreenGuard keep(top, left, bottom, right);
  const base::ColourGuard colours;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(top, left, bottom, right, base::kFrameDouble);
  int row = top + 1;
  for (const auto& line : lines) base::PrintAt(row++, left + 2, line);
  base::PrintAt(row, left + 2, base::ProgTekst(txt::kPressAKey));
  (void)base::ToetsLees();
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tolbrix::config
