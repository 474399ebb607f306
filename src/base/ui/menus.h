// The program's menus: KeuzeMenu, the framed pick menu; OptieMenu, the dialog of up to 16
// on/off options held as the bits of one settings word; and the printing of menu texts whose
// hotkey letters carry the marker character 219.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::base {

enum MenuFlag : int {
  kMenuAutoWidth = 1,
  kMenuCentreColumn = 2,
  kMenuCentreRow = 4,
  kMenuSaveScreen = 8,
  kMenuTitleInverse = 16,
  kMenuLeaveChoice = 32,  // leave a small window with the title and the chosen item
  kMenuEmptyRows = 64,
  kMenuSingleFrame = 128,
  kMenuLastApart = 256,  // the last item stands below a line; choosing it gives 0
  kMenuGivenTextWidth = 1024,
};
inline constexpr int kMenuMostItems = 23;

// keys: in, the further keys that end the menu; out, Enter, Esc or the listed key.
// choice: in, the item to start on; out, the item chosen (0 for the item apart).
void KeuzeMenu(int row, int column, const std::vector<std::string>& items, int width, Key& keys, int& choice,
               std::string_view title, int flags);

std::int16_t OptieBit(int option);  // option 1..16; 16 is the sign bit
// True when confirmed; after Esc the value is as it came in.
bool OptieMenu(std::int16_t mask, std::int16_t& value, std::string_view title, int firstTextNumber);

void TekstSneltoets(std::string_view text);
std::string TekstSneltoetsLetters(std::string_view text, bool inverse);

}  // namespace tolbrix::base
