// The environment as the programs expect to find it. They were written for a Windows-like
// system: "OS" tells them so, TEMP and PATH hold drive paths, and the processor count and
// name are there for the technical-information page. A child process gets the Linux form back.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/path_translator.h"

namespace tolbrix::platform {

// Names compare without regard to case, as the programs expect.
struct CaseBlindLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// The running system as a support page names it: its own name and release from os-release,
// and the kernel's release as its build.
struct SystemRelease {
  std::string name;     // "Debian GNU/Linux"; "Linux" when os-release does not say
  std::string release;  // "12"; empty when unknown
  std::string build;    // "6.1.0-18-amd64"; empty when unknown
  int bits = 64;
};
// From the text of an os-release file and the kernel's release.
SystemRelease systemReleaseOf(std::string_view osRelease, std::string_view kernel);
// This machine's, from /etc/os-release (or /usr/lib/os-release) and the kernel.
SystemRelease systemRelease();

class Environment {
 public:
  // The host's environment as the programs see it.
  static Environment fromHost(const PathTranslator& paths);
  // An environment of exactly these "NAME=value" entries, nothing added (for tests).
  static Environment fromEntries(const std::vector<std::string>& entries, const PathTranslator& paths);

  std::optional<std::string> get(std::string_view name) const;
  std::string valueOr(std::string_view name, std::string_view fallback = "") const;
  void set(std::string_view name, std::string_view value);  // an empty value removes the name
  const std::map<std::string, std::string, CaseBlindLess>& variables() const { return variables_; }

  // The search path as drive paths, in order ("SET PATH=C:\TOLBRIX;%PATH%" keeps working).
  std::vector<std::string> searchPath() const;

  // "NAME=value" entries for a Linux child: PATH, TEMP and TMP in Linux form, and without the
  // values that only describe this layer to the programs.
  std::vector<std::string> forChild() const;

 private:
  explicit Environment(const PathTranslator& paths) : paths_(paths) {}
  void addReportedSystem();
  std::string linuxPathList(std::string_view dosList) const;

  PathTranslator paths_;
  std::map<std::string, std::string, CaseBlindLess> variables_;
  std::map<std::string, std::string, CaseBlindLess> reported_;  // values this layer made up
};

}  // namespace tolbrix::platform
