#include "support/example_family.h"

#include <cstdlib>
#include <fstream>

#include "support/file_bytes.h"

namespace tolbrix::testing {

std::string exampleFamilySource() {
  return bytesOf(std::filesystem::path(TOLBRIX_SOURCE_DIR) / "data" / "example" / "family.txt");
}

bool makeFamily(std::string_view source, const std::filesystem::path& installation) {
  const std::filesystem::path file = installation.parent_path() / "family-source.txt";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << source;
  const std::string command = std::string(TOLBRIX_BUILD_DIR) + "/tools/bin/examplefamily '" + file.string() +
                              "' '" + installation.string() + "' > /dev/null";
  const bool made = std::system(command.c_str()) == 0;
  std::filesystem::remove(file);
  return made;
}

}  // namespace tolbrix::testing
