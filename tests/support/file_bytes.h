// A file's bytes as one string, for tests that compare what a program wrote; empty when the
// file cannot be read.
#pragma once

#include <filesystem>
#include <string>

namespace tolbrix::testing {

std::string bytesOf(const std::filesystem::path& file);

}  // namespace tolbrix::testing
