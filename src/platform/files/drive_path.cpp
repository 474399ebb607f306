#include "platform/files/drive_path.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/files/folder_names.h"
#include "platform/files/ini.h"
#include "platform/files/names.h"

namespace tolbrix::platform {

namespace fs = std::filesystem;

struct Drives::Table {
  std::array<std::optional<Drive>, 26> drives;
};

namespace {

std::optional<std::size_t> slotOf(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  return static_cast<std::size_t>(upper - 'A');
}

fs::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? fs::path(value) : fs::path();
}

constexpr std::string_view kInstallationFolder = "TOLBRIX";

// A program that lies in an installation folder and was started without the command that sets
// TOLBRIX_HOME (the checksum batch run by hand, say) belongs to that installation, as the main
// program started by the command does. The command lays that folder out as "TOLBRIX" exactly;
// the package's own program folder, "lib/tolbrix", is no installation.
fs::path installationOfThisProgram() {
  std::error_code failed;
  const fs::path folder = fs::read_symlink("/proc/self/exe", failed).parent_path();
  if (failed || folder.filename() != kInstallationFolder) return {};
  return folder.parent_path();
}

fs::path userHome() {
  const fs::path home = environmentPath("HOME");
  return home.empty() ? fs::path("/") : home;
}

fs::path expandHome(const std::string& path) {
  if (path == "~") return userHome();
  if (path.rfind("~/", 0) == 0) return userHome() / path.substr(2);
  return path;
}

std::uint64_t numberOr(const std::optional<std::string>& text, std::uint64_t fallback) {
  if (!text || text->empty()) return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text->c_str(), &end, 10);
  return *end == '\0' ? value : fallback;
}

bool isYes(const std::optional<std::string>& text) {
  return text && (sameName(*text, "yes") || sameName(*text, "true") || *text == "1");
}

// "[Drive X]" sections of devices.ini; see docs/formats/devices.ini.md.
std::vector<Drive> declaredDrives(const fs::path& devicesIni) {
  std::ifstream in(devicesIni, std::ios::binary);
  if (!in) return {};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Drive> drives;
  for (const auto& section : parseIni(text)) {
    if (section.name.size() != 7 || !sameName(section.name.substr(0, 6), "Drive ")) continue;
    const auto path = section.find("Path");
    if (!slotOf(section.name[6]) || !path || path->empty()) continue;
    Drive drive;
    drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(section.name[6])));
    drive.root = expandHome(*path).lexically_normal();
    drive.removable = isYes(section.find("Removable"));
    drive.capacity = numberOr(section.find("Capacity"), 0);
    drive.clusterSize = numberOr(section.find("Cluster"), 0);
    drives.push_back(drive);
  }
  return drives;
}

std::string withoutTrailingSeparator(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The components of a DOS path below its drive's root, and the drive letter.
struct DosPath {
  char letter = 0;
  std::vector<std::string> components;
};

std::vector<std::string> splitComponents(std::string_view text) {
  std::vector<std::string> components;
  while (!text.empty()) {
    const auto end = text.find('\\');
    const std::string_view part = text.substr(0, end);
    if (!part.empty()) components.emplace_back(part);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return components;
}

std::optional<DosPath> parseCurrentFolder() {
  const std::string current = Drives::instance().currentFolder();
  if (current.size() < 2) return std::nullopt;
  return DosPath{current[0], splitComponents(std::string_view(current).substr(2))};
}

// The absolute, normalised form of a DOS path; empty when it climbs above its drive's root.
std::optional<DosPath> absolute(std::string_view dosPath) {
  DosPath result;
  const bool hasDrive = dosPath.size() >= 2 && dosPath[1] == ':' && slotOf(dosPath[0]);
  std::string_view rest = hasDrive ? dosPath.substr(2) : dosPath;
  const auto current = parseCurrentFolder();
  const bool rooted = !rest.empty() && rest.front() == '\\';
  result.letter = hasDrive ? static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])))
                           : (current ? current->letter : 'C');
  if (!rooted && current && current->letter == result.letter) result.components = current->components;
  for (auto& part : splitComponents(rest)) {
    if (part.find('/') != std::string::npos || part.find('\0') != std::string::npos) return std::nullopt;
    if (part == ".") continue;
    if (part == "..") {
      if (result.components.empty()) return std::nullopt;
      result.components.pop_back();
      continue;
    }
    result.components.push_back(std::move(part));
  }
  return result;
}

bool isNulDevice(const std::string& name) {
  const std::string stem = name.substr(0, name.find('.'));
  return sameName(stem, "NUL");
}

}  // namespace

Drives::Drives() : table_(new Table) {
  reload();
}

Drives& Drives::instance() {
  static Drives drives;
  return drives;
}

fs::path Drives::home() {
  fs::path home = environmentPath("TOLBRIX_HOME");
  if (home.empty()) home = installationOfThisProgram();
  if (home.empty()) {
    const fs::path data = environmentPath("XDG_DATA_HOME");
    home = (data.empty() ? userHome() / ".local" / "share" : data) / "tolbrix";
  }
  return fs::absolute(home).lexically_normal();
}

void Drives::reload() {
  table_->drives = {};
  set(Drive{'R', "/", false, 0, 0});
  set(Drive{'H', userHome().lexically_normal(), false, 0, 0});
  for (const Drive& drive : declaredDrives(home() / "devices.ini")) set(drive);
  set(Drive{'C', home(), false, 0, 0});
}

void Drives::set(const Drive& drive) {
  if (const auto slot = slotOf(drive.letter)) {
    Drive stored = drive;
    stored.letter = static_cast<char>('A' + *slot);
    table_->drives[*slot] = stored;
  }
}

std::optional<Drive> Drives::find(char letter) const {
  const auto slot = slotOf(letter);
  return slot ? table_->drives[*slot] : std::nullopt;
}

std::optional<Drive> Drives::holding(const fs::path& linuxPath) const {
  const std::string path = withoutTrailingSeparator(linuxPath);
  std::optional<Drive> best;
  std::size_t bestLength = 0;
  for (const auto& drive : table_->drives) {
    if (!drive) continue;
    const std::string root = withoutTrailingSeparator(drive->root);
    const bool inside = root == "/" || path == root || path.rfind(root + "/", 0) == 0;
    if (inside && (!best || root.size() > bestLength)) {
      best = drive;
      bestLength = root.size();
    }
  }
  return best;
}

std::string Drives::currentFolder() const {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  std::string dos = error ? std::string() : toDosPath(current);
  if (dos.empty()) return "C:\\";
  if (dos.back() != '\\') dos += '\\';
  return dos;
}

std::optional<fs::path> toLinuxPath(std::string_view dosPath) {
  const auto path = absolute(dosPath);
  if (!path) return std::nullopt;
  if (!path->components.empty() && isNulDevice(path->components.back())) return fs::path("/dev/null");
  const auto drive = Drives::instance().find(path->letter);
  if (!drive) return std::nullopt;
  fs::path linux = drive->root;
  bool exists = true;
  for (const auto& component : path->components) {
    const auto onDisk = exists ? folder_names::find(linux, component) : std::nullopt;
    exists = onDisk.has_value();
    linux /= onDisk ? *onDisk : nameToUtf8(component);
  }
  return linux;
}

std::string toDosPath(const fs::path& linuxPath) {
  const fs::path normal = linuxPath.lexically_normal();
  const auto drive = Drives::instance().holding(normal);
  if (!drive) return "";
  const fs::path relative = normal.lexically_relative(drive->root);
  std::string dos = std::string(1, drive->letter) + ":\\";
  bool first = true;
  for (const auto& part : relative) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    if (!first) dos += '\\';
    dos += nameFromUtf8(name);
    first = false;
  }
  return dos;
}

std::string fromUserPath(std::string_view typed) {
  const std::string text(typed);
  const bool hasDrive = text.size() >= 2 && text[1] == ':';
  fs::path linux;
  if (text == "~" || text.rfind("~/", 0) == 0) {
    linux = expandHome(nameToUtf8(text));
  } else if (!text.empty() && text.front() == '/') {
    linux = nameToUtf8(text);
  } else if (!hasDrive && text.find('/') != std::string::npos && text.find('\\') == std::string::npos) {
    std::error_code error;
    linux = fs::current_path(error) / nameToUtf8(text);
  } else {
    return text;
  }
  std::string dos = toDosPath(linux);
  if (text.back() == '/' && !dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

}  // namespace tolbrix::platform
