// The submission's small forms and views: a place entered by hand, with its province and country
// picked from the lists, and the record sheets of the persons of a surname group or their
// marriages, for a look before the user decides where a place belongs.
#pragma once

#include <string>

#include "utils/list_files.h"

namespace tolbrix::utils {

struct SubmissionLists {
  LoadedList places, provinces, countries;
};

struct EnteredPlace {
  std::string place, province, country;  // an empty place: the user left with Esc
};
EnteredPlace PlaatsInvoer(EnteredPlace start, const SubmissionLists& lists);

// The persons at the sorted positions first to last of the current person order.
void PersonenBladeren(int first, int last);
// Every marriage of those persons; a beep when they have none.
void HuwelijkenBladeren(int first, int last);

}  // namespace tolbrix::utils
