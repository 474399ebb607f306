// Whether a window can be shown, asked before the window toolkit is started: the toolkit waits
// for ever on a display server that accepts a connection and never answers, and aborts on one
// that is gone.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace tolbrix::platform {

// How long a display server has to answer the first words of its protocol.
inline constexpr std::chrono::milliseconds kDisplayAnswerTime{2000};

// The display that a window can be shown on. A variable left set by a closed session names a
// server that no longer answers, so a display counts only when its server answers within
// kDisplayAnswerTime: X first, else Wayland, when the toolkit has a back end for it among the
// files of `toolkitBackEnds` (nothing given: taken as there).
enum class Display { None, X11, Wayland };
Display reachableDisplay(const std::optional<std::filesystem::path>& toolkitBackEnds = std::nullopt);
inline bool hasDisplay() {
  return reachableDisplay() != Display::None;
}

}  // namespace tolbrix::platform
