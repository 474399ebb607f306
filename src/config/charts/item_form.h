// The walk over the numbered items of the chart editors' forms: a pass that only draws items 0
// to the last, then items 1 to the last in a ring, moved by the key that ended each item.
#pragma once

#include "base/ui/key.h"

namespace tolbrix::config {

class ItemForm {
 public:
  explicit ItemForm(int last) : last_(last) {}

  int item() const { return item_; }
  bool drawing() const { return drawing_; }
  // A pass that draws from an item and then goes on at another.
  void redraw(int from, int then) {
    drawing_ = true;
    item_ = from;
    then_ = then;
  }
  // The same, asked while an item is handled: the pass begins once that item has ended.
  void redrawAfterThisItem(int from, int then) { redraw(from - 1, then); }
  // Acts on the key that ended the item; false once Esc leaves the form.
  bool next(const base::Key& key) {
    if (drawing_) {
      if (++item_ > last_) {
        drawing_ = false;
        item_ = then_;
      }
      return true;
    }
    if (base::isChar(key, base::kEsc)) return false;
    if (base::isExtended(key, base::scan::kUp)) {
      item_ = item_ <= 1 ? last_ : item_ - 1;
      upward_ = true;
    } else if (base::isExtended(key, base::scan::kDown) || base::isChar(key, base::kEnter)) {
      item_ = item_ >= last_ ? 1 : item_ + 1;
      upward_ = false;
    }
    return true;
  }
  // An item that is passed over goes on the way the last move went.
  base::Key passOver() const {
    return drawing_ || !upward_ ? base::charKey(base::kEnter) : base::extendedKey(base::scan::kUp);
  }

 private:
  int last_;
  int item_ = 0;
  int then_ = 1;
  bool drawing_ = true;
  bool upward_ = false;
};

}  // namespace tolbrix::config
