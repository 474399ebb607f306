// A file's bytes as one string, for tests that compare what a program wrote; empty when the
// file cannot be read. And a text's lines, without their CR LF or LF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolbrix::testing {

std::string bytesOf(const std::filesystem::path& file);
std::vector<std::string> linesOf(const std::string& text);

}  // namespace tolbrix::testing
