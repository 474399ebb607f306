#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "config/definition_writer.h"
#include "config/table_editor.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "pickers/field_chooser.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {

namespace {

namespace scan = base::scan;

constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;
constexpr int kTypeTextBase = 340, kLastType = 60;
constexpr std::string_view kFormKeys = " <0+72> <0+80> <0+73> <0+81> <9> <0+15> ";
constexpr std::string_view kWidthKeys = " <0+72> <0+80> + - <0+73> <0+81> <9> <0+15> ";
constexpr char kNameCharacters[] = "AZaz09  __\x80\xA8\xE0\xEF";
constexpr char kCharacterSetRanges[] = "-~ +\x80\xFE";
constexpr std::string_view kTextEnd = "\xFF\xFE";
constexpr std::size_t kStoredText = 20;
constexpr int kNameLength = 20;

bool fixedWidth(std::int32_t type) {
  return type == engine::kChangeDate || type == engine::kDate || type == engine::kYesNo;
}

int dateWidth() {
  return static_cast<int>(trimmedRight(engine::BESTAND.DATUMFORMAAT).size());
}

bool typeAllowed(int type, int table) {
  if (type >= 1 && type <= 20) return table == engine::kPersons;
  if (type >= 21 && type <= 30) return table == engine::kRelations;
  return true;
}

bool roleAllowed(int role, int table) {
  return table == engine::kPersons ? role >= 1 && role <= 20 : role >= 21 && role <= 40;
}

std::string roleLabel(int role) {
  const std::string text = base::ProgTekst(kRoleTextBase + role);
  const auto equals = text.find('=');
  return equals == std::string::npos ? std::string() : text.substr(equals + 1);
}

std::string characterSetShown(const std::string& stored) {
  std::string text = trimmedRight(stored);
  if (text.size() >= 2 && std::string_view(text).substr(text.size() - 2) == kTextEnd)
    text.resize(text.size() - 2);
  return text;
}

bool validCharacterSet(const std::string& text) {
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2)
    if (static_cast<unsigned char>(text[i]) > static_cast<unsigned char>(text[i + 1])) return false;
  return true;
}

std::string storedCharacterSet(const std::string& text) {
  return (text + std::string(kTextEnd)).substr(0, kStoredText);
}

}  // namespace

void TableEditor::makeCurrent(int f) {
  current_ = f;
  if (f >= 1 && f <= layout_.fieldCount()) {
    editorWindow().cursorColumn = layout_.field(f).SCHERMKOLOM;
    RegelTonen(editorWindow(), layout_.field(f).SCHERMREGEL, layout_.lineCount());
  }
}

// Moves the current field with the cursor keys; Enter or the move key confirms a place that
// keeps clear of the other fields, Esc puts it back.
void TableEditor::place() {
  auto& field = currentField();
  const int oldLine = field.SCHERMREGEL, oldColumn = field.SCHERMKOLOM;
  EditorWindow& w = editorWindow();
  bool paged = false;
  for (;;) {
    if (!std::exchange(paged, false)) RegelTonen(w, field.SCHERMREGEL, layout_.lineCount());
    drawWindow();
    drawFieldMark(current_, '#', true);
    const base::Key key = base::ToetsLees();
    const int width = field.screenWidth();
    if (base::isChar(key, base::kEsc)) {
      field.SCHERMREGEL = oldLine;
      field.SCHERMKOLOM = oldColumn;
      break;
    }
    if (base::isChar(key, base::kEnter) || key == moveKey_) {
      if (layout_.placeAllowed(current_, field.SCHERMREGEL, field.SCHERMKOLOM)) break;
      beepIfEnabled();
      field.SCHERMREGEL = oldLine;
      field.SCHERMKOLOM = oldColumn;
      continue;
    }
    switch (base::scanOf(key)) {
      case scan::kUp:
        field.SCHERMREGEL = std::max(field.SCHERMREGEL - 1, 1);
        break;
      case scan::kDown:
        field.SCHERMREGEL = std::min(field.SCHERMREGEL + 1, layout_.lineCount());
        break;
      case scan::kLeft:
        field.SCHERMKOLOM = std::max(field.SCHERMKOLOM - 1, 1);
        break;
      case scan::kRight:
        field.SCHERMKOLOM = std::min(field.SCHERMKOLOM + 1, lastPlacementColumn(width));
        break;
      case scan::kHome:
        field.SCHERMKOLOM = 1;
        break;
      case scan::kEnd:
        field.SCHERMKOLOM = lastPlacementColumn(width);
        break;
      case scan::kPageUp:
      case scan::kPageDown:
        w = pagedPlacement(w, layout_.lineCount(), bottom_, base::scanOf(key) == scan::kPageDown);
        field.SCHERMREGEL = w.currentLine();
        paged = true;
        break;
      default:
        break;
    }
  }
  status(txt::kDefFieldHelp);
}

TableEditor::Ending TableEditor::fieldEditor() {
  setUpScreen(txt::kDefsKeyHelp);
  status(txt::kDefFieldHelp);
  EditorWindow& w = editorWindow();
  current_ = layout_.nearestField(w.currentLine(), w.cursorColumn);
  layout_.sortFields(current_);
  if (current_ > 0 &&
      (currentField().VELDTYPE == engine::kChangeDate || currentField().VELDTYPE == engine::kDate))
    currentField().SCHERMBREEDTE = dateWidth();
  for (;;) {
    if (current_ > 0) makeCurrent(current_);
    drawWindow();
    drawFieldMark(current_, '.', true);
    base::Key key = base::ToetsLees();
    if (base::isCharacter(key)) key = base::charKey(base::capitalOf(key[0]));
    const bool hasField = current_ >= 1 && current_ <= layout_.fieldCount();
    if (base::isChar(key, base::kEsc)) return Ending::Back;
    if (hasField && key == moveKey_) {
      status(txt::kDefPlaceHelp);
      place();
      layout_.sortFields(current_);
      continue;
    }
    if (base::isChar(key, base::kEnter)) {
      if (hasField) fieldForm();
      continue;
    }
    if (base::isChar(key, base::kTab)) key = base::extendedKey(scan::kDown);
    if (base::isExtended(key, scan::kF1)) return Ending::Switch;
    fieldCommand(base::scanOf(key));
  }
}

void TableEditor::fieldCommand(std::uint8_t code) {
  const bool hasField = current_ >= 1 && current_ <= layout_.fieldCount();
  switch (code) {
    case scan::kDown:
    case scan::kRight:
      if (hasField && current_ < layout_.fieldCount()) ++current_;
      break;
    case scan::kUp:
    case scan::kLeft:
    case scan::kShiftTab:
      if (current_ > 1) --current_;
      break;
    case scan::kHome:
    case scan::kEnd:
      if (hasField) current_ = code == scan::kHome ? 1 : layout_.fieldCount();
      break;
    case scan::kInsert:
      if (const int added = layout_.insertField(current_); added > 0) {
        current_ = added;
        status(txt::kDefPlaceHelp);
        place();
        layout_.sortFields(current_);
        fieldForm();
      }
      break;
    case scan::kDelete:
      if (hasField) layout_.deleteField(current_);
      break;
    case scan::kAltF1:
      if (switchHeight()) {
        setUpScreen(txt::kDefsKeyHelp);
        status(txt::kDefFieldHelp);
      }
      break;
    default:
      break;
  }
}

void TableEditor::drawForm() {
  const int top = bottom_ - 7;
  base::Kleur(base::kPairMessage);
  base::VensterTeken(top, 1, bottom_ + 1, kLineWidth, base::kFrameSingle, base::ProgTekst(txt::kDefFormTitle),
                     3);
  const struct {
    int text, row, column;
  } labels[] = {{txt::kDefFormName, top + 1, 3},       {txt::kDefFormWidth, top + 1, 50},
                {txt::kDefFormType, top + 2, 3},       {txt::kDefFormRole, top + 3, 3},
                {txt::kDefFormCharacters, top + 4, 3}, {txt::kDefFormTagPath, top + 5, 3},
                {txt::kDefFormChainHead, top + 6, 3},  {txt::kDefFormReplacement, top + 7, 3}};
  auto& field = currentField();
  const auto linkName = [this](std::int32_t link) {
    return link >= 1 && link <= layout_.fieldCount() ? trimmedRight(layout_.field(link).VELDNAAM)
                                                     : std::string();
  };
  std::string tag = field.TAGLENGTE > 0 && field.TAGPOSITIE > 0 &&
                            static_cast<std::size_t>(field.TAGPOSITIE - 1) < engine::TAGREEKS.size()
                        ? engine::TAGREEKS.substr(static_cast<std::size_t>(field.TAGPOSITIE - 1),
                                                  static_cast<std::size_t>(field.TAGLENGTE))
                        : std::string();
  const std::string values[] = {trimmedRight(field.VELDNAAM),
                                std::to_string(field.screenWidth()),
                                trimmedRight(base::ProgTekst(kTypeTextBase + field.VELDTYPE)),
                                roleLabel(field.FUNCTIE),
                                characterSetShown(field.VELDTEKST),
                                tag,
                                linkName(field.VERVANGKETEN),
                                linkName(field.VERVANGVELD)};
  for (std::size_t i = 0; i < 8; ++i) {
    const std::string label = base::ProgTekst(labels[i].text);
    base::PrintAt(labels[i].row, labels[i].column, label);
    const int column = labels[i].column + static_cast<int>(label.size());
    valueColumn_[i + 1] = column;
    const int width = (i == 0 ? 49 : 79) - column;
    std::string shown = values[i];
    if (static_cast<int>(shown.size()) > width)
      shown = shown.substr(0, static_cast<std::size_t>(std::max(width - 1, 0))) + "\xAF";
    base::Positie(labels[i].row, column);
    base::PrintField(shown, std::max(width, 0));
  }
}

void TableEditor::chooseType() {
  std::vector<std::string> items;
  std::vector<int> codes;
  for (int code = 1; code <= kLastType; ++code) {
    const std::string name = trimmedRight(base::ProgTekst(kTypeTextBase + code));
    if (name.empty() || !typeAllowed(code, table_)) continue;
    items.push_back(name);
    codes.push_back(code);
  }
  if (items.empty()) return;
  int choice = 1;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == currentField().VELDTYPE) choice = static_cast<int>(i + 1);
  base::Key keys;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, keys, choice, base::ProgTekst(txt::kDefFormType),
                  kMenuFlags);
  if (!base::isChar(keys, base::kEnter) || choice < 1) return;
  auto& field = currentField();
  field.VELDTYPE = codes[static_cast<std::size_t>(choice - 1)];
  if (field.VELDTYPE == engine::kChangeDate || field.VELDTYPE == engine::kDate)
    field.SCHERMBREEDTE = dateWidth();
  if (field.VELDTYPE == engine::kYesNo) field.SCHERMBREEDTE = 1;
  if (field.SCHERMKOLOM + field.screenWidth() - 1 > kLineWidth)
    field.SCHERMKOLOM = kLineWidth - field.screenWidth() + 1;
}

void TableEditor::chooseRole() {
  std::vector<std::string> items;
  std::vector<int> codes;
  for (int role = 1; role <= 40; ++role) {
    const std::string label = trimmedRight(roleLabel(role));
    if (label.empty() || !roleAllowed(role, table_)) continue;
    items.push_back(label);
    codes.push_back(role);
  }
  if (items.empty()) return;
  int choice = 1;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == currentField().FUNCTIE) choice = static_cast<int>(i + 1);
  base::Key keys;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, keys, choice, base::ProgTekst(txt::kDefRoleTitle),
                  kMenuFlags);
  if (base::isChar(keys, base::kEnter) && choice >= 1)
    layout_.giveRole(current_, codes[static_cast<std::size_t>(choice - 1)]);
}

void TableEditor::chooseLink(std::int32_t& link) {
  int number = link > 0 ? link : 1;
  auto& fields = engine::fieldsOf(table_);
  if (!pickers::VeldKeuze(fields, layout_.fieldCount(), base::ProgTekst(txt::kDefChooseField), number, 0)
           .empty())
    link = number;
}

// Edits one item of the form; the key that ended it comes back in key. False when the item
// cannot be edited and is passed over.
bool TableEditor::editFormItem(int& item, base::Key& key) {
  auto& field = currentField();
  switch (item) {
    case 1:
      editName(key);
      return true;
    case 2:
      return editWidth(key);
    case 3:
    case 4:
      editChoice(item, key);
      return true;
    case 5:
      editCharacterSet(item, key);
      return true;
    case 6:
      editTagPath(key);
      return true;
    default:
      editLink(item == 7 ? field.VERVANGKETEN : field.VERVANGVELD, key);
      return true;
  }
}

void TableEditor::editName(base::Key& key) {
  auto& field = currentField();
  std::string name = trimmedRight(field.VELDNAAM);
  int flags = base::kEditInverse, length = kNameLength;
  key = std::string(kFormKeys);
  base::Positie(itemRow(1), itemColumn(1));
  base::InvoerRegel(name, flags, length, key, std::string_view(kNameCharacters, sizeof kNameCharacters - 1));
  if (name != trimmedRight(field.VELDNAAM) && !layout_.nameFree(current_, name)) {
    beepIfEnabled();
    key = base::charKey(base::kEnter);
    return;
  }
  field.VELDNAAM = name;
}

// The width grows and shrinks with + and -, or takes a typed number that keeps the field on the line.
bool TableEditor::editWidth(base::Key& key) {
  auto& field = currentField();
  if (fixedWidth(field.VELDTYPE)) return false;
  for (;;) {
    std::string typed = std::to_string(field.screenWidth());
    int flags = base::kEditInverse | base::kEditFirstKeyReplaces, length = 2;
    key = std::string(kWidthKeys);
    base::Positie(itemRow(2), itemColumn(2));
    base::InvoerRegel(typed, flags, length, key, "09");
    const int n = std::atoi(typed.c_str());
    const bool fits = n >= 1 && field.SCHERMKOLOM + n - 1 <= kLineWidth;
    if (base::isChar(key, '+')) {
      if (field.SCHERMKOLOM + n - 1 < kLineWidth) field.SCHERMBREEDTE = n + 1;
    } else if (base::isChar(key, '-')) {
      if (n > 1) field.SCHERMBREEDTE = n - 1;
    } else {
      if (fits) field.SCHERMBREEDTE = n;
      return true;
    }
    drawWindow();
    drawFieldMark(current_, '#', true);
  }
}

// The type and the role are chosen from a list that Enter opens; Del takes the role away.
void TableEditor::editChoice(int item, base::Key& key) {
  auto& field = currentField();
  status(txt::kDefTypeHelp);
  std::string shown =
      item == 3 ? trimmedRight(base::ProgTekst(kTypeTextBase + field.VELDTYPE)) : roleLabel(field.FUNCTIE);
  int flags = base::kEditInverse, length = itemWidth(item);
  key = std::string(base::kKeyListAll);
  base::Positie(itemRow(item), itemColumn(item));
  base::InvoerRegel(shown, flags, length, key);
  if (base::isChar(key, base::kEnter)) {
    item == 3 ? chooseType() : chooseRole();
    key.clear();
  } else if (item == 4 && base::isExtended(key, scan::kDelete)) {
    field.FUNCTIE = 0;
    key.clear();
  }
  status(txt::kDefFormHelp);
}

// A character set is pairs of the lowest and highest character; a set that is not is refused
// and the form goes back to the item before it.
void TableEditor::editCharacterSet(int& item, base::Key& key) {
  auto& field = currentField();
  std::string set = characterSetShown(field.VELDTEKST);
  int flags = base::kEditInverse, length = static_cast<int>(kStoredText);
  key = std::string(kFormKeys);
  base::Positie(itemRow(5), itemColumn(5));
  base::InvoerRegel(set, flags, length, key,
                    std::string_view(kCharacterSetRanges, sizeof kCharacterSetRanges - 1));
  if (!validCharacterSet(set)) {
    beepIfEnabled();
    item = 4;
    key.clear();
    return;
  }
  field.VELDTEKST = storedCharacterSet(set);
}

// A changed tag path is added to the shared string of tag paths; the old one stays unreferenced.
void TableEditor::editTagPath(base::Key& key) {
  auto& field = currentField();
  const auto start = static_cast<std::size_t>(std::max(field.TAGPOSITIE - 1, 0));
  const std::string old = field.TAGLENGTE > 0 && start < engine::TAGREEKS.size()
                              ? engine::TAGREEKS.substr(start, static_cast<std::size_t>(field.TAGLENGTE))
                              : std::string();
  std::string path = old;
  int flags = base::kEditInverse | base::kEditScrolling, length = itemWidth(6);
  key = std::string(kFormKeys);
  base::Positie(itemRow(6), itemColumn(6));
  base::InvoerRegel(path, flags, length, key);
  if (path == old) return;
  field.TAGPOSITIE = static_cast<std::int32_t>(engine::TAGREEKS.size()) + 1;
  field.TAGLENGTE = static_cast<std::int32_t>(path.size());
  engine::TAGREEKS += path;
}

void TableEditor::editLink(std::int32_t& link, base::Key& key) {
  status(txt::kDefLinkHelp);
  const int item = &link == &currentField().VERVANGKETEN ? 7 : 8;
  std::string shown =
      link >= 1 && link <= layout_.fieldCount() ? trimmedRight(layout_.field(link).VELDNAAM) : "";
  int flags = base::kEditInverse, length = itemWidth(item);
  key = std::string(base::kKeyListAll);
  base::Positie(itemRow(item), itemColumn(item));
  base::InvoerRegel(shown, flags, length, key);
  if (base::isChar(key, base::kEnter)) {
    chooseLink(link);
    key.clear();
  } else if (base::isExtended(key, scan::kDelete)) {
    link = 0;
    key.clear();
  }
  status(txt::kDefFormHelp);
}

void TableEditor::fieldForm() {
  EditorWindow& w = editorWindow();
  w.height = bottom_ - kFieldPanelRows;
  status(txt::kDefFormHelp);
  int item = 1;
  base::Key last;
  for (;;) {
    makeCurrent(current_);
    drawWindow();
    drawFieldMark(current_, '#', true);
    drawForm();
    // A width fixed by the type is passed over by the key that came to it, once; then the
    // form waits for a key of its own.
    base::Key key;
    if (editFormItem(item, key)) {
      last = key;
    } else {
      key = std::exchange(last, {});
      if (key.empty()) key = base::ToetsLees();
    }
    if (base::isChar(key, base::kEsc)) break;
    if (key.empty() || base::isChar(key, base::kEnter)) continue;
    if (base::isChar(key, base::kTab)) key = base::extendedKey(scan::kDown);
    switch (base::scanOf(key)) {
      case scan::kUp:
      case scan::kShiftTab:
        item = std::max(item - 1, 1);
        break;
      case scan::kDown:
        item = std::min(item + 1, 8);
        break;
      case scan::kPageDown:
        if (current_ < layout_.fieldCount()) ++current_;
        break;
      case scan::kPageUp:
        if (current_ > 1) --current_;
        break;
      default:
        break;
    }
  }
  w.height = bottom_;
  base::Kleur(base::kPairList);
  base::KaderTeken(2, 1, bottom_ + 1, kLineWidth, base::kFrameClear);
  status(txt::kDefFieldHelp);
}

}  // namespace tolbrix::config
