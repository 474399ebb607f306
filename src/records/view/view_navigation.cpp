#include "records/view/view_navigation.h"

#include <algorithm>

#include "engine/model.h"
#include "records/view/family_drawing.h"

namespace tolbrix::records::view {
namespace {

bool hasChildren(const ViewState& view) {
  return view.childCount() > 0;
}

RecordNumber cell(const ViewState& view, int row, int column) {
  return view.grid.record(row, column);
}

Focus mainPerson(const ViewState& view) {
  return {kMainRow, view.side};
}

Focus chosenRow(const ViewState& view, int column) {
  return view.chosenPartner > 0 ? Focus{view.chosenPartner + 1, column} : mainPerson(view);
}

void intoChildRow(ViewState& view) {
  if (!hasChildren(view)) return;
  view.columnBeforeChildren = view.focus.column;
  view.focus = {kChildRow, std::max(view.selectedChild, 1)};
}

// Back from the child row to the column it was entered from.
Focus outOfChildRow(const ViewState& view) {
  if (view.columnBeforeChildren == view.side) return mainPerson(view);
  return chosenRow(view, view.columnBeforeChildren);
}

void up(ViewState& view) {
  const auto [row, column] = view.focus;
  if (row == kChildRow) {
    view.focus = outOfChildRow(view);
  } else if (row == kMainRow) {
    if (cell(view, kParentsRow, column) != 0)
      view.focus = {kParentsRow, column};
    else if (column == view.side && cell(view, kParentsRow, -view.side) != 0)
      view.focus = {kParentsRow, -view.side};
  } else if (row > kMainRow) {
    view.focus.row = row - 1;
  }
}

void down(ViewState& view) {
  const auto [row, column] = view.focus;
  if (row == kChildRow) return;
  if (row == kParentsRow) {
    view.focus = cell(view, kMainRow, column) == 0 ? mainPerson(view) : Focus{kMainRow, column};
    if (column != view.side && view.partnerCount() > 0) view.chosenPartner = 1;
  } else if (onMainPerson(view)) {
    intoChildRow(view);
  } else if (row < view.partnerCount() + 1) {
    view.focus.row = row + 1;
  } else {
    intoChildRow(view);
  }
}

// Left for direction -1, Right for +1.
void sideways(ViewState& view, int direction) {
  const auto [row, column] = view.focus;
  if (row == kChildRow) {
    view.focus.column = std::clamp(column + direction, 1, std::max(view.childCount(), 1));
    return;
  }
  if (column == direction) return;  // already in the outer column
  if (column == kMarks) {
    const bool empty = cell(view, row, direction) == 0;
    view.focus = {empty && cell(view, kMainRow, direction) != 0 ? kMainRow : row, direction};
    return;
  }
  // From the outer column on the far side towards the marks.
  if (row == kParentsRow) {
    const bool nothingThere = cell(view, kParentsRow, direction) == 0 && cell(view, kParentsRow, kMarks) == 0;
    view.focus = nothingThere ? mainPerson(view) : Focus{kParentsRow, kMarks};
  } else if (onMainPerson(view)) {
    if (view.partnerCount() > 0)
      view.focus = chosenRow(view, kMarks);
    else if (cell(view, kParentsRow, direction) != 0)
      view.focus = {kParentsRow, direction};
  } else {
    view.focus.column = kMarks;
  }
}

// Ctrl+Left for direction -1, Ctrl+Right for +1.
void farSideways(ViewState& view, int direction) {
  const auto [row, column] = view.focus;
  if (row == kChildRow) {
    view.focus.column = direction < 0 ? 1 : std::max(view.childCount(), 1);
  } else if (row == kParentsRow) {
    if (cell(view, kParentsRow, direction) != 0) view.focus.column = direction;
  } else if (onMainPerson(view)) {
    if (view.partnerCount() > 0) view.focus = chosenRow(view, view.partnerColumn());
  } else if (column != direction) {
    view.focus = cell(view, row, direction) == 0 ? Focus{kMainRow, direction} : Focus{row, direction};
  }
}

void ctrlUp(ViewState& view) {
  if (view.focus.row == kChildRow)
    view.focus = outOfChildRow(view);
  else if (view.focus.row > kParentsRow && cell(view, kParentsRow, view.focus.column) != 0)
    view.focus.row = kParentsRow;
}

void ctrlDown(ViewState& view) {
  const int column = view.focus.column;
  if (view.focus.row == kParentsRow)
    view.focus = column == view.side ? mainPerson(view) : chosenRow(view, column);
  else if (view.focus.row >= kMainRow)
    intoChildRow(view);
}

}  // namespace

void moveFocus(ViewState& view, Arrow arrow) {
  switch (arrow) {
    case Arrow::Up:
      return up(view);
    case Arrow::Down:
      return down(view);
    case Arrow::Left:
      return sideways(view, kLeft);
    case Arrow::Right:
      return sideways(view, kRight);
    case Arrow::CtrlLeft:
      return farSideways(view, kLeft);
    case Arrow::CtrlRight:
      return farSideways(view, kRight);
    case Arrow::CtrlUp:
      return ctrlUp(view);
    case Arrow::CtrlDown:
      return ctrlDown(view);
    case Arrow::Home:
    case Arrow::End:
      if (view.focus.row == kChildRow) view.focus.column = arrow == Arrow::Home ? 1 : view.childCount();
      return;
  }
}

bool followFocus(ViewState& view) {
  int chosen = view.chosenPartner;
  if (view.focus.row == kChildRow && hasChildren(view)) {
    view.focus.column = std::clamp(view.focus.column, 1, view.childCount());
    chosen = view.child(view.focus.column).partner;
  } else if (view.focus.row >= kMainRow && view.focus.column != view.side) {
    chosen = std::min(view.focus.row - 1, view.partnerCount());
  }
  view.chosenPartner = chosen;
  if (chosen == view.childrenDrawnOf || chosen <= 0) return false;
  view.partnerHint = view.partner(chosen).person;
  PartnerVensterZetten(view);
  return true;
}

void placeFocus(ViewState& view) {
  const bool anew = view.focus.column == kChooseFocusAnew || view.focus == Focus{kChildRow, 0};
  if (anew) {
    view.focus = view.startOnMarriage && view.chosenPartner > 0 ? chosenRow(view, kMarks) : mainPerson(view);
    view.startOnMarriage = false;
  } else if (view.focus.row != kChildRow) {
    const RecordNumber focused = cell(view, view.focus.row, view.focus.column);
    if (focused == 0 || focused == kUnrecorded) view.focus = mainPerson(view);
  } else if (!hasChildren(view)) {
    view.focus = mainPerson(view);
  }
}

Couple chosenCouple(const ViewState& view) {
  RecordNumber partner = 0;
  RecordNumber marriage = 0;
  if (view.chosenPartner > 0) {
    partner = std::max(cell(view, view.chosenPartner + 1, view.partnerColumn()), 0);
    marriage = std::max(cell(view, view.chosenPartner + 1, kMarks), 0);
  }
  return view.side == kLeft ? Couple{view.person, partner, marriage} : Couple{partner, view.person, marriage};
}

Focused focusedRecord(const ViewState& view) {
  const auto [row, column] = view.focus;
  if (row == kChildRow) {
    if (column < 1 || column > view.childCount()) return {engine::kPersons, 0};
    return {engine::kPersons, view.child(column).person};
  }
  if (column == kMarks) return {engine::kRelations, cell(view, row, kMarks)};
  return {engine::kPersons, cell(view, row, column)};
}

}  // namespace tolbrix::records::view
