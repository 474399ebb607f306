// Which search files there are: the folders and extensions of the settings file TQZOEK.INI,
// and what each file is called, from its own section or from the catalogue of genealogies.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::search {

struct SearchFileEntry {
  std::string name;         // without extension, as stored
  std::string extension;    // the configured one through which it was found
  std::string genealogy;    // the genealogical file its hits belong to, or empty
  std::string description;  // as the main form lists it
  std::string charset;      // "ASCII" or "ANSI", the section that found it
  std::string folder;       // as configured, ending in "\"

  std::string settingsSection() const { return folder + name + extension; }
  std::string registryKey() const { return name + extension; }
};

inline constexpr std::string_view kOemSection = "ASCII";
inline constexpr std::string_view kAnsiSection = "ANSI";

// Every search file of both sections in the order found; writes the defaults into a missing
// settings file and mends an extension list whose entry lacks its dot. A search file that its
// section does not describe is looked up in the catalogues of the folders given, the tool's own
// language folder first; its genealogy is then the catalogue's path made absolute, so that it
// names the same genealogy whichever language the tool speaks later.
std::vector<SearchFileEntry> ZoekBestandenZoeken(std::string_view settingsFile,
                                                 std::span<const std::string> catalogueFolders);

struct CatalogueHit {
  std::string path, description;
};
// The first entry of the catalogue whose path ends in "\" and the name (case kept).
std::optional<CatalogueHit> CatalogusOmschrijvingZoek(std::string_view catalogue, std::string_view name);

// " (1)" for persons and " (2)" for relations after the text.
std::string TabelAchtervoegsel(std::string_view text, std::string_view extension);

// The "Charset" of a search file's own section, upper-cased.
std::string TekensetLezen(std::string_view settingsFile, std::string_view section);

}  // namespace tolbrix::search
