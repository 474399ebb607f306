#include "exchange/answer_field.h"

#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"

namespace tolbrix::exchange {
namespace {

char lowerOf(char c) {
  return static_cast<char>(base::lowerCase(static_cast<unsigned char>(c)));
}

}  // namespace

Reply askReply(const std::vector<std::string>& lines, int messageFlags, Preset preset) {
  const char yes = base::yesLetter(), no = base::noLetter();
  std::string answer(1, preset == Preset::Yes ? yes : no);
  int editFlags = base::kEditCapitals, length = 1;
  base::Key key;
  const std::string allowed = {yes, yes, no, no, lowerOf(yes), lowerOf(yes), lowerOf(no), lowerOf(no)};
  base::MeldingVenster(lines, messageFlags, answer, editFlags, length, key, allowed);
  base::Kleur(base::kPairScreen);
  if (base::isChar(key, base::kEsc)) return Reply::Esc;
  if (!base::isChar(key, base::kEnter)) return Reply::OtherKey;
  return !answer.empty() && base::capitalOf(answer[0]) == yes ? Reply::Yes : Reply::No;
}

bool stopConfirmed(int question) {
  if (!base::isChar(base::InkeyAlt(), base::kEsc)) return false;
  return answeredYes({base::ProgTekst(question)}, base::kMessageCentred, Preset::Yes);
}

}  // namespace tolbrix::exchange
