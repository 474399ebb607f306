// The prompt for a utility's result file: a name in a message window, the choice between
// overwriting and another name when the file exists, and a message when it cannot be made.
#pragma once

#include <optional>
#include <string>

namespace tolbrix::utils {

// The language texts of one utility's prompt.
struct ResultPromptTexts {
  int prompt;        // above the name field
  int existsTitle;   // the menu when the file exists
  int askAgain;      // its item for another name
  int overwrite;     // its item for writing over the file
  int notCreatable;  // the message when the name cannot be used
};

// The proposal in the current folder's "TEXT\".
std::string proposedResultName(std::string_view fileName);

// The chosen name, completed with the language folder; nothing when the user left.
std::optional<std::string> askResultFile(std::string proposal, const ResultPromptTexts& texts);

}  // namespace tolbrix::utils
