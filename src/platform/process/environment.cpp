#include "platform/process/environment.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace tolbrix::platform {
namespace {

constexpr std::string_view kReportedSystem = "Windows_NT";
constexpr std::string_view kShell = "/bin/sh";

// Variables whose values are paths, kept as drive paths for the programs.
constexpr std::string_view kPathVariables[] = {"TEMP", "TMP"};

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool isPathVariable(std::string_view name) {
  return std::ranges::any_of(kPathVariables, [&](std::string_view known) { return sameName(name, known); });
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string processorName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) break;
    const auto start = line.find_first_not_of(' ', colon + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  utsname machine{};
  return uname(&machine) == 0 ? machine.machine : "";
}

// One "KEY=value" line of os-release; the value may be quoted, with backslash escapes.
std::optional<std::string> osReleaseValue(std::string_view line, std::string_view key) {
  if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=') return std::nullopt;
  std::string_view value = line.substr(key.size() + 1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
    return std::string(value);
  value = value.substr(1, value.size() - 2);
  std::string unquoted;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    unquoted += value[i];
  }
  return unquoted;
}

std::string wholeFile(const char* path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SystemRelease systemReleaseOf(std::string_view osRelease, std::string_view kernel) {
  SystemRelease system;
  system.bits = sizeof(void*) == 8 ? 64 : 32;
  system.build = std::string(kernel);
  for (const std::string& line : split(osRelease, '\n')) {
    if (const auto name = osReleaseValue(line, "NAME")) system.name = *name;
    if (const auto release = osReleaseValue(line, "VERSION_ID")) system.release = *release;
  }
  if (system.name.empty()) system.name = "Linux";
  return system;
}

SystemRelease systemRelease() {
  std::string text = wholeFile("/etc/os-release");
  if (text.empty()) text = wholeFile("/usr/lib/os-release");
  utsname machine{};
  return systemReleaseOf(text, uname(&machine) == 0 ? machine.release : "");
}

bool CaseBlindLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
  });
}

Environment Environment::fromEntries(const std::vector<std::string>& entries, const PathTranslator& paths) {
  Environment environment(paths);
  for (const std::string& entry : entries) {
    const auto equals = entry.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    environment.variables_[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return environment;
}

Environment Environment::fromHost(const PathTranslator& paths) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  Environment environment = fromEntries(entries, paths);
  environment.addReportedSystem();
  return environment;
}

// The host names no Windows folder, so "windir" stays unset; "OS" alone makes the programs
// offer to open their results, and the rest fills the technical-information page.
void Environment::addReportedSystem() {
  const auto report = [this](std::string_view name, std::string value) {
    if (variables_.contains(name)) return;
    variables_[std::string(name)] = value;
    reported_[std::string(name)] = std::move(value);
  };
  report("OS", std::string(kReportedSystem));
  const std::string shell = valueOr("SHELL");  // the user's own command line, as COMSPEC names it
  report("COMSPEC", shell.empty() ? std::string(kShell) : shell);
  report("NUMBER_OF_PROCESSORS", std::to_string(std::max(1U, std::thread::hardware_concurrency())));
  report("PROCESSOR_IDENTIFIER", processorName());
  if constexpr (sizeof(void*) == 8) report("ProgramFiles(x86)", "/usr/lib");

  const std::string temp = valueOr("TEMP", valueOr("TMP", valueOr("TMPDIR", "/tmp")));
  for (std::string_view name : kPathVariables) {
    const std::string linux = valueOr(name, temp);
    const std::string dos = looksLikeDrivePath(linux) ? linux : paths_.toDos(linux);
    if (dos.empty()) continue;
    variables_[std::string(name)] = dos;
    reported_[std::string(name)] = dos;
  }

  std::string dosPath;
  for (const std::string& folder : split(valueOr("PATH"), ':')) {
    const std::string dos = paths_.toDos(folder);
    if (dos.empty()) continue;
    if (!dosPath.empty()) dosPath += ';';
    dosPath += dos;
  }
  variables_["PATH"] = dosPath;
}

std::optional<std::string> Environment::get(std::string_view name) const {
  const auto found = variables_.find(name);
  if (found == variables_.end()) return std::nullopt;
  return found->second;
}

std::string Environment::valueOr(std::string_view name, std::string_view fallback) const {
  const auto value = get(name);
  return value && !value->empty() ? *value : std::string(fallback);
}

void Environment::set(std::string_view name, std::string_view value) {
  reported_.erase(std::string(name));
  const auto found = variables_.find(name);
  if (value.empty()) {
    if (found != variables_.end()) variables_.erase(found);
    return;
  }
  if (found != variables_.end()) {
    found->second = value;
  } else {
    variables_[std::string(name)] = value;
  }
}

std::vector<std::string> Environment::searchPath() const {
  return split(valueOr("PATH"), ';');
}

std::string Environment::linuxPathList(std::string_view dosList) const {
  std::string list;
  for (const std::string& folder : split(dosList, ';')) {
    const auto linux = looksLikeDrivePath(folder) ? paths_.toLinux(folder) : std::filesystem::path(folder);
    if (!linux) continue;
    if (!list.empty()) list += ':';
    list += linux->string();
  }
  return list;
}

std::vector<std::string> Environment::forChild() const {
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables_) {
    const auto reported = reported_.find(name);
    if (reported != reported_.end() && reported->second == value && !isPathVariable(name)) continue;
    std::string childValue = value;
    if (sameName(name, "PATH")) {
      childValue = linuxPathList(value);
    } else if (isPathVariable(name) && looksLikeDrivePath(value)) {
      const auto linux = paths_.toLinux(value);
      if (linux) childValue = linux->string();
    }
    entries.push_back(name + "=" + childValue);
  }
  return entries;
}

}  // namespace tolbrix::platform
