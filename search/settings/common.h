// What every form of the search tool shares: the switches, the folders and the language, its
// settings in the registry, and the small path routines of its settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace tolbrix::search {

// A switch's value: nothing when absent, one blank when given without a value. A switch is the
// start of an argument, without case, after an optional "/" or "-", its value after "=" or ":".
std::string ParamWaarde(std::span<const std::string> arguments, std::string_view name);

struct CommonSettings {
  std::string programDir;    // the current folder at start, ending in "\"
  std::string languageCode;  // as chosen, case kept
  int languageNumber = 0;    // 1 NL, 2 D, 3 GB, 4 F, else 0
  std::string languageDir;   // programDir + code + "\": the catalogue folder as well
  std::string tempDir;       // ending in "\"
  std::int32_t debugLevel = 0;
  std::int32_t developerLevel = 0;
};

// The settings at start: switches first, then the remembered language, then the language
// folders present; the language chosen is remembered again.
CommonSettings CommonInit(std::span<const std::string> arguments, platform::Registry& registry);

// The language folders of the installation whose catalogue a search file's genealogy may lie in:
// the tool's own first, then each other one present, in the order NL, D, GB, F.
std::vector<std::string> catalogueFolders(const CommonSettings& settings);

// The language folder below the installation folder that a path made absolute lies in ("GB"),
// or nothing for a path outside them.
std::optional<std::string> languageFolderOf(std::string_view programDir, std::string_view absolutePath);

// The search tool's own keys lie below this one; the language lies at the top.
inline constexpr std::string_view kRegistryRoot = "\\Software\\TQZOEK\\";
inline constexpr std::string_view kConfigurationKey = "Configuration";

std::string RegLezen(const platform::Registry& registry, std::string_view key, std::string_view name);
void RegSchrijven(platform::Registry& registry, std::string_view key, std::string_view name,
                  std::string_view value);

// A name made absolute against a folder and upper-cased; a name with a drive stays as it is.
std::string PadAbsoluut(std::string_view base, std::string_view name);

struct PathParts {
  std::string drive, folder, name, extension;  // "C:", "\APP\", "SMITH", ".PZ1"
};
PathParts PadDelen(std::string_view path);

// A missing file, or one whose attributes cannot be read, counts as read-only.
bool IsAlleenLezen(std::string_view file);

// A form's size and place as kept in the registry: "width,height,left,top", each part optional.
struct WindowPlace {
  std::optional<int> width, height, left, top;
  bool operator==(const WindowPlace&) const = default;
};
WindowPlace parseWindowPlace(std::string_view stored);
std::string windowPlaceText(int width, int height, int left, int top);

}  // namespace tolbrix::search
