// The condition editor: three lines (a field, an operator and a value, or three parts of a sort
// definition), with field names picked from a list and put in at the cursor.
#include <algorithm>
#include <array>

#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "pickers/field_chooser.h"
#include "pickers/sort_definitions.h"
#include "records/list/list_lines.h"
#include "records/select/selection.h"
#include "texts/tq_main.h"

namespace tolbrix::records {
namespace {

constexpr int kTop = 3, kLeft = 6, kBottom = 22, kRight = 75, kLabelColumn = 8;
constexpr int kConfirmLine = 4;
constexpr std::uint8_t kDimmed = 7;
constexpr std::array<std::string_view, 9> kOperators = {"=", "<>", "<", "<=", ">", ">=", "~", "~!", "=="};

struct ContextTexts {
  int title, firstHelp, firstLabel, confirm;
};
constexpr ContextTexts kSelectionTexts{txt::kEditorTitle, txt::kEditorHelp1, txt::kEditorField,
                                       txt::kEditorConfirm};
constexpr ContextTexts kSortTexts{txt::kSortEditorTitle, txt::kSortEditorHelp1, txt::kSortEditorPart1,
                                  txt::kSortEditorConfirm};

// The field picked with F1, Shift+F1 or Alt+F1, with the role placeholder in front.
std::string pickedField(const base::Key& key, int table) {
  const bool persons = table == engine::kPersons;
  int unused = 0;
  if (base::isExtended(key, base::scan::kF1)) {
    const std::string title =
        base::ProgTekst(persons ? txt::kEditorPersonFields : txt::kEditorRelationFields);
    return pickers::VeldKeuze(engine::fieldsOf(table), engine::layoutOf(table).fieldCount, title, unused, 0);
  }
  const bool first = base::isExtended(key, base::scan::kShiftF1);
  const std::string title =
      base::ProgTekst(first ? txt::kEditorFirstRoleFields : txt::kEditorSecondRoleFields);
  const std::string name = pickers::VeldKeuze(
      engine::fieldsOf(engine::kPersons), engine::layoutOf(engine::kPersons).fieldCount, title, unused, 0);
  if (name.empty()) return {};
  const auto& f = engine::FUNKTIE;
  return (first ? (persons ? f.VADER : f.MAN) : (persons ? f.MOEDER : f.VROUW)) + name;
}

class ConditionEditor {
 public:
  ConditionEditor(std::array<std::string*, 3> lines, int table, std::int32_t flags)
      : lines_(lines),
        table_(table),
        flags_(flags),
        texts_((flags & kSelectionContext) != 0 ? kSelectionTexts : kSortTexts) {}
  void run();

 private:
  bool operatorLine(int r) const { return r == 2 && (flags_ & kSortContext) == 0; }
  std::string keyList() const;
  void draw();
  void drawConfirm(bool current) const;
  base::Key editOperator();
  base::Key editLine(int r);
  void insertAtCursor(std::string& line, const std::string& text);
  int row(int r) const { return 2 * r + 9; }

  std::array<std::string*, 3> lines_;
  int table_;
  std::int32_t flags_;
  ContextTexts texts_;
  int width_ = 0;
  int cursor_ = 1;
};

std::string ConditionEditor::keyList() const {
  const bool persons = table_ == engine::kPersons;
  const auto& b = engine::BESTAND;
  std::string list = " <0+59> <0+72> <0+80> ";
  if ((persons ? b.VELDVADER : b.VELDMAN) != 0) list += "<0+84> ";
  if ((persons ? b.VELDMOEDER : b.VELDVROUW) != 0) list += "<0+104> ";
  return list;
}

void ConditionEditor::draw() {
  base::Kleur(base::kPairMessage);
  base::VensterTeken(kTop, kLeft, kBottom, kRight, base::kFrameDouble,
                     rightTrimmed(base::ProgTekst(texts_.title)), base::kTitleInverse | base::kTitlePadded);
  base::PrintAt(20, kLeft, std::string(1, '\xC7') + std::string(68, '\xC4') + '\xB6');
  for (int i = 0; i < 4; ++i) base::PrintAt(5 + i, kLabelColumn, base::ProgTekst(texts_.firstHelp + i));
  std::size_t longest = 0;
  for (int r = 1; r <= 3; ++r) longest = std::max(longest, base::ProgTekst(texts_.firstLabel + r - 1).size());
  // A blank keeps the values off the longest label.
  width_ = 65 - static_cast<int>(longest);
  for (int r = 1; r <= 3; ++r) {
    base::PrintAt(row(r), kLabelColumn, base::ProgTekst(texts_.firstLabel + r - 1));
    base::PrintAt(row(r), 74 - width_,
                  fitted(*lines_[static_cast<std::size_t>(r - 1)], static_cast<std::size_t>(width_)));
  }
  const bool persons = table_ == engine::kPersons;
  const auto& b = engine::BESTAND;
  int helpRow = 17;
  base::PrintAt(helpRow++, kLabelColumn,
                base::ProgTekst(persons ? txt::kEditorRoleHelp : txt::kEditorCoupleHelp));
  if ((persons ? b.VELDVADER : b.VELDMAN) != 0)
    base::PrintAt(helpRow++, kLabelColumn,
                  base::ProgTekst(persons ? txt::kEditorFatherHelp : txt::kEditorHusbandHelp));
  if ((persons ? b.VELDMOEDER : b.VELDVROUW) != 0)
    base::PrintAt(helpRow, kLabelColumn,
                  base::ProgTekst(persons ? txt::kEditorMotherHelp : txt::kEditorWifeHelp));
  drawConfirm(false);
}

// The confirm button, centred on row 21: in the inverse colour while it is the current line.
void ConditionEditor::drawConfirm(bool current) const {
  const std::string button = " " + trimmed(base::ProgTekst(texts_.confirm)) + " ";
  const int column = 40 - static_cast<int>(button.size()) / 2;
  if (current)
    base::Kleur(base::kPairMessage, base::Shade::Inverse);
  else
    base::Kleur(base::kPairMessage);
  base::PrintAt(21, column, button);
  base::Kleur(base::kPairMessage);
}

base::Key ConditionEditor::editOperator() {
  std::string& line = *lines_[1];
  const std::string old = line;
  int flags = base::kEditInverse, length = 2;
  base::Key key = keyList();
  base::InvoerRegel(line, flags, length, key);
  if (!base::isExtended(key, base::scan::kF1)) return key;
  {
    const base::ScreenGuard keep(kTop, kLeft, kBottom, kRight);
    base::AttribuutZet(kTop, kLeft, kBottom, kRight, kDimmed);
    std::vector<std::string> items;
    for (std::size_t i = 0; i < kOperators.size(); ++i)
      items.push_back(" " + base::ProgTekst(txt::kOperatorEquals + static_cast<int>(i)));
    base::Key keys;
    int choice = 0;
    base::KeuzeMenu(13, 40, items, 0, keys, choice, base::ProgTekst(txt::kOperatorListTitle), 95);
    line = !base::isChar(keys, base::kEsc) && choice >= 1
               ? std::string(kOperators[static_cast<std::size_t>(choice - 1)])
               : old;
  }
  base::Kleur(base::kPairMessage);
  return {};
}

void ConditionEditor::insertAtCursor(std::string& line, const std::string& text) {
  const std::string name = rightTrimmed(text);
  line += std::string(name.size(), ' ');
  const auto at = static_cast<std::size_t>(std::max(cursor_ - 1, 0));
  if (line.size() < at + name.size()) line.resize(at + name.size(), ' ');
  line.replace(at, name.size(), name);
  line = rightTrimmed(line);
  cursor_ += static_cast<int>(name.size());
}

base::Key ConditionEditor::editLine(int r) {
  std::string& line = *lines_[static_cast<std::size_t>(r - 1)];
  int flags = base::kEditInverse | base::kEditCursorInLength;
  int length = width_ | (cursor_ << 8);
  base::Key key = keyList();
  base::InvoerRegel(line, flags, length, key);
  cursor_ = (length >> 8) & 0xFF;
  width_ = length & 0xFF;
  if (!base::isExtended(key, base::scan::kF1) && !base::isExtended(key, base::scan::kShiftF1) &&
      !base::isExtended(key, base::scan::kAltF1))
    return key;
  std::string picked;
  {
    const base::ScreenGuard keep(kTop, kLeft, kBottom, kRight);
    base::AttribuutZet(kTop, kLeft, kBottom, kRight, kDimmed);
    picked = pickedField(key, table_);
  }
  if (!picked.empty()) insertAtCursor(line, picked);
  base::Kleur(base::kPairMessage);
  return {};
}

void ConditionEditor::run() {
  const base::ScreenGuard keep(2, 5, 23, 76);
  draw();
  int r = 1;
  cursor_ = 1;
  for (;;) {
    base::Key key;
    if (r == kConfirmLine) {
      drawConfirm(true);
      key = base::ToetsLees();
      drawConfirm(false);
    } else {
      base::Positie(row(r), 74 - width_);
      key = operatorLine(r) ? editOperator() : editLine(r);
      base::PrintAt(row(r), 74 - width_,
                    fitted(*lines_[static_cast<std::size_t>(r - 1)], static_cast<std::size_t>(width_)));
    }
    if (base::isChar(key, base::kEsc)) {
      for (auto* line : lines_) line->clear();
      return;
    }
    const int before = r;
    if (base::isExtended(key, base::scan::kUp) && r > 1) --r;
    if (base::isExtended(key, base::scan::kDown) && r < kConfirmLine) ++r;
    if (base::isChar(key, base::kEnter)) {
      if (r == kConfirmLine) return;
      ++r;
    }
    if (r != before) cursor_ = 1;
  }
}

}  // namespace

void VoorwaardeEditor(std::string& line1, std::string& line2, std::string& line3, int table,
                      std::int32_t flags) {
  ConditionEditor editor({&line1, &line2, &line3}, table, flags);
  editor.run();
}

void installConditionEditor() {
  pickers::setConditionEditor([](std::array<std::string, 3>& rows, int table, int mode) {
    VoorwaardeEditor(rows[0], rows[1], rows[2], table, mode);
  });
}

}  // namespace tolbrix::records
