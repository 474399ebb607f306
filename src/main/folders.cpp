#include "main/folders.h"

#include <filesystem>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/registry_helpers.h"
#include "base/io/service_routines.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/text/text_lines.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "platform/files/drive_path.h"

namespace tolbrix::main {

namespace {

constexpr std::string_view kStartupTexts = "TOLBRIX.TXT";
constexpr std::string_view kProbe = "TOLBRIX.TMP";
constexpr char kSeparator = '\\';
constexpr int kMenuRow = 13, kMenuColumn = 40;
constexpr int kLanguageMenuFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                                   base::kMenuSaveScreen | base::kMenuEmptyRows;

// The language chosen from the menu, by its folder's name ("GB"), kept for the next start.
constexpr std::string_view kChoiceKey = "Software\\TOLBRIX\\4.0";
constexpr std::string_view kChoiceValue = "Language";
// The language code that the main program last ran in, which the search tool follows; it lies
// straight under the user's key, where the search tool reads it.
constexpr std::string_view kLastUsedKey = "";
constexpr std::string_view kLastUsedValue = "Language";

std::string withSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != kSeparator) folder += kSeparator;
  return folder;
}

bool isAbsolute(std::string_view dos) {
  return (dos.size() >= 2 && dos[1] == ':') || dos.starts_with(kSeparator);
}

// What the system reports as the current folder after changing into it: absolute, with the
// stored case of every name and no "." or "..".
std::optional<std::string> absoluteFolder(std::string_view dos) {
  std::string full =
      isAbsolute(dos) ? std::string(dos) : platform::Drives::instance().currentFolder() + std::string(dos);
  if (full.starts_with(kSeparator)) full = platform::Drives::instance().currentFolder().substr(0, 2) + full;
  const auto linux = platform::toLinuxPath(full);
  if (!linux) return std::nullopt;
  std::error_code error;
  const auto canonical = std::filesystem::weakly_canonical(*linux, error);
  if (error || !std::filesystem::is_directory(canonical, error)) return std::nullopt;
  const std::string back = platform::toDosPath(canonical);
  if (back.empty()) return std::nullopt;
  return withSeparator(back);
}

// The code of the language chosen before, else of the one the program last ran in.
std::string languageInUse() {
  const std::string chosen = base::RegLeesString(base::RegistryRoot::CurrentUser, kChoiceKey, kChoiceValue);
  if (!chosen.empty()) return chosen;
  return base::RegLeesString(base::RegistryRoot::CurrentUser, kLastUsedKey, kLastUsedValue);
}

// The language menu opens on the language in use, so that Enter alone keeps it.
int menuPositionOf(const std::vector<Language>& installed, const std::string& code) {
  const std::string folder = withSeparator(base::UPCASE(code));
  for (std::size_t i = 0; i < installed.size(); ++i)
    if (!code.empty() && installed[i].folder == folder) return static_cast<int>(i) + 1;
  return 1;
}

}  // namespace

std::vector<Language> installedLanguages() {
  std::vector<Language> installed;
  for (const auto& language : kLanguages) {
    if (base::BestandBestaat(std::string(language.folder) + std::string(kStartupTexts)))
      installed.push_back(language);
  }
  return installed;
}

std::optional<Language> TaalKeuze() {
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  const auto installed = installedLanguages();
  if (installed.size() <= 1) {
    if (installed.empty()) return std::nullopt;
    return installed.front();
  }
  std::vector<std::string> names;
  for (const auto& language : installed) names.emplace_back(language.name);
  base::Key keys;
  int choice = menuPositionOf(installed, languageInUse());
  base::KeuzeMenu(kMenuRow, kMenuColumn, names, 0, keys, choice, "", kLanguageMenuFlags);
  if (keys != base::charKey(base::kEnter) || choice < 1 || choice > static_cast<int>(installed.size())) {
    return std::nullopt;
  }
  return installed[static_cast<std::size_t>(choice - 1)];
}

std::optional<Language> rememberedLanguage() {
  const std::string code = base::RegLeesString(base::RegistryRoot::CurrentUser, kChoiceKey, kChoiceValue);
  for (const auto& language : installedLanguages())
    if (!code.empty() && withSeparator(code) == language.folder) return language;
  return std::nullopt;
}

void rememberLanguage(const Language& language) {
  const std::string_view code = language.folder.substr(0, language.folder.size() - 1);
  base::RegSchrijfString(base::RegistryRoot::CurrentUser, kChoiceKey, kChoiceValue, code);
}

void announceLanguage(std::string_view code) {
  base::RegSchrijfString(base::RegistryRoot::CurrentUser, kLastUsedKey, kLastUsedValue, code);
}

std::string languageOfFolder(std::string_view folder) {
  std::string_view inner = folder;
  if (inner.ends_with(kSeparator)) inner.remove_suffix(1);
  const auto before = inner.rfind(kSeparator);
  if (before == std::string_view::npos) return "NL";
  return base::UPCASE(inner.substr(before + 1)).substr(0, 3);
}

bool folderUsable(std::string_view folder) {
  return base::PadBruikbaar(withSeparator(std::string(folder)) + std::string(kProbe));
}

std::optional<std::string> provedFolder(std::string_view value) {
  if (value.empty()) return std::string();
  std::string folder(value);
  if (folder.size() > 1 && folder.back() == kSeparator) folder.pop_back();
  if (!folderUsable(folder)) return std::nullopt;
  return absoluteFolder(folder);
}

std::string fallbackTempFolder() {
  const std::string current = platform::Drives::instance().currentFolder();
  std::string environment = base::EnvironmentValue("TEMP");
  if (environment.empty()) environment = base::EnvironmentValue("TMP");
  environment = environment.empty() ? std::string("C:\\TEMP\\") : withSeparator(environment);
  for (const std::string& candidate : {current + "TEMP\\", environment, current + "TEXT\\"}) {
    if (folderUsable(candidate)) return candidate;
  }
  return "C:\\";
}

void WerkMappenMaken() {
  if (!folderUsable(base::RUNPATH + "WEBSITE")) (void)base::MKDIRstil(base::RUNPATH + "WEBSITE");
  if (!folderUsable("TEMP")) (void)base::MKDIRstil("TEMP");
}

ScreenMode SchermModus(ScreenSwitch screen, int terminalLargestRows) {
  ScreenMode mode;
  switch (screen) {
    case ScreenSwitch::Rows25:
      mode = {25, 25, 8, false};
      break;
    case ScreenSwitch::Vga:
      mode = {25, 50, 8, false};
      break;
    case ScreenSwitch::Rows50:
      mode = {50, 50, 16, true};
      break;
    case ScreenSwitch::None:
      break;
  }
  if (terminalLargestRows < mode.largestRows) {
    mode.initialRows = mode.largestRows = 25;
    mode.setNow = true;
  }
  return mode;
}

std::string prefixesFromText(std::string_view text) {
  std::string prefixes;
  for (const auto& line : base::textLines(text)) {
    std::string_view word = line;
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (!word.empty()) prefixes += ' ' + base::UPCASE(word);
  }
  if (!prefixes.empty()) prefixes += ' ';
  return prefixes;
}

void VoorvoegselsLaden(std::string_view path) {
  const auto text = base::readWholeFile(path);
  engine::VOORVOEGSEL = text ? prefixesFromText(*text) : std::string();
}

void applyFunctionKeyText(std::string_view text, std::span<std::string> keys) {
  for (const auto& line : base::textLines(text)) {
    // A line without a colon names a key whose text is empty.
    const auto colon = line.find(':');
    const int number = base::IVAL(std::string_view(line).substr(0, colon));
    if (number >= 1 && number < static_cast<int>(keys.size()))
      keys[static_cast<std::size_t>(number)] =
          colon == std::string::npos ? std::string() : line.substr(colon + 1);
  }
}

void ToetsDefinitiesLaden(std::string_view path) {
  if (const auto text = base::readWholeFile(path)) applyFunctionKeyText(*text, base::FKEY);
}

}  // namespace tolbrix::main
