#include "config/definition_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/io/file_services.h"
#include "base/io/folders.h"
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

// The table's names, preferred list and show text. Each entry is taken over when it ends,
// whatever key ended it; only Esc ends the form.
void TableEditor::tableProperties() {
  auto& showText = engine::CURRENT_GENEALOGY.showText[static_cast<std::size_t>(table_)];
  enum class Kind { Name, ListFile, ShowText };
  struct Property {
    int label;
    std::string* value;
    Kind kind;
    int width;  // 0: the area's width, scrolling
    int flags;
  };
  const Property properties[] = {
      {txt::kDefPropertyName1, &tabel_.NAAM1, Kind::Name, 20, base::kEditInverse},
      {txt::kDefPropertyName2, &tabel_.NAAM2, Kind::Name, 20, base::kEditInverse},
      {txt::kDefPropertyList, &tabel_.VOORKEURLIJST, Kind::ListFile, 40,
       base::kEditInverse | base::kEditCapitals},
      {txt::kDefPropertyShowText, &showText, Kind::ShowText, 0, base::kEditInverse | base::kEditScrolling}};
  base::Kleur(base::kPairMessage);
  base::VensterTeken(9, 5, 15, 75, base::kFrameSingle, base::ProgTekst(txt::kDefPropertiesTitle), 3);
  std::vector<int> columns;
  for (std::size_t k = 0; k < std::size(properties); ++k) {
    const std::string label = base::ProgTekst(properties[k].label);
    const int row = 11 + static_cast<int>(k);
    base::PrintAt(row, 7, label);
    columns.push_back(7 + static_cast<int>(label.size()));
    base::Positie(row, columns.back());
    base::PrintField(trimmedRight(*properties[k].value), std::max(74 - columns.back(), 0));
  }
  const auto takeOver = [](const Property& property, const std::string& typed) {
    const std::string old = trimmedRight(*property.value);
    if (typed == old) return;
    if (property.kind == Kind::Name && typed.empty()) return;
    *property.value = property.kind == Kind::ListFile ? preferredListFile(typed) : typed;
  };
  std::size_t k = 0;
  for (;;) {
    const Property& property = properties[k];
    std::string typed = trimmedRight(*property.value);
    int flags = property.flags;
    int length = property.width > 0 ? std::min(property.width, 74 - columns[k]) : 74 - columns[k];
    base::Key key(" <0+72> <0+80> <9> <0+15> ");
    base::Kleur(base::kPairMessage);
    base::Positie(11 + static_cast<int>(k), columns[k]);
    base::InvoerRegel(typed, flags, length, key);
    takeOver(property, typed);
    if (base::isChar(key, base::kEsc)) break;
    if (base::isExtended(key, base::scan::kUp) || base::isExtended(key, base::scan::kShiftTab)) {
      if (k > 0) --k;
    } else if (base::isExtended(key, base::scan::kDown) || base::isChar(key, base::kTab)) {
      if (k + 1 < std::size(properties)) ++k;
    }
  }
}

std::string preferredListFile(std::string_view typed) {
  if (typed.empty()) return {};
  std::string file = base::PadCompleet(base::RUNPATH, typed);
  if (file.starts_with(base::RUNPATH)) file.erase(0, base::RUNPATH.size());
  return file;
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
