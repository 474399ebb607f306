// A package changes the installation and nothing else. Every file that it names must lie in the
// installation folder once drives, case-blind look-up, ".." and symbolic links are resolved as
// the file operations will resolve them, so that no name, however written, reaches the user's
// home, the root or the folders beside the installation.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tolbrix::tqit {

class InstallationBounds {
 public:
  // `folder` is the installation folder as a drive path ("C:\TOLBRIX\").
  explicit InstallationBounds(const std::string& folder);
  // Whether the drive path names the installation folder or something below it.
  bool holds(const std::string& path) const;

 private:
  std::optional<std::filesystem::path> root_;
};

}  // namespace tolbrix::tqit
