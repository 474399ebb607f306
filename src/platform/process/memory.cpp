#include "platform/process/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace tolbrix::platform {
namespace {

std::size_t pagesFor(std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  return (bytes + kPage - 1) / kPage * kPage;
}

// The number after "name:" in a file of such lines (/proc/meminfo, /proc/self/status).
std::optional<std::size_t> kilobytesIn(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with(name + ":")) continue;
    try {
      return static_cast<std::size_t>(std::stoull(line.substr(name.size() + 1)));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> availableMemoryKilobytes() {
  return kilobytesIn("/proc/meminfo", "MemAvailable");
}

std::optional<std::size_t> freeStackKilobytes() {
  rlimit limit{};
  const auto used = kilobytesIn("/proc/self/status", "VmStk");
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || !used) return std::nullopt;
  const std::size_t whole = limit.rlim_cur / 1024;
  return whole > *used ? whole - *used : 0;
}

void giveBackFreeMemory() {
  (void)malloc_trim(0);
}

// The room is mapped a large page longer than asked, and what lies before the first large page
// boundary and after the end is given back at once, so that the room starts on a boundary.
void* takeLargePaged(std::size_t bytes) {
  const std::size_t length = pagesFor(bytes);
  const std::size_t mapped = length + kLargePage;
  void* const whole = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (whole == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(whole);
  const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
  if (const std::size_t head = aligned - start; head > 0) (void)munmap(whole, head);
  if (const std::size_t tail = start + mapped - (aligned + length); tail > 0)
    (void)munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* const room = reinterpret_cast<void*>(aligned);
  (void)madvise(room, length, MADV_HUGEPAGE);  // a hint: without it the room has small pages
  return room;
}

void giveBackLargePaged(void* room, std::size_t bytes) {
  if (room != nullptr) (void)munmap(room, pagesFor(bytes));
}

}  // namespace tolbrix::platform
