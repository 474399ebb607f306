// The terminal side of opening an output: the name prompt, the question about a file that
// exists, the window of a file that cannot be created and the device-ready prompt.
#include <chrono>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/program_state.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

using base::Key;

constexpr int kTextColumn = 7;
constexpr auto kPrintFileLookAgain = std::chrono::seconds(5);

void beepIfAsked() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

class TerminalScreens : public DestinationScreens {
 public:
  std::optional<std::string> askName(const std::string& name) override {
    std::string typed = name;
    for (;;) {
      Key keys = " ? ";
      {
        const base::ScreenGuard keep(9, 4, 17, 76);
        const base::ColourGuard colour;
        base::Kleur(base::kPairMessage);
        base::KaderTeken(10, 5, 16, 75, base::kFrameDouble);
        base::PrintAt(12, kTextColumn, base::ProgTekst(txt::kOutputFileTitle));
        base::PrintAt(15, kTextColumn, base::ProgTekst(txt::kOutputFileKeys));
        base::Positie(13, kTextColumn);
        int flags = base::kEditInverse | base::kEditScrolling;
        int length = 67;
        base::InvoerRegelAnsi(typed, flags, length, keys);
      }
      base::Kleur(base::kPairScreen);
      if (base::isChar(keys, base::kEsc)) return std::nullopt;
      if (!base::isChar(keys, '?')) return typed;
      const std::string filter = APPARAAT.EXTENSIE + "|*." + APPARAAT.EXTENSIE;
      const std::string chosen =
          base::FileSaveDialog(filter, base::ProgTekst(txt::kOutputFileTitle), typed, APPARAAT.EXTENSIE);
      if (!chosen.empty()) typed = chosen;
    }
  }

  ExistingChoice askExisting(const std::string& name, bool appendOffered) override {
    beepIfAsked();
    std::vector<std::string> items;
    std::vector<ExistingChoice> meaning;
    if (appendOffered) {
      items.push_back(base::ProgTekst(txt::kAppendToFile));
      meaning.push_back(ExistingChoice::Append);
    }
    items.push_back(base::ProgTekst(txt::kReplaceFile));
    meaning.push_back(ExistingChoice::Replace);
    items.push_back(base::ProgTekst(txt::kOtherFileName));
    meaning.push_back(ExistingChoice::OtherName);
    const std::string title =
        base::ProgTekst(txt::kFileExistsBefore) + name + base::ProgTekst(txt::kFileExistsAfter);
    Key keys;
    int choice = appendOffered ? 2 : 1;
    {
      const base::ColourGuard colour;
      base::Kleur(base::kPairMessage);
      base::KeuzeMenu(13, 41, items, 0, keys, choice, title,
                      base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                          base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows);
    }
    base::Kleur(base::kPairScreen);
    if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(meaning.size()))
      return ExistingChoice::Leave;
    return meaning[choice - 1];
  }

  bool openFailed(const std::string& name) override {
    beepIfAsked();
    Key key;
    {
      const base::ScreenGuard keep(7, 5, 18, 75);
      const base::ColourGuard colour;
      base::Kleur(base::kPairMessage);
      base::KaderTeken(7, 5, 18, 75, base::kFrameDouble);
      base::PrintAt(9, kTextColumn, name.substr(0, 67));
      const int lines[] = {txt::kCannotCreateFile, txt::kCannotCreateWhyFolder, txt::kCannotCreateWhyLocked,
                           txt::kCannotCreateWhyName, txt::kCannotCreateWhatNow};
      int row = 10;
      for (const int text : lines) base::PrintAt(row++, kTextColumn, base::ProgTekst(text));
      key = base::ToetsLees();
    }
    base::Kleur(base::kPairScreen);
    // A working file or the print file has no name that another answer could change.
    const bool nameCanChange = !APPARAAT.TIJDELIJK && !engine::programState(engine::kStartedByPrintUtility);
    return !base::isChar(key, base::kEsc) && nameCanChange;
  }

  bool printFileWaiting() override { return UitvoerVoortgang(platform::Error{1, "print file waiting"}); }
};

// The texts of the device-ready prompt, per destination.
struct ReadyTexts {
  int lines[3];
  int keys;  // 0: the common "press a key"
};

bool pagesOfASite = false;

ReadyTexts readyTexts(Destination destination, bool launcher) {
  switch (destination) {
    case Destination::Screen:
      return {{txt::kScreenNotReady, txt::kScreenNotReadyWhy, txt::kScreenNotReadyStop}, 0};
    case Destination::Printer:
      if (launcher)
        return {{txt::kPrintFileWaiting, txt::kPrintFileWaitingWhy, txt::kPrintFileWaitingAgain},
                txt::kPrintFileWaitingKeys};
      return {{txt::kPrinterNotReady, txt::kPrinterNotReadyCheck, txt::kPrinterNotReadyThen},
              txt::kPrinterNotReadyKeys};
    case Destination::Disk:
      return {{txt::kDiskWriteFailed, txt::kDiskWriteFailedWhy, pagesOfASite ? 0 : txt::kDiskWriteFailedKept},
              0};
    case Destination::Viewer:
      return {{txt::kViewerWriteFailed, txt::kViewerWriteFailedWhy, txt::kViewerWriteFailedStop}, 0};
  }
  return {{0, 0, 0}, 0};
}

// Enter, or the launcher's five seconds, tries again; Esc gives up.
bool waitForRetry(bool launcher) {
  const auto until = std::chrono::steady_clock::now() + kPrintFileLookAgain;
  for (;;) {
    if (launcher && std::chrono::steady_clock::now() >= until) return true;
    if (launcher) {
      base::Wacht(100);
      const Key key = base::InkeyAlt();
      if (base::isChar(key, base::kEnter)) return true;
      if (base::isChar(key, base::kEsc)) return false;
      continue;
    }
    const Key key = base::ToetsLees();
    if (base::isChar(key, base::kEnter)) return true;
    if (base::isChar(key, base::kEsc)) return false;
  }
}

}  // namespace

WritingPagesOfASite::WritingPagesOfASite() {
  pagesOfASite = true;
}

WritingPagesOfASite::~WritingPagesOfASite() {
  pagesOfASite = false;
}

DestinationScreens& terminalDestinationScreens() {
  static TerminalScreens screens;
  return screens;
}

bool UitvoerVoortgang(const platform::Error& error) {
  const bool launcher = engine::programState(engine::kStartedByPrintUtility);
  const ReadyTexts texts = readyTexts(UITVOERAPPARAAT, launcher);
  const base::ScreenGuard keep(3, 2, 23, 79);
  const base::ColourGuard colour;
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 18, 75, base::kFrameDouble);
  for (int i = 0; i < 3; ++i)
    if (texts.lines[i] != 0) base::PrintAt(12 + i, kTextColumn, base::ProgTekst(texts.lines[i]));
  base::Positie(17, kTextColumn);
  if (UITVOERAPPARAAT == Destination::Printer) {
    // What the system said, such as that no printer is set up at all.
    base::PrintAt(15, kTextColumn, error.message.substr(0, 66));
    base::Positie(17, kTextColumn);
    base::TekstSneltoets(base::ProgTekst(texts.keys));
    return waitForRetry(launcher);
  }
  base::Print(base::ProgTekst(txt::kPressAKey));
  if (base::isChar(base::ToetsLees(), '?')) {
    base::PrintAt(1, 1,
                  std::to_string(error.code) + " " + error.message.substr(0, 60) + std::string(10, ' '));
    (void)base::ToetsLees();
  }
  return false;
}

}  // namespace tolbrix::output
