// Genealogies made from a family source, as the build makes the example family: a test changes
// the shipped source (a hostile name, a person without a name) and lays the result into an
// installation of its own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolbrix::testing {

// The example family's source as it is shipped.
std::string exampleFamilySource();

// Writes the genealogies of the source into the installation (its TOLBRIX folder); false, with
// the reason on the error stream, when the source is refused.
[[nodiscard]] bool makeFamily(std::string_view source, const std::filesystem::path& installation);

}  // namespace tolbrix::testing
