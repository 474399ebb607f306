#include "backup/update/ini_merge.h"

#include <algorithm>
#include <optional>

#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/text/text_lines.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

// The report INI files whose key "#01$" holds an option string.
constexpr std::string_view kOptionStringFiles[] = {"PER.INI", "STRKS.INI", "KWART.INI", "PAR.INI",
                                                   "REL-BOOM.INI"};
constexpr std::string_view kOptionStringKey = "#01$";
constexpr std::string_view kCustomColours = "TQ-CUST.COL";
constexpr int kColourFileCode = 12;
constexpr std::string_view kColourFileLine = "12 : TQ-CUST.COL";

bool isHeader(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  const auto last = line.find_last_not_of(' ');
  return first != std::string_view::npos && line[first] == '[' && line[last] == ']';
}
std::string sectionName(std::string_view line) {
  return line.size() >= 2 ? std::string(line.substr(1, line.size() - 2)) : std::string();
}
bool isBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

struct KeyLine {
  std::string key, value;
};
KeyLine split(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

bool isYesNo(char c) {
  return c == 'Y' || c == 'J' || c == 'N';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

class IniMerger {
 public:
  IniMerger(const std::vector<std::string>& target, std::string_view targetName, std::string_view version)
      : out_(target),
        optionStrings_(std::ranges::find(kOptionStringFiles, targetName) != std::end(kOptionStringFiles)),
        version_(version) {
    int sections = 0;
    for (const std::string& line : target) {
      if (isHeader(line)) {
        ++sections;
        const std::string name = sectionName(line);
        if (std::ranges::find(sections_, name) == sections_.end()) sections_.push_back(name);
      } else if (sections == 1 && !isBlank(line)) {
        auto [key, value] = split(line);
        template_.push_back({std::move(key), std::move(value), false});
      }
    }
  }

  void add(const std::vector<std::string>& user) {
    for (const std::string& line : user) {
      if (isHeader(line))
        section(line);
      else if (copying_)
        keyLine(line);
    }
    endSection();
  }

  std::vector<std::string> result() && { return std::move(out_); }

 private:
  struct TemplateEntry {
    std::string key, value;
    bool used;
  };

  bool known(const std::string& name) const { return std::ranges::find(sections_, name) != sections_.end(); }

  bool takenOver(const std::string& name) const {
    if (name.starts_with('*') || known(name)) return false;
    return !(version_ == "23A" && known("*" + name));
  }

  void section(const std::string& line) {
    endSection();
    ++sectionCount_;
    const std::string name = sectionName(line);
    copying_ = takenOver(name);
    if (!copying_) return;
    out_.push_back(line);
    for (TemplateEntry& entry : template_) entry.used = false;
  }

  void keyLine(const std::string& line) {
    if (isBlank(line)) return;
    auto [key, value] = split(line);
    const auto entry = std::ranges::find(template_, key, &TemplateEntry::key);
    if (entry == template_.end()) return;
    entry->used = true;
    if (optionStrings_ && key == kOptionStringKey) value = mergedOptionString(value, entry->value);
    out_.push_back(key + "=" + value);
  }

  // A copied section gains the template's keys that it lacked, with their defaults.
  void endSection() {
    if (!copying_ || sectionCount_ <= 1) return;
    for (const TemplateEntry& entry : template_)
      if (!entry.used) out_.push_back(entry.key + "=" + entry.value);
  }

  std::vector<std::string> out_;
  std::vector<std::string> sections_;
  std::vector<TemplateEntry> template_;
  bool optionStrings_;
  std::string version_;
  bool copying_ = false;
  int sectionCount_ = 0;
};

std::optional<std::vector<std::string>> linesOfFile(const std::string& name) {
  auto text = base::readWholeFile(name);
  if (!text) return std::nullopt;
  return base::textLines(*text);
}

// The merge of one user's file into a template file, written as `written`; false when either
// could not be read or the result not written.
bool mergeInto(const std::string& user, const std::string& templateFile, std::string_view templateName,
               const std::string& written, std::string_view version) {
  const auto userLines = linesOfFile(user);
  const auto targetLines = linesOfFile(templateFile);
  if (!userLines || !targetLines) return false;
  const auto merged = mergedIni(*targetLines, *userLines, templateName, version);
  return platform::replaceWhole(written, base::joinedLines(merged)).ok();
}

// The delivered file takes the place of the user's, carrying the user's sections.
void deliveredTakesOver(const std::string& folder, const std::string& stem, std::string_view version) {
  const std::string users = folder + stem + ".INI";
  const std::string delivered = folder + stem + ".IN!";
  if (!base::BestandBestaat(users)) {
    (void)base::BestandHernoem(delivered, users);
    return;
  }
  (void)mergeInto(users, delivered, base::UPCASE(stem) + ".INI", users, version);
}

std::string colourFileOf(const std::vector<std::string>& settings) {
  std::string colours;
  for (const std::string& line : settings) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (base::IVAL(std::string_view(line).substr(0, colon)) == kColourFileCode)
      colours = line.size() > colon + 2 ? line.substr(colon + 2) : std::string();
  }
  return colours;
}

}  // namespace

std::string mergedOptionString(std::string_view user, std::string_view templateValue) {
  std::string merged(user.substr(0, templateValue.size()));
  merged.resize(templateValue.size(), ' ');
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const char c = merged[i], d = templateValue[i];
    if (c == ' ' || (isYesNo(c) && isDigit(d)) || (isDigit(c) && isYesNo(d))) merged[i] = d;
  }
  return merged;
}

std::vector<std::string> mergedIni(const std::vector<std::string>& target,
                                   const std::vector<std::string>& user, std::string_view targetName,
                                   std::string_view version) {
  IniMerger merger(target, base::UPCASE(targetName), version);
  merger.add(user);
  return std::move(merger).result();
}

CopyCount IniSamenvoegen(std::string_view sourceFolder, std::string_view sourceName,
                         std::string_view targetFolder, std::string_view targetName,
                         std::string_view version) {
  const std::string source = std::string(sourceFolder) + std::string(sourceName);
  const std::string target = std::string(targetFolder) + std::string(targetName);
  CopyCount count;
  if (!base::BestandBestaat(source)) return count;
  if (!base::BestandBestaat(target)) {
    count.note(base::SysteemKopie(source, target));
    return count;
  }
  (void)mergeInto(source, target, targetName, target, version);
  return count;
}

CopyCount IniBijwerken(std::string_view sourceFolder, std::string_view targetFolder, std::string_view mask,
                       std::string_view version) {
  CopyCount count;
  const auto listed = platform::listFolder(std::string(targetFolder) + std::string(mask));
  if (!listed) return count;
  const bool oneFolder = sourceFolder == targetFolder;
  for (const platform::Entry& entry : *listed) {
    const base::PathParts parts = base::PadSplitsen(entry.name);
    if (oneFolder)
      deliveredTakesOver(std::string(targetFolder), parts.name, version);
    else
      count += IniSamenvoegen(sourceFolder, parts.name + parts.extension, targetFolder, entry.name, version);
  }
  return count;
}

CopyCount KleurFileOvernemen(std::string_view oldFolder, std::string_view oldSettingsName,
                             std::string_view newFolder, std::string_view newSettingsName) {
  CopyCount count;
  const auto oldSettings = linesOfFile(std::string(oldFolder) + std::string(oldSettingsName));
  const std::string colours = oldSettings ? colourFileOf(*oldSettings) : std::string();
  const std::string oldColours = base::PadCompleet(oldFolder, colours);
  const std::string newColours = base::PadCompleet(newFolder, kCustomColours);
  if (colours.empty() || !base::BestandBestaat(oldColours) || base::BestandBestaat(newColours)) return count;
  count.note(base::SysteemKopie(oldColours, newColours));
  const std::string settingsFile = base::PadCompleet(newFolder, newSettingsName);
  std::vector<std::string> settings = linesOfFile(settingsFile).value_or(std::vector<std::string>{});
  bool named = false;
  for (std::string& line : settings) {
    if (base::IVAL(std::string_view(line).substr(0, line.find(':'))) != kColourFileCode) continue;
    line = kColourFileLine;
    named = true;
  }
  if (!named) settings.emplace_back(kColourFileLine);
  if (platform::replaceWhole(settingsFile, base::joinedLines(settings)).ok())
    base::SYSINFO.COLFILE = std::string(kCustomColours);
  return count;
}

CopyCount ToetsFileOvernemen(std::string_view oldFolder, std::string_view oldName, std::string_view newFolder,
                             std::string_view newName) {
  CopyCount count;
  const auto lines = linesOfFile(std::string(oldFolder) + std::string(oldName));
  if (!lines) return count;
  const bool holdsText = std::ranges::any_of(*lines, [](const std::string& line) {
    const auto colon = line.find(':');
    return colon != std::string::npos && line.find_first_not_of(' ', colon + 1) != std::string::npos;
  });
  if (holdsText)
    count.note(base::SysteemKopie(std::string(oldFolder) + std::string(oldName),
                                  std::string(newFolder) + std::string(newName)));
  return count;
}

}  // namespace tolbrix::backup
