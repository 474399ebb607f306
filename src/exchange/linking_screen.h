// KoppelScherm, the screen on which the user links the fields of two lists: browsing a list,
// Enter to link the current field (the other list then offers its candidates), Del to unlink,
// Ctrl+Del to clear every link and Ins for a field's extra text. It draws from four rows above
// its top row down to its hint line and restores nothing.
#pragma once

#include "exchange/field_links.h"

namespace tolbrix::exchange {

enum class LinkingResult { Left = 0, Accepted = 1, ExtraKey = 2 };

struct LinkingArea {
  int top = 10;   // the row of the first list line
  int rows = 12;  // list lines a page
  int leftWidth = 35;
  int rightWidth = 35;
};

// Either list empty: Accepted at once, and nothing drawn or changed.
LinkingResult KoppelScherm(const LinkList& left, const LinkList& right, FieldLinks& links,
                           const LinkingArea& area = {});

}  // namespace tolbrix::exchange
