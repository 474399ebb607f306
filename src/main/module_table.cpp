#include "main/module_table.h"

#include <string>
#include <vector>

#include "backup/backup_module.h"
#include "backup/making_backup.h"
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

// A job of the backup module, started from the menu.
template <std::int32_t job>
void startBackupJob() {
  base::CHAINSTATUS = job;
  base::ModuleStart(kBackupModule);
  base::CHAINSTATUS = 0;
}

// The items of the main menu whose work is built, in the order they are shown.
struct MenuItem {
  int label;  // the language text
  void (*run)();
  bool leaves;
};
const std::vector<MenuItem>& menuItems() {
  static const std::vector<MenuItem> items{
      {txt::kMenuBackupFromList, startBackupJob<backup::kJobFromList>, false},
      {txt::kMenuBackupOneAtATime, startBackupJob<backup::kJobOneAtATime>, false},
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

void registerModules() {
  base::registerModule(std::string(base::kMainModule), MainModule);
  backup::setProgramEnd([] { throw ProgramEnds{}; });
  base::registerModule(std::string(kBackupModule), backup::BackupModule);
}

}  // namespace tolbrix::main
