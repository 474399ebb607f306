#include "gedcom/module/import_wizard.h"

#include <vector>

#include "base/io/file_services.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "exchange/answer_field.h"
#include "gedcom/import/tag_table.h"
#include "gedcom/module/wizard_steps.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

enum class Screen { File, TargetKind, NewTarget, ExistingTarget, Definition, Settings, Confirm, Leave, Done };
enum SettingsItem : int { kLinkingChoice = 1, kOptions, kNoAction, kGoOn };

constexpr int kFileEditFlags = 4113;  // cursor at the end, inverse, scrolling
constexpr int kFileFieldLength = 64;
constexpr std::int16_t kAllImportOptions = 0x7F;
constexpr std::int16_t kRemarksOption = 0x08;

constexpr exchange::TargetTexts kTargetTexts{
    txt::kImportNewTitle,
    txt::kImportExistingTitle,
    txt::kImportDefinitionTitle,
    txt::kTargetKindTitle,
    txt::kTargetKindNew,
    txt::kTargetKindExisting,
    {txt::kEmptyWarning, txt::kEmptyWarningWhat, txt::kEmptyWarningLost, txt::kEmptyWarningBackup,
     txt::kEmptyWarningBlank, txt::kEmptyWarningQuestion},
    {txt::kDefinitionUnreadable, txt::kDefinitionUnreadableWhy, txt::kDefinitionUnreadableKeys},
    {txt::kTargetHoldsRecords, txt::kTargetHoldsRecordsWhy, txt::kTargetHoldsRecordsHow},
};

class ImportWizard {
 public:
  explicit ImportWizard(exchange::ImportTarget& target)
      : target_(target), fileName_(proposedFileName(base::GEDCOMBESTANDSNAAM)) {}

  bool run() {
    Screen screen = Screen::File;
    while (screen != Screen::Done && screen != Screen::Leave) {
      if (screen != Screen::Settings) clearWorkArea();
      const Screen next = show(screen);
      if (next == Screen::File && screen != Screen::File) target_.letGo();
      screen = next;
    }
    if (screen == Screen::Done) return true;
    clearWorkArea();
    target_.forget();
    return false;
  }

 private:
  Screen show(Screen screen) {
    switch (screen) {
      case Screen::File:
        return fileScreen();
      case Screen::TargetKind:
        switch (target_.chooseKind()) {
          case exchange::TargetKind::New:
            return Screen::NewTarget;
          case exchange::TargetKind::Existing:
            return Screen::ExistingTarget;
          default:
            return Screen::File;
        }
      case Screen::NewTarget:
        return target_.chooseNew() == exchange::TargetStep::Chosen ? Screen::Definition : Screen::File;
      case Screen::ExistingTarget:
        return target_.chooseExisting() == exchange::TargetStep::Chosen ? Screen::Definition : Screen::File;
      case Screen::Definition:
        return definitionScreen();
      case Screen::Settings:
        return settingsScreen();
      case Screen::Confirm:
        if (exchange::answeredYes({base::ProgTekst(txt::kImportConfirm)}, 0, exchange::Preset::Yes))
          return Screen::Done;
        return Screen::File;
      default:
        return Screen::Leave;
    }
  }

  Screen fileScreen() {
    const FileEdit edit = editFileName({txt::kImportFileTitle, txt::kImportFileHint}, fileName_,
                                       kFileEditFlags, kFileFieldLength);
    fileName_ = edit.name;
    switch (edit.ending) {
      case FileEnding::Esc:
        return Screen::Leave;
      case FileEnding::Enter:
        base::GEDCOMBESTANDSNAAM = fileName_;
        if (base::BestandBestaat(fileName_)) return chosenFile();
        (void)base::showMessage({base::ProgTekst(txt::kImportFileMissing), base::ProgTekst(txt::kPressAKey)});
        return Screen::File;
      case FileEnding::Dialog: {
        const std::string chosen = base::FileOpenDialog(base::ProgTekst(txt::kImportFileFilter),
                                                        base::ProgTekst(txt::kImportFileTitle), fileName_);
        if (chosen.empty() || !base::BestandBestaat(chosen)) return Screen::Leave;
        fileName_ = chosen;
        base::GEDCOMBESTANDSNAAM = chosen;
        return chosenFile();
      }
      default:
        return Screen::File;
    }
  }

  Screen chosenFile() {
    target_.setSpared(fileName_);
    return Screen::TargetKind;
  }

  Screen definitionScreen() {
    for (;;) {
      switch (target_.readDefinition()) {
        case exchange::DefinitionStep::Read:
          settingsChoice_ = kGoOn;
          return Screen::Settings;
        case exchange::DefinitionStep::Unreadable:
          continue;
        default:
          return Screen::File;
      }
    }
  }

  Screen settingsScreen() {
    const bool remarks = remarksField(engine::kPersons) != 0 && remarksField(engine::kRelations) != 0;
    const std::vector<std::string> items = {
        base::ProgTekst(txt::kImportSettingsLinking), base::ProgTekst(txt::kImportSettingsOptions),
        base::ProgTekst(txt::kImportSettingsNone), base::ProgTekst(txt::kImportSettingsGo)};
    base::Kleur(base::kPairMessage);
    base::Key key;
    base::KeuzeMenu(12, 40, items, 0, key, settingsChoice_, base::ProgTekst(txt::kImportSettingsTitle),
                    kCentredMenuFlags);
    base::Kleur(base::kPairScreen);
    if (base::isChar(key, base::kEsc)) return Screen::File;
    switch (settingsChoice_) {
      case kLinkingChoice:
        linkingChoice();
        break;
      case kOptions:
        importOptions(remarks);
        break;
      case kGoOn:
        return Screen::Confirm;
      default:
        break;
    }
    return Screen::Settings;
  }

  static void linkingChoice() {
    const std::vector<std::string> items = {base::ProgTekst(txt::kLinkingAlways),
                                            base::ProgTekst(txt::kLinkingForNewTags),
                                            base::ProgTekst(txt::kLinkingNever)};
    int choice =
        base::GEDCOMKOPPELENKEUZE >= 1 && base::GEDCOMKOPPELENKEUZE <= 3 ? base::GEDCOMKOPPELENKEUZE : 3;
    base::Kleur(base::kPairMessage);
    base::Key key;
    base::KeuzeMenu(12, 40, items, 0, key, choice, base::ProgTekst(txt::kLinkingChoiceTitle),
                    kCentredMenuFlags);
    base::Kleur(base::kPairScreen);
    if (!base::isChar(key, base::kEsc)) base::GEDCOMKOPPELENKEUZE = choice;
  }

  static void importOptions(bool remarks) {
    clearWorkArea();
    if (!remarks)
      base::GEDCOMINVOEROPTIES = static_cast<std::int16_t>(base::GEDCOMINVOEROPTIES & ~kRemarksOption);
    const auto offered =
        static_cast<std::int16_t>(remarks ? kAllImportOptions : kAllImportOptions & ~kRemarksOption);
    auto value = base::GEDCOMINVOEROPTIES;
    (void)base::OptieMenu(offered, value, base::ProgTekst(txt::kImportOptionsTitle),
                          txt::kImportOptionFileOrder);
    base::GEDCOMINVOEROPTIES = value;
    base::Kleur(base::kPairScreen);
  }

  exchange::ImportTarget& target_;
  std::string fileName_;
  int settingsChoice_ = kGoOn;
};

}  // namespace

const exchange::TargetTexts& importTargetTexts() {
  return kTargetTexts;
}

bool GEDCOMinvoerWizard(exchange::ImportTarget& target) {
  return ImportWizard(target).run();
}

}  // namespace tolbrix::gedcom
