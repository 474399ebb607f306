// Writes the example family into a genealogy through the engine's own routines, so that the
// shipped files hold exactly the bytes that the program itself would write.
#pragma once

#include <string>

#include "family_source.h"

namespace tolbrix::examplefamily {

struct ExampleTarget {
  std::string language;        // NL, GB, D or F
  std::string languageFolder;  // drive path ending in "\": holds STANDARD.DEF and the DATA folder
  std::string textFile;        // drive path of the language's .LNG file, for the date words
  std::string stem;            // drive path of the genealogy without extension
};

// Makes the genealogy afresh: its definition (a copy of the language's standard definition),
// its tables and memos. Returns what failed, or "" when the genealogy is complete.
[[nodiscard]] std::string writeExample(const FamilySource& family, const ExampleTarget& target);

// A note as memo text: lines of at most `width` characters broken between words, each but the
// last ending in the memo's line end.
std::string memoLines(const std::string& note, std::size_t width);

}  // namespace tolbrix::examplefamily
