#include "backup/restore/backup_information.h"

#include "base/io/file_services.h"
#include "base/io/whole_file.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/text/text_lines.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kTablePrefix = "TABLE_";

enum class Section { None, Tolbrix, Backup, Table, Other };

struct Reader {
  BackupInformation info;
  Section section = Section::None;
  int table = 0;
  bool stopped = false;

  void header(std::string_view name) {
    const std::string upper = base::UPCASE(name);
    if (upper.starts_with(kTablePrefix)) {
      section = Section::Table;
      table = base::IVAL(upper.substr(kTablePrefix.size()));
    } else if (upper == "TOLBRIX") {
      section = Section::Tolbrix;
    } else if (upper == "BACKUP") {
      section = Section::Backup;
    } else {
      section = Section::Other;
    }
  }

  void backupKey(const std::string& key, const std::string& value) {
    if (key == "FILENAME") {
      const std::string name = base::PadSplitsen(value).name;
      if (isPlainName(name)) info.genealogy = name;
    } else if (key == "FILEDESCRIPTION") {
      info.description = value;
    } else if (key == "DEFFILENAME") {
      info.definitionFile = plainFileName(value).empty() ? std::string() : value;
    } else if (key == "DEFFILEDESCRIPTION") {
      info.definitionDescription = value;
    } else if (key == "DEFFILENAMELZH") {
      info.definitionInArchive = isPlainName(value) ? value : std::string();
    } else if (key == "TABLES") {
      const int tables = base::IVAL(value);
      if (tables > 0) info.tables = tables, info.lists.assign(static_cast<std::size_t>(tables), ListFile{});
    }
  }

  void tableKey(const std::string& key, const std::string& value) {
    if (table < 1 || table > static_cast<int>(info.lists.size())) return;
    ListFile& list = info.lists[static_cast<std::size_t>(table - 1)];
    if (key == "LSTFILENAME") list.name = plainFileName(value).empty() ? std::string() : value;
    if (key == "LSTFILEDESCRIPTION") list.description = value;
  }

  void line(std::string_view text) {
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      header(text.substr(1, text.size() - 2));
      return;
    }
    std::string rest(text);
    const std::string key = base::UPCASE(base::TokenKnip(rest, "="));
    const std::string value = text.find('=') == std::string_view::npos ? std::string() : rest;
    switch (section) {
      case Section::Tolbrix:
        if (key == "TYPE" && base::UPCASE(value) != "PBI") stopped = true;
        break;
      case Section::Backup:
        backupKey(key, value);
        break;
      case Section::Table:
        tableKey(key, value);
        break;
      case Section::None:
      case Section::Other:
        break;
    }
  }
};

}  // namespace

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("*?\\/:") == std::string_view::npos;
}

std::string plainFileName(std::string_view path) {
  const base::PathParts parts = base::PadSplitsen(path);
  std::string name = parts.name + parts.extension;
  return isPlainName(name) ? name : std::string();
}

BackupInformation parseBackupInformation(std::string_view text, std::string_view setName) {
  Reader reader;
  reader.info.genealogy = std::string(setName);
  for (const std::string& line : base::textLines(text)) {
    reader.line(line);
    if (reader.stopped) break;
  }
  return reader.info;
}

BackupInformation PbiLezen(std::string_view file, std::string_view setName) {
  BackupInformation info;
  info.genealogy = std::string(setName);
  if (!base::BestandBestaat(file)) return info;
  if (const auto text = base::readWholeFile(file)) info = parseBackupInformation(*text, setName);
  (void)base::WissenBestand(file);
  return info;
}

std::optional<std::string> BeschrijvingLezen(std::string_view file) {
  std::optional<std::string> description;
  if (const auto text = base::readWholeFile(file)) {
    const auto lines = base::textLines(*text);
    if (!lines.empty()) description = std::string(lines.front());
  }
  (void)base::WissenBestand(file);
  return description;
}

}  // namespace tolbrix::backup
