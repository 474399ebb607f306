// Utility 1: the surname list for a central surname index. Each surname of the genealogy gets a
// line with its soundex code, its earliest and latest birth year and a chosen field of the
// persons born first and last; the sender's lines head the list. The list is reviewed in the
// editor window and written to a file of the user's choice; an earlier list can be taken in.
#pragma once

#include <string>

namespace tolbrix::utils {

enum class SurnameListStart { Cancelled = 0, NewList = 1, ExistingList = 2 };
// The opening dialog with the sender's data; for an existing list, name becomes its full name.
SurnameListStart NaamIndexKeuze(std::string& name);

void NaamIndexTekst();

}  // namespace tolbrix::utils
