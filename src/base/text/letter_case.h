// Case mapping in code page 437, and the search form of a text: upper case without accents, with
// everything but letters, digits, blanks and hyphens turned into blanks, so that names compare
// and sort alike however they were typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

unsigned char upperCase(unsigned char c);
unsigned char lowerCase(unsigned char c);

std::string UPCASE(std::string_view s);
std::string LOCASE(std::string_view s);
std::string SCASE(std::string_view s);

// Code page 437 has some accented letters only in small (è, á, ô ...), so a word written in
// capitals keeps them small ("LEFèVRE"). The Unicode capital of the letter at `at` when it is
// such a letter inside a word of at least two capitals and no small letter that the code page
// could have written as a capital; nullopt otherwise. A word of one capital ("Sá") is left be.
std::optional<char32_t> lostCapital(std::string_view text, std::size_t at);

}  // namespace tolbrix::base
