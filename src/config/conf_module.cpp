#include "config/conf_module.h"

#include <string>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "config/definitions_menu.h"
#include "config/general_menu.h"
#include "engine/fields/display_state.h"
#include "engine/memo/memo_file.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "texts/tqrun.h"

namespace tolbrix::config {

namespace {

// WEERGAVEOPTIES is 0 while the module runs and comes back when it leaves.
class DisplayOptionsOff {
 public:
  DisplayOptionsOff() : kept_(engine::WEERGAVEOPTIES) { engine::WEERGAVEOPTIES = 0; }
  ~DisplayOptionsOff() { engine::WEERGAVEOPTIES = kept_; }
  DisplayOptionsOff(const DisplayOptionsOff&) = delete;
  DisplayOptionsOff& operator=(const DisplayOptionsOff&) = delete;

 private:
  std::int16_t kept_;
};

void leaveModule() {
  if (engine::programState(engine::kStartedThroughStartup)) {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  }
}

}  // namespace

void closeAllTables() {
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::emptyMemoCache();
}

void DefMeldingTonen(std::string_view text) {
  const base::ScreenGuard keep(21, 5, 24, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(21, 5, 24, 75, base::kFrameDouble);
  base::PrintAt(22, 7, text);
  base::PrintAt(23, 7, base::ProgTekst(txt::kPressAKey));
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
  (void)base::ToetsLees();
}

bool askYes() {
  std::string answer(1, base::noLetter());
  const std::string allowed = std::string(2, base::noLetter()) + std::string(2, base::yesLetter());
  int flags = base::kEditInverse | base::kEditPadded | base::kEditCapitals, length = 1;
  base::Key key;
  base::InvoerRegel(answer, flags, length, key, allowed);
  return base::isChar(key, base::kEnter) && !answer.empty() && answer[0] == base::yesLetter();
}

void ConfModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kConfModuleName);
  base::PROGRAMMAINFO.MODULENUMMER = kConfModuleNumber;
  base::loadModuleTexts(kConfModuleName);
  {
    const DisplayOptionsOff displayOptions;
    if (base::CHAINSTATUS == kGeneralMenuMode) generalMenu();
    if (base::CHAINSTATUS == kDefinitionsMenuMode) definitionsMenu();
  }
  leaveModule();
}

}  // namespace tolbrix::config
