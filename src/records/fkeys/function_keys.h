// The function-key texts: the screen on which the user gives F2 to F12, alone or with Shift,
// Ctrl or Alt, the text that every input field types for that key, and the file TOLBRIX.KEY in
// the catalogue folder that keeps them between runs (docs/formats/function-keys.md). The texts
// themselves live in base::FKEY; F1 in each group is never given a text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::records {

// Key numbers: 1 to 12 F1 to F12, then 13 to 24 with Shift, 25 to 36 with Ctrl, 37 to 48 with Alt.
inline constexpr int kFirstFunctionKey = 2, kLastFunctionKey = 48;

// Whether a key number has a text of its own: 2 to 48, the F1 of each group left out.
bool hasFunctionKeyText(int number);
// "F5", "Shift-F2", "Ctrl-F11", "Alt-F12".
std::string functionKeyLabel(int number);
// The neighbouring numbers with a text, staying at 2 and 48.
int previousFunctionKey(int number);
int nextFunctionKey(int number);
// The number of a pressed key; 0 for any other key, F1 and its combinations included.
int functionKeyNumber(const base::Key& key);

// The file's 44 lines for texts indexed by key number (index 0 and the F1 texts unused).
std::string functionKeyFileText(std::span<const std::string> texts);
// Writes FKEY to the catalogue folder's TOLBRIX.KEY; false when the file could not be made.
[[nodiscard]] bool saveFunctionKeyTexts();

// The editor. It changes FKEY and, unless the program runs read-only, rewrites the file; a file
// that cannot be made is passed over, the texts in memory staying as edited. The caller has
// selected the colour pair and redraws its own screen afterwards.
void FunktieToetsTeksten();

}  // namespace tolbrix::records
