#include "backup/backup_module.h"

#include <utility>

#include "backup/making_backup.h"
#include "backup/restore/restore_run.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "texts/tqbackup.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kModuleName = "TQBACKUP";
constexpr std::uint8_t kLightGreyOnBlack = 0x07;

std::function<void()>& programEnd() {
  static std::function<void()> end;
  return end;
}

void clearScreen() {
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

void saveSettings() {
  const std::string settings = base::CATPATH + "TOLBRIX.CFG";
  if (auto saved = base::CfgSchrijven(settings); !saved)
    (void)base::showMessage({base::ProgTekst(txt::kSettingsCouldNotBeSaved), settings, saved.error().message,
                             base::ProgTekst(txt::kEarlierSettingsKept)});
}

[[noreturn]] void exitSequence() {
  base::setCurrentAttribute(kLightGreyOnBlack);
  clearScreen();
  base::SchermBreedte(base::kScreenColumns, 25, 0);
  base::terminal().setCursorShape(false, true);
  clearScreen();
  for (int number = 1; number <= base::kMaxFileNumber; ++number) base::SluitenBestand(number);
  if (programEnd()) programEnd()();
  std::exit(0);
}

void leaveProgram() {
  base::Key answerKey;
  const bool readOnly = engine::programState(engine::kReadOnlySwitch);
  if (!readOnly && base::optionSet(base::kOptionBackupOnLeaving)) BackupMaken(answerKey);
  saveSettings();
  base::saveRunningMacro();
  if (answerKey != base::charKey(base::kEsc)) exitSequence();
}

}  // namespace

void setProgramEnd(std::function<void()> end) {
  programEnd() = std::move(end);
}

void BackupModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kModuleName);
  base::PROGRAMMAINFO.MODULENUMMER = kBackupModuleNumber;
  base::loadModuleTexts(kModuleName);
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, engine::fieldText(base::SYSINFO.STAMBOOMNAAM));
  engine::TabelSluiten(0);
  switch (base::CHAINSTATUS) {
    case kLeaveProgram:
      leaveProgram();
      break;
    case kSaveSettingsAndLeave:
      saveSettings();
      exitSequence();
    case kJobFromList:
    case kJobCurrent:
    case kJobOneAtATime:
    case kJobSearchFilesFromList:
    case kJobSearchFilesCurrent: {
      base::Key answerKey;
      BackupMaken(answerKey);
      break;
    }
    case kJobRestoreFromFolder:
    case kJobRestoreFromInstallation:
    case kJobRestoreWorkCopies:
    case kJobRestoreOneSet:
      BackupTerugzetten();
      break;
    default:
      break;
  }
  base::Kleur(base::kPairScreen);
  clearScreen();
}

}  // namespace tolbrix::backup
