// Text helpers of the utilities: folding code page 437 to plain ASCII for the central surname
// index, and turning any text into something the file system takes as a file name.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::utils {

// Accented letters 128 to 165 become their plain letters, codes from 166 on "_"; the length stays.
std::string OEMnaarASCII(std::string_view text);

// "/", "*", "?", the double quote, "<", ">", "|" and every ":" after the first become "_".
std::string GeldigeBestandsnaam(std::string_view text);

}  // namespace tolbrix::utils
