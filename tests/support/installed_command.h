// The `tolbrix` command in a prefix laid out as `cmake --install` lays it out, its programs and
// shipped files those of this build, for journeys that start the system the way a user does.
#pragma once

#include <filesystem>
#include <string>

namespace tolbrix::testing {

// programsFromBin and shippedFromBin are the install layout's folders relative to bin/.
std::filesystem::path installedCommand(const std::string& programsFromBin, const std::string& shippedFromBin);

#ifdef TOLBRIX_PROGRAMS_FROM_BIN
// The same for a test target that names the layout's folders.
inline std::filesystem::path installedCommand() {
  return installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN);
}
#endif

}  // namespace tolbrix::testing
