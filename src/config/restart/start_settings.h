// Settings that take effect when the program starts again: the keyboard layout in the batch
// TQ-KBD.BAT, the window resolution in DOSBOX.CFG and the console font height in the registry.
// These functions hold their formats; the screens that change them end the program afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::config {

inline constexpr std::string_view kKeyboardBatch = "TQ-KBD.BAT";
inline constexpr std::string_view kDosboxConfiguration = "DOSBOX.CFG";
inline constexpr std::string_view kRestartRequest = "RESTART.TQ";

// The layout code of the batch's lines: the second line's (or the only one's) code after
// "KEYB" or "KB16"; "" when it has none.
std::string keyboardCodeOf(const std::vector<std::string>& lines);
// The batch for a code; keyb chooses the driver KEYB over KB16.
std::vector<std::string> keyboardBatchLines(std::string_view code, bool keyb);

// The resolutions offered: the window's, then full screen's.
struct Resolution {
  std::string_view window;
  std::string_view full;
};
inline constexpr Resolution kResolutions[] = {{"640x400", "640x480"},
                                              {"800x500", "800x600"},
                                              {"1024x640", "1024x768"},
                                              {"1280x800", "1280x1024"},
                                              {"1600x1000", "1600x1200"}};
// The window resolution set in the configuration; nothing without the setting on a later line.
std::optional<std::string> windowResolution(std::string_view configuration);
// The offered resolution (1-based) of a window value; 1 when it is none of them.
int resolutionItem(std::string_view window);
// The configuration with both resolutions of the item; nothing without the window setting.
std::optional<std::string> withResolution(std::string_view configuration, int item);

// The registry key of the program's console window, named after its folder and program file.
std::string consoleFontKey(std::string_view currentFolder);
inline constexpr int kSmallestFontHeight = 5, kLargestFontHeight = 72, kDefaultFontHeight = 18;
int fontHeightOf(std::uint32_t fontSize);  // the height in the upper 16 bits; 0 gives the default

// A switch on the command line, anywhere and in this exact case.
bool hasSwitch(std::string_view commandLine, std::string_view name);

}  // namespace tolbrix::config
