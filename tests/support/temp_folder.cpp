#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tolbrix::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device seed;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("tolbrix-test-" + std::to_string(seed()));
    if (fs::create_directory(candidate)) {
      // Private, as the command makes a home that it is given, so that it has nothing to say.
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only files and folders made by a test must not keep the folder alive.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

fs::path TempFolder::write(const std::string& name, const std::string& contents) const {
  const fs::path file = path_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << contents;
  return file;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

fs::path buildFolder() {
  if (const char* build = std::getenv("TOLBRIX_BUILD")) return build;
  return TOLBRIX_BUILD_DIR;
}

fs::path shippedTree() {
  return buildFolder() / "share" / "tolbrix" / "TOLBRIX";
}

fs::path sourceFolder() {
  if (const char* source = std::getenv("TOLBRIX_SOURCE")) return source;
  return TOLBRIX_SOURCE_DIR;
}

}  // namespace tolbrix::testing
