#include "winprint/files/file_helpers.h"

#include <algorithm>
#include <cctype>

#include "base/io/file_numbers.h"
#include "platform/files/folder.h"

namespace tolbrix::winprint {
namespace {

struct ModeLetters {
  char mode;
  std::string_view accesses[4];
};

// Which access letters each mode allows; the lock letters are the same for every mode.
constexpr ModeLetters kModes[] = {
    {'A', {"", "W"}}, {'B', {"", "R", "W", "RW"}}, {'I', {"", "R"}},
    {'O', {"", "W"}}, {'R', {"", "R", "W", "RW"}},
};
constexpr std::string_view kLocks[] = {"", "S", "R", "W", "RW"};

bool allowed(char mode, std::string_view access, std::string_view lock) {
  if (std::find(std::begin(kLocks), std::end(kLocks), lock) == std::end(kLocks)) return false;
  for (const auto& letters : kModes) {
    if (letters.mode != mode) continue;
    // An unused slot of the table is empty too, so "" is always among the allowed letters.
    return std::find(std::begin(letters.accesses), std::end(letters.accesses), access) !=
           std::end(letters.accesses);
  }
  return false;
}

constexpr std::string_view kProbeBytes = "TOLBRIX";

}  // namespace

int BestandOpenen(std::string_view name, std::string_view mode, std::string_view access,
                  std::string_view lock, int length) {
  if (mode.size() != 1) return 0;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0])));
  if (!allowed(upper, access, lock)) return 0;
  return base::OpenenBestand(name, std::string_view(&upper, 1), access, lock, length);
}

bool SchrijfTest(std::string_view path) {
  if (path.find(' ') != std::string_view::npos) return false;
  if (platform::describe(path)) return true;
  const int number = BestandOpenen(path, "B", "", "", 4096);
  if (number == 0) return false;
  const bool written = base::writeBytes(number, kProbeBytes).ok();
  base::SluitenBestand(number);
  const bool removed = platform::removeFile(path).ok();
  return written && removed;
}

std::string SplitsVoor(std::string& text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string::npos) {
    std::string whole = std::move(text);
    text.clear();
    return whole;
  }
  std::string before = text.substr(0, at);
  text.erase(0, at + separator.size());
  return before;
}

bool isReady(std::string_view name) {
  const base::FileNumberGuard file(BestandOpenen(name, "I", "R", "W"));
  return static_cast<bool>(file);
}

}  // namespace tolbrix::winprint

namespace tolbrix::winprint {

std::optional<std::string> readClosedFile(std::string_view name) {
  const base::FileNumberGuard file(BestandOpenen(name, "I", "R", "W"));
  platform::File* handle = base::OSHandle(file.get());
  if (!handle) return std::nullopt;
  std::string bytes;
  std::byte chunk[16384];
  for (;;) {
    auto read = handle->read(chunk);
    if (!read) return std::nullopt;
    bytes.append(reinterpret_cast<const char*>(chunk), *read);
    if (*read < sizeof chunk) return bytes;
  }
}

}  // namespace tolbrix::winprint
