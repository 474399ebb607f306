#include "utils/name_case.h"

#include "base/text/letter_case.h"
#include "engine/fields/display_state.h"
#include "expr/scanner.h"

namespace tolbrix::utils {
namespace {

constexpr std::string_view kSurnameDelimiters = " '`-";

void capitalAt(std::string& text, std::size_t at) {
  text[at] = static_cast<char>(base::upperCase(static_cast<unsigned char>(text[at])));
}

bool isPrefix(std::string_view word, std::string_view prefixes) {
  return prefixes.find(" " + base::UPCASE(word) + " ") != std::string_view::npos;
}

}  // namespace

std::string capitalisedGivenNames(std::string_view givenNames) {
  std::string names = base::LOCASE(givenNames);
  for (std::size_t at = 0; at < names.size();) {
    capitalAt(names, at);
    const auto blank = names.find(' ', at);
    if (blank == std::string::npos) break;
    at = blank + 1;
  }
  return names;
}

std::string capitalisedSurname(std::string_view surname, std::string_view prefixes) {
  std::string name = base::LOCASE(surname);
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t end = expr::findDelimiter(name, kSurnameDelimiters, at).value_or(name.size());
    const std::string_view word = std::string_view(name).substr(at, end - at);
    if (!word.empty() && !isPrefix(word, prefixes)) capitalAt(name, at);
    at = end + 1;
  }
  return name;
}

void NaamHoofdletters(std::string& naam, std::string& voornamen) {
  if (!voornamen.empty()) voornamen = capitalisedGivenNames(voornamen);
  if (!naam.empty()) naam = capitalisedSurname(naam, engine::VOORVOEGSEL);
}

}  // namespace tolbrix::utils
