#include "config/restart/restart_screens.h"

#include <string>
#include <vector>

#include "backup/backup_module.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/registry_helpers.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/numbers.h"
#include "base/ui/file_access.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "config/common/screen_support.h"
#include "config/restart/start_settings.h"
#include "platform/files/drive_path.h"
#include "texts/tq_conf.h"
#include "texts/tqrun.h"

namespace tolbrix::config {
namespace {

using base::Key;

// The general menu's items name the windows; the prefix field's key help serves these fields too.
constexpr int kKeyboardTitle = txt::kConfigKeyboard, kScreenTitle = txt::kConfigScreen;
constexpr int kFieldKeyHelp = txt::kPrefixesKeyHelp;
constexpr std::string_view kBackupModule = "TQBACKUP";
constexpr std::string_view kDosboxSwitch = "/DOSBOX", kWindowsSwitch = "/WIN", kVirtualPcSwitch = "/VPC";
constexpr std::string_view kDosKeyb = "C:\\WINDOWS\\COMMAND\\KEYB.COM";
constexpr int kBatchRecordLength = 4096;
constexpr int kMenuFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                           base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows;
constexpr int kFieldFlags = base::kEditInverse | base::kEditCapitals;
constexpr int kFontWeight = 400, kFontFamily = 54;
constexpr std::string_view kFontFace = "Lucida Console";

std::string text(int number) {
  return base::ProgTekst(number);
}
std::string titleText(int number) {
  return base::withoutMarkers(base::ProgTekst(number));
}
bool onCommandLine(std::string_view name) {
  return hasSwitch(base::CommandLineArgs(), name);
}

// The window of a question: explaining lines, then the prompt with its field; the answer, or
// nothing after Esc.
std::optional<std::string> askInWindow(int title, int firstLine, int prompt, std::string value,
                                       std::string_view allowed) {
  keyHelp(25, text(kFieldKeyHelp));
  base::Kleur(base::kPairMessage);
  base::VensterTeken(9, 5, 18, 75, base::kFrameDouble, titleText(title),
                     base::kTitleInverse | base::kTitlePadded);
  int row = 11;
  for (int number = firstLine; number < prompt; ++number) {
    base::Positie(row++, 7);
    base::TekstSneltoets(text(number));
  }
  base::Kleur(base::kPairMessage);
  std::string label = text(prompt);
  label.erase(label.find_last_not_of(' ') + 1);
  base::PrintAt(row, 7, label + " ");
  int flags = kFieldFlags;
  int length = 2;
  Key keys;
  base::InvoerRegel(value, flags, length, keys, allowed);
  if (base::isChar(keys, base::kEsc)) return std::nullopt;
  return trimmed(value);
}

[[noreturn]] void endForNewStart() {
  base::CHAINSTATUS = backup::kSaveSettingsAndLeave;
  base::ModuleStart(kBackupModule);
  std::abort();  // the backup module ends the program
}

// After a change that takes effect at the next start: the print utility that started the
// program starts it again, otherwise the user is told to.
[[noreturn]] void askForNewStart(int title, int firstMessage) {
  if (onCommandLine(kWindowsSwitch) && !onCommandLine(kVirtualPcSwitch)) {
    RestartMarkeren();
  } else {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(9, 5, 18, 75, base::kFrameClear);
    base::Kleur(base::kPairMessage);
    base::VensterTeken(10, 5, 17, 75, base::kFrameDouble, text(title),
                       base::kTitleInverse | base::kTitlePadded);
    for (int i = 0; i < 3; ++i) base::PrintAt(12 + i, 7, text(firstMessage + i));
    base::PrintAt(15, 7, text(txt::kPressAKey));
    (void)base::ToetsLees();
  }
  endForNewStart();
}

std::vector<std::string> batchLines() {
  const base::FileNumberGuard file(base::OpenenBestand(kKeyboardBatch, "I", "R", "W", kBatchRecordLength));
  std::vector<std::string> lines;
  while (file && lines.size() < 2 && !base::atEnd(file.get()))
    if (auto line = base::readLine(file.get())) lines.push_back(*line);
  return lines;
}

bool writeBatch(const std::vector<std::string>& lines) {
  const base::FileNumberGuard file(base::OpenenBestand(kKeyboardBatch, "O", "W", "RW", kBatchRecordLength));
  if (!file) return false;
  for (const auto& line : lines)
    if (!base::writeLine(file.get(), line).ok()) return false;
  return base::finishOutput(file.get()).ok();
}

void dosboxResolution() {
  const auto configuration = base::readWholeFile(kDosboxConfiguration);
  if (!configuration) return;
  const auto current = windowResolution(*configuration);
  if (!current) return;
  std::vector<std::string> items;
  for (const auto& r : kResolutions) items.emplace_back(r.window);
  int choice = resolutionItem(*current);
  Key keys;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(13, 40, items, 0, keys, choice, titleText(kScreenTitle), kMenuFlags);
  if (!base::isChar(keys, base::kEnter) || choice < 1) return;
  const auto changed = withResolution(*configuration, choice);
  if (!changed || !base::writeWholeFile(std::string(kDosboxConfiguration), *changed)) {
    beepIfEnabled();
    return;
  }
  RestartMarkeren();
  endForNewStart();
}

void consoleFontHeight() {
  const std::string key = consoleFontKey(platform::Drives::instance().currentFolder());
  const int height = fontHeightOf(base::RegLeesDword(base::RegistryRoot::CurrentUser, key, "FontSize"));
  const auto typed =
      askInWindow(kScreenTitle, txt::kFontExplained1, txt::kFontPrompt, std::to_string(height), "09");
  if (!typed) return;
  const int chosen = base::IVAL(*typed);
  if (chosen < kSmallestFontHeight || chosen > kLargestFontHeight) {
    beepIfEnabled();
    return;
  }
  const auto root = base::RegistryRoot::CurrentUser;
  base::RegSchrijfString(root, key, "FaceName", kFontFace);
  base::RegSchrijfDword(root, key, "FontFamily", kFontFamily);
  base::RegSchrijfDword(root, key, "FontSize", static_cast<std::uint32_t>(chosen) << 16);
  base::RegSchrijfDword(root, key, "FontWeight", kFontWeight);
  askForNewStart(kScreenTitle, txt::kFontRestart1);
}

}  // namespace

void ToetsenbordBatch() {
  const std::string code = keyboardCodeOf(batchLines());
  const base::ScreenGuard keep(1, 1, 25, base::kScreenColumns);
  const auto typed =
      askInWindow(kKeyboardTitle, txt::kKeyboardExplained1, txt::kKeyboardPrompt, trimmed(code), "");
  if (!typed) return;
  const bool keyb = onCommandLine(kDosboxSwitch) || base::BestandBestaat(kDosKeyb);
  if (!writeBatch(keyboardBatchLines(*typed, keyb))) {
    beepIfEnabled();
    return;
  }
  askForNewStart(kKeyboardTitle, txt::kKeyboardRestart1);
}

void SchermGrootte() {
  const base::ScreenGuard keep(1, 1, 25, base::kScreenColumns);
  base::Positie(25, 2);
  if (onCommandLine(kDosboxSwitch))
    dosboxResolution();
  else
    consoleFontHeight();
}

void RestartMarkeren() {
  const base::FileNumberGuard file(
      base::OpenenBestand(base::TEMPPATH + std::string(kRestartRequest), "O", "W", "RW"));
  if (file) (void)base::writeLine(file.get(), "RESTART");
}

}  // namespace tolbrix::config
