// The report INI file of an output program: the configurations that its CONFIGURATION block
// stored, one section each, with the values of the variables and settings the block sets. This
// file reads the sections, loads one into the run, and rewrites the file with one section
// replaced, added, moved or dropped. The layout is in docs/formats/report-ini.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vtx/commands.h"

namespace tolbrix::vtx {

inline constexpr int kMostConfigurations = 20;
inline constexpr char kProtectedMarker = '*';  // a protected configuration cannot be deleted
inline constexpr char kPlainMarker = ' ';

// The name of the report INI file completed with the folder of the program's source.
std::string completedIniName(std::string_view given, std::string_view sourceFolder);
// The name the rewrite writes to before it replaces the file.
std::string temporaryIniName(std::string_view iniName);

struct ConfigSection {
  std::string entry;  // the marker and the name, as the menu lists it
  std::vector<std::string> body;
  bool dropped = false;  // left out by the next rewrite
};

// The sections of a report INI file: the first twenty are listed, the rest are carried along
// untouched by every rewrite.
struct ConfigList {
  std::vector<ConfigSection> listed;
  std::vector<std::string> beyond;  // the lines of the sections after the twentieth
  int count() const { return static_cast<int>(listed.size()); }
};

ConfigList parseReportIni(std::string_view text);
// The section scan: an empty list for a file that is missing or cannot be read.
ConfigList ConfigSectiesLees(std::string_view iniName);

// The section's name without its marker and outer blanks, as the file's header holds it.
std::string sectionHeaderName(std::string_view entry);

// The lines of a configuration named `name`, with the current values of what `block` sets.
std::vector<std::string> configurationLines(std::string_view name, const ConfigurationRecord& block);
// Loads a section's lines into the variables and settings.
void ConfigIniLees(const std::vector<std::string>& body, const ConfigurationRecord& block);

// The file's text after a rewrite with `name`, and the number of the section that name now has
// (0 when the name is empty and nothing new is stored).
struct Rewritten {
  std::string text;
  int choice = 0;
};
Rewritten rewriteReportIni(const ConfigList& list, std::string_view name, const ConfigurationRecord& block);

// ConfigIniSchrijf: writes the rewritten file beside the old one and puts it in its place only
// once it is complete. The new choice, or nothing when the file could not be written.
[[nodiscard]] std::optional<int> ConfigIniSchrijf(std::string_view iniName, const ConfigList& list,
                                                  std::string_view name, const ConfigurationRecord& block);

}  // namespace tolbrix::vtx
