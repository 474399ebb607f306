#include "archiver/paths.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tolbrix::archiver {

std::optional<std::filesystem::path> localPath(std::string_view given) {
  const bool hasDrive =
      given.size() >= 2 && given[1] == ':' && std::isalpha(static_cast<unsigned char>(given[0]));
  if (hasDrive) return std::nullopt;
  std::string path(given);
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::filesystem::path(path);
}

}  // namespace tolbrix::archiver
