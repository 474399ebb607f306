// The opening dialogs that the utilities share: a user's code in a small form with a button and
// a confirmation, and the name of an existing list to take in again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::utils {

struct CodeDialog {
  std::string* code;  // the settings field, changed as the user leaves the field
  int length;
  std::string_view allowed;  // character ranges; "" for any
  int title, label, button, confirmation;
};
// True when the user confirmed with a code that is not empty.
bool askCode(const CodeDialog& dialog);

struct ExistingListPrompt {
  int frameTop, frameBottom, textRow, prompt;
};
// The full name of an existing file; nothing after Esc.
std::optional<std::string> askExistingList(std::string& name, const ExistingListPrompt& prompt);

// The utilities' start menu of two items; 0 after Esc.
int startMenu(int title, int first, int second);

}  // namespace tolbrix::utils
