// Apart from the screens, whose key names would clash with the display codes' own.
#include "base/text/display_codes.h"
#include "main/startup.h"

namespace tolbrix::main {

void resetTabStops() {
  base::INDENTPOSITIE = base::kDefaultTabStops;
}

}  // namespace tolbrix::main
