#include "search/settings/discovery.h"

#include <cctype>

#include "base/io/whole_file.h"
#include "base/text/code_page.h"
#include "platform/files/folder.h"
#include "search/settings/common.h"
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

bool isAbsolute(std::string_view path) {
  return path.find(':') != std::string_view::npos || path.starts_with('\\');
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string catalogueFile(std::string_view folder) {
  return std::string(folder) + "TOLBRIX.CAT";
}

// The description that discovery gives a search file of the catalogue entry found for it.
std::string describedBy(const std::optional<CatalogueHit>& hit, const SearchFileEntry& entry) {
  const std::string& shown = hit && !hit->description.empty() ? hit->description : entry.name;
  return TabelAchtervoegsel(shown, entry.extension);
}

// A genealogy that an earlier start recorded relative to the language folder it then spoke:
// made absolute in the folder whose catalogue gave that path and that description. Any other
// relative name stays relative to the tool's own language folder.
std::string recordedGenealogy(std::span<const std::string> folders, const SearchFileEntry& entry) {
  if (entry.genealogy.empty() || isAbsolute(entry.genealogy)) return entry.genealogy;
  for (const std::string& folder : folders) {
    const auto hit = CatalogusOmschrijvingZoek(catalogueFile(folder), entry.name);
    if (hit && upper(hit->path) == upper(trimmed(entry.genealogy)) &&
        describedBy(hit, entry) == entry.description)
      return PadAbsoluut(folder, hit->path);
  }
  return entry.genealogy;
}

SearchFileEntry describedEntry(std::string_view settingsFile, std::span<const std::string> folders,
                               SearchFileEntry entry) {
  const std::string section = entry.settingsSection();
  entry.description = IniLezen(settingsFile, section, kDescriptionKey, "");
  entry.genealogy = IniLezen(settingsFile, section, kGenealogyKey, "");
  if (!entry.description.empty()) {
    entry.genealogy = recordedGenealogy(folders, entry);
    return entry;
  }
  std::optional<CatalogueHit> hit;
  std::string_view foundIn;
  for (const std::string& folder : folders) {
    if ((hit = CatalogusOmschrijvingZoek(catalogueFile(folder), entry.name))) {
      foundIn = folder;
      break;
    }
  }
  entry.genealogy = hit ? PadAbsoluut(foundIn, hit->path) : "";
  entry.description = describedBy(hit, entry);
  return entry;
}

void ZoekSectieZoeken(std::string_view settingsFile, std::span<const std::string> catalogueFolders,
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
        found.push_back(describedEntry(settingsFile, catalogueFolders, std::move(entry)));
      }
    }
  }
}

}  // namespace

std::vector<SearchFileEntry> ZoekBestandenZoeken(std::string_view settingsFile,
                                                 std::span<const std::string> catalogueFolders) {
  writeDefaultsWhenMissing(settingsFile);
  mendOemExtensions(settingsFile);
  std::vector<SearchFileEntry> found;
  for (const std::string_view section : {kOemSection, kAnsiSection})
    ZoekSectieZoeken(settingsFile, catalogueFolders, section, found);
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
