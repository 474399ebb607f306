// The programs hand drive paths ("C:\TOLBRIX\TEXT\A.HTM") to the process layer; a Linux
// program must receive the Linux path instead, and a Linux path the programs read (TEMP, PATH)
// must reach them as a drive path. This pair of conversions is passed in, so that the layer's
// logic can be tried on a drive table of a test's own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::platform {

struct PathTranslator {
  // Empty when the drive path names no known drive.
  std::function<std::optional<std::filesystem::path>(std::string_view dosPath)> toLinux;
  // "" when no drive holds the Linux path.
  std::function<std::string(const std::filesystem::path& linuxPath)> toDos;
};

// The translator of the installation's drive table (drive_path.h).
PathTranslator driveTableTranslator();

// True for "C:", "C:\X", "c:NAME": a word that the programs mean as a drive path.
bool looksLikeDrivePath(std::string_view word);

}  // namespace tolbrix::platform
