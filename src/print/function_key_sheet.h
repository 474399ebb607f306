// The function-key card: the texts of the 48 function keys on one A4 page in landscape, a PDF
// that any viewer shows and prints as it stands.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::print {

// The field name of function key i (1 to 48): F1 ... F12, then Shift-, Ctrl- and Alt- ones.
std::string functionKeyName(int i);

// The text of a key as it goes on the card: at most 40 characters.
std::string sheetText(std::string_view text);

// Writes the card to the open file: the title above four columns of twelve keys, each with its
// text (code page 437) in a box, made smaller where it would not fit.
[[nodiscard]] platform::Status writeFunctionKeyCard(int fileNumber, const std::array<std::string, 49>& keys,
                                                    std::string_view title);

// Job 998: the choice of a card, the card in the temp folder, and the viewer.
void functionKeySheetJob();

}  // namespace tolbrix::print
