#include "utils/result_file.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "platform/files/drive_path.h"
#include "texts/tqrun.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr int kNameLength = 64;
constexpr int kNameEditFlags = base::kEditCursorAtEnd | base::kEditInverse | base::kEditCapitals;
constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;

enum class OnExisting { Overwrite, AskAgain, Leave };

OnExisting askAboutExisting(const ResultPromptTexts& texts) {
  clearWorkArea();
  beepIfEnabled();
  base::Kleur(base::kPairMessage);
  base::Key keys;
  int choice = 1;
  base::KeuzeMenu(kMenuRow, kMenuColumn, {text(texts.askAgain), text(texts.overwrite)}, 0, keys, choice,
                  " " + text(texts.existsTitle) + " ", kMenuFlags);
  base::Kleur(base::kPairScreen);
  if (!base::isChar(keys, base::kEnter)) return OnExisting::Leave;
  return choice == 2 ? OnExisting::Overwrite : OnExisting::AskAgain;
}

}  // namespace

std::string proposedResultName(std::string_view fileName) {
  std::string folder = platform::Drives::instance().currentFolder();
  if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
  return folder + "TEXT\\" + std::string(fileName);
}

std::optional<std::string> askResultFile(std::string proposal, const ResultPromptTexts& texts) {
  clearWorkArea();
  std::string name = std::move(proposal);
  for (;;) {
    int flags = kNameEditFlags, length = kNameLength;
    base::Key keys;
    base::MeldingVenster({text(texts.prompt), ""}, 0, name, flags, length, keys);
    base::Kleur(base::kPairScreen);
    if (!base::isChar(keys, base::kEnter)) return std::nullopt;
    const std::string full = base::PadCompleet(base::RUNPATH, trimmed(name));
    if (base::BestandBestaat(full)) {
      switch (askAboutExisting(texts)) {
        case OnExisting::Overwrite:
          return full;
        case OnExisting::Leave:
          return std::nullopt;
        case OnExisting::AskAgain:
          continue;
      }
    }
    if (base::PadBruikbaar(full)) return full;
    (void)base::showMessage({text(texts.notCreatable), text(txt::kPressAKey)});
  }
}

}  // namespace tolbrix::utils
