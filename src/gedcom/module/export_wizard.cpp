#include "gedcom/module/export_wizard.h"

#include <array>

#include "base/io/file_services.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/linking_screen.h"
#include "gedcom/export/export_options.h"
#include "gedcom/module/export_tag_links.h"
#include "gedcom/module/wizard_steps.h"
#include "output/dialogs/privacy_choice.h"
#include "platform/files/drive_path.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

enum class Screen { File, Submitter, Options, Privacy, CharacterSet, Confirm, Done, Cancelled };

constexpr int kFileEditFlags = base::kEditCursorAtEnd | base::kEditInverse | base::kEditScrolling;
constexpr int kFileFieldLength = 64;
constexpr int kSubmitterTop = 6, kSubmitterBottom = 18, kSubmitterLeft = 5, kSubmitterRight = 76;
constexpr int kHintPosition = 8;

// The submitter fields of SYSINFO as the second screen shows them.
struct SubmitterField {
  int label;
  std::string base::SysInfo::*value;
  int length;
  std::string_view keys;
};
const std::array<SubmitterField, 7> kSubmitterFields = {{
    {txt::kSubmitterSurname, &base::SysInfo::ADMACHTERNAAM, 30, " <0+80> "},
    {txt::kSubmitterGivenName, &base::SysInfo::ADMVOORNAAM, 30, " <0+80> <0+72> "},
    {txt::kSubmitterAddress, &base::SysInfo::ADMADRES, 30, " <0+72> <0+80> "},
    {txt::kSubmitterPostcode, &base::SysInfo::ADMPOSTCODE, 10, " <0+72> <0+80> "},
    {txt::kSubmitterTown, &base::SysInfo::ADMWOONPLAATS, 30, " <0+72> <0+80> "},
    {txt::kSubmitterPhone, &base::SysInfo::ADMTELEFOON, 20, " <0+72> <0+80> "},
    {txt::kSubmitterEmail, &base::SysInfo::EMAIL, 50, " <0+72> <0+80> "},
}};

constexpr std::array<int, 4> kOptionsHelp = {txt::kExportMenuHelp1, txt::kExportMenuHelp2,
                                             txt::kExportMenuHelp3, txt::kExportMenuHelp4};
constexpr std::array<int, 4> kPrivacyHelp = {txt::kExportPrivacyHelp1, txt::kExportPrivacyHelp2,
                                             txt::kExportPrivacyHelp3, txt::kExportPrivacyHelp4};
enum OptionsItem : int { kPersonTags = 1, kRelationTags, kExportOptions, kNoAction, kGoOn };

class ExportWizard {
 public:
  ExportWizard()
      : fileName_(proposedExportName(proposedFileName(base::GEDCOMBESTANDSNAAM), engine::STAMFILE,
                                     writtenByOthers)) {}

  std::optional<ExportWizardChoice> run() {
    Screen screen = Screen::File;
    while (screen != Screen::Done && screen != Screen::Cancelled) {
      clearWorkArea();
      screen = show(screen);
    }
    base::GEDCOMBESTANDSNAAM = fileName_;
    if (screen == Screen::Cancelled) return std::nullopt;
    return choice_;
  }

 private:
  Screen show(Screen screen) {
    switch (screen) {
      case Screen::File:
        return fileScreen();
      case Screen::Submitter:
        return submitterScreen();
      case Screen::Options:
        return optionsScreen();
      case Screen::Privacy:
        return privacyScreen();
      case Screen::CharacterSet:
        return characterSetScreen();
      case Screen::Confirm:
        return confirmScreen();
      default:
        return Screen::Cancelled;
    }
  }

  Screen fileScreen() {
    const FileField field{txt::kExportFileTitle, txt::kExportFileHint};
    const FileEdit edit = editFileName(field, fileName_, kFileEditFlags, kFileFieldLength);
    fileName_ = edit.name;
    if (edit.ending == FileEnding::Esc) return Screen::Cancelled;
    if (edit.ending == FileEnding::Dialog) return fromSaveDialog();
    if (edit.ending != FileEnding::Enter) return Screen::File;
    base::GEDCOMBESTANDSNAAM = fileName_;
    if (base::BestandBestaat(fileName_)) {
      if (!exchange::answeredYes(
              {base::ProgTekst(txt::kExportFileExists), base::ProgTekst(txt::kExportFileReplace)},
              base::kMessageBeep, exchange::Preset::No))
        return Screen::File;
      // The old file stays until the export that replaces it is whole.
      return Screen::Submitter;
    }
    if (base::PadBruikbaar(fileName_)) return Screen::Submitter;
    (void)base::showMessage(
        {base::ProgTekst(txt::kExportFileNotCreatable), base::ProgTekst(txt::kPressAKey)});
    return Screen::File;
  }

  Screen fromSaveDialog() {
    const std::string chosen = base::FileSaveDialog(
        base::ProgTekst(txt::kExportFileFilter), base::ProgTekst(txt::kExportFileTitle), fileName_, ".GED");
    if (chosen.empty()) return Screen::File;
    fileName_ = chosen;
    return base::PadBruikbaar(fileName_) ? Screen::Submitter : Screen::File;
  }

  void drawSubmitter(int position) {
    base::Kleur(base::kPairMessage);
    base::VensterTeken(kSubmitterTop, kSubmitterLeft, kSubmitterBottom, kSubmitterRight, base::kFrameDouble,
                       base::ProgTekst(txt::kSubmitterTitle), base::kTitleInverse | base::kTitlePadded);
    for (std::size_t i = 0; i < kSubmitterFields.size(); ++i) {
      const auto& field = kSubmitterFields[i];
      base::PrintAt(kSubmitterTop + 2 + static_cast<int>(i), kSubmitterLeft + 2,
                    base::ProgTekst(field.label) + trimmedRight(base::SYSINFO.*field.value));
    }
    std::string separator(1, static_cast<char>(199));
    separator.append(70, static_cast<char>(196));
    separator.push_back(static_cast<char>(182));
    base::PrintAt(kSubmitterBottom - 2, kSubmitterLeft, separator);
    drawHint(position == kHintPosition);
  }

  void drawHint(bool current) {
    const std::string hint = " " + base::ProgTekst(txt::kSubmitterGoOn) + " ";
    base::Kleur(base::kPairMessage, current ? base::Shade::Inverse : base::Shade::Normal);
    base::PrintAt(kSubmitterBottom - 1,
                  39 - static_cast<int>(base::ProgTekst(txt::kSubmitterGoOn).size()) / 2, hint);
    base::Kleur(base::kPairMessage);
  }

  Screen submitterScreen() {
    int position = kHintPosition;
    drawSubmitter(position);
    for (;;) {
      base::Key key;
      if (position == kHintPosition) {
        drawHint(true);
        do {
          key = base::ToetsLees();
        } while (!base::isChar(key, base::kEsc) && !base::isChar(key, base::kEnter) &&
                 !base::isExtended(key, base::scan::kUp));
        drawHint(false);
        if (base::isChar(key, base::kEnter)) return Screen::Options;
      } else {
        key = editSubmitterField(position);
      }
      if (base::isChar(key, base::kEsc)) return Screen::File;
      if (base::isExtended(key, base::scan::kUp)) {
        position = std::max(position - 1, 1);
      } else if (position < kHintPosition) {
        ++position;
      }
    }
  }

  base::Key editSubmitterField(int position) {
    const auto& field = kSubmitterFields[static_cast<std::size_t>(position - 1)];
    const std::string label = base::ProgTekst(field.label);
    base::Kleur(base::kPairMessage);
    base::Positie(kSubmitterTop + 1 + position, kSubmitterLeft + 2 + static_cast<int>(label.size()));
    std::string text = trimmedRight(base::SYSINFO.*field.value);
    int flags = base::kEditInverse, length = field.length;
    base::Key keys{field.keys};
    base::InvoerRegel(text, flags, length, keys);
    if (!base::isChar(keys, base::kEsc)) {
      text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
      if (static_cast<int>(text.size()) > field.length) text.resize(static_cast<std::size_t>(field.length));
      base::SYSINFO.*field.value = text;
    }
    base::Kleur(base::kPairMessage);
    base::PrintAt(kSubmitterTop + 1 + position, kSubmitterLeft + 2,
                  label + trimmedRight(base::SYSINFO.*field.value) +
                      std::string(static_cast<std::size_t>(field.length) + 1, ' '));
    return keys;
  }

  void showHelpRows(const std::array<int, 4>& texts) {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(3, 3, 6, 78, base::kFrameClear);
    for (std::size_t i = 0; i < texts.size(); ++i)
      base::PrintAt(3 + static_cast<int>(i), 3, base::ProgTekst(texts[i]));
  }

  Screen optionsScreen() {
    int choice = kGoOn;
    for (;;) {
      showHelpRows(kOptionsHelp);
      const std::vector<std::string> items = {
          base::ProgTekst(txt::kExportMenuPersonTags), base::ProgTekst(txt::kExportMenuRelationTags),
          base::ProgTekst(txt::kExportMenuOptions), base::ProgTekst(txt::kExportMenuNone),
          base::ProgTekst(txt::kExportMenuGoOn)};
      base::Kleur(base::kPairMessage);
      base::Key key;
      base::KeuzeMenu(12, 40, items, 0, key, choice, base::ProgTekst(txt::kExportMenuTitle),
                      kCentredMenuFlags);
      base::Kleur(base::kPairScreen);
      if (base::isChar(key, base::kEsc)) return Screen::Submitter;
      switch (choice) {
        case kPersonTags:
          linkTags(engine::kPersons);
          break;
        case kRelationTags:
          linkTags(engine::kRelations);
          break;
        case kExportOptions:
          exportOptions();
          break;
        case kGoOn:
          choice_.version = std::string(kExportedGedcomVersion);
          if (tagLinks_) {
            applyExportTagLinks(engine::kPersons, tagLinks_->persons);
            applyExportTagLinks(engine::kRelations, tagLinks_->relations);
          }
          return Screen::Privacy;
        default:
          break;
      }
      clearWorkArea();
    }
  }

  void linkTags(int table) {
    if (!tagLinks_)
      tagLinks_ = TagLinks{buildExportTagLinks(engine::kPersons, fileName_),
                           buildExportTagLinks(engine::kRelations, fileName_)};
    ExportTagLinks& links = table == engine::kPersons ? tagLinks_->persons : tagLinks_->relations;
    const LinkingTexts texts{
        table == engine::kPersons ? txt::kExportLinkPersonsTitle : txt::kExportLinkRelationsTitle,
        txt::kExportLinkHow, txt::kExportLinkUnlinked, txt::kExportLinkKeys};
    const LinkingFrame frame(texts);
    (void)exchange::KoppelScherm(links.fields, links.tags, links.links);
  }

  void exportOptions() {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
    auto value = base::GEDCOMUITVOEROPTIES;
    const auto offered =
        static_cast<std::int16_t>(offeredExportOptions(base::optionSet(base::kOptionSurnamePrefixes)));
    (void)base::OptieMenu(offered, value, base::ProgTekst(txt::kExportOptionsTitle),
                          txt::kExportOptionNamesAsStored);
    base::GEDCOMUITVOEROPTIES = value;
    base::Kleur(base::kPairScreen);
  }

  Screen privacyScreen() {
    showHelpRows(kPrivacyHelp);
    engine::PRIVACYGRENS = base::PRIVACYINSTELLING;  // the dialog opens on the level in force
    const bool confirmed = output::PrivacyKeuze();
    base::Kleur(base::kPairScreen);
    base::KaderTeken(3, 3, 6, 78, base::kFrameClear);
    if (!confirmed) return Screen::Options;
    engine::PRIVACYGRENS = base::PRIVACYINSTELLING;
    return Screen::CharacterSet;
  }

  Screen characterSetScreen() {
    choice_.lineWidth = lineWidthFor(static_cast<std::uint16_t>(base::GEDCOMUITVOEROPTIES));
    const auto chosen = chooseCharacterSet(CharacterSet::Utf8, false);
    if (!chosen) return Screen::Privacy;
    choice_.characterSet = *chosen;
    return Screen::Confirm;
  }

  Screen confirmScreen() {
    return exchange::answeredYes({base::ProgTekst(txt::kExportConfirm)}, 0, exchange::Preset::Yes)
               ? Screen::Done
               : Screen::File;
  }

  struct TagLinks {
    ExportTagLinks persons, relations;
  };
  std::string fileName_;
  ExportWizardChoice choice_;
  std::optional<TagLinks> tagLinks_;
};

}  // namespace

std::optional<ExportWizardChoice> GEDCOMuitvoerWizard() {
  return ExportWizard().run();
}

}  // namespace tolbrix::gedcom
