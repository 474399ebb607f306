#include "platform/files/open_files.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <utility>

namespace tolbrix::platform::open_files {

namespace {

using Identity = std::pair<dev_t, ino_t>;

struct Table {
  std::mutex mutex;
  std::map<Identity, int> counts;
  std::map<int, Identity> byDescriptor;
};

// Never destroyed: files held in other static tables are closed after main has returned, in
// an order that no table can rely on, and each close still looks its descriptor up here.
Table& table() {
  static Table* const instance = new Table;
  return *instance;
}

}  // namespace

void opened(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return;
  Table& open = table();
  const std::lock_guard guard(open.mutex);
  const Identity identity{info.st_dev, info.st_ino};
  ++open.counts[identity];
  open.byDescriptor[descriptor] = identity;
}

void closed(int descriptor) {
  Table& open = table();
  const std::lock_guard guard(open.mutex);
  const auto it = open.byDescriptor.find(descriptor);
  if (it == open.byDescriptor.end()) return;
  if (--open.counts[it->second] == 0) open.counts.erase(it->second);
  open.byDescriptor.erase(it);
}

bool isOpen(const std::filesystem::path& linuxPath) {
  struct stat info {};
  if (::stat(linuxPath.c_str(), &info) != 0) return false;
  Table& open = table();
  const std::lock_guard guard(open.mutex);
  return open.counts.contains(Identity{info.st_dev, info.st_ino});
}

}  // namespace tolbrix::platform::open_files
