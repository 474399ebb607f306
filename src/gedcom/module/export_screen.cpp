// GEDCOMuitvoer: the wizard, then the export of the open genealogy with its progress window.
#include <string>

#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "gedcom/export/export_run.h"
#include "gedcom/module/export_wizard.h"
#include "gedcom/module/gedcom_module.h"
#include "gedcom/module/wizard_steps.h"
#include "gedcom/text/dates.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

constexpr int kWindowTop = 3, kWindowBottom = 7, kWindowLeft = 3, kWindowRight = 78;
constexpr int kPersonRow = 5, kFamilyRow = 6, kTextColumn = 5;
constexpr int kQuestionTop = 10, kQuestionBottom = 12, kQuestionLeft = 5, kQuestionRight = 76;
constexpr int kFrameSidesOnly = -1;

void drawRunScreen() {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kExportTitle), base::kTitleFrameSingle);
  writeKeyRow(txt::kExportKeys);
}

// The progress window and the question whether to stop.
class ExportWindow : public ExportObserver {
 public:
  void open() {
    base::Kleur(base::kPairScreen);
    base::VensterTeken(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, kFrameSidesOnly,
                       base::ProgTekst(txt::kExportProgressTitle), base::kTitleInverse | base::kTitlePadded);
    base::PrintAt(kPersonRow, kTextColumn, base::ProgTekst(txt::kExportProgressPersons));
    base::PrintAt(kFamilyRow, kTextColumn, base::ProgTekst(txt::kExportProgressFamilies));
    barColumn_ = base::terminal().cursorColumn();
    base::Voortgangsbalk(kFamilyRow, barColumn_, 77 - barColumn_, 0, 0, base::kBarStart);
    base::Voortgangsbalk(kPersonRow, barColumn_, 77 - barColumn_, 0, 0, base::kBarStart);
  }
  void personWritten(std::int32_t position, std::int32_t total) override {
    base::Voortgangsbalk(0, 0, 0, position, total, 0, position);
  }
  void familiesStarted(std::int32_t) override {
    base::Voortgangsbalk(kFamilyRow, barColumn_, 77 - barColumn_, 0, 0, base::kBarStart);
  }
  void familyWritten(std::int32_t count, std::int32_t total) override {
    base::Voortgangsbalk(0, 0, 0, count, total, 0, count);
  }
  bool stopRequested() override {
    if (!esc_.pressed()) return false;
    const base::ScreenGuard under(kQuestionTop, kQuestionLeft, kQuestionBottom, kQuestionRight);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(kQuestionTop, kQuestionLeft, kQuestionBottom, kQuestionRight, base::kFrameDouble);
    base::PrintAt(kQuestionTop + 1, kTextColumn + 2, base::ProgTekst(txt::kExportStopQuestion));
    std::string answer(1, base::yesLetter());
    int flags = base::kEditCapitals, length = 1;
    base::Key keys;
    const std::string allowed = {base::yesLetter(), base::yesLetter(), base::noLetter(), base::noLetter()};
    base::InvoerRegel(answer, flags, length, keys, allowed);
    base::Kleur(base::kPairScreen);
    return base::isChar(keys, base::kEnter) && !answer.empty() &&
           base::capitalOf(answer[0]) == base::yesLetter();
  }
  void failed(const std::vector<std::string>& message) override {
    std::vector<std::string> lines = message;
    lines.emplace_back();
    lines.push_back(base::ProgTekst(txt::kPressAKey));
    (void)base::showMessage(lines);
  }

 private:
  int barColumn_ = 20;
  EscPoll esc_;
};

std::string today() {
  std::string format;
  return base::DatumNorm(format, engine::fileDateLayout(), engine::DATUMVANDAAG);
}

ExportChoices choicesOf(const ExportWizardChoice& wizard) {
  ExportChoices choices;
  choices.fileName = trimmedRight(base::GEDCOMBESTANDSNAAM);
  choices.options = static_cast<std::uint16_t>(base::GEDCOMUITVOEROPTIES);
  choices.lineWidth = wizard.lineWidth;
  choices.version = wizard.version.empty() ? std::string(kExportedGedcomVersion) : wizard.version;
  const CharacterSet set = wizard.characterSet;
  choices.characterSetName = std::string(characterSetName(set));
  choices.encodeLine = [set](std::string_view line) { return toCharacterSet(set, line); };
  choices.byteOrderMark = set == CharacterSet::Utf8;
  choices.submitter = storedSubmitter();
  choices.versionSuffix = trimmedRight(base::SYSINFO.VERSIELETTER);
  choices.today = today();
  choices.gedcomDate = GedcomDateWriter(GedcomTagsLaden(), engine::fileDateLayout());
  choices.headerFile = base::RUNPATH + "GEDCOM.HDR";
  return choices;
}

}  // namespace

void GEDCOMuitvoer() {
  drawRunScreen();
  const auto wizard = GEDCOMuitvoerWizard();
  if (!wizard) return;
  clearWorkArea();
  ExportWindow window;
  window.open();
  (void)GedcomExport(choicesOf(*wizard), window).run();
}

}  // namespace tolbrix::gedcom
