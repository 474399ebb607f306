// A drive table of a test's own: C: is a temporary folder, and nothing else exists.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/process/path_translator.h"
#include "support/temp_folder.h"

namespace tolbrix::platform::testing {

inline PathTranslator driveCIn(const std::filesystem::path& root) {
  return {[root](std::string_view dosPath) -> std::optional<std::filesystem::path> {
            if (dosPath.size() < 2 || (dosPath[0] != 'C' && dosPath[0] != 'c') || dosPath[1] != ':')
              return {};
            std::string rest(dosPath.substr(2));
            for (char& c : rest) c = c == '\\' ? '/' : c;
            while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            return rest.empty() ? root : root / rest;
          },
          [root](const std::filesystem::path& linuxPath) -> std::string {
            const std::string full = linuxPath.string();
            if (full.rfind(root.string(), 0) != 0) return "";
            std::string rest = full.substr(root.string().size());
            for (char& c : rest) c = c == '/' ? '\\' : c;
            return "C:" + (rest.empty() ? std::string("\\") : rest);
          }};
}

// Writes a shell script that the tests use as a program.
inline std::filesystem::path writeScript(const tolbrix::testing::TempFolder& folder, const std::string& name,
                                         const std::string& body) {
  const auto path = folder.write(name, "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), 0755);
  return path;
}

}  // namespace tolbrix::platform::testing
