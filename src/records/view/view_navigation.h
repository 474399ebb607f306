// Moving the record view's focus over the family: the arrow keys with and without Ctrl, Home
// and End in the child row, and the rule that the marriage under the focus becomes the one
// whose children are shown. These only change the state; the view draws what changed.
#pragma once

#include "records/view/view_state.h"

namespace tolbrix::records::view {

enum class Arrow { Up, Down, Left, Right, CtrlUp, CtrlDown, CtrlLeft, CtrlRight, Home, End };

// Moves the focus by one arrow key.
void moveFocus(ViewState& view, Arrow arrow);

// The chosen marriage follows the focus: a child of another partner, or a partner cell or mark
// of another marriage row, makes that marriage the chosen one and its partner the hint. True
// when it changed, so that the partner rows and the child row are drawn again.
bool followFocus(ViewState& view);

// Chooses the focus anew after a family was loaded (see the view's refresh), or keeps it when
// it still stands on someone.
void placeFocus(ViewState& view);

// The couple of the chosen marriage: the main person on its side, the partner where it is a
// recorded person, and the marriage where it has a record.
Couple chosenCouple(const ViewState& view);

// The record under the focus: a person (a grid cell or a child) or a marriage mark.
struct Focused {
  int table = 0;
  RecordNumber record = 0;
};
Focused focusedRecord(const ViewState& view);

inline bool onMainPerson(const ViewState& view) {
  return view.focus.row == kMainRow && view.focus.column == view.side;
}
inline bool onMarriageRowMark(const ViewState& view) {
  return view.focus.row >= kMainRow && view.focus.column == kMarks;
}

}  // namespace tolbrix::records::view
