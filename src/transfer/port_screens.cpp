#include "transfer/port_screens.h"

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "texts/tq_port.h"

namespace tolbrix::transfer {

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(kWorkTop, kWorkLeft, kWorkBottom, kWorkRight, base::kFrameClear);
}

std::vector<std::string> textLines(std::initializer_list<int> numbers) {
  std::vector<std::string> lines;
  for (const int number : numbers) lines.push_back(number == 0 ? std::string() : base::ProgTekst(number));
  return lines;
}

base::Key tell(const std::vector<std::string>& lines) {
  const int flags = base::optionSet(base::kOptionBeep) ? base::kMessageBeep : 0;
  base::Key key = base::showMessage(lines, flags);
  base::Kleur(base::kPairScreen);
  return key;
}

exchange::Reply ask(const std::vector<std::string>& lines, exchange::Preset preset) {
  const int flags = base::optionSet(base::kOptionBeep) ? base::kMessageBeep : 0;
  return exchange::askReply(lines, flags, preset);
}

void printLines(int row, int column, std::initializer_list<int> numbers) {
  for (const int number : numbers)
    base::PrintAt(row++, column, number == 0 ? std::string() : base::ProgTekst(number));
}

void showUnusableDefinition(int top, const std::string& title) {
  beepIfEnabled();
  base::VensterTeken(top, 3, top + 5, 78, base::kFrameDouble, title, 3);
  printLines(
      top + 1, 5,
      {txt::kPortUnusableDefinition, txt::kPortUnusableDefinitionWhy, txt::kPortUnusableDefinitionKey});
  (void)base::ToetsLees();
}

void capacityMessage() {
  beepIfEnabled();
  clearWorkArea();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(20, 3, 23, 78, base::kFrameDouble);
  printLines(21, 5, {txt::kPortTooManyPersons, txt::kPortNothingKey});
  (void)base::ToetsLees();
  clearWorkArea();
}

}  // namespace tolbrix::transfer
