#include "base/io/service_routines.h"

#include <filesystem>
#include <system_error>

#include "base/io/folders.h"
#include "platform/files/drive_path.h"
#include "platform/files/file.h"

namespace tolbrix::base {

bool MKDIRstil(std::string_view folder) {
  const auto path = platform::toLinuxPath(folder);
  if (!path) return false;
  std::error_code error;
  return std::filesystem::create_directory(*path, error) && !error;
}

std::string GeldigeBestandsnaam(std::string_view text) {
  constexpr std::string_view kRefused = "/*?\"<>|";
  std::string name(text);
  bool colonSeen = false;
  for (char& c : name) {
    if (c == ':') {
      if (colonSeen) c = '_';
      colonSeen = true;
    } else if (kRefused.find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return name;
}

void RestartMarkeren() {
  auto file = platform::File::open(
      TEMPPATH + "RESTART.TQ",
      {.access = platform::Access::Write, .existing = platform::Existing::Truncate, .lockHead = true});
  if (!file) return;
  (void)file->write(std::string_view("RESTART\r\n"));
  (void)file->close();
}

}  // namespace tolbrix::base
