// The input form that END MENU shows, apart from its drawing: where its rows lie, which item
// has the focus and where a key moves it, how an item's value goes into its variable, and what
// OK does with hidden items. The screen around it is in menu_commands.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vtx/run/form_state.h"

namespace tolbrix::vtx {

inline constexpr int kFormScreenRows = 25;
inline constexpr int kFormScreenColumns = 80;

struct FormGeometry {
  int height = 0, width = 0, top = 0, left = 0;
  int items = 0;
  int itemRow(int i) const { return items >= kMaxMenuItems ? top + i : top + i + 1; }
  int bottom() const { return top + height - 1; }
  int right() const { return left + width - 1; }
  int separatorRow() const { return top + height - 3; }
  int okRow() const { return top + height - 2; }
};
// okLength: the length of the OK text, without outer blanks.
FormGeometry formGeometry(const MenuList& list, int okLength);

// The width an item needs in the form.
int itemWidth(const MenuItem& item);
// The value an item shows of its variable.
std::string variableValue(const MenuItem& item, bool& outside);
// Puts a value into the item's variable. False, changing nothing, for a slice that lies
// outside the variable's text.
[[nodiscard]] bool putIntoVariable(const MenuItem& item, std::string_view value);

enum class FormKey { Up, Down, Enter, Home, End, Esc, Other };
enum class FormOutcome { Open, Accepted, Abandoned };

class MenuForm {
 public:
  using Condition = std::function<bool(const MenuItem&)>;
  MenuForm(MenuList& list, Condition holds);

  // Works out whether each item is shown, as every drawing does.
  void updateShown();
  bool anyShown() const { return anyShown_; }
  bool canFocus(int i) const;

  int focus() const { return focus_; }
  int okLine() const { return count() + 1; }
  bool onOk() const { return focus_ == okLine(); }
  FormOutcome press(FormKey key);

  // The user left item i's field with this value; true when it changed.
  bool edited(int i, std::string value);
  bool changed() const { return changed_; }
  // OK: hidden items with a value for that case give it to their variable.
  void giveHiddenValues();

  MenuItem& item(int i) { return list_.items[static_cast<std::size_t>(i - 1)]; }
  const MenuItem& item(int i) const { return list_.items[static_cast<std::size_t>(i - 1)]; }
  int count() const { return static_cast<int>(list_.items.size()); }

 private:
  int firstFrom(int i) const;  // the first item from i downwards that can take the focus, else OK
  int lastFocusable() const;   // 0 when none can

  MenuList& list_;
  Condition holds_;
  int focus_;
  bool changed_ = false;
  bool anyShown_ = false;
};

}  // namespace tolbrix::vtx
