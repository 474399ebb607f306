// LijstBrowser: a column of items, one per row, with a highlight bar that the cursor keys and
// the items' hotkey letters move. It does not scroll: the caller shows what fits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::base {

struct PickerItem {
  std::string shown;         // the marker removed, or the item cut to the width
  std::size_t hotkeyAt = 0;  // 1-based position of the hotkey letter in shown; 0 for none
  char hotkey = kEsc;        // the letter in capitals; Esc for none, which never matches
};
PickerItem pickerItem(const std::string& item, int width);

// The picker's state, apart from drawing it.
class ListPicker {
 public:
  ListPicker(const std::vector<std::string>& items, int width, int start);
  // The key ends the picker (the key it returns) or moves the highlight (nothing).
  std::optional<Key> press(const Key& key, std::string_view keyList);
  int position() const { return position_; }  // 1-based
  const std::vector<PickerItem>& items() const { return items_; }

 private:
  bool isSeparator(int position) const {
    return items_[static_cast<std::size_t>(position - 1)].shown.empty();
  }
  int count() const { return static_cast<int>(items_.size()); }
  std::vector<PickerItem> items_;
  int position_ = 1;
};

// keys: in, the key list (or "STOP": draw and return at once); out, the key that ended it.
// position: in, the item to start on; out, the item chosen.
void LijstBrowser(int row, int column, const std::vector<std::string>& items, int width, Key& keys,
                  int& position);

}  // namespace tolbrix::base
