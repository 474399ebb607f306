#include "config/definition_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "config/table_editor.h"
#include "config/text_trim.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {

namespace {

constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;

}  // namespace

EditorWindow& editorWindow() {
  static EditorWindow kept;
  return kept;
}

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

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
  const EditorWindow& w = editorWindow();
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
  for (int r = 1; r <= editorWindow().height; ++r) drawRow(r);
}

void TableEditor::drawFieldMark(int f, char mark, bool inverse) {
  if (f < 1 || f > layout_.fieldCount()) return;
  const auto& field = layout_.field(f);
  const EditorWindow& w = editorWindow();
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
    editorWindow().top = 1;
  } else {
    bottom_ = sysinfo.INITREGELS - 3;
  }
  editorWindow().height = bottom_;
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
  editorWindow().height = bottom_;
  editorWindow().cursorRow = std::clamp(editorWindow().cursorRow, 1, editorWindow().height);
}

void TableEditor::restoreHeight() {
  if (base::terminal().rows() != base::SYSINFO.INITREGELS)
    base::SchermBreedte(kLineWidth, base::SYSINFO.INITREGELS, 0);
}

bool TableEditor::switchHeight() {
  const auto& sysinfo = base::SYSINFO;
  if (sysinfo.MAXREGELS == sysinfo.INITREGELS) return false;
  bottom_ = bottom_ == sysinfo.INITREGELS - 3 ? sysinfo.MAXREGELS - 3 : sysinfo.INITREGELS - 3;
  editorWindow().top = 1;
  editorWindow().cursorRow = 1;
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
    base::Key key(" <0+72> <0+80> ");
    base::Positie(10 + static_cast<int>(k), columns[k]);
    base::InvoerRegel(value, flags, length, key);
    if (base::isChar(key, base::kEsc)) break;
    *property.value = value;
    if (base::isExtended(key, base::scan::kUp)) {
      if (k > 0) --k;
    } else if (k + 1 < std::size(properties)) {
      ++k;
    } else if (base::isChar(key, base::kEnter)) {
      break;
    }
  }
}

void resetEditorPosition() {
  EditorWindow& w = editorWindow();
  w.top = 1;
  w.cursorRow = 1;
  w.cursorColumn = 1;
}

void DefTabelEditor(int table) {
  if (table < 1 || table > engine::kTableCount) return;
  TableEditor(table).run();
}

}  // namespace tolbrix::config
