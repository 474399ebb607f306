// The one written form of names sent to the central surname index: each word a capital and then
// lower case, except the surname prefixes, which stay lower case throughout.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::utils {

// surname: words end at a blank, an apostrophe, a back quote or a hyphen outside quotes and
// brackets; a word that is one of the prefixes (upper case, each between blanks) stays lower case.
std::string capitalisedSurname(std::string_view surname, std::string_view prefixes);
// givenNames: words end at a blank only.
std::string capitalisedGivenNames(std::string_view givenNames);

// Both texts in place, against the prefix list of the settings; "" for the one not needed.
void NaamHoofdletters(std::string& naam, std::string& voornamen);

}  // namespace tolbrix::utils
