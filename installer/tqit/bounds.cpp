#include "installer/tqit/bounds.h"

#include <system_error>
#include <vector>

#include "platform/files/drive_path.h"

namespace tolbrix::tqit {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

void pushReversed(std::vector<std::string>& pending, const fs::path& path) {
  std::vector<std::string> parts;
  for (const auto& part : path.relative_path()) parts.push_back(part.string());
  pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// The path that the system reaches when it follows every link in `path`; below the first
// component that does not exist, the rest is taken as written. None for a loop of links.
std::optional<fs::path> physical(const fs::path& path) {
  std::vector<std::string> pending;
  pushReversed(pending, path);
  fs::path reached = "/";
  bool missing = false;
  int links = 0;
  while (!pending.empty()) {
    const std::string part = std::move(pending.back());
    pending.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / part;
    std::error_code failed;
    const fs::file_status status = missing ? fs::file_status() : fs::symlink_status(next, failed);
    if (!missing && fs::is_symlink(status)) {
      const fs::path target = fs::read_symlink(next, failed);
      if (failed || ++links > kMostLinks) return std::nullopt;
      if (target.is_absolute()) reached = "/";
      pushReversed(pending, target);
      continue;
    }
    missing = missing || !fs::exists(status);
    reached = next;
  }
  return reached;
}

std::optional<fs::path> physicalOf(const std::string& drivePath) {
  const auto linux = platform::toLinuxPath(drivePath);
  return linux ? physical(fs::absolute(*linux)) : std::nullopt;
}

}  // namespace

InstallationBounds::InstallationBounds(const std::string& folder) : root_(physicalOf(folder)) {}

bool InstallationBounds::holds(const std::string& path) const {
  const auto reached = physicalOf(path);
  if (!root_ || !reached) return false;
  const fs::path relative = reached->lexically_relative(*root_);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace tolbrix::tqit
