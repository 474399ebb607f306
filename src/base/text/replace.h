// Replacing every occurrence of a text. After each replacement the search resumes where an
// occurrence could first end behind the inserted text, so occurrences formed across the join are
// found (two blanks to one shrinks any run of blanks) and the inserted text is never searched
// again on its own (a to aa ends).
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

void TekstVervang(std::string& s, std::string_view f, std::string_view r);
std::string TekstVervangKopie(std::string_view s, std::string_view f, std::string_view r);

}  // namespace tolbrix::base
