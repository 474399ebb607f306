// The function-key sheet: the texts of the 48 function keys as an XFDF file, which an outside
// PDF viewer merges into the PDF form that the sheet names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "output/driver/translation.h"

namespace tolbrix::print {

// The field name of function key i (1 to 48): F1 ... F12, then Shift-, Ctrl- and Alt- ones.
std::string functionKeyName(int i);

// The text of a key as it goes on the sheet: at most 40 characters.
std::string sheetText(std::string_view text);

// The whole sheet, every line ended by CR LF; texts go through the translation table. The form
// is named as the viewer that fills it finds it: by its Linux path.
std::string functionKeySheet(const std::array<std::string, 49>& keys, std::string_view pdfForm,
                             const output::TranslationTable& table);

// Job 998: the choice of a form, the sheet in the temp folder, and the viewer.
void functionKeySheetJob();

}  // namespace tolbrix::print
