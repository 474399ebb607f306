#include "utils/place_entry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "pickers/record_sheet.h"
#include "texts/tq_utils.h"
#include "utils/list_picker.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr int kTop = 7, kLeft = 5, kBottom = 15, kRight = 76;
constexpr int kFirstRow = 9, kLabelColumn = 7, kSeparatorRow = 13, kConfirmRow = 14, kHelpRow = 16;
constexpr int kConfirmLine = 4;

std::string scanKey(std::uint8_t scan) {
  return "<0+" + std::to_string(scan) + ">";
}

struct EntryLine {
  int label, width, flags;
  std::string EnteredPlace::*value;
};
const std::array<EntryLine, 3> kLines{{
    {txt::kPlaceEntryPlace, 25, base::kEditInverse, &EnteredPlace::place},
    {txt::kPlaceEntryProvince, 3, base::kEditInverse | base::kEditCapitals, &EnteredPlace::province},
    {txt::kPlaceEntryCountry, 3, base::kEditInverse | base::kEditCapitals, &EnteredPlace::country},
}};

int valueColumn(const EntryLine& line) {
  return kLabelColumn + static_cast<int>(text(line.label).size());
}

std::string confirmLabel() {
  return " " + text(txt::kPlaceEntryConfirm) + " ";
}

int confirmColumn() {
  return 39 - static_cast<int>(text(txt::kPlaceEntryConfirm).size()) / 2;
}

void drawValues(const EnteredPlace& entered) {
  base::Kleur(base::kPairMessage);
  for (std::size_t k = 0; k < kLines.size(); ++k)
    base::PrintAt(kFirstRow + static_cast<int>(k), valueColumn(kLines[k]),
                  fitted(entered.*kLines[k].value, kLines[k].width));
}

void drawForm(const EnteredPlace& entered) {
  base::Kleur(base::kPairMessage);
  base::VensterTeken(kTop, kLeft, kBottom, kRight, base::kFrameDouble, text(txt::kPlaceEntryTitle),
                     base::kTitleInverse | base::kTitlePadded);
  for (std::size_t k = 0; k < kLines.size(); ++k)
    base::PrintAt(kFirstRow + static_cast<int>(k), kLabelColumn, text(kLines[k].label));
  drawValues(entered);
  base::PrintAt(kSeparatorRow, kLeft, '\xC7' + std::string(kRight - kLeft - 1, '\xC4') + '\xB6');
  base::PrintAt(kConfirmRow, confirmColumn(), confirmLabel());
  base::Kleur(base::kPairScreen);
  base::Positie(kHelpRow, kLabelColumn);
  base::TekstSneltoets(text(txt::kPlaceEntryHelp));
  base::Kleur(base::kPairMessage);
}

// The list's pick for the line; false when the user picked nothing.
bool pick(int line, EnteredPlace& entered, const SubmissionLists& lists) {
  const LoadedList* const list[] = {&lists.places, &lists.provinces, &lists.countries};
  const std::string current = entered.*kLines[static_cast<std::size_t>(line - 1)].value;
  const std::string picked = LijstKiezer(*list[line - 1], current);
  if (picked.empty()) return false;
  const auto field = [&picked](std::size_t at, std::size_t width) {
    return rightTrimmed(picked.size() > at ? std::string_view(picked).substr(at, width) : "");
  };
  if (line == 1) {
    entered = {field(0, 25), field(26, 3), field(30, 3)};
  } else {
    entered.*kLines[static_cast<std::size_t>(line - 1)].value = field(0, 3);
  }
  drawValues(entered);
  return true;
}

}  // namespace

EnteredPlace PlaatsInvoer(EnteredPlace entered, const SubmissionLists& lists) {
  const base::ScreenGuard screen(kTop, kLeft, kBottom + 1, kRight);
  drawForm(entered);
  const std::string f1 = scanKey(base::scan::kF1);
  int line = 1;
  for (;;) {
    base::Key key;
    if (line < kConfirmLine) {
      const EntryLine& entry = kLines[static_cast<std::size_t>(line - 1)];
      std::string value = entered.*entry.value;
      int flags = entry.flags, width = entry.width;
      key = " " + scanKey(base::scan::kDown) + " " + (line > 1 ? scanKey(base::scan::kUp) + " " : "") + f1 +
            " ";
      base::Positie(kFirstRow + line - 1, valueColumn(entry));
      base::InvoerRegel(value, flags, width, key, "");
      if (!base::isChar(key, base::kEsc)) entered.*entry.value = rightTrimmed(value);
    } else {
      key = pressButton(kConfirmRow, confirmColumn(), confirmLabel(), base::kPairMessage);
    }
    if (base::isChar(key, base::kEsc)) {
      entered.place.clear();
      return entered;
    }
    if (base::isChar(key, base::kEnter)) {
      if (line == kConfirmLine) return entered;
      ++line;
    } else if (key == base::extendedKey(base::scan::kUp)) {
      line = std::max(1, line - 1);
    } else if (key == base::extendedKey(base::scan::kDown)) {
      line = std::min(kConfirmLine, line + 1);
    } else if (key == base::extendedKey(base::scan::kF1) && line < kConfirmLine) {
      if (pick(line, entered, lists)) line = line == 1 ? 2 : line + 1;
    }
  }
}

namespace {

// One record sheet after the other, full screen, until Esc.
void browseSheets(int table, const std::vector<engine::RecordNumber>& records, std::size_t start) {
  if (records.empty()) return;
  const base::ScreenGuard screen(1, 1, base::SYSINFO.INITREGELS, base::kScreenColumns);
  base::Kleur(base::kPairEdit);
  base::KaderTeken(1, 1, base::SYSINFO.INITREGELS, base::kScreenColumns, base::kFrameClear);
  std::size_t k = std::min(start, records.size() - 1);
  for (;;) {
    engine::RecordLees(table, records[k]);
    const base::Key key =
        pickers::VulTabelBlad(table, records[k], text(txt::kBrowserKeyHelp), pickers::kSheetShow);
    if (base::isChar(key, base::kEsc)) break;
    if (key == base::extendedKey(base::scan::kPageDown)) k = std::min(k + 1, records.size() - 1);
    if (key == base::extendedKey(base::scan::kPageUp) && k > 0) --k;
    if (key == base::extendedKey(base::scan::kHome)) k = 0;
    if (key == base::extendedKey(base::scan::kEnd)) k = records.size() - 1;
  }
  pickers::BLADOPSCHERM = 0;
  base::SchermBreedte(base::kScreenColumns, base::SYSINFO.INITREGELS, 0);
}

std::vector<engine::RecordNumber> groupPersons(int first, int last) {
  std::vector<engine::RecordNumber> persons;
  for (int p = std::max(first, 1); p <= last; ++p)
    persons.push_back(engine::TQsortIndexGet(engine::BESTAND.TABELPERSONEN, p));
  return persons;
}

}  // namespace

void PersonenBladeren(int first, int last) {
  browseSheets(engine::BESTAND.TABELPERSONEN, groupPersons(first, last), 0);
}

void HuwelijkenBladeren(int first, int last) {
  std::vector<engine::RecordNumber> marriages;
  for (const engine::RecordNumber person : groupPersons(first, last)) {
    const auto found =
        engine::RelatieZoek(engine::BESTAND.TABELHUWELIJKEN, person, 0, engine::kEitherPointer);
    marriages.insert(marriages.end(), found.records.begin(), found.records.end());
  }
  if (marriages.empty()) {
    beepIfEnabled();
    return;
  }
  browseSheets(engine::BESTAND.TABELHUWELIJKEN, marriages, 0);
}

}  // namespace tolbrix::utils
