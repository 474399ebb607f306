// The numbered texts that the screen toolkit shows itself. Their wording comes from the loaded
// language texts (ProgTekst); a test may put a source of its own in their place.
#pragma once

#include <functional>
#include <string>

#include "texts/tqrun.h"

namespace tolbrix::base {

// Texts that other files own: the running module's progress title and the yes/no question.
enum ForeignText : int { kProgressTitle = 210, kSaveQuestion = 32101, kSaveAnswers = 32102 };

using TextSource = std::function<std::string(int number)>;
void setUiTextSource(TextSource source);  // an empty source goes back to ProgTekst
std::string uiText(int number);

}  // namespace tolbrix::base
