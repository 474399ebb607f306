#include "search/settings/common.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "search/terms/split.h"

namespace tolbrix::search {

namespace {

struct Language {
  std::string_view code;
  int number;
};
constexpr Language kLanguages[] = {{"NL", 1}, {"D", 2}, {"GB", 3}, {"F", 4}};
// Tested in this order when nothing else chooses, each present folder replacing the choice.
constexpr std::string_view kFolderOrder[] = {"GB", "F", "D", "NL"};
constexpr std::string_view kFallbackLanguage = "NL";
constexpr std::string_view kLanguageValue = "Language";

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string withBackslash(std::string text) {
  if (!text.empty() && text.back() != '\\') text += '\\';
  return text;
}

// -1 for a switch given without a value, else the number it holds (0 when it holds none).
std::int32_t levelOf(std::string_view value) {
  if (value.empty()) return 0;
  const std::string number = trimmed(value);
  if (number.empty()) return -1;
  std::int32_t level = 0;
  std::from_chars(number.data(), number.data() + number.size(), level);
  return level;
}

std::string chosenLanguage(std::span<const std::string> arguments, const platform::Registry& registry) {
  std::string code = ParamWaarde(arguments, "LANGUAGE");
  if (code.empty())
    code = registry.readString(platform::RegistryRoot::CurrentUser, "", kLanguageValue).value_or("");
  if (!code.empty()) return code;
  for (const std::string_view folder : kFolderOrder)
    if (platform::isFolder(folder)) code = folder;
  return code.empty() ? std::string(kFallbackLanguage) : code;
}

std::string tempFolder(std::span<const std::string> arguments) {
  const std::string given = trimmed(ParamWaarde(arguments, "TEMP"));
  if (!given.empty() && platform::isFolder(given)) {
    const auto path = platform::toLinuxPath(given);
    if (path) return withBackslash(platform::toDosPath(std::filesystem::absolute(*path)));
  }
  const std::string system =
      withBackslash(platform::toDosPath(std::filesystem::temp_directory_path())) + "TOLBRIX\\";
  if (const auto path = platform::toLinuxPath(system)) {
    std::error_code ignored;
    std::filesystem::create_directories(*path, ignored);
  }
  return system;
}

}  // namespace

std::string ParamWaarde(std::span<const std::string> arguments, std::string_view name) {
  std::string value;
  const std::string wanted = upper(name);
  for (std::string argument : arguments) {
    if (!argument.empty() && (argument.front() == '/' || argument.front() == '-')) argument.erase(0, 1);
    if (!upper(argument).starts_with(wanted)) continue;
    value = " ";
    if (const std::size_t mark = argument.find_first_of("=:"); mark != std::string::npos)
      value = argument.substr(mark + 1);
  }
  return value;
}

CommonSettings CommonInit(std::span<const std::string> arguments, platform::Registry& registry) {
  CommonSettings settings;
  settings.programDir = withBackslash(platform::Drives::instance().currentFolder());
  settings.debugLevel = levelOf(ParamWaarde(arguments, "DEBUG"));
  settings.developerLevel = levelOf(ParamWaarde(arguments, "DEVELOPER"));
  settings.tempDir = tempFolder(arguments);
  settings.languageCode = chosenLanguage(arguments, registry);
  (void)registry.writeString(platform::RegistryRoot::CurrentUser, "", kLanguageValue, settings.languageCode);
  settings.languageDir = settings.programDir + settings.languageCode + "\\";
  for (const auto& [code, number] : kLanguages)
    if (settings.languageCode == code) settings.languageNumber = number;
  return settings;
}

std::vector<std::string> catalogueFolders(const CommonSettings& settings) {
  std::vector<std::string> folders{settings.languageDir};
  for (const auto& [code, number] : kLanguages) {
    const std::string folder = settings.programDir + std::string(code) + "\\";
    if (upper(folder) != upper(settings.languageDir) && platform::isFolder(folder)) folders.push_back(folder);
  }
  return folders;
}

std::optional<std::string> languageFolderOf(std::string_view programDir, std::string_view absolutePath) {
  const std::string path = upper(absolutePath), installation = upper(programDir);
  for (const auto& [code, number] : kLanguages) {
    if (path.starts_with(installation + std::string(code) + "\\")) return std::string(code);
  }
  return std::nullopt;
}

std::string RegLezen(const platform::Registry& registry, std::string_view key, std::string_view name) {
  return registry
      .readString(platform::RegistryRoot::CurrentUser, std::string(kRegistryRoot) + std::string(key), name)
      .value_or("");
}

void RegSchrijven(platform::Registry& registry, std::string_view key, std::string_view name,
                  std::string_view value) {
  (void)registry.writeString(platform::RegistryRoot::CurrentUser,
                             std::string(kRegistryRoot) + std::string(key), name, value);
}

std::string PadAbsoluut(std::string_view base, std::string_view name) {
  const std::string path = upper(trimmed(name));
  if (path.empty() || path.find(':') != std::string::npos) return path;
  if (path.front() == '\\') return std::string(base.substr(0, 2)) + path;
  const std::string folder = upper(base);
  return path.find(folder) != std::string::npos ? path : folder + path;
}

PathParts PadDelen(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const std::size_t slash = path.rfind('\\');
  if (slash != std::string_view::npos) {
    parts.folder = std::string(path.substr(0, slash + 1));
    path.remove_prefix(slash + 1);
  }
  const std::size_t dot = path.rfind('.');
  parts.name = std::string(path.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = std::string(path.substr(dot));
  return parts;
}

bool IsAlleenLezen(std::string_view file) {
  const auto entry = platform::describe(file);
  return !entry || entry->readOnly;
}

WindowPlace parseWindowPlace(std::string_view stored) {
  WindowPlace place;
  std::string rest(stored);
  std::optional<int>* parts[] = {&place.width, &place.height, &place.left, &place.top};
  for (std::optional<int>* part : parts) {
    const std::string piece = SplitsVoor(rest, ",");
    int number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size()) *part = number;
  }
  return place;
}

std::string windowPlaceText(int width, int height, int left, int top) {
  return std::to_string(width) + "," + std::to_string(height) + "," + std::to_string(left) + "," +
         std::to_string(top);
}

}  // namespace tolbrix::search
