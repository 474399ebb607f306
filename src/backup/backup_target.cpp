#include "backup/backup_target.h"

#include <array>

#include "backup/file_utilities.h"
#include "base/io/file_services.h"
#include "base/io/process_services.h"
#include "base/io/service_routines.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "expr/eval/evaluation.h"
#include "platform/files/drive_path.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

namespace tolbrix::backup {
namespace {

constexpr int kMenuRow = 11, kMenuColumn = 40;
constexpr int kMenuFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                           base::kMenuTitleInverse | base::kMenuEmptyRows;  // 87
// Not in capitals: a Linux folder keeps the case it is typed in, and a new one is made so.
constexpr int kFolderEditFlags = base::kEditInverse | base::kEditNoHistory | base::kEditFileName;
constexpr int kFolderWidth = 64;
constexpr int kFolderTop = 19, kFolderBottom = 23, kFolderLeft = 3, kFolderRight = 78;
constexpr std::string_view kProbeName = "TQBACKUP.TMP";
constexpr std::array<std::string_view, 3> kOptionSpellings = {"/BACKUP=", "/BACKUP:", "/BACKUP "};

struct MenuItem {
  std::string label;
  std::string letter;  // "" for the empty line and the folder item
};

bool isDriveLetter(std::string_view text) {
  return text.size() == 1 && base::UPCASE(text)[0] >= 'A' && base::UPCASE(text)[0] <= 'Z';
}
// One letter becomes that drive's root.
std::string asRootWhenLetter(std::string text) {
  return isDriveLetter(text) ? base::UPCASE(text) + ":\\" : text;
}

std::vector<MenuItem> targetMenu() {
  std::vector<MenuItem> items;
  for (char letter : StationLetters()) {
    const std::string drive(1, letter);
    if (IsBackupDrive(drive))
      items.push_back(
          {base::ProgTekst(txt::kDriveItem) + " " + drive + base::ProgTekst(txt::kDriveItemEnd), drive});
  }
  if (!items.empty()) items.push_back({"", ""});
  items.push_back({base::ProgTekst(txt::kFolderItem), ""});
  return items;
}

int preselected(const std::vector<MenuItem>& items, std::string_view drive, std::string_view folder) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i].letter.empty() && base::UPCASE(items[i].letter) == base::UPCASE(trimmed(drive)))
      return static_cast<int>(i + 1);
  return trimmed(folder).empty() ? 1 : static_cast<int>(items.size());
}

void clearRows(int top, int bottom, int right) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(top, 2, bottom, right, base::kFrameClear);
}

// The folder field with "?" for the folder browser. Enter or Esc ends it; Esc gives the
// text back as it came.
base::Key typeFolder(std::string& folder, TargetUse use) {
  const int prompt = use == TargetUse::Backup ? txt::kBackupFolderPrompt : txt::kRestoreFolderPrompt;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kFolderTop, kFolderLeft, kFolderBottom, kFolderRight, base::kFrameDouble);
  base::PrintAt(kFolderTop + 1, 5, base::ProgTekst(prompt));
  base::PrintAt(kFolderTop + 3, 5, base::ProgTekst(txt::kFolderHelp));
  folder = asRootWhenLetter(folder);
  const std::string before = folder;
  base::Key keys;
  for (;;) {
    base::Positie(kFolderTop + 2, 5);
    int flags = kFolderEditFlags, width = kFolderWidth;
    keys = "?";
    base::InvoerRegel(folder, flags, width, keys);
    if (keys == "?") {
      const std::string chosen = base::FolderBrowse(base::ProgTekst(prompt), folder);
      if (!chosen.empty()) folder = chosen;
      continue;
    }
    if (keys == base::charKey(base::kEnter) || keys == base::charKey(base::kEsc)) break;
  }
  if (keys == base::charKey(base::kEsc)) folder = before;
  if (keys == base::charKey(base::kEnter)) folder = platform::fromUserPath(trimmed(folder));
  base::Kleur(base::kPairScreen);
  base::KaderTeken(kFolderTop, kFolderLeft, kFolderBottom, kFolderRight, base::kFrameClear);
  return keys;
}

bool acceptable(const std::string& name, TargetUse use) {
  if (IsBackupDrive(name) && !base::StationBestaat(name)) {
    (void)base::showMessage({base::ProgTekst(txt::kDriveNotReady) + name, base::ProgTekst(txt::kPressAKey)});
    return false;
  }
  if (use == TargetUse::Restore) return base::DirectoryBestaat(name);
  const std::string probe = name + (name.ends_with('\\') ? "" : "\\") + std::string(kProbeName);
  if (base::PadBruikbaar(probe)) return true;
  const std::string place = base::PadDirectory(name);
  return !place.empty() && base::DirectoryBestaat(place);
}

}  // namespace

void refuseFolder(std::string_view name) {
  (void)base::showMessage({base::ProgTekst(txt::kFolderRefused) + std::string(name),
                           base::ProgTekst(txt::kFolderRefusedWhy1), base::ProgTekst(txt::kFolderRefusedWhy2),
                           base::ProgTekst(txt::kFolderRefusedWhy3), "", base::ProgTekst(txt::kPressAKey)});
}

std::optional<std::string> backupDriveOption(std::string_view commandLine) {
  for (std::string_view spelling : kOptionSpellings) {
    const auto found = commandLine.find(spelling);
    if (found == std::string_view::npos) continue;
    const std::string_view rest = commandLine.substr(found + spelling.size());
    return std::string(rest.substr(0, rest.find(' ')));
  }
  return std::nullopt;
}

bool IsBackupDrive(std::string_view drive) {
  if (drive.empty()) return false;
  const char letter = base::UPCASE(drive.substr(0, 1))[0];
  if (const auto letters = backupDriveOption(base::CommandLineArgs()))
    return letters->find(letter) != std::string::npos;
  const auto found = platform::Drives::instance().find(letter);
  return found && found->removable;
}

std::string StationLetters() {
  std::string letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (platform::Drives::instance().find(letter)) letters += letter;
  return letters;
}

std::string BackupDoelKiezen(std::string& drive, std::string& folder, TargetUse use) {
  for (;;) {
    const std::vector<MenuItem> items = targetMenu();
    int choice = preselected(items, drive, folder);
    base::Key keys = base::charKey(base::kEnter);
    if (items.size() > 1) {
      std::vector<std::string> labels;
      for (const MenuItem& item : items) labels.push_back(item.label);
      std::string title =
          base::ProgTekst(use == TargetUse::Backup ? txt::kBackupTargetTitle : txt::kRestoreSourceTitle);
      if (!title.empty()) title = " " + title + " ";
      base::Kleur(base::kPairMessage);
      keys = {};
      base::KeuzeMenu(kMenuRow, kMenuColumn, labels, 0, keys, choice, title, kMenuFlags);
      clearRows(2, 23, 78);
    } else {
      choice = 1;
    }
    if (keys == base::charKey(base::kEsc)) return {};
    if (keys != base::charKey(base::kEnter) || choice < 1) continue;
    const MenuItem& item = items[static_cast<std::size_t>(choice - 1)];
    if (item.label.empty()) continue;
    std::string result, testName;
    if (!item.letter.empty()) {
      drive = item.letter;
      result = testName = item.letter + ":\\";
    } else {
      drive.clear();
      if (typeFolder(folder, use) != base::charKey(base::kEnter)) return {};
      folder = asRootWhenLetter(trimmed(folder));
      result = testName = folder;
      if (use == TargetUse::Backup) {
        if (const auto value = expr::ExpressieTekstBereken(folder, 0); value && !value->empty())
          testName = base::GeldigeBestandsnaam(*value);
      }
    }
    if (testName.empty()) continue;
    if (acceptable(testName, use)) return result;
    refuseFolder(testName);
  }
}

}  // namespace tolbrix::backup
