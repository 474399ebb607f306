// The texts that a segment of a fan chart carries: a person's name and the lines of birth and
// death, each led by its sign, and a couple's marriage date, place and sign.
#pragma once

#include <array>
#include <string>

#include "web/fan/family_source.h"

namespace tolbrix::web::fan {

// The signs before dates, in the words of the user's language.
struct Signs {
  std::string birth, baptism, death, burial;
  std::string civilMarriage, churchMarriage, replacedMarriage;
};

// Lines 1 to 4 of a segment; index 0 is unused.
using PersonLines = std::array<std::string, 5>;

struct LineLayout {
  bool oneLine = true;  // the name on line 2, birth and death together on line 3
  bool places = false;
  bool givenNamesFirst = false;
};

// Blanks removed at the end, at the start, or at both.
std::string rightTrimmed(std::string text);
std::string leftTrimmed(std::string text);
std::string trimmed(std::string text);

PersonLines personLines(const PersonFacts& facts, const Signs& signs, LineLayout layout);

struct MarriageTexts {
  std::string date, place, sign;  // Huwelijk1$, Huwelijk2$, Huwelijk3$
};
MarriageTexts marriageTexts(const MarriageFacts& facts, const Signs& signs, bool places);

}  // namespace tolbrix::web::fan
