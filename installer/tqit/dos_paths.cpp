#include "installer/tqit/dos_paths.h"

#include <vector>

#include "platform/files/names.h"

namespace tolbrix::tqit {

std::string upper(std::string_view text) {
  return platform::upperName(text);
}

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

namespace {

bool hasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':';
}

}  // namespace

std::string absolutePath(std::string_view name, std::string_view current) {
  std::string joined;
  if (hasDrive(name)) {
    joined = name.size() > 2 && name[2] == '\\'
                 ? std::string(name)
                 : std::string(name.substr(0, 2)) + "\\" + std::string(name.substr(2));
  } else if (!name.empty() && name[0] == '\\') {
    joined = std::string(current.substr(0, 2)) + std::string(name);
  } else {
    joined = std::string(current) + std::string(name);
  }
  const bool folder = endsWith(joined, "\\");
  std::vector<std::string> parts;
  std::size_t start = 3;
  while (start <= joined.size()) {
    auto end = joined.find('\\', start);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result = joined.substr(0, 3);
  for (std::size_t i = 0; i < parts.size(); ++i)
    result += parts[i] + (i + 1 < parts.size() || folder ? "\\" : "");
  return upper(result);
}

std::string folderOf(std::string_view path) {
  const auto slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string fileNameOf(std::string_view path) {
  const auto slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string extensionOf(std::string_view path) {
  const std::string name = fileNameOf(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string withoutExtension(std::string_view path) {
  return std::string(path.substr(0, path.size() - extensionOf(path).size()));
}

std::string relativeTo(std::string_view path, std::string_view current) {
  if (!current.empty() && path.size() > current.size() && startsWith(path, current)) {
    return std::string(path.substr(current.size()));
  }
  return std::string(path);
}

std::string parentFolder(std::string_view folder) {
  if (folder.size() <= 3) return std::string(folder);
  return folderOf(folder.substr(0, folder.size() - 1));
}

}  // namespace tolbrix::tqit
