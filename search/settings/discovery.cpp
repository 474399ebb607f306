#include "search/settings/discovery.h"

#include <cctype>

#include "base/io/whole_file.h"
#include "base/text/code_page.h"
#include "platform/files/folder.h"
#include "search/settings/profile.h"
#include "search/terms/split.h"

namespace tolbrix::search {

namespace {

constexpr std::string_view kDirectoryKey = "Directory", kExtensionKey = "Extension";
constexpr std::string_view kDescriptionKey = "Description", kGenealogyKey = "TOLBRIX file",
                           kCharsetKey = "Charset";
constexpr std::string_view kDefaultFolder = "TQZOEK";
constexpr std::string_view kOemExtensions = ".PZ1;.PZ2;.ASC", kAnsiExtensions = ".ANS";
constexpr int kCatalogueHeaderLines = 7;

std::string_view defaultExtensions(std::string_view section) {
  return section == kOemSection ? kOemExtensions : kAnsiExtensions;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void writeDefaultsWhenMissing(std::string_view settingsFile) {
  if (platform::describe(settingsFile)) return;
  ProfileFile profile = ProfileFile::load(settingsFile);
  for (const std::string_view section : {kOemSection, kAnsiSection}) {
    profile.set(section, kDirectoryKey, kDefaultFolder);
    profile.set(section, kExtensionKey, defaultExtensions(section));
  }
  (void)profile.save();
}

// An extension list ".ASC", or one holding an entry without its dot, is put right.
void mendOemExtensions(std::string_view settingsFile) {
  const std::string extensions = IniLezen(settingsFile, kOemSection, kExtensionKey, kOemExtensions);
  if (extensions == ".ASC" || extensions.find(";ASC") != std::string::npos)
    (void)IniSchrijven(settingsFile, kOemSection, kExtensionKey, kOemExtensions);
}

std::vector<std::string> entries(std::string list) {
  std::vector<std::string> pieces;
  while (!list.empty()) pieces.push_back(SplitsVoor(list, ";"));
  return pieces;
}

SearchFileEntry describedEntry(std::string_view settingsFile, std::string_view catalogueFolder,
                               SearchFileEntry entry) {
  const std::string section = entry.settingsSection();
  entry.description = IniLezen(settingsFile, section, kDescriptionKey, "");
  entry.genealogy = IniLezen(settingsFile, section, kGenealogyKey, "");
  if (!entry.description.empty()) return entry;
  const auto hit = CatalogusOmschrijvingZoek(std::string(catalogueFolder) + "TOLBRIX.CAT", entry.name);
  entry.genealogy = hit ? hit->path : "";
  const std::string shown = hit && !hit->description.empty() ? hit->description : entry.name;
  entry.description = TabelAchtervoegsel(shown, entry.extension);
  return entry;
}

void ZoekSectieZoeken(std::string_view settingsFile, std::string_view catalogueFolder,
                      std::string_view section, std::vector<SearchFileEntry>& found) {
  for (std::string folder : entries(IniLezen(settingsFile, section, kDirectoryKey, kDefaultFolder))) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    for (const std::string& extension :
         entries(IniLezen(settingsFile, section, kExtensionKey, defaultExtensions(section)))) {
      const auto files =
          platform::listFolder(folder + "*" + extension, {.files = true, .folders = false, .hidden = true});
      if (!files) continue;
      for (const platform::Entry& file : *files) {
        const std::size_t dot = file.name.rfind('.');
        SearchFileEntry entry{file.name.substr(0, dot), extension, {}, {}, std::string(section), folder};
        found.push_back(describedEntry(settingsFile, catalogueFolder, std::move(entry)));
      }
    }
  }
}

}  // namespace

std::vector<SearchFileEntry> ZoekBestandenZoeken(std::string_view settingsFile,
                                                 std::string_view catalogueFolder) {
  writeDefaultsWhenMissing(settingsFile);
  mendOemExtensions(settingsFile);
  std::vector<SearchFileEntry> found;
  for (const std::string_view section : {kOemSection, kAnsiSection})
    ZoekSectieZoeken(settingsFile, catalogueFolder, section, found);
  return found;
}

std::optional<CatalogueHit> CatalogusOmschrijvingZoek(std::string_view catalogue, std::string_view name) {
  const auto text = base::readWholeFile(catalogue);
  if (!text) return std::nullopt;
  std::string rest = *text;
  int number = 0;
  const std::string ending = "\\" + std::string(name);
  while (!rest.empty()) {
    std::string line = SplitsVoor(rest, "\n");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (++number <= kCatalogueHeaderLines) continue;
    const std::size_t comma = line.find(',');
    const std::string path = trimmed(std::string_view(line).substr(0, comma));
    if (!path.ends_with(ending)) continue;
    return CatalogueHit{path, comma == std::string::npos ? "" : base::OEMnaarANSI(line.substr(comma + 1))};
  }
  return std::nullopt;
}

std::string TabelAchtervoegsel(std::string_view text, std::string_view extension) {
  if (extension == ".PZ1") return std::string(text) + " (1)";
  if (extension == ".PZ2") return std::string(text) + " (2)";
  return std::string(text);
}

std::string TekensetLezen(std::string_view settingsFile, std::string_view section) {
  std::string charset = IniLezen(settingsFile, section, kCharsetKey, "");
  for (char& c : charset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return charset;
}

}  // namespace tolbrix::search
