#include "backup/update/catalogue_merge.h"

#include <algorithm>
#include <array>

#include "base/io/file_services.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/text/text_lines.h"
#include "engine/catalogue/catalogue_file.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
// The names that versions before 3.0 gave some catalogues.
constexpr struct {
  std::string_view current, older;
} kOlderNames[] = {
    {"TQ-SEL-1.CAT", "TQ-SEL-P.CAT"}, {"TQ-SEL-2.CAT", "TQ-SEL-R.CAT"}, {"TQ-SOR-1.CAT", "TQ-SOR-P.CAT"},
    {"TQ-SOR-2.CAT", "TQ-SOR-R.CAT"}, {"TQ-LST-1.CAT", "PER-LST.CAT"},  {"TQ-LST-2.CAT", "REL-LST.CAT"},
    {"TQ-VTX-1.CAT", "PER-VTX.CAT"},  {"TQ-VTX-2.CAT", "REL-VTX.CAT"},
};
// The bits of header line 1 that say the entries name files.
constexpr int kFileKindBits = 7;

bool emptyOrLoneComma(std::string_view line) {
  const std::string trimmed = engine::withoutTrailingBlanks(line);
  return trimmed.empty() || trimmed == ",";
}

std::string_view keyOf(std::string_view line) {
  return line.substr(0, line.find(','));
}
bool restEmpty(std::string_view line) {
  const auto comma = line.find(',');
  return comma == std::string_view::npos || comma + 1 == line.size();
}

bool sameLine(std::string_view a, std::string_view b) {
  return engine::withoutTrailingBlanks(a) == engine::withoutTrailingBlanks(b);
}

bool usesOwnNames(std::string_view version) {
  return version == "30A" || version == "30B" || (version >= "320" && version <= "399");
}

class Merger {
 public:
  explicit Merger(const CatalogueMerge& merge) : merge_(merge) {}

  void header(std::size_t lineNumber, const std::string& line) {
    if (complete_) return;
    header_[lineNumber - 1] = line;
    if (lineNumber == kCatalogueHeaderLines) complete_ = true;
  }

  bool fileCatalogue() const { return (base::IVAL(header_[0]) & kFileKindBits) != 0; }

  // Appends the line unless the filter rejects it; true when it was appended.
  bool offer(const std::string& line) {
    if (rejected(line)) return false;
    entries_.push_back(line);
    return true;
  }

  CatalogueMerge::Result result(std::vector<std::string> added) {
    while (!entries_.empty() && emptyOrLoneComma(entries_.back())) entries_.pop_back();
    CatalogueMerge::Result out;
    out.fileCatalogue = fileCatalogue();
    out.addedKeys = std::move(added);
    if (!complete_) return out;
    std::vector<std::string> lines(header_.begin(), header_.end());
    lines.insert(lines.end(), entries_.begin(), entries_.end());
    out.lines = std::move(lines);
    return out;
  }

 private:
  bool excluded(const std::string& line) const {
    if (emptyOrLoneComma(line)) return false;
    const std::string upper = base::UPCASE(engine::withoutTrailingBlanks(line));
    return std::ranges::find(merge_.exclusions, upper) != merge_.exclusions.end();
  }

  bool duplicate(const std::string& line) const {
    if (engine::withoutTrailingBlanks(line).empty()) return false;
    const std::string_view key = keyOf(line);
    const bool files = fileCatalogue();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const std::string_view entryKey = keyOf(entries_[i]);
      if (key.empty() && entryKey.empty()) {
        if (i + 1 == entries_.size() && restEmpty(entries_[i])) return true;
        // An entry without a file, such as "no background", is held once, however often merged.
        if (!restEmpty(line) && sameLine(line, entries_[i])) return true;
        continue;
      }
      if (key == entryKey) return true;
      if (files &&
          base::PadCompleet(merge_.sourceFolder, key) == base::PadCompleet(merge_.targetFolder, entryKey))
        return true;
    }
    return false;
  }

  bool rejected(const std::string& line) const { return excluded(line) || duplicate(line); }

  const CatalogueMerge& merge_;
  std::array<std::string, kCatalogueHeaderLines> header_;
  bool complete_ = false;
  std::vector<std::string> entries_;
};

std::optional<std::vector<std::string>> linesOfFile(const std::string& name) {
  auto text = base::readWholeFile(name);
  if (!text) return std::nullopt;
  return base::textLines(*text);
}

CopyCount copyNamedFiles(const CatalogueMerge& merge, const std::vector<std::string>& keys) {
  CopyCount count;
  for (const std::string& key : keys) {
    const std::string target = base::PadCompleet(merge.targetFolder, key);
    const std::string source = base::PadCompleet(merge.sourceFolder, key);
    if (!base::BestandBestaat(target) && base::BestandBestaat(source))
      count.note(base::SysteemKopie(source, target));
  }
  return count;
}

}  // namespace

std::vector<std::string> exclusionEntries(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const std::string& line : lines) {
    if (emptyOrLoneComma(line)) continue;
    entries.push_back(base::UPCASE(engine::withoutTrailingBlanks(line)));
  }
  return entries;
}

CatalogueMerge::Result CatalogueMerge::merge(const std::vector<std::string>& target,
                                             const std::optional<std::vector<std::string>>& source) const {
  Merger merger(*this);
  for (std::size_t n = 1; n <= target.size(); ++n) {
    if (n <= kCatalogueHeaderLines)
      merger.header(n, target[n - 1]);
    else
      (void)merger.offer(target[n - 1]);
  }
  std::vector<std::string> added;
  if (source) {
    for (std::size_t n = 1; n <= source->size(); ++n) {
      const std::string& line = (*source)[n - 1];
      if (n <= kCatalogueHeaderLines) {
        merger.header(n, line);
      } else if (merger.offer(line) && !engine::withoutTrailingBlanks(line).empty() &&
                 merger.fileCatalogue()) {
        added.emplace_back(keyOf(line));
      }
    }
  }
  return merger.result(std::move(added));
}

std::optional<std::string> olderCatalogueName(std::string_view listedName, std::string_view version) {
  if (usesOwnNames(version)) {
    if (listedName == kGenealogies) return std::nullopt;
    return std::string(listedName);
  }
  const std::string upper = base::UPCASE(listedName);
  if (upper == kGenealogies) return std::nullopt;
  for (const auto& [current, older] : kOlderNames)
    if (upper == current) return std::string(older);
  return std::string(listedName);
}

CopyCount CatalogusSamenvoegen(std::string_view sourceFolder, std::string_view sourceName,
                               std::string_view targetFolder, std::string_view targetName,
                               std::string_view exclusionName) {
  const std::string source = std::string(sourceFolder) + std::string(sourceName);
  const std::string target = std::string(targetFolder) + std::string(targetName);
  CatalogueMerge merge{std::string(sourceFolder), std::string(targetFolder), {}};
  if (auto exclusions = linesOfFile(std::string(targetFolder) + std::string(exclusionName)))
    merge.exclusions = exclusionEntries(*exclusions);
  const auto targetLines = linesOfFile(target);
  CopyCount count;
  if (!targetLines) {
    if (!base::BestandBestaat(target) && base::BestandBestaat(source))
      count.note(base::SysteemKopie(source, target));
    return count;
  }
  const CatalogueMerge::Result merged = merge.merge(*targetLines, linesOfFile(source));
  if (merged.fileCatalogue) count = copyNamedFiles(merge, merged.addedKeys);
  if (merged.lines) (void)platform::replaceWhole(target, base::joinedLines(*merged.lines));
  return count;
}

CatalogueUpdate CatalogiBijwerken(std::string_view sourceFolder, std::string_view targetFolder,
                                  std::string_view mask, std::string_view version) {
  const auto listed = platform::listFolder(std::string(targetFolder) + std::string(mask));
  if (!listed) return {};
  const bool oneFolder = base::UPCASE(sourceFolder) == base::UPCASE(targetFolder);
  CatalogueUpdate update;
  for (const platform::Entry& entry : *listed) {
    const base::PathParts parts = base::PadSplitsen(entry.name);
    const std::string exclusions = parts.name + ".CA-";
    const std::optional<std::string> source =
        oneFolder ? std::optional<std::string>(parts.name + ".CA!") : olderCatalogueName(entry.name, version);
    if (!source) continue;
    const std::string target = oneFolder ? parts.name + ".CAT" : entry.name;
    const std::string_view from = oneFolder ? targetFolder : sourceFolder;
    if (base::BestandBestaat(std::string(from) + *source)) ++update.merged;
    update.files += CatalogusSamenvoegen(from, *source, targetFolder, target, exclusions);
  }
  return update;
}

}  // namespace tolbrix::backup
