#include "backup/update/installation_update.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backup/update/catalogue_merge.h"
#include "backup/update/ini_merge.h"
#include "backup/update/installation_version.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "engine/catalogue/catalogue_file.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kSettings = "TOLBRIX.CFG";
constexpr std::string_view kFunctionKeys = "TOLBRIX.KEY";
constexpr std::string_view kOldShortcuts[] = {"TQWNPRN1.LNK", "TQWNPRN2.LNK", "TOLBRIX1.PIF", "TOLBRIX2.PIF"};
// The version that a merge within one installation passes on.
constexpr std::string_view kCurrentVersion = "30B";

// What a take-over copies where the new installation lacks it: the folder below the root or
// the language folder (empty for the folder itself) and the mask.
enum class Below { Root, Language };
constexpr struct {
  Below below;
  std::string_view folder, mask;
} kTakenOver[] = {
    {Below::Root, "", "*.LNG"},
    {Below::Language, "", "*.TXT"},
    {Below::Language, "", "*.PTM"},
    {Below::Language, "", "CSS*.*"},
    {Below::Language, "", "*.GIF"},
    {Below::Language, "", "*.COL"},
    {Below::Language, "", "ALT*.KEY"},
    {Below::Language, "OUTPUT", "*.VTX"},
    {Below::Language, "OUTPUT", "*.INC"},
    {Below::Language, "OUTPUT", "*.INI"},
    {Below::Language, "PRINTER", "*.PR2"},
    {Below::Language, "WEBSITE", "*.*"},
    {Below::Language, "WORD", "*.*"},
    {Below::Language, "WP", "*.*"},
};

std::vector<std::string> upperNames(std::string_view pattern) {
  std::vector<std::string> names;
  if (const auto listed = platform::listFolder(pattern))
    for (const platform::Entry& entry : *listed) names.push_back(base::UPCASE(entry.name));
  return names;
}

void afterUpdate(std::string_view version, const std::string& newRoot, const std::string& language) {
  SnelkoppelingenWissen(newRoot + "\\LHA\\");
  (void)CatalogiBijwerken(language, language, "*.CA!", version);
  FilesWissen(language + "*.CA!");
  (void)IniBijwerken(language + "OUTPUT\\", language + "OUTPUT\\", "*.IN!", version);
  FilesWissen(language + "OUTPUT\\*.IN!");
}

UpdateSummary takeOver(std::string_view version, const std::string& oldRoot, const std::string& newRoot,
                       const std::string& oldLanguage, const std::string& newLanguage) {
  const CatalogueUpdate catalogues = CatalogiBijwerken(oldLanguage, newLanguage, "*.CAT", version);
  CopyCount files = catalogues.files;
  files += IniBijwerken(oldLanguage + "OUTPUT\\", newLanguage + "OUTPUT\\", "*.INI", version);
  files += KleurFileOvernemen(oldLanguage, kSettings, newLanguage, kSettings);
  files += ToetsFileOvernemen(oldLanguage, kFunctionKeys, newLanguage, kFunctionKeys);
  const auto inside = [](const std::string& language, std::string_view folder) {
    std::string path = language + std::string(folder);
    if (path.ends_with('\\')) path.pop_back();
    return path;
  };
  for (const auto& [below, folder, mask] : kTakenOver) {
    files += below == Below::Root
                 ? FilesKopieren(oldRoot, newRoot, mask)
                 : FilesKopieren(inside(oldLanguage, folder), inside(newLanguage, folder), mask);
  }
  return {catalogues.merged, files.copied, files.failed};
}

}  // namespace

UpdateSummary InstallatieBijwerken(UpdateMode mode, std::string_view version, std::string_view oldRoot,
                                   std::string_view newRoot, std::string_view language,
                                   std::string_view tempFolder) {
  base::TEMPPATH = std::string(tempFolder);
  const std::string oldFolder(oldRoot), newFolder(newRoot);
  const std::string languageFolder = "\\" + std::string(language) + "\\";
  if (mode == UpdateMode::AfterUpdate) {
    afterUpdate(version, newFolder, newFolder + languageFolder);
    return {};
  }
  return takeOver(version, oldFolder, newFolder, oldFolder + languageFolder, newFolder + languageFolder);
}

bool mergeDeliveredFiles() {
  if (!FileMaskBestaat(base::CATPATH + "*.CA!")) return false;
  base::SYSINFO.OPTIES = static_cast<std::int16_t>(base::SYSINFO.OPTIES | base::kOptionBackupAfterMerge);
  std::string current = platform::Drives::instance().currentFolder();
  if (current.ends_with('\\')) current.pop_back();
  (void)InstallatieBijwerken(UpdateMode::AfterUpdate, kCurrentVersion, current, current,
                             engine::withoutTrailingBlanks(base::SYSINFO.TAAL),
                             engine::withoutTrailingBlanks(base::TEMPPATH));
  return true;
}

CopyCount FilesKopieren(std::string_view fromFolder, std::string_view toFolder, std::string_view mask) {
  const std::string from = std::string(fromFolder) + "\\", to = std::string(toFolder) + "\\";
  const std::vector<std::string> present = upperNames(to + std::string(mask));
  const auto listed = platform::listFolder(from + std::string(mask));
  CopyCount count;
  if (!listed) return count;
  for (const platform::Entry& entry : *listed) {
    if (std::ranges::find(present, base::UPCASE(entry.name)) != present.end()) continue;
    count.note(base::SysteemKopie(from + entry.name, to + entry.name));
  }
  return count;
}

void SnelkoppelingenWissen(std::string_view folder) {
  for (const std::string_view name : kOldShortcuts) FilesWissen(std::string(folder) + std::string(name));
}

}  // namespace tolbrix::backup
