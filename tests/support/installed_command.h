// The `tolbrix` command in a prefix laid out as `cmake --install` lays it out, its programs and
// shipped files those of this build, for journeys that start the system the way a user does.
#pragma once

#include <filesystem>
#include <string>

namespace tolbrix::testing {

// programsFromBin and shippedFromBin are the install layout's folders relative to bin/.
std::filesystem::path installedCommand(const std::string& programsFromBin, const std::string& shippedFromBin);

}  // namespace tolbrix::testing
