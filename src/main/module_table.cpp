#include "main/module_table.h"

#include <string>
#include <vector>

#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/program_state.h"
#include "main/startup.h"
#include "main/tech_info.h"
#include "texts/tq_main.h"

namespace tolbrix::main {

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kMainModuleNumber = 2;
constexpr auto kLogoTime = 4000ms;
constexpr int kMenuFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuEmptyRows;
constexpr int kMenuRow = 5, kMenuColumn = 40;

void clearScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

// The items of the main menu whose work is built, in the order they are shown.
struct MenuItem {
  int label;  // the language text
  void (*run)();
  bool leaves;
};
const std::vector<MenuItem>& menuItems() {
  static const std::vector<MenuItem> items{
      {txt::kMenuLeave, nullptr, true},
  };
  return items;
}

void HoofdMenu() {
  const auto& items = menuItems();
  int choice = static_cast<int>(items.size());
  for (;;) {
    clearScreen();
    base::StatusRegel(base::ProgTekst(txt::kMainMenuTitle));
    base::Kleur(base::kPairMessage);
    std::vector<std::string> labels;
    for (const auto& item : items) labels.push_back(base::ProgTekst(item.label));
    base::Key keys = " ? ";
    base::KeuzeMenu(kMenuRow, kMenuColumn, labels, 0, keys, choice, "", kMenuFlags);
    if (keys == "?") {
      TechInfo();
    } else if (keys == base::charKey(base::kEsc)) {
      choice = static_cast<int>(items.size());  // Esc never leaves: it moves to the way out
      if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
    } else if (choice >= 1 && choice <= static_cast<int>(items.size())) {
      const auto& item = items[static_cast<std::size_t>(choice - 1)];
      if (item.leaves) return;
      item.run();
      MainModuleInit();
    }
  }
}

void backupModuleUntilBuilt() {
  if (base::CHAINSTATUS == kLeaveProgram || base::CHAINSTATUS == kSaveSettingsAndLeave)
    leaveWithSettingsSaved();
  clearScreen();
}

}  // namespace

void MainModuleInit() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(base::kMainModule);
  base::PROGRAMMAINFO.MODULENUMMER = kMainModuleNumber;
  base::loadModuleTexts(base::kMainModule);
  if (engine::programState(engine::kLogoWaitPending)) {
    if (engine::programState(engine::kReadOnlySwitch)) {
      (void)base::ToetsLees();
    } else {
      waitForLogo(kLogoTime);
    }
    base::CHAINSTATUS = 0;
    engine::PROGRAMMASTATUS &= ~engine::kLogoWaitPending;
  }
}

void MainModule() {
  MainModuleInit();
  HoofdMenu();
}

void leaveWithSettingsSaved() {
  const std::string settings = base::CATPATH + "TOLBRIX.CFG";
  if (auto saved = base::CfgSchrijven(settings); !saved) {
    (void)base::showMessage({base::ProgTekst(txt::kSettingsNotSaved), settings, saved.error().message});
  }
  base::saveRunningMacro();
  base::setCurrentAttribute(0x07);
  base::SchermBreedte(base::kScreenColumns, 25, 0);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  throw ProgramEnds{};
}

void registerModules() {
  base::registerModule(std::string(base::kMainModule), MainModule);
  base::registerModule(std::string(kBackupModule), backupModuleUntilBuilt);
}

}  // namespace tolbrix::main
