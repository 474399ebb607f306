// What every exchange module does on its way in and out: name the open genealogy's files, and
// close the genealogy before an import so that its target can be opened on its own; and what
// their screens share: the work area, the key row and the failure window.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::exchange {

// The open genealogy's path without extension, completed with the language folder.
std::string openGenealogyStem();

// GenealogieSluiten: every table, the memo cache and the genealogy's name let go.
void GenealogieSluiten();

// Today in the open genealogy's date form, for change dates and the head of a report.
std::string importDay();

// Clears the work area from row `top` down to row 23.
void clearWorkArea(int top = 2);
// The key row from column 2, its hot keys marked, on a row blanked to the end.
void writeKeyRow(int text);

// A failure told in three texts from `first` on, the name of what failed after the first, then
// the module's "press a key" line; the flags are those of the message window.
void tellFailure(int first, std::string_view what, int pressAKey, int flags = 0);

}  // namespace tolbrix::exchange
