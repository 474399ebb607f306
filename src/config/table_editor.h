// The definition editor of one table, shared by its three screens: the screen-line editor, the
// field editor with its form, and the table's properties. The editor works on the definition in
// memory through EditorLayout and keeps the window over the lines between calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/io/texts.h"
#include "base/ui/key.h"
#include "config/common/screen_support.h"
#include "config/editor_layout.h"
#include "config/text_trim.h"
#include "engine/model.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {

// The window over the lines, kept from one call of the editor to the next.
EditorWindow& editorWindow();

class TableEditor {
 public:
  explicit TableEditor(int table)
      : table_(table),
        tabel_(engine::TABEL[static_cast<std::size_t>(table)]),
        layout_(engine::layoutOf(table), tabel_),
        moveKey_(base::keyOfTag(base::ProgTekst(txt::kDefMoveKey))) {}
  void run();

 private:
  enum class Ending { Back, Switch };
  int menu(int choice);
  void chooseHeight();
  void setUpScreen(int helpText);
  void restoreHeight();
  bool switchHeight();
  void tableProperties();

  // Drawing.
  void drawRow(int r);
  void drawWindow();
  void drawFieldMark(int f, char mark, bool inverse);
  void status(int text);
  void help(int text);

  // The screen-line editor.
  Ending lineEditor();
  std::optional<Ending> lineCommand(std::uint8_t scan);
  std::optional<Ending> lineCharacter(char c);
  void cursorDown(bool centre);
  void cursorUp();
  void pageDown();
  void pageUp();
  void insertLineHere();
  void deleteLineHere();
  void moveLineBy(int by);
  void changeHeight(int helpText);

  // The field editor and its form.
  Ending fieldEditor();
  void fieldCommand(std::uint8_t scan);
  void makeCurrent(int f);
  void place();
  void fieldForm();
  void drawForm();
  bool editFormItem(int& item, base::Key& key);
  void editName(base::Key& key);
  bool editWidth(base::Key& key);
  void editChoice(int item, base::Key& key);
  void editCharacterSet(int& item, base::Key& key);
  void editTagPath(base::Key& key);
  void editLink(std::int32_t& link, base::Key& key);
  void chooseType();
  void chooseRole();
  void chooseLink(std::int32_t& link);
  int itemRow(int item) const { return item <= 2 ? bottom_ - 6 : bottom_ - 8 + item; }
  int itemColumn(int item) const { return valueColumn_[static_cast<std::size_t>(item)]; }
  int itemWidth(int item) const { return (item == 1 ? 49 : 79) - itemColumn(item); }
  engine::MenuItemType& currentField() { return layout_.field(current_); }

  int table_;
  engine::TabelType& tabel_;
  EditorLayout layout_;
  base::Key moveKey_;
  int bottom_ = 22;
  int current_ = 1;
  bool insert_ = false;
  std::array<int, 9> valueColumn_{};
};

}  // namespace tolbrix::config
