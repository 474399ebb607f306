// A file's bytes as one string, for tests that compare what a program wrote; empty when the
// file cannot be read. A text's lines, without their CR LF or LF. And what a command prints,
// for tests that let an outside program judge a file. And the wait for a killed program to let
// go of a file that it held locked. And what a folder holds, to compare before and after a run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tolbrix::testing {

std::string bytesOf(const std::filesystem::path& file);
std::vector<std::string> linesOf(const std::string& text);
// What the shell command prints on its standard output; empty when it cannot be started.
std::string commandOutput(const std::string& command);
// Waits, up to ten seconds, until the file is gone or nobody holds its lock: a killed program
// that held large files mapped may still be letting go of them when the kill returns.
void waitUntilUnlocked(const std::filesystem::path& file);
// Every file of the folder, hidden ones too, with the hash of its bytes, by name.
std::map<std::string, std::size_t> filesWithHashes(const std::filesystem::path& folder);
// The same for every file below the folder, by its path from there.
std::map<std::string, std::size_t> filesBelowWithHashes(const std::filesystem::path& folder);
// The files that one of the two has and the other not, or has with other bytes.
std::vector<std::string> filesThatDiffer(const std::map<std::string, std::size_t>& before,
                                         const std::map<std::string, std::size_t>& after);

}  // namespace tolbrix::testing
