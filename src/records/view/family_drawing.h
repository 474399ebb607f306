// Drawing the family on rows 2 to 12 of the record view: the parents row with arrows to the
// grandparents, the box around the main person, four rows of partners with their marriage
// marks, and the child row with its bracket over the children of the chosen marriage.
#pragma once

#include <string>

#include "records/view/view_state.h"

namespace tolbrix::records::view {

// Screen rows and columns of the family.
constexpr int kFamilyTop = 2, kFamilyBottom = 12;
constexpr int kFirstRow = 1, kLastColumn = 79;
constexpr int kMarkColumn = 40;
constexpr int kChildConnectorRow = 10, kChildMarkRow = 11, kDescendantRow = 12;

// PartnerVensterZetten: scrolls the partner column so that the chosen partner is visible.
void PartnerVensterZetten(ViewState& view);

// The screen row of grid row `row` in grid column `column`.
int screenRowOf(const ViewState& view, int row, int column);

// The screen column of the first child's marks.
inline int firstChildColumn(const ViewState& view) {
  return 41 - view.childCount();
}

// The characters of row 10 over the children: a bracket over those of the chosen partner,
// joined at column 40 to the line from its marriage; two characters a child from the first
// child's column on.
std::string childConnector(const ViewState& view);

void PersoonCelTekenen(const ViewState& view, int row, int column);
void HuwelijkMerkTekenen(const ViewState& view, int row);
void KindMerkTekenen(const ViewState& view, int child);
// CursorCelTekenen: the cell under the focus, in the colour the caller has chosen.
void CursorCelTekenen(ViewState& view);
void OudersTekenen(const ViewState& view);
// PartnersTekenen draws the visible partner rows and then the child row.
void PartnersTekenen(ViewState& view);
void KinderenTekenen(ViewState& view);

}  // namespace tolbrix::records::view
