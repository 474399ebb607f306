// devices.ini, which the user writes: its drives declared and every DOS path on them turned into
// a Linux path, which must stay below the drive's own folder; its port routes read; and the INI
// form written again, which must read back as the same sections.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files/drive_path.h"
#include "platform/files/ini.h"
#include "platform/process/printers.h"
#include "setting/shipped_setting.h"

namespace {

namespace fs = std::filesystem;
using namespace tolbrix::platform;

// $TOLBRIX_HOME, set before the drive table is first made.
const fs::path& home() {
  static const fs::path folder = [] {
    const fs::path made = tolbrix::fuzzing::workFolder() / "home";
    fs::create_directories(made);
    ::setenv("TOLBRIX_HOME", made.c_str(), 1);
    return made;
  }();
  return folder;
}

bool within(const fs::path& path, const fs::path& root) {
  const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

void checkDrive(char letter) {
  const auto drive = Drives::instance().find(letter);
  if (!drive) return;
  const std::string d(1, letter);
  for (const std::string& path :
       {d + ":\\", d + ":\\A\\..\\B.TXT", d + ":\\..\\X", d + ":\\A\\.\\..\\..\\X", d + ":NUL"})
    if (const auto linux = toLinuxPath(path); linux && !within(*linux, drive->root) && *linux != "/dev/null")
      std::abort();
}

bool sameSections(const std::vector<IniSection>& a, const std::vector<IniSection>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].values != b[i].values) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ofstream(home() / "devices.ini", std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  Drives::instance().reload();
  for (char letter = 'A'; letter <= 'Z'; ++letter) checkDrive(letter);

  const PortTable ports = readPortSection(text);
  for (const char* port : {"LPT1", "LPT2:", "PRN", "COM1", "COM4"}) static_cast<void>(routeOf(port, ports));

  const auto sections = parseIni(text);
  if (!sameSections(parseIni(formatIni(sections)), sections)) std::abort();
  return 0;
}
