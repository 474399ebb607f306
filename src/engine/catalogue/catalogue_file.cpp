#include "engine/catalogue/catalogue_file.h"

#include <array>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "platform/files/folder.h"

namespace tolbrix::engine {
namespace {

constexpr std::size_t kHeaderLines = 7;
constexpr char kEndOfFileCharacter = 26;

std::string decoded(std::string_view part) {
  return base::ToetsCodes(withoutTrailingBlanks(part));
}

CatalogueEntry parseEntry(std::string_view line) {
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return {decoded(line), ""};
  return {decoded(line.substr(0, comma)), decoded(line.substr(comma + 1))};
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A line end read from a tag is written as the tag again, or it would split the entry in two.
std::string encodedEntry(const CatalogueEntry& entry) {
  const std::string kept{kEndOfFileCharacter, '\r', '\n'};
  const std::string file = base::TekenCodes(entry.file, "," + kept);
  const std::string description = base::TekenCodes(entry.description, kept);
  return file + "," + description;
}

}  // namespace

std::string withoutTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

FileColumn fileColumnOf(std::int16_t flags) {
  switch (flags & kFileColumnMask) {
    case 2:
      return FileColumn::Name;
    case 3:
      return FileColumn::FolderAndName;
    case 6:
      return FileColumn::NameAndExtension;
    case 7:
      return FileColumn::FolderNameAndExtension;
    default:
      return FileColumn::None;
  }
}

Catalogue parseCatalogue(const std::vector<std::string>& lines) {
  std::array<std::string, kHeaderLines> head;
  for (std::size_t i = 0; i < kHeaderLines && i < lines.size(); ++i) head[i] = lines[i];
  Catalogue catalogue;
  CatalogueHeader& header = catalogue.header;
  const auto firstDigit = head[0].find_first_not_of(' ');
  header.flags = base::IVAL(firstDigit == std::string::npos ? "" : head[0].substr(firstDigit));
  header.title = head[1];
  header.editorTitle = head[2];
  header.fileLabel = head[3];
  header.descriptionLabel = head[4];
  header.defaultPath = head[5];
  header.separatorWasEmpty = head[6].empty();
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) catalogue.entries.push_back(parseEntry(lines[i]));
  return catalogue;
}

std::vector<std::string> renderCatalogue(const Catalogue& catalogue) {
  const CatalogueHeader& header = catalogue.header;
  std::vector<std::string> lines = {std::to_string(header.flags),
                                    header.title,
                                    header.editorTitle,
                                    header.fileLabel,
                                    header.descriptionLabel,
                                    header.defaultPath,
                                    ""};
  std::size_t kept = catalogue.entries.size();
  while (kept > 1 && isBlank(catalogue.entries[kept - 1].file) &&
         isBlank(catalogue.entries[kept - 1].description))
    --kept;
  for (std::size_t i = 0; i < kept; ++i) lines.push_back(encodedEntry(catalogue.entries[i]));
  return lines;
}

std::optional<Catalogue> readCatalogue(std::string_view path) {
  const base::FileNumberGuard file(base::OpenenBestand(path, "I", "R", "W"));
  if (!file) return std::nullopt;
  std::vector<std::string> lines;
  while (!base::atEnd(file.get())) {
    auto line = base::readLine(file.get());
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  return parseCatalogue(lines);
}

platform::Status writeCatalogue(std::string_view path, const Catalogue& catalogue) {
  std::string text;
  for (const std::string& line : renderCatalogue(catalogue)) text += line + "\r\n";
  return platform::replaceWhole(path, text);
}

}  // namespace tolbrix::engine
