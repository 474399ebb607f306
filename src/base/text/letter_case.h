// Case mapping in code page 437, and the search form of a text: upper case without accents, with
// everything but letters, digits, blanks and hyphens turned into blanks, so that names compare
// and sort alike however they were typed.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

unsigned char upperCase(unsigned char c);
unsigned char lowerCase(unsigned char c);

std::string UPCASE(std::string_view s);
std::string LOCASE(std::string_view s);
std::string SCASE(std::string_view s);

}  // namespace tolbrix::base
