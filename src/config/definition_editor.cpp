#include "config/definition_editor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/clipboard.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "config/definition_writer.h"
#include "config/editor_layout.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "pickers/field_chooser.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {

namespace {

namespace scan = base::scan;

constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;
constexpr int kFormRows = 9;
constexpr int kTypeTextBase = 340, kLastType = 60;
constexpr std::string_view kFormKeys = " <0+72> <0+80> <0+73> <0+81> <9> <0+15> ";
constexpr std::string_view kWidthKeys = " <0+72> <0+80> + - <0+73> <0+81> <9> <0+15> ";
constexpr char kNameCharacters[] = "AZaz09  __\x80\xA8\xE0\xEF";
constexpr char kCharacterSetRanges[] = "-~ +\x80\xFE";
constexpr std::string_view kTextEnd = "\xFF\xFE";
constexpr std::size_t kStoredText = 20;

EditorWindow& window() {
  static EditorWindow kept;
  return kept;
}

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string trimmedRight(std::string_view text) {
  const auto end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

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
  return (text + std::string(kTextEnd))
      .substr(0, std::max(kStoredText, text.size() <= kStoredText ? 0 : text.size()))
      .substr(0, kStoredText);
}

class TableEditor {
 public:
  explicit TableEditor(int table)
      : table_(table),
        tabel_(engine::TABEL[static_cast<std::size_t>(table)]),
        layout_(engine::layoutOf(table), tabel_),
        moveKey_(base::ToetsCodes(base::ProgTekst(txt::kDefMoveKey))) {}
  void run();

 private:
  enum class Ending { Back, Switch };
  int menu(int choice);
  void chooseHeight();
  void setUpScreen(int helpText);
  void restoreHeight();
  Ending lineEditor();
  Ending fieldEditor();
  void tableProperties();
  bool switchHeight();

  // Drawing.
  void drawRow(int r);
  void drawWindow();
  void drawFieldMark(int f, char mark, bool inverse);
  void status(int text);
  void help(int text);

  // Field editor parts.
  void makeCurrent(int f);
  void place();
  void fieldForm();
  void drawForm();
  bool editFormItem(int& item, base::Key& key);
  void chooseType();
  void chooseRole();
  void chooseLink(std::int32_t& link);

  int bottom() const { return bottom_; }
  engine::MenuItemType& currentField() { return layout_.field(current_); }

  int table_;
  engine::TabelType& tabel_;
  EditorLayout layout_;
  std::string moveKey_;
  int bottom_ = 22;
  int current_ = 1;
  bool insert_ = false;
  std::array<int, 9> valueColumn_{};
};

void TableEditor::status(int text) {
  base::Kleur(base::kPairList);
  base::Positie(bottom_ + 2, 1);
  base::PrintField(" " + base::ProgTekst(text), kLineWidth);
}

void TableEditor::help(int text) {
  base::Kleur(base::kPairScreen);
  base::Positie(bottom_ + 3, 1);
  base::PrintField("", kLineWidth);
  base::Positie(bottom_ + 3, 2);
  base::TekstSneltoets(base::ProgTekst(text));
}

void TableEditor::drawRow(int r) {
  const EditorWindow& w = window();
  const int n = w.top + r - 1;
  const int screenRow = r + 1;
  const bool current = r == w.cursorRow;
  if (n > layout_.lineCount()) {
    base::Kleur(base::kPairList);
    base::PrintAt(screenRow, 1, std::string(kLineWidth, ' '));
    return;
  }
  std::string text = layout_.line(n);
  text.resize(kLineWidth, ' ');
  base::Kleur(current && layout_.hidden(n) ? base::kPairEdit : base::kPairList,
              current ? base::Shade::Inverse : base::Shade::Normal);
  base::PrintAt(screenRow, 1, text);
  base::Kleur(base::kPairList, base::Shade::Hotkey);
  for (const char c : layout_.hotkeys(n)) {
    const int column = static_cast<unsigned char>(c);
    if (column >= 1 && column <= kLineWidth)
      base::PrintAt(screenRow, column, text.substr(static_cast<std::size_t>(column - 1), 1));
  }
  base::Kleur(base::kPairList);
  for (int f = 1; f <= layout_.fieldCount(); ++f) {
    const auto& field = layout_.field(f);
    if (field.SCHERMREGEL != n || field.SCHERMKOLOM < 1) continue;
    const int width = std::min(field.screenWidth(), kLineWidth - field.SCHERMKOLOM + 1);
    if (width > 0)
      base::PrintAt(screenRow, field.SCHERMKOLOM, std::string(static_cast<std::size_t>(width), '.'));
  }
}

void TableEditor::drawWindow() {
  for (int r = 1; r <= window().height; ++r) drawRow(r);
}

void TableEditor::drawFieldMark(int f, char mark, bool inverse) {
  if (f < 1 || f > layout_.fieldCount()) return;
  const auto& field = layout_.field(f);
  const EditorWindow& w = window();
  const int r = field.SCHERMREGEL - w.top + 1;
  if (r < 1 || r > w.height || field.SCHERMKOLOM < 1) return;
  const int width = std::min(field.screenWidth(), kLineWidth - field.SCHERMKOLOM + 1);
  base::Kleur(base::kPairList, inverse ? base::Shade::Inverse : base::Shade::Normal);
  if (width > 0) base::PrintAt(r + 1, field.SCHERMKOLOM, std::string(static_cast<std::size_t>(width), mark));
}

void TableEditor::chooseHeight() {
  const auto& sysinfo = base::SYSINFO;
  if (layout_.lineCount() > sysinfo.INITREGELS - 2 &&
      base::optionSet(base::kOptionLowestRowAtLargestHeight)) {
    bottom_ = sysinfo.MAXREGELS - 3;
    window().top = 1;
  } else {
    bottom_ = sysinfo.INITREGELS - 3;
  }
  window().height = bottom_;
}

void TableEditor::setUpScreen(int helpText) {
  if (bottom_ + 3 != base::terminal().rows()) {
    const base::SavedScreen title = base::SchermBewaar(1, 1, 1, kLineWidth);
    base::SchermBreedte(kLineWidth, bottom_ + 3, 0);
    base::SchermHerstel(0, 0, title);
  }
  base::Kleur(base::kPairList);
  base::KaderTeken(2, 1, bottom_ + 1, kLineWidth, base::kFrameClear);
  help(helpText);
  window().height = bottom_;
  window().cursorRow = std::clamp(window().cursorRow, 1, window().height);
}

void TableEditor::restoreHeight() {
  if (base::terminal().rows() != base::SYSINFO.INITREGELS)
    base::SchermBreedte(kLineWidth, base::SYSINFO.INITREGELS, 0);
}

bool TableEditor::switchHeight() {
  const auto& sysinfo = base::SYSINFO;
  if (sysinfo.MAXREGELS == sysinfo.INITREGELS) return false;
  bottom_ = bottom_ == sysinfo.INITREGELS - 3 ? sysinfo.MAXREGELS - 3 : sysinfo.INITREGELS - 3;
  window().top = 1;
  window().cursorRow = 1;
  return true;
}

int TableEditor::menu(int choice) {
  const std::vector<std::string> items{base::ProgTekst(txt::kDefEditLines),
                                       base::ProgTekst(txt::kDefEditFields),
                                       base::ProgTekst(txt::kDefEditProperties)};
  const std::string title = base::ProgTekst(txt::kDefEditorTitleBefore) + engine::TabelNaam(table_, 1, 0) +
                            base::ProgTekst(txt::kDefEditorTitleAfter);
  base::Kleur(base::kPairMessage);
  base::Key keys;
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, keys, choice, title, kMenuFlags);
  return base::isChar(keys, base::kEnter) ? choice : 0;
}

void TableEditor::run() {
  layout_.ensureALine();
  const base::SavedScreen entry = base::SchermBewaar(1, 1, base::terminal().rows(), kLineWidth);
  current_ = 1;
  int choice = 1;
  for (;;) {
    chooseHeight();
    choice = menu(choice);
    if (choice == 0) break;
    if (choice == 3) {
      tableProperties();
    } else {
      bool lines = choice == 1;
      while ((lines ? lineEditor() : fieldEditor()) == Ending::Switch) lines = !lines;
      restoreHeight();
    }
    base::SchermHerstel(0, 0, entry);
  }
  restoreHeight();
  base::SchermHerstel(0, 0, entry);
}

TableEditor::Ending TableEditor::lineEditor() {
  setUpScreen(txt::kDefLineHelp);
  EditorWindow& w = window();
  VensterCentreren(w, layout_.lineCount());
  drawWindow();
  for (;;) {
    const int n = w.currentLine();
    drawRow(w.cursorRow);
    status(layout_.hidden(n) ? txt::kDefLineHidden : txt::kDefLineShown);
    base::terminal().setCursorShape(insert_, true);
    base::terminal().setCursor(w.cursorRow + 1, w.cursorColumn);
    const base::Key key = base::ToetsLees();
    base::terminal().setCursorShape(false, false);
    const auto redrawAfter = [&](auto change) {
      const int row = w.cursorRow;
      change();
      drawRow(row);
    };
    if (base::isExtended(key)) {
      switch (base::scanOf(key)) {
        case scan::kDown:
          if (n < layout_.lineCount()) {
            redrawAfter([&] { w.cursorRow < w.height ? ++w.cursorRow : ++w.top; });
            VensterCentreren(w, layout_.lineCount());
            drawWindow();
          }
          break;
        case scan::kUp:
          if (n > 1) {
            redrawAfter([&] { w.cursorRow > 1 ? --w.cursorRow : --w.top; });
            VensterCentreren(w, layout_.lineCount());
            drawWindow();
          }
          break;
        case scan::kRight:
          w.cursorColumn = std::min(w.cursorColumn + 1, kLineWidth);
          break;
        case scan::kLeft:
          w.cursorColumn = std::max(w.cursorColumn - 1, 1);
          break;
        case scan::kEnd:
          w.cursorColumn = kLineWidth;
          break;
        case scan::kHome:
          w.cursorColumn = 1;
          break;
        case scan::kPageDown:
          if (w.top + 2 * w.height - 2 <= layout_.lineCount()) {
            w.top += w.height - 1;
          } else if (w.top + w.height - 1 < layout_.lineCount() && n < layout_.lineCount()) {
            w.top = std::max(layout_.lineCount() - w.height + 1, 1);
            w.cursorRow = layout_.lineCount() - w.top + 1;
          }
          drawWindow();
          break;
        case scan::kPageUp:
          if (w.top > w.height - 1) {
            w.top -= w.height - 1;
          } else {
            w.top = 1;
            w.cursorRow = 1;
          }
          drawWindow();
          break;
        case scan::kInsert:
          insert_ = !insert_;
          break;
        case scan::kDelete:
          layout_.deleteAt(n, w.cursorColumn);
          break;
        case scan::kCtrlHome:
          layout_.blankBefore(n, w.cursorColumn);
          break;
        case scan::kCtrlEnd:
          layout_.blankFrom(n, w.cursorColumn);
          break;
        case scan::kShiftF1:
        case scan::kCtrlInsert:
          layout_.insertLine(n);
          drawWindow();
          break;
        case scan::kCtrlF1:
        case scan::kCtrlDelete:
          layout_.deleteLine(n);
          if (n > layout_.lineCount()) w.cursorRow > 1 ? --w.cursorRow : (w.top = std::max(w.top - 1, 1));
          VensterCentreren(w, layout_.lineCount());
          drawWindow();
          break;
        case scan::kCtrlDown:
        case scan::kShiftTab:
        case scan::kCtrlUp: {
          const int by = base::scanOf(key) == scan::kCtrlDown ? 1 : -1;
          if (layout_.moveLine(n, by)) {
            RegelTonen(w, n + by, layout_.lineCount());
            layout_.sortFields(current_);
            drawWindow();
          }
          break;
        }
        case scan::kAltF1:
          if (switchHeight()) {
            setUpScreen(txt::kDefLineHelp);
            drawWindow();
          }
          break;
        case scan::kF1:
          return Ending::Switch;
        default:
          break;
      }
      continue;
    }
    if (key.empty()) continue;
    const char c = key[0];
    switch (c) {
      case base::kEsc:
        return Ending::Back;
      case base::kEnter:
        if (n < layout_.lineCount()) {
          if (w.cursorRow < w.height)
            ++w.cursorRow;
          else
            ++w.top;
          drawWindow();
        }
        break;
      case base::kBackspace:
        if (w.cursorColumn > 1) layout_.deleteAt(n, --w.cursorColumn);
        break;
      case '\n':
        layout_.toggleHidden(n);
        break;
      case base::kCtrlS:
      case base::kPilcrow:
        if (!layout_.toggleHotkey(n, w.cursorColumn)) beepIfEnabled();
        break;
      case base::kTab:
        if (layout_.moveLine(n, 1)) {
          RegelTonen(w, n + 1, layout_.lineCount());
          layout_.sortFields(current_);
          drawWindow();
        }
        break;
      case base::kCtrlV:
        base::KEYBUFFER.replace(base::KlembordLees());
        break;
      case 7:
      case 11:
      case 12:
      case 28:
      case 29:
      case 30:
      case 31:
        break;
      default:
        if (layout_.typeAt(n, w.cursorColumn, c, insert_))
          w.cursorColumn = std::min(w.cursorColumn + 1, kLineWidth);
        break;
    }
  }
}

void TableEditor::makeCurrent(int f) {
  current_ = f;
  if (f >= 1 && f <= layout_.fieldCount()) {
    window().cursorColumn = layout_.field(f).SCHERMKOLOM;
    RegelTonen(window(), layout_.field(f).SCHERMREGEL, layout_.lineCount());
  }
}

// Moves the current field with the cursor keys; Enter or the move key confirms a place that
// keeps clear of the other fields, Esc puts it back.
void TableEditor::place() {
  auto& field = currentField();
  const int oldLine = field.SCHERMREGEL, oldColumn = field.SCHERMKOLOM;
  EditorWindow& w = window();
  for (;;) {
    RegelTonen(w, field.SCHERMREGEL, layout_.lineCount());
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
        field.SCHERMKOLOM = std::min(field.SCHERMKOLOM + 1, kLineWidth - width + 1);
        break;
      case scan::kHome:
        field.SCHERMKOLOM = 1;
        break;
      case scan::kEnd:
        field.SCHERMKOLOM = kLineWidth - width + 1;
        break;
      case scan::kPageUp:
        field.SCHERMREGEL = std::max(field.SCHERMREGEL - w.height + 1, 1);
        break;
      case scan::kPageDown:
        field.SCHERMREGEL = std::min(field.SCHERMREGEL + w.height - 1, layout_.lineCount());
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
  EditorWindow& w = window();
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
    switch (base::scanOf(key)) {
      case scan::kDown:
      case scan::kRight:
        if (current_ > 0 && current_ < layout_.fieldCount()) ++current_;
        break;
      case scan::kUp:
      case scan::kLeft:
      case scan::kShiftTab:
        if (current_ > 1) --current_;
        break;
      case scan::kHome:
        if (hasField) current_ = 1;
        break;
      case scan::kEnd:
        if (hasField) current_ = layout_.fieldCount();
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
      case scan::kF1:
        return Ending::Switch;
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
    currentField().FUNCTIE = codes[static_cast<std::size_t>(choice - 1)];
}

void TableEditor::chooseLink(std::int32_t& link) {
  int number = link > 0 ? link : 1;
  auto& fields = engine::fieldsOf(table_);
  if (!pickers::VeldKeuze(fields, layout_.fieldCount(), base::ProgTekst(txt::kDefChooseField), number, 0)
           .empty())
    link = number;
}

// Edits one item of the form; the key that ended it comes back in key.
bool TableEditor::editFormItem(int& item, base::Key& key) {
  auto& field = currentField();
  const int top = bottom_ - 7;
  const int row = item <= 2 ? top + 1 : top + item - 1;
  const int column = valueColumn_[static_cast<std::size_t>(item)];
  const int width = (item == 1 ? 49 : 79) - column;
  base::Positie(row, column);
  int flags = base::kEditInverse, length = width;
  switch (item) {
    case 1: {
      std::string name = trimmedRight(field.VELDNAAM);
      length = 20;
      key = std::string(kFormKeys);
      base::InvoerRegel(name, flags, length, key,
                        std::string_view(kNameCharacters, sizeof kNameCharacters - 1));
      if (name != trimmedRight(field.VELDNAAM) && !name.empty()) {
        if (!layout_.nameFree(current_, name)) {
          beepIfEnabled();
          key = base::charKey(base::kEnter);
          return true;
        }
      }
      field.VELDNAAM = name;
      return true;
    }
    case 2: {
      if (fixedWidth(field.VELDTYPE)) return false;
      for (;;) {
        std::string typed = std::to_string(field.screenWidth());
        flags = base::kEditInverse | base::kEditFirstKeyReplaces;
        length = 2;
        key = std::string(kWidthKeys);
        base::Positie(row, column);
        base::InvoerRegel(typed, flags, length, key, "09");
        int n = std::atoi(typed.c_str());
        if (base::isChar(key, '+')) {
          if (field.SCHERMKOLOM + n - 1 < kLineWidth) field.SCHERMBREEDTE = n + 1;
        } else if (base::isChar(key, '-')) {
          if (n > 1) field.SCHERMBREEDTE = n - 1;
        } else {
          if (n >= 1 && field.SCHERMKOLOM + n - 1 <= kLineWidth) field.SCHERMBREEDTE = n;
          return true;
        }
        drawWindow();
        drawFieldMark(current_, '#', true);
      }
    }
    case 3:
    case 4: {
      status(txt::kDefTypeHelp);
      std::string shown = item == 3 ? trimmedRight(base::ProgTekst(kTypeTextBase + field.VELDTYPE))
                                    : roleLabel(field.FUNCTIE);
      key = std::string(base::kKeyListAll);
      flags = base::kEditInverse;
      base::Positie(row, column);
      base::InvoerRegel(shown, flags, length, key);
      if (base::isChar(key, base::kEnter)) {
        item == 3 ? chooseType() : chooseRole();
        key.clear();
      } else if (item == 4 && base::isExtended(key, scan::kDelete)) {
        field.FUNCTIE = 0;
        key.clear();
      }
      status(txt::kDefFormHelp);
      return true;
    }
    case 5: {
      std::string set = characterSetShown(field.VELDTEKST);
      length = 20;
      key = std::string(kFormKeys);
      base::InvoerRegel(set, flags, length, key,
                        std::string_view(kCharacterSetRanges, sizeof kCharacterSetRanges - 1));
      if (!validCharacterSet(set)) {
        beepIfEnabled();
        item = 4;
        key.clear();
        return true;
      }
      field.VELDTEKST = storedCharacterSet(set);
      return true;
    }
    case 6: {
      const auto start = static_cast<std::size_t>(std::max(field.TAGPOSITIE - 1, 0));
      const std::string old = field.TAGLENGTE > 0 && start < engine::TAGREEKS.size()
                                  ? engine::TAGREEKS.substr(start, static_cast<std::size_t>(field.TAGLENGTE))
                                  : std::string();
      std::string path = old;
      flags = base::kEditInverse | base::kEditScrolling;
      key = std::string(kFormKeys);
      base::InvoerRegel(path, flags, length, key);
      if (path != old) {
        field.TAGPOSITIE = static_cast<std::int32_t>(engine::TAGREEKS.size()) + 1;
        field.TAGLENGTE = static_cast<std::int32_t>(path.size());
        engine::TAGREEKS += path;
      }
      return true;
    }
    default: {
      std::int32_t& link = item == 7 ? field.VERVANGKETEN : field.VERVANGVELD;
      status(txt::kDefLinkHelp);
      std::string shown =
          link >= 1 && link <= layout_.fieldCount() ? trimmedRight(layout_.field(link).VELDNAAM) : "";
      key = std::string(base::kKeyListAll);
      flags = base::kEditInverse;
      base::Positie(row, column);
      base::InvoerRegel(shown, flags, length, key);
      if (base::isChar(key, base::kEnter)) {
        chooseLink(link);
        key.clear();
      } else if (base::isExtended(key, scan::kDelete)) {
        link = 0;
        key.clear();
      }
      status(txt::kDefFormHelp);
      return true;
    }
  }
}

void TableEditor::fieldForm() {
  EditorWindow& w = window();
  w.height = bottom_ - kFormRows;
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

void TableEditor::tableProperties() {
  auto& showText = engine::CURRENT_GENEALOGY.showText[static_cast<std::size_t>(table_)];
  struct Property {
    int label;
    std::string* value;
    int width;
    bool capitals;
  };
  const Property properties[] = {{txt::kDefPropertyName1, &tabel_.NAAM1, 20, false},
                                 {txt::kDefPropertyName2, &tabel_.NAAM2, 20, false},
                                 {txt::kDefPropertyList, &tabel_.VOORKEURLIJST, 66, true},
                                 {txt::kDefPropertyShowText, &showText, 66, false}};
  base::Kleur(base::kPairMessage);
  base::VensterTeken(9, 5, 15, 75, base::kFrameDouble, base::ProgTekst(txt::kDefPropertiesTitle), 3);
  int row = 10;
  std::vector<int> columns;
  for (const auto& property : properties) {
    const std::string label = base::ProgTekst(property.label);
    base::PrintAt(row, 7, label);
    columns.push_back(7 + static_cast<int>(label.size()));
    base::Positie(row, columns.back());
    base::PrintField(trimmedRight(*property.value), std::min(property.width, 74 - columns.back()));
    ++row;
  }
  std::size_t k = 0;
  for (;;) {
    const Property& property = properties[k];
    std::string value = trimmedRight(*property.value);
    int flags = base::kEditInverse | base::kEditScrolling | (property.capitals ? base::kEditCapitals : 0);
    int length = std::min(property.width, 74 - columns[k]);
    if (property.width > length) length = property.width;
    base::Key key(" <0+72> <0+80> ");
    base::Positie(10 + static_cast<int>(k), columns[k]);
    base::InvoerRegel(value, flags, length, key);
    if (base::isChar(key, base::kEsc)) break;
    *property.value = value;
    if (base::isExtended(key, scan::kUp)) {
      if (k > 0) --k;
    } else if (k + 1 < std::size(properties)) {
      ++k;
    } else if (base::isChar(key, base::kEnter)) {
      break;
    }
  }
}

}  // namespace

void resetEditorPosition() {
  EditorWindow& w = window();
  w.top = 1;
  w.cursorRow = 1;
  w.cursorColumn = 1;
}

void DefTabelEditor(int table) {
  if (table < 1 || table > engine::kTableCount) return;
  TableEditor(table).run();
}

}  // namespace tolbrix::config
