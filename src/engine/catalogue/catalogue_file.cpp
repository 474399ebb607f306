#include "engine/catalogue/catalogue_file.h"

#include <algorithm>
#include <array>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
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

using Head = std::array<std::string, kHeaderLines>;

// What a damaged head is shown with: the file column of folder and name, and a list that may be
// changed, so that its entries can be seen and put right.
constexpr std::int16_t kDamagedHeadFlags = 3 | kEntriesInsertable | kEntriesEditable;

// A blank first line reads as the flag word 0, as it always has.
bool isFlagWord(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return true;
  std::string_view word = line.substr(start);
  if (word.front() == '-' || word.front() == '+') word.remove_prefix(1);
  const auto end = word.find_first_not_of("0123456789");
  return end != 0 && !word.empty() && (end == std::string_view::npos || isBlank(word.substr(end)));
}

bool holdsControlCharacter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' && c != '\t';
  });
}

void fillHeader(CatalogueHeader& header, const Head& head) {
  header.title = head[1];
  header.editorTitle = head[2];
  header.fileLabel = head[3];
  header.descriptionLabel = head[4];
  header.defaultPath = head[5];
}

std::string firstEntryFolder(const std::vector<CatalogueEntry>& entries) {
  for (const CatalogueEntry& entry : entries) {
    const auto slash = entry.file.rfind('\\');
    if (slash != std::string::npos) return entry.file.substr(0, slash + 1);
  }
  return {};
}

// The entry that followed a head overwritten without a line end stands at the end of the noise:
// it is found by the folder of the entries below it.
std::optional<CatalogueEntry> entryAfterNoise(std::string_view noise, std::string_view folder) {
  if (folder.empty()) return std::nullopt;
  const auto at = base::UPCASE(noise).rfind(base::UPCASE(folder));
  if (at == std::string::npos || holdsControlCharacter(noise.substr(at))) return std::nullopt;
  return parseEntry(noise.substr(at));
}

Catalogue parseDamaged(const std::vector<std::string>& lines) {
  const std::size_t lastHeadLine = std::min(kHeaderLines, lines.size()) - 1;
  std::size_t separator = 1;
  while (separator <= lastHeadLine && !lines[separator].empty()) ++separator;
  Head head;
  std::size_t firstEntry = separator + 1;
  if (separator <= lastHeadLine) {
    for (std::size_t i = 1; i < separator; ++i)
      if (!holdsControlCharacter(lines[i])) head[kHeaderLines - 1 - (separator - i)] = lines[i];
  } else {
    firstEntry = 1;
    while (firstEntry < lines.size() && holdsControlCharacter(lines[firstEntry])) ++firstEntry;
  }
  Catalogue catalogue;
  CatalogueHeader& header = catalogue.header;
  header.damaged = true;
  header.flags = kDamagedHeadFlags;
  fillHeader(header, head);
  for (std::size_t i = firstEntry; i < lines.size(); ++i) catalogue.entries.push_back(parseEntry(lines[i]));
  if (header.defaultPath.empty()) header.defaultPath = firstEntryFolder(catalogue.entries);
  if (separator > lastHeadLine) {
    if (auto fused = entryAfterNoise(lines[firstEntry - 1], header.defaultPath))
      catalogue.entries.insert(catalogue.entries.begin(), std::move(*fused));
  }
  return catalogue;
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
  if (!lines.empty() && !isFlagWord(lines[0])) return parseDamaged(lines);
  std::array<std::string, kHeaderLines> head;
  for (std::size_t i = 0; i < kHeaderLines && i < lines.size(); ++i) head[i] = lines[i];
  Catalogue catalogue;
  CatalogueHeader& header = catalogue.header;
  const auto firstDigit = head[0].find_first_not_of(' ');
  header.flags = base::IVAL(firstDigit == std::string::npos ? "" : head[0].substr(firstDigit));
  fillHeader(header, head);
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
