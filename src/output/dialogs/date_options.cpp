#include "output/dialogs/date_options.h"

#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "texts/tq_print.h"

namespace tolbrix::output {

namespace {

constexpr int kExampleWidth = 73;
constexpr int kTemplateLength = 30;
constexpr int kFirstExplanationRow = 2;

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string dateExample(const std::string& dateTemplate) {
  std::string format;
  std::string today = base::DatumNorm(format, engine::fileDateLayout(), base::localDateToday());
  const std::string saved = base::DATUMOPTIES;
  base::DATUMOPTIES = dateTemplate;
  engine::DatumTekst(today);
  base::DATUMOPTIES = saved;
  return today;
}

void DatumOptiesScherm() {
  const base::ScreenGuard keep(1, 1, 25, 80);
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kDateOptionsTitle), base::kTitleFrameSingle);
  base::Positie(25, 2);
  base::TekstSneltoets(base::ProgTekst(txt::kDateOptionsKeys));
  for (int line = 1; line <= txt::kDateOptionsLastLine - txt::kDateOptionsTitle; ++line)
    base::PrintAt(kFirstExplanationRow + line - 1, 3, base::ProgTekst(txt::kDateOptionsTitle + line));
  base::Kleur(base::kPairMessage);
  base::KaderTeken(20, 3, 23, 78, base::kFrameDouble);
  for (;;) {
    const std::string example =
        (base::ProgTekst(txt::kDateOptionsExample) + dateExample(base::DATUMOPTIES)).substr(0, kExampleWidth);
    base::PrintAt(22, 5, std::string(kExampleWidth, ' '));
    base::PrintAt(22, 5, example);
    const std::string prompt = base::ProgTekst(txt::kDateOptionsPrompt);
    base::PrintAt(21, 5, prompt);
    base::Key keys;
    int flags = base::kEditInverse;
    int length = kTemplateLength;
    base::InvoerRegel(base::DATUMOPTIES, flags, length, keys);
    base::DATUMOPTIES = withoutTrailingBlanks(base::DATUMOPTIES);
    if (base::isChar(keys, base::kEsc)) break;
  }
  base::Kleur(base::kPairScreen);
}

}  // namespace tolbrix::output
