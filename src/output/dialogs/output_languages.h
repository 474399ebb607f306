// The output languages: each is a language file <code>.LNG in the current folder together
// with the output programs' include OUTPUT\<code>.INC in the language folder. A language
// names itself in its own file, in the user interface's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::output {

struct OutputLanguage {
  std::string name;  // as the user interface's language calls it
  std::string code;  // the file name's stem, upper case
};

// UITVOERTALEN with UITVOERTAALCODES, in one list.
extern std::vector<OutputLanguage> UITVOERTALEN;

// The text number in each language file that holds its name for this interface language.
int languageNameText(std::string_view interfaceLanguage);

// The text with that number in a language file's lines; "" when the file has none.
std::string languageFileText(std::string_view fileBytes, int number);

// The language files to examine: the five standard ones first, then the rest as listed.
std::vector<std::string> languageFileOrder(const std::vector<std::string>& listed);

// Rebuilds UITVOERTALEN from the current folder and RUNPATH.
void UitvoerTalenLijst();

// The name of the output language with that code; "" when it is not installed.
std::string outputLanguageName(std::string_view code);

// Lets the user choose UITVOERTAAL; the key that ended the choice, or nothing when no output
// language is installed (UITVOERTAAL then stays as it is).
std::optional<base::Key> UitvoerTaalKies();

}  // namespace tolbrix::output
