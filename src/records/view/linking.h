// The small steps with which the record view links relatives: taking the number a new person
// or marriage will get, writing the buffered person or marriage, filling the empty partner
// fields of the shown couple's marriage, and giving the main person's children the parents they
// lack. Links are the father and mother fields of persons and the husband and wife fields of
// marriages; each write also rewrites the record's pointer pair.
#pragma once

#include <string>

#include "records/view/view_state.h"

namespace tolbrix::records::view {

// The number a new record of the table gets: its first deleted record, else one past the last.
RecordNumber newRecordNumber(int table);

// PersoonNieuw and RelatieNieuw: an empty buffer, and its number in the view's main person or
// marriage. Nothing is written.
void PersoonNieuw(ViewState& view);
void RelatieNieuw(ViewState& view);
// PersoonSchrijf and RelatieSchrijf: the buffer stamped and written as the view's main person
// or marriage; true when it was written.
bool PersoonSchrijf(const ViewState& view);
bool RelatieSchrijf(const ViewState& view);

// Sets a text field of the table's buffer.
void setText(int table, int field, const std::string& text);

// Whether the record exists and is not deleted.
bool isLivingRecord(int table, RecordNumber record);
// The first record of the table's current sort index, 0 when it lists none.
RecordNumber firstInSortOrder(int table);

// Sets a pointer field of the table's buffer to a record number (0 clears it).
void setPointer(int table, int field, RecordNumber record);
RecordNumber pointerIn(int table, int field);

// PartnersAanvullen: the empty husband and wife fields of the view's marriage get the couple's
// man and woman; true when it wrote the marriage.
bool PartnersAanvullen(const ViewState& view, const Couple& couple);
// OudersAanvullen: every child of the main person gets the father and mother it lacks; true
// when any child was written. The family is loaded anew afterwards.
bool OudersAanvullen(ViewState& view, RecordNumber father, RecordNumber mother);

}  // namespace tolbrix::records::view
