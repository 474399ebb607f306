#include "reports/report_screens.h"

#include <algorithm>
#include <cstdlib>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"

namespace tolbrix::reports {
namespace {

constexpr int kMenuRow = 13, kMenuColumn = 41;
constexpr int kMenuFlags = 95;
constexpr int kDialogFlags = 1375;
constexpr int kNameWindowStyle = 1010;
constexpr int kNumberEditFlags = base::kEditFirstKeyReplaces | base::kEditInsert;
constexpr char kHotkeyMarker = '\xDB';

}  // namespace

std::string text(int number) {
  return base::ProgTekst(number);
}

std::string withoutMarkers(std::string label) {
  std::erase(label, kHotkeyMarker);
  return label;
}

std::string trimmedText(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  return s;
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
}

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::optional<std::int32_t> chooseFrom(int title, int first, int last, std::int32_t current) {
  std::vector<std::string> items;
  for (int n = first; n <= last && !text(n).empty(); ++n) items.push_back(" " + text(n));
  if (items.empty()) return std::nullopt;
  base::Key keys;
  int choice = std::clamp(current, 1, static_cast<int>(items.size()));
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, keys, choice, withoutMarkers(text(title)), kMenuFlags);
  if (keys == base::charKey(base::kEsc) || choice < 1) return std::nullopt;
  return choice;
}

void chooseInto(std::int32_t& setting, int title, int first, int last) {
  if (const auto chosen = chooseFrom(title, first, last, setting)) setting = *chosen;
}

std::optional<std::string> typeNumber(const std::vector<int>& prompts, std::string start, int digits) {
  const base::ScreenGuard keep(10, 5, 15, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  // A prompt may be a menu item's text too; its hotkey marker is never shown here.
  int row = 12;
  for (int prompt : prompts) base::PrintAt(row++, 7, withoutMarkers(text(prompt)) + " ");
  base::Key keys;  // Enter and Esc end the editing
  int flags = kNumberEditFlags, length = digits;
  base::Positie(12, 8 + static_cast<int>(withoutMarkers(text(prompts.front())).size()));
  base::InvoerRegel(start, flags, length, keys, "09  ");
  if (keys == base::charKey(base::kEsc)) return std::nullopt;
  return start;
}

std::int32_t typedGenerations(const std::string& typed) {
  if (typed.find_first_not_of(' ') == std::string::npos) return kMostGenerationsTyped;
  return std::clamp(std::atoi(typed.c_str()), 1, kMostGenerationsTyped);
}

std::string personNameLine(std::int32_t person, NameFor use) {
  engine::RecordLees(engine::kPersons, person);
  const auto& b = engine::BESTAND;
  const unsigned flags = use == NameFor::Screen ? engine::kUnmasked : 0U;
  const std::string line =
      engine::VeldInhoudGet(engine::kPersons, b.VELDVOORNAAM, flags).text + " " +
      trimmedText(engine::VeldInhoudGet(engine::kPersons, b.VELDACHTERNAAM, flags).text) + " [" +
      std::to_string(person) + "]";
  return trimmedText(line);
}

std::vector<std::string> laidOut(const std::vector<LabelledLine>& lines, const std::string& closing) {
  std::size_t width = 0;
  for (const auto& l : lines) width = std::max(width, withoutMarkers(l.label).size() + 1);
  std::vector<std::string> items;
  for (const auto& l : lines) {
    if (l.label.empty() && l.value.empty()) {
      items.emplace_back();
    } else if (l.label.empty()) {
      items.push_back(std::string(width + 2, ' ') + l.value);
    } else {
      items.push_back(l.label + std::string(width - withoutMarkers(l.label).size(), ' ') + ": " + l.value);
    }
  }
  items.push_back(closing);
  return items;
}

std::optional<int> chooseDialogLine(const std::vector<LabelledLine>& lines, int closing, int title,
                                    int current) {
  const std::vector<std::string> items = laidOut(lines, text(closing));
  std::size_t width = 0;
  for (const auto& item : items) width = std::max(width, withoutMarkers(item).size());
  base::Key keys;
  int choice = current;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, static_cast<int>(width) + 2, keys, choice, text(title),
                  kDialogFlags);
  if (keys == base::charKey(base::kEsc)) return std::nullopt;
  return choice;
}

PersonSelection personSelection() {
  const auto& persons = engine::TABEL[engine::kPersons];
  const std::int32_t living = persons.AANTALRECORDS - persons.AANTALGEWIST;
  const auto index = static_cast<std::size_t>(persons.HUIDIGEINDEX);
  const auto& texts = engine::CURRENT_GENEALOGY.selection[engine::kPersons];
  return {.narrower = persons.SORTAANTAL < living, .ordered = index < texts.size() && !texts[index].empty()};
}

void drawReportScreen(const std::string& title, const std::string& nameLine, int keys) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::SYSINFO.INITREGELS, 80, base::kFrameClear);
  base::StatusRegel(title);
  base::VensterTeken(2, 1, 24, 80, kNameWindowStyle, nameLine, 0);
  base::Positie(25, 2);
  base::TekstSneltoets(text(keys));
}

}  // namespace tolbrix::reports
