#include "support/file_bytes.h"

#include <fstream>
#include <sstream>

namespace tolbrix::testing {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tolbrix::testing
