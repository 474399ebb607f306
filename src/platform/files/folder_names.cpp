#include "platform/files/folder_names.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

#include "platform/files/names.h"

namespace tolbrix::platform::folder_names {

namespace {

struct Folder {
  timespec changed{};
  std::unordered_map<std::string, std::string> byUpperName;  // upper cp1252 -> name on disk
};

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Folder> folders;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

std::optional<timespec> changeTime(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return info.st_mtim;
}

bool same(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string keyOf(const std::string& diskName) {
  return upperName(nameFromUtf8(diskName));
}

Folder readFolder(const std::filesystem::path& folder, const timespec& changed) {
  Folder read{changed, {}};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string diskName = entry.path().filename().string();
    read.byUpperName.emplace(keyOf(diskName), diskName);
  }
  return read;
}

}  // namespace

std::optional<std::string> find(const std::filesystem::path& folder, std::string_view name) {
  const std::string exact = nameToUtf8(name);
  struct stat info {};
  if (::lstat((folder / exact).c_str(), &info) == 0) return exact;
  const auto changed = changeTime(folder);
  if (!changed) return std::nullopt;

  Cache& kept = cache();
  const std::lock_guard guard(kept.mutex);
  auto it = kept.folders.find(folder.string());
  if (it == kept.folders.end() || !same(it->second.changed, *changed)) {
    it = kept.folders.insert_or_assign(folder.string(), readFolder(folder, *changed)).first;
  }
  const auto match = it->second.byUpperName.find(upperName(name));
  if (match == it->second.byUpperName.end()) return std::nullopt;
  return match->second;
}

void added(const std::filesystem::path& path) {
  Cache& kept = cache();
  const std::lock_guard guard(kept.mutex);
  const auto it = kept.folders.find(path.parent_path().string());
  if (it == kept.folders.end()) return;
  const auto changed = changeTime(path.parent_path());
  if (!changed) return;
  it->second.byUpperName.emplace(keyOf(path.filename().string()), path.filename().string());
  it->second.changed = *changed;
}

void removed(const std::filesystem::path& path) {
  Cache& kept = cache();
  const std::lock_guard guard(kept.mutex);
  const auto it = kept.folders.find(path.parent_path().string());
  if (it == kept.folders.end()) return;
  const auto changed = changeTime(path.parent_path());
  if (!changed) return;
  const auto match = it->second.byUpperName.find(keyOf(path.filename().string()));
  if (match != it->second.byUpperName.end() && match->second == path.filename().string()) {
    it->second.byUpperName.erase(match);
  }
  it->second.changed = *changed;
}

}  // namespace tolbrix::platform::folder_names
