// Small services that modules of several floors call: a folder made without a fuss, a text
// made fit for a file name, and the request to be started again after leaving.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

// Makes the folder (its parent must exist); false when it could not be made for any reason,
// among them that it exists already.
bool MKDIRstil(std::string_view folder);

// The text with / * ? " < > | and every ":" after the first replaced by "_"; the first ":",
// backslashes and blanks stay.
std::string GeldigeBestandsnaam(std::string_view text);

// Leaves RESTART.TQ in the temp folder, so that the print utility starts the program again
// once it has ended. Nothing happens when the file cannot be written.
void RestartMarkeren();

}  // namespace tolbrix::base
