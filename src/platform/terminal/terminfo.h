// What the terminal's description says about drawing on it and about the keys it sends, with
// the ANSI forms that every current terminal knows when its type has no description.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace tolbrix::platform {

struct TerminalCodes {
  std::string enterScreen = "\x1b[?1049h";
  std::string leaveScreen = "\x1b[?1049l";
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
  std::string clear = "\x1b[H\x1b[2J";
  std::string resetColours = "\x1b[0m";
  int colours = 16;
  bool hasTitle = true;
  std::vector<KeyDecoder::Sequence> keys;

  std::string moveTo(int row, int column) const;  // both from 1
  // A PC attribute (background high nibble, foreground low) in the terminal's colours.
  std::string attribute(std::uint8_t pcAttribute) const;

  static TerminalCodes load(int fd);

 private:
  bool described_ = false;
};

}  // namespace tolbrix::platform
