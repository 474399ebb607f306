// The paper forms of the default printer that the driver definition offers, and the page
// settings a print file asks for. Paper kinds carry the numbers that the print file and the
// driver definition use (9 is A4), whatever the printer system calls them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::winprint {

enum Paper : int {
  kLetter = 1,
  kA3 = 8,
  kA4 = 9,
  kA5 = 11,
  kA2 = 66,
  kA6 = 70,
};

enum class Feed { Automatic = 7, Manual = 4 };
enum class Orientation { Portrait = 1, Landscape = 2 };

struct PaperForm {
  std::string name;  // as the printer names it, at most 64 characters
  int paper = 0;
};

struct PageSetting {
  int paper = kA4;
  Feed feed = Feed::Automatic;
  Orientation orientation = Orientation::Portrait;
  bool operator==(const PageSetting&) const = default;
};

// The forms to offer, in the order to offer them: by default the A series from A2 to A6 in
// the printer's order with A4 first; every form by name (debug bit 4); A4 alone (bit 2).
std::vector<PaperForm> PrinterFormsLijst(const std::vector<PaperForm>& printerForms, std::int16_t debugBits);

}  // namespace tolbrix::winprint
