#include "config/common/screen_support.h"

#include <cctype>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "expr/compiler.h"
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

std::string yesNoKeys() {
  std::string keys = " ";
  for (const char letter : {base::yesLetter(), base::noLetter()}) {
    keys += std::string(1, letter) + " ";
    const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (small != letter) keys += std::string(1, small) + " ";
  }
  return keys;
}

std::string yesNoAllowed() {
  return {base::noLetter(), base::noLetter(), base::yesLetter(), base::yesLetter()};
}

std::optional<bool> yesNoAnswer(const base::Key& key) {
  if (!base::isCharacter(key)) return std::nullopt;
  const char typed = base::capitalOf(key.front());
  if (typed == base::yesLetter()) return true;
  if (typed == base::noLetter()) return false;
  return std::nullopt;
}

std::optional<CompiledValue> compileValue(std::string_view source) {
  constexpr std::uint32_t kNumberKind = 2, kTextKind = 1;
  CompiledValue value;
  if (expr::ExpressieCompileer(source, value.code, kNumberKind | expr::kSilent)) {
    value.number = true;
    return value;
  }
  if (expr::ExpressieCompileer(source, value.code, kTextKind | expr::kSilent | expr::kNumbersInText))
    return value;
  return std::nullopt;
}

}  // namespace tolbrix::config
