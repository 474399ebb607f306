// The window under the main menu that tells which genealogy is open: its path, its
// description from the catalogue of genealogies, its record counts, its definition, and
// whether it is open read-write or read-only with the time of its last change.
#pragma once

#include <string>

namespace tolbrix::main {

// " dd-mm-yyyy  hh:mm" of a local time in seconds since the epoch.
std::string lastChangeText(std::int64_t seconds);

// The mode text, blanks and the date so that the date ends at the field's end; the mode text
// alone when both do not fit.
std::string modeLine(const std::string& mode, const std::string& date, int width);

// Draws the window above the last row; description is looked up when empty.
void drawInformationWindow(std::string& description);

}  // namespace tolbrix::main
