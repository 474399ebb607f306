// Building blocks for display-coded test texts.
#pragma once

#include <algorithm>
#include <string>

#include "base/text/bytes.h"
#include "base/text/display_codes.h"

namespace tolbrix::base::fixtures {

inline const std::string kEscape(1, kCodeEsc);
inline std::string displayCode(int c) {
  return kEscape + static_cast<char>(c);
}
inline const std::string kBoldOn = displayCode('B');
inline const std::string kBoldOff = displayCode('b');
inline const std::string kItalicOn = displayCode('I');
inline const std::string kItalicOff = displayCode('i');

// A data block of the given total length and visible width, its content filled with "x"; not a
// raw block, whose length has 32 bits.
inline std::string block(int length, int width) {
  return displayCode(0x83) + MKI2(length) + MKI2(width) +
         std::string(static_cast<std::size_t>(std::max(length - 6, 0)), 'x');
}

}  // namespace tolbrix::base::fixtures
