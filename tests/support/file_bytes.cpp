#include "support/file_bytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace tolbrix::testing {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string commandOutput(const std::string& command) {
  std::string output;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

void waitUntilUnlocked(const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 1000 && std::filesystem::exists(file); ++attempt) {
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    if (descriptor < 0) return;
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    if (free) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::map<std::string, std::size_t> filesWithHashes(const std::filesystem::path& folder) {
  std::map<std::string, std::size_t> files;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    if (entry.is_regular_file(failed))
      files[entry.path().filename().string()] = std::hash<std::string>{}(bytesOf(entry.path()));
  return files;
}

std::map<std::string, std::size_t> filesBelowWithHashes(const std::filesystem::path& folder) {
  std::map<std::string, std::size_t> files;
  std::error_code failed;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, failed);
       !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
    if (it->is_regular_file(failed))
      files[it->path().lexically_relative(folder).string()] = std::hash<std::string>{}(bytesOf(it->path()));
  return files;
}

std::vector<std::string> filesThatDiffer(const std::map<std::string, std::size_t>& before,
                                         const std::map<std::string, std::size_t>& after) {
  std::vector<std::string> differ;
  for (const auto& [name, hash] : before)
    if (const auto found = after.find(name); found == after.end() || found->second != hash)
      differ.push_back(name);
  for (const auto& [name, hash] : after)
    if (!before.contains(name)) differ.push_back(name);
  return differ;
}

}  // namespace tolbrix::testing
