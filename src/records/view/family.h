// Collecting the family of the record view's main person into its working state: the parents
// with their marriage, the partners in the order of their marriages followed by co-parents
// without one, the children with the partner each belongs to and whether they have children of
// their own, and the 36-column name text of each person cell.
#pragma once

#include <string>

#include "records/view/view_state.h"

namespace tolbrix::records::view {

// Empties the grid to its first 21 rows and forgets what the info lines showed.
void startFamily(ViewState& view);

// OudersLaden: the main person (side, sex, surname), the parents with the grandparent arrows
// and the parents' marriage. The person buffer holds the mother afterwards.
void OudersLaden(ViewState& view);
// PartnersKinderenLaden: the partner list, the children and their marks, the marriage rows of
// the grid; the chosen partner follows the partner hint, or the marriage argument.
void PartnersKinderenLaden(ViewState& view);

// NaamTekstMaken and CelTekstMaken, for the person in the buffer.
std::string NaamTekstMaken();
std::string CelTekstMaken();

// The sex letter of the person in the buffer, upper-cased; "" when it is neither letter.
std::string sexLetterOfBuffer();

}  // namespace tolbrix::records::view
