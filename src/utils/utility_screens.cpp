#include "utils/utility_screens.h"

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
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "output/dialogs/privacy_choice.h"
#include "texts/tq_utils.h"
#include "texts/tqrun.h"

namespace tolbrix::utils {
namespace {

constexpr int kKeyHelpRow = 25;
constexpr int kWindowTop = 3, kWindowLeft = 3, kWindowRight = 78;
constexpr int kBarRow = 5, kNameColumn = 5;
constexpr int kPrintAndKeep = 100;  // the print module shows the file and keeps it
constexpr std::string_view kPrintModule = "TQ-PRINT";

}  // namespace

std::string text(int number) {
  return base::ProgTekst(number);
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

bool privacyChosenForList() {
  clearWorkArea();
  const bool confirmed = output::askOutputPrivacy();
  clearWorkArea();
  return confirmed;
}

bool privacyChosenForList(int help1, int help2) {
  clearWorkArea();
  const bool confirmed = output::askOutputPrivacy(text(help1), text(help2));
  clearWorkArea();
  return confirmed;
}

void keyHelp(int number) {
  base::Positie(kKeyHelpRow, 2);
  base::TekstSneltoets(text(number));
  const int column = 2 + static_cast<int>(base::withoutMarkers(text(number)).size());
  if (column <= base::kScreenColumns)
    base::PrintAt(kKeyHelpRow, column,
                  std::string(static_cast<std::size_t>(base::kScreenColumns - column + 1), ' '));
}

void utilityScreen(int title, int help) {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(text(title), base::kTitleFrameSingle);
  keyHelp(help);
}

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

ProgressWindow::ProgressWindow(int title, int bottom, int barEnd) {
  base::Kleur(base::kPairScreen);
  base::VensterTeken(kWindowTop, kWindowLeft, bottom, kWindowRight, base::kFrameSingle, text(title),
                     base::kTitleInverse | base::kTitlePadded);
  const std::string name = engine::TabelNaam(engine::kPersons, 2, 0) + " ";
  base::PrintAt(kBarRow, kNameColumn, name);
  column_ = kNameColumn + static_cast<int>(name.size());
  width_ = barEnd - column_;
  base::Voortgangsbalk(kBarRow, column_, width_, 0, 0, base::kBarStart);
}

void ProgressWindow::show(long done, long total) const {
  base::Voortgangsbalk(kBarRow, column_, width_, done, total, 0);
}

void ProgressWindow::finish() const {
  base::Voortgangsbalk(kBarRow, column_, width_, 100, 100, base::kBarFinish);
}

bool answeredYes(const std::vector<std::string>& lines, int flags, Proposed proposed) {
  return exchange::answeredYes(lines, flags,
                               proposed == Proposed::Yes ? exchange::Preset::Yes : exchange::Preset::No);
}

bool stopAsked(int question) {
  if (!base::isChar(base::InkeyAlt(), base::kEsc)) return false;
  return answeredYes({text(question)}, base::kMessageCentred, Proposed::No);
}

bool stopConfirmed(int question) {
  const bool stop = answeredYes({text(question)}, base::kMessageCentred, Proposed::Yes);
  base::Kleur(base::kPairScreen);
  return stop;
}

void offerToShow(const std::string& file, int question, int answer) {
  if (!answeredYes({text(question), text(answer)}, 0, Proposed::No)) return;
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  base::CHAINSTATUS = kPrintAndKeep;
  base::CHAINFILE = file;
  base::ModuleStart(kPrintModule);
}

std::string pressButton(int row, int column, const std::string& label, int pair) {
  base::Kleur(pair, base::Shade::Inverse);
  base::PrintAt(row, column, label);
  base::Key key;
  do {
    key = base::ToetsLees();
  } while (!base::isChar(key, base::kEnter) && !base::isChar(key, base::kEsc) &&
           key != base::extendedKey(base::scan::kUp));
  base::Kleur(pair);
  base::PrintAt(row, column, label);
  return key;
}

void showUnopenable(std::string_view file) {
  (void)base::showMessage({text(txt::kFileNotOpened) + std::string(file), text(txt::kFileNotOpenedWhy),
                           text(txt::kFileNotOpenedHelp), "", text(txt::kPressAKey)});
}

}  // namespace tolbrix::utils
