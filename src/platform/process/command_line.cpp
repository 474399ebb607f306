#include "platform/process/command_line.h"

namespace tolbrix::platform {
namespace {

std::vector<std::string>& storedLine() {
  static std::vector<std::string> line;
  return line;
}

}  // namespace

void setCommandLine(int argc, const char* const* argv) {
  storedLine().assign(argv, argv + argc);
}

const std::vector<std::string>& commandLine() {
  return storedLine();
}

std::string argumentLine() {
  std::string line;
  const auto& words = storedLine();
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!line.empty()) line += ' ';
    const bool quote = words[i].find(' ') != std::string::npos;
    line += quote ? '"' + words[i] + '"' : words[i];
  }
  return line;
}

}  // namespace tolbrix::platform
