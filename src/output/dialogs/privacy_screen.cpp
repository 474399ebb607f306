// The privacy dialog on the terminal: the window, the items with their hotkeys and the small
// editors behind them.
#include <cmath>

#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/text/numbers.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "output/dialogs/privacy_choice.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

constexpr int kValueEnd = 75;

void valueAt(int row, int column, std::string_view value) {
  base::Kleur(base::kPairMessage, base::Shade::Hotkey);
  const int width = std::max(0, kValueEnd - column + 1);
  base::Positie(row, column);
  base::PrintField(value, width);
  base::Kleur(base::kPairMessage);
}

char label(int row, int column, std::string_view text, bool onCursor) {
  base::Positie(row, column);
  const std::string letters = base::TekstSneltoetsLetters(text, onCursor);
  return letters.empty() ? '\0' : letters[0];
}

// Draws the items; their hotkey letters, in the order of the items.
std::vector<char> draw(const PrivacyDialog& dialog) {
  base::Kleur(base::kPairMessage);
  std::vector<char> hotkeys;
  bool age = false, text = false;
  for (const PrivacyItem item : dialog.items()) {
    const bool on = item == dialog.cursor();
    switch (item) {
      case PrivacyItem::Level:
        hotkeys.push_back(label(9, 5, base::ProgTekst(txt::kPrivacyLevelLabel) + " : ", on));
        valueAt(10, 7, base::withoutMarkers(dialog.currentName()));
        break;
      case PrivacyItem::AgeLimit: {
        age = true;
        const std::string name = base::ProgTekst(txt::kPrivacyAgeLimitLabel);
        hotkeys.push_back(label(12, 5, name, on));
        valueAt(12, 5 + static_cast<int>(base::withoutMarkers(name).size()),
                std::to_string(base::PRIVACYLEEFTIJD));
        break;
      }
      case PrivacyItem::Text:
        text = true;
        hotkeys.push_back(label(14, 5, base::ProgTekst(txt::kPrivacyTextLabel), on));
        valueAt(15, 7, engine::privacyTextInForce());
        break;
      case PrivacyItem::Confirm: {
        std::string confirm = base::ProgTekst(txt::kPrivacyConfirm);
        const auto first = confirm.find_first_not_of(' ');
        confirm = first == std::string::npos
                      ? std::string()
                      : confirm.substr(first, confirm.find_last_not_of(' ') - first + 1);
        const int length = static_cast<int>(base::withoutMarkers(confirm).size());
        const int column = 39 - static_cast<int>(std::nearbyint(length / 2.0));
        hotkeys.push_back(label(18, column, " " + confirm + " ", on));
        break;
      }
    }
  }
  if (!age) base::PrintAt(12, 5, std::string(68, ' '));
  if (!text) {
    base::PrintAt(14, 5, std::string(68, ' '));
    base::PrintAt(15, 5, std::string(68, ' '));
  }
  return hotkeys;
}

void pickLevel(PrivacyDialog& dialog) {
  if (dialog.levels().empty()) return;
  std::vector<std::string> names;
  for (const auto& level : dialog.levels()) names.push_back(level.name);
  base::Key keys;
  int choice = dialog.current() ? static_cast<int>(*dialog.current()) + 1 : 1;
  base::KeuzeMenu(13, 40, names, 0, keys, choice,
                  base::withoutMarkers(base::ProgTekst(txt::kPrivacyLevelLabel)),
                  base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                      base::kMenuSaveScreen | base::kMenuTitleInverse);
  if (!base::isChar(keys, base::kEsc) && choice >= 1) dialog.choose(static_cast<std::size_t>(choice - 1));
}

// A one-line input in a small frame; the text typed, or nothing after Esc.
std::optional<std::string> askLine(int labelText, std::string value, int length, std::string_view allowed) {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  base::PrintAt(12, 7, base::withoutMarkers(base::ProgTekst(labelText)));
  base::Positie(13, 7);
  int flags = base::kEditInverse;
  base::Key keys;
  base::InvoerRegel(value, flags, length, keys, allowed);
  if (!base::isChar(keys, base::kEnter)) return std::nullopt;
  return value;
}

void edit(PrivacyDialog& dialog, PrivacyStep step) {
  switch (step) {
    case PrivacyStep::EditLevel:
      pickLevel(dialog);
      break;
    case PrivacyStep::EditAgeLimit: {
      std::string shown = std::to_string(base::PRIVACYLEEFTIJD);
      shown = std::string(shown.size() < 3 ? 3 - shown.size() : 0, ' ') + shown;
      if (auto typed = askLine(txt::kPrivacyAgeLimitLabel, shown, 3, "0123456789"))
        base::PRIVACYLEEFTIJD = base::IVAL(*typed);
      break;
    }
    case PrivacyStep::EditText: {
      // The shipped text keeps following the output language until the user types another.
      const std::string shown = engine::privacyTextInForce();
      if (auto typed = askLine(txt::kPrivacyTextLabel, shown, 65, {}); typed && *typed != shown)
        base::PRIVACYTEKST = *typed;
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool PrivacyKeuze() {
  PrivacyDialog dialog(privacyLevels(), engine::PRIVACYGRENS);
  const base::ColourGuard colour;
  const base::SavedScreen caller = base::SchermBewaar(1, 1, 25, 80);
  base::Kleur(base::kPairScreen);
  base::Positie(25, 2);
  base::TekstSneltoets(base::ProgTekst(txt::kPrivacyKeys));
  base::Kleur(base::kPairMessage);
  base::VensterTeken(7, 3, 19, 77, base::kFrameDouble, base::ProgTekst(txt::kPrivacyTitle),
                     base::kTitleInverse | base::kTitlePadded | base::kWindowSeparator);
  bool confirmed = false;
  for (;;) {
    const std::vector<char> hotkeys = draw(dialog);
    const base::SavedScreen own = base::SchermBewaar(1, 1, 25, 80);
    const PrivacyStep step = dialog.press(base::ToetsLees(), hotkeys);
    if (step == PrivacyStep::Leave || step == PrivacyStep::Confirm) {
      confirmed = step == PrivacyStep::Confirm;
      break;
    }
    if (step == PrivacyStep::Stay) continue;
    base::SchermHerstel(0, 0, caller);
    edit(dialog, step);
    base::SchermHerstel(0, 0, own);
  }
  base::SchermHerstel(0, 0, caller);
  return confirmed;
}

bool askOutputPrivacy(std::string_view help1, std::string_view help2) {
  base::Kleur(base::kPairScreen);
  base::PrintAt(3, 3, help1);
  base::PrintAt(4, 3, help2);
  engine::PRIVACYGRENS = base::PRIVACYINSTELLING;
  const bool confirmed = PrivacyKeuze();
  engine::PRIVACYGRENS = base::PRIVACYINSTELLING;
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 4, 79, base::kFrameClear);
  return confirmed;
}

bool askOutputPrivacy() {
  return askOutputPrivacy(base::ProgTekst(txt::kOutputPrivacyHelp1),
                          base::ProgTekst(txt::kOutputPrivacyHelp2));
}

void tellPrivacyApplied(std::int32_t persons, std::int32_t marriages) {
  std::string level = PrivacyNiveauNaam(engine::PRIVACYGRENS);
  std::erase(level, base::kHotkeyMarker);
  (void)base::showMessage({base::ProgTekst(txt::kOutputPrivacyApplied),
                           "  " + level,
                           base::ProgTekst(txt::kOutputPrivacyPersons) + std::to_string(persons),
                           base::ProgTekst(txt::kOutputPrivacyMarriages) + std::to_string(marriages),
                           {},
                           base::ProgTekst(txt::kPressAKey)});
}

}  // namespace tolbrix::output
