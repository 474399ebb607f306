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
