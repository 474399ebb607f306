#include "platform/process/printers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/files/drive_path.h"
#include "platform/process/ascii_text.h"
#include "platform/process/desktop.h"
#include "platform/process/program.h"

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPortNames[] = {"PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
constexpr std::string_view kSection = "[PORTS]";
constexpr std::string_view kDefaultMarker = "system default destination:";

constexpr struct {
  std::string_view word;
  PortKind kind;
} kRouteKinds[] = {{"queue", PortKind::Queue}, {"file", PortKind::File}, {"device", PortKind::Device}};

std::string bare(std::string_view port) {
  std::string name = upperAscii(trimBlanks(port));
  if (name.ends_with(':')) name.pop_back();
  return name;
}

Error systemError(std::string_view what, std::string_view port, int code) {
  return Error{code, std::string(what) + " " + std::string(port) + ": " + std::strerror(code)};
}

Result<std::string> runLpstat() {
  const auto lpstat = findHostProgram("lpstat");
  if (!lpstat) return Error{0, "No printer: the printing system (CUPS) is not installed."};
  char name[] = "/tmp/tolbrix-lpstat-XXXXXX";
  const int output = mkstemp(name);
  if (output < 0) return Error{errno, "No printer: cannot ask the printing system."};
  close(output);
  const std::string command = lpstat->string() + " -d >" + name + " 2>/dev/null";
  auto ended = runAndWait({"/bin/sh", {"-c", command}, {}, std::nullopt});
  std::ifstream file(name);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  unlink(name);
  if (!ended) return ended.error();
  return text;
}

}  // namespace

bool isPortName(std::string_view name) {
  const std::string port = bare(name);
  return std::ranges::find(kPortNames, port) != std::end(kPortNames);
}

PortTable readPortSection(std::string_view iniText, std::vector<std::string>* problems) {
  PortTable table;
  bool inSection = false;
  std::size_t start = 0;
  while (start < iniText.size()) {
    const std::size_t end = std::min(iniText.find('\n', start), iniText.size());
    const std::string_view line = trimBlanks(iniText.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      inSection = upperAscii(line) == kSection;
      continue;
    }
    if (!inSection) continue;
    const auto equals = line.find('=');
    const std::string_view value =
        equals == std::string_view::npos ? "" : trimBlanks(line.substr(equals + 1));
    const auto blank = value.find_first_of(" \t");
    const std::string_view kind = value.substr(0, blank);
    const std::string_view target = blank == std::string_view::npos ? "" : trimBlanks(value.substr(blank));
    const auto known = std::ranges::find_if(
        kRouteKinds, [&](const auto& route) { return upperAscii(route.word) == upperAscii(kind); });
    const std::string port = equals == std::string_view::npos ? "" : bare(line.substr(0, equals));
    if (!isPortName(port) || known == std::end(kRouteKinds) ||
        (target.empty() && known->kind != PortKind::Queue)) {
      if (problems != nullptr) problems->emplace_back(line);
      continue;
    }
    table[port] = PortRoute{known->kind, std::string(target)};
  }
  return table;
}

PortRoute routeOf(std::string_view port, const PortTable& table) {
  const std::string name = bare(port);
  if (const auto found = table.find(name); found != table.end()) return found->second;
  if (name.starts_with("COM")) return {PortKind::Device, "/dev/ttyS" + std::to_string(name.back() - '1')};
  return {PortKind::Queue, ""};
}

std::optional<std::string> defaultQueueFrom(std::string_view lpstatOutput) {
  const auto marker = lpstatOutput.find(kDefaultMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  const std::string_view rest = lpstatOutput.substr(marker + kDefaultMarker.size());
  const std::string_view queue = trimBlanks(rest.substr(0, rest.find('\n')));
  if (queue.empty()) return std::nullopt;
  return std::string(queue);
}

Result<std::string> defaultPrinter() {
  auto output = runLpstat();
  if (!output) return output.error();
  const auto queue = defaultQueueFrom(*output);
  if (!queue) return Error{0, "No printer is set up: the printing system has no default printer."};
  return *queue;
}

PortOutput::~PortOutput() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!spool_.empty()) unlink(spool_.c_str());
}

PortOutput::PortOutput(PortOutput&& other) noexcept
    : port_(std::move(other.port_)),
      route_(std::move(other.route_)),
      spool_(std::exchange(other.spool_, {})),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

PortOutput& PortOutput::operator=(PortOutput&& other) noexcept {
  std::swap(port_, other.port_);
  std::swap(route_, other.route_);
  std::swap(spool_, other.spool_);
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

Result<PortOutput> PortOutput::open(std::string_view port, const PortRoute& route,
                                    const fs::path& linuxTarget) {
  PortOutput output;
  output.port_ = bare(port);
  output.route_ = route;
  switch (route.kind) {
    case PortKind::Queue: {
      if (output.route_.target.empty()) {
        auto queue = defaultPrinter();
        if (!queue) return queue.error();
        output.route_.target = *queue;
      }
      std::string spool = (fs::temp_directory_path() / "tolbrix-print-XXXXXX").string();
      output.descriptor_ = mkstemp(spool.data());
      if (output.descriptor_ < 0) return systemError("Cannot collect the job for", output.port_, errno);
      output.spool_ = spool;
      break;
    }
    case PortKind::File:
      output.descriptor_ = ::open(linuxTarget.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      break;
    case PortKind::Device:
      output.descriptor_ = ::open(route.target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      break;
  }
  if (output.descriptor_ < 0)
    return systemError("Cannot open", output.port_ + " (" + route.target + ")", errno);
  return output;
}

Status PortOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return systemError("Cannot write to", port_, errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Status PortOutput::close() {
  const int descriptor = std::exchange(descriptor_, -1);
  if (descriptor >= 0 && ::close(descriptor) != 0) return systemError("Cannot write to", port_, errno);
  if (route_.kind != PortKind::Queue || spool_.empty()) return {};

  const fs::path spool = std::exchange(spool_, {});
  const auto lp = findHostProgram("lp");
  Result<int> ended =
      lp ? runAndWait({*lp, {"-s", "-o", "raw", "-d", route_.target, spool.string()}, {}, std::nullopt})
         : Result<int>(Error{0, "No printer: the printing system (CUPS) is not installed."});
  unlink(spool.c_str());
  if (!ended) return ended.error();
  if (*ended != 0)
    return Error{0, "The printer " + route_.target + " did not take the job from " + port_ + "."};
  return {};
}

std::string nextPdfFile(std::string_view folder) {
  const auto taken = [](const std::string& dos) {
    const auto linux = toLinuxPath(dos);
    return linux && std::filesystem::exists(*linux);
  };
  for (int number = 1;; ++number) {
    char name[24];
    std::snprintf(name, sizeof name, "PRINT%03d.PDF", number);
    const std::string dos = std::string(folder) + name;
    if (!taken(dos) && !taken(unfinishedPdfFile(dos))) return dos;
  }
}

std::string unfinishedPdfFile(std::string_view file) {
  const auto last = file.find_last_of("\\:");
  const std::size_t name = last == std::string_view::npos ? 0 : last + 1;
  return std::string(file.substr(0, name)) + "." + std::string(file.substr(name));
}

}  // namespace tolbrix::platform
