// The launcher's own messages. They come in Dutch, German and English, chosen by the language
// folder that holds the main program's texts; French installations read some in English and
// some in Dutch, as they always have.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::winprint {

enum class LauncherText {
  Initializing,       // the first status text; none in French
  NoPrinter,          // the printer line when there is no printer
  StartFailed,        // two lines: the main program cannot be started
  CannotCloseWindow,  // two lines: the status window outlives the user's close
  NoTempFolder,       // two lines: no folder to share with the main program
};

// "NL", "D", "GB", "F" or "LWV": the first of the language folders that holds TOLBRIX.TXT,
// else "NL".
std::string languageCode(const std::function<bool(const std::string& path)>& exists);

std::vector<std::string> launcherText(LauncherText text, std::string_view language);

// One line of TQWINPRN.LOG: "DD-MM-YYYY HH:MM:SS text", cut into lines of 255 characters.
std::string logLines(std::string_view text, const std::tm& local);

}  // namespace tolbrix::winprint
