#include "utils/code_dialog.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "texts/tq_utils.h"
#include "texts/tqrun.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr int kTop = 9, kBottom = 15, kLeft = 5, kRight = 76;
constexpr int kCodeRow = 11, kSeparatorRow = 13, kButtonRow = 14, kTextColumn = 7;
constexpr int kEditFlags = base::kEditInverse | base::kEditCapitals;
constexpr int kNameFlags = base::kEditCursorAtEnd | base::kEditInverse | base::kEditCapitals;
constexpr int kNameLength = 64;
constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;

enum class Focus { Code, Button };

class CodeForm {
 public:
  explicit CodeForm(const CodeDialog& dialog) : dialog_(dialog) {}

  bool run() {
    draw();
    Focus focus = code().empty() ? Focus::Code : Focus::Button;
    for (;;) {
      base::Key key;
      if (focus == Focus::Code) {
        const std::optional<base::Key> ended = editCode();
        if (!ended) continue;
        key = *ended;
      } else {
        key = pressButton(kButtonRow, buttonColumn(), " " + text(dialog_.button) + " ", base::kPairMessage);
        if (base::isChar(key, base::kEnter) && !code().empty()) {
          clearWorkArea();
          if (answeredYes({text(dialog_.confirmation)}, 0, Proposed::Yes)) return true;
          draw();
          focus = code().empty() ? Focus::Code : Focus::Button;
          continue;
        }
      }
      if (base::isChar(key, base::kEsc)) {
        clearWorkArea();
        return false;
      }
      focus = key == base::extendedKey(base::scan::kUp) ? Focus::Code : Focus::Button;
    }
  }

 private:
  std::string code() const { return rightTrimmed(*dialog_.code); }

  void draw() const {
    clearWorkArea();
    base::Kleur(base::kPairMessage);
    base::VensterTeken(kTop, kLeft, kBottom, kRight, base::kFrameDouble, text(dialog_.title),
                       base::kTitleInverse | base::kTitlePadded);
    base::PrintAt(kCodeRow, kTextColumn, text(dialog_.label) + code());
    base::PrintAt(kSeparatorRow, kLeft, '\xC7' + std::string(kRight - kLeft - 1, '\xC4') + '\xB6');
    drawButton();
  }

  int buttonColumn() const { return 39 - static_cast<int>(text(dialog_.button).size()) / 2; }

  void drawButton() const {
    base::Kleur(base::kPairMessage);
    base::PrintAt(kButtonRow, buttonColumn(), " " + text(dialog_.button) + " ");
  }

  // The key that ended the editing; nothing when the code was left empty.
  std::optional<base::Key> editCode() const {
    std::string edited = code();
    int flags = kEditFlags, length = dialog_.length;
    base::Key keys = " <0+80> ";
    base::Positie(kCodeRow, kTextColumn + static_cast<int>(text(dialog_.label).size()));
    base::InvoerRegel(edited, flags, length, keys, dialog_.allowed);
    if (base::isChar(keys, base::kEsc)) return keys;
    *dialog_.code = leftTrimmed(edited);
    if (code().empty()) {
      beepIfEnabled();
      return std::nullopt;
    }
    return keys;
  }

  const CodeDialog& dialog_;
};

}  // namespace

bool askCode(const CodeDialog& dialog) {
  return CodeForm(dialog).run();
}

std::optional<std::string> askExistingList(std::string& name, const ExistingListPrompt& prompt) {
  for (;;) {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(prompt.frameTop, kLeft, prompt.frameBottom, kRight, base::kFrameDouble);
    base::PrintAt(prompt.textRow, kTextColumn, text(prompt.prompt));
    base::Positie(prompt.textRow + 1, kTextColumn);
    int flags = kNameFlags, length = kNameLength;
    base::Key keys;
    base::InvoerRegel(name, flags, length, keys);
    base::Kleur(base::kPairScreen);
    if (base::isChar(keys, base::kEsc)) return std::nullopt;
    const std::string full = base::PadCompleet(base::RUNPATH, trimmed(name));
    if (base::BestandBestaat(full)) {
      clearWorkArea();
      return full;
    }
    (void)base::showMessage({text(txt::kListNotFound), text(txt::kPressAKey)});
  }
}

int startMenu(int title, int first, int second) {
  clearWorkArea();
  base::Kleur(base::kPairMessage);
  base::Key keys;
  int choice = 1;
  base::KeuzeMenu(kMenuRow, kMenuColumn, {text(first), text(second)}, 0, keys, choice,
                  " " + text(title) + " ", kMenuFlags);
  clearWorkArea();
  return base::isChar(keys, base::kEnter) ? choice : 0;
}

}  // namespace tolbrix::utils
