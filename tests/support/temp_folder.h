// A folder of its own for one test, removed again when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace tolbrix::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Writes a file below the folder, creating its folders, and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Where the build put its programs and generated files.
std::filesystem::path buildFolder();
std::filesystem::path sourceFolder();
// The installation folder that the build lays out with every shipped file.
std::filesystem::path shippedTree();

}  // namespace tolbrix::testing
