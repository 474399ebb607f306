// The command `tolbrix` in a prefix laid out as `cmake --install` lays it out, its programs and
// shipped files those of this build. The including test target defines where they lie
// relative to the command (TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN).
#pragma once

#include <filesystem>
#include <utility>

#include "support/temp_folder.h"

namespace tolbrix::testing {

inline const std::filesystem::path& installedCommand() {
  namespace fs = std::filesystem;
  static const TempFolder prefix;
  static const fs::path command = [] {
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    fs::copy_file(buildFolder() / "commands" / "tolbrix", bin / "tolbrix");
    for (const auto& [link, target] :
         {std::pair{bin / TOLBRIX_PROGRAMS_FROM_BIN, buildFolder() / "bin"},
          std::pair{bin / TOLBRIX_SHIPPED_FROM_BIN, buildFolder() / "share" / "tolbrix"}}) {
      const fs::path place = link.lexically_normal();
      fs::create_directories(place.parent_path());
      fs::create_directory_symlink(target, place.has_filename() ? place : place.parent_path());
    }
    return bin / "tolbrix";
  }();
  return command;
}

}  // namespace tolbrix::testing
