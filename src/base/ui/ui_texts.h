// The numbered texts that the screen toolkit shows itself, and where it gets their wording:
// the programs connect the language texts here at start.
#pragma once

#include <functional>
#include <string>

namespace tolbrix::base {

namespace txt {
enum UiText : int {
  kNo = 0,
  kYes = 1,
  kProgressTitle = 210,  // of the running module
  kMacroRecording = 32050,
  kMacroKeys = 32051,
  kMacroStop = 32052,
  kSpecialCharacters = 32105,
  kConfirmOptions = 32318,
  kPressAKey = 32060,
  kStopQuestion = 32061,
  kFileError = 32062,
  kFileErrorNumber = 32063,
  kDialogFolder = 32070,
  kDialogName = 32071,
  kDialogOpenTitle = 32072,
  kDialogSaveTitle = 32073,
  kDialogFolderTitle = 32074,
  kDialogKeysOpen = 32075,
  kDialogKeysFolder = 32076,
  kDialogNoSuchFile = 32077,
  kDialogNoSuchFolder = 32078,
  kDialogOverwrite = 32079,
  kDialogCreate = 32080,
  kDialogParent = 32081,
  kDialogAllFiles = 32082,
  kDialogBadName = 32083,
  kUnknownModule = 32084,
};
}  // namespace txt

using TextSource = std::function<std::string(int number)>;
void setUiTextSource(TextSource source);
std::string uiText(int number);

}  // namespace tolbrix::base
