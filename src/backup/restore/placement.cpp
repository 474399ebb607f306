#include "backup/restore/placement.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <span>

#include "backup/restore/restore_mark.h"
#include "backup/restore/set_check.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "engine/catalogue/catalogue.h"
#include "engine/tables/genealogy_data.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kDefinitions = "DEFFILES.CAT";
constexpr std::string_view kReferenceLine = "\\0";
// Members that never come from a set: an archive, its older copy and a renamed shared definition.
constexpr std::string_view kNotGenealogyFiles[] = {".LZH", ".BAK", ".DE!"};
// Kept when a genealogy is replaced: they may be the very backup being restored.
constexpr std::string_view kKeptOnReplace[] = {".LZH", ".BAK"};

bool endsWithAny(std::string_view name, std::span<const std::string_view> endings) {
  const std::string upper = base::UPCASE(name);
  return std::ranges::any_of(endings, [&](std::string_view end) { return upper.ends_with(end); });
}

std::vector<std::string> filesOf(std::string_view folder, std::string_view genealogy) {
  std::vector<std::string> names;
  if (auto entries = platform::listFolder(std::string(folder) + std::string(genealogy) + ".*")) {
    for (const auto& entry : *entries) names.push_back(entry.name);
  }
  return names;
}

// Resolves "." and ".." in a drive path, so a stored place cannot climb out of a folder.
std::string resolved(std::string_view path) {
  const base::PathParts parts = base::PadSplitsen(path);
  std::vector<std::string> components;
  std::string_view rest = std::string_view(path).substr(parts.drive.size());
  const bool rooted = rest.starts_with('\\');
  while (!rest.empty()) {
    const auto slash = rest.find('\\');
    const std::string_view component = rest.substr(0, slash);
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.emplace_back(component);
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  std::string out = parts.drive + (rooted ? "\\" : "");
  for (std::size_t i = 0; i < components.size(); ++i) out += (i > 0 ? "\\" : "") + components[i];
  return out;
}

std::string withoutRunPath(const std::string& place) {
  return place.starts_with(base::RUNPATH) ? place.substr(base::RUNPATH.size()) : place;
}

// Adds the entry unless the catalogue has one for the file.
void registerOnce(std::string_view catalogue, const std::string& file, const std::string& description) {
  engine::CatalogueChoice lookUp{file, ""};
  (void)engine::CatalogusKeuze(catalogue, lookUp, engine::kCallPresence);
  if (!lookUp.file.empty()) return;
  engine::CatalogueChoice entry{file, description};
  (void)engine::CatalogusKeuze(catalogue, entry, engine::kCallAppend | engine::kCallSetDescription);
}

// A set without a description leaves the entry's own; a new entry then shows the name.
// False when the catalogue could not be written.
bool registerGenealogy(const std::string& stem, const std::optional<std::string>& description,
                       const std::string& name) {
  engine::CatalogueChoice lookUp{stem, ""};
  (void)engine::CatalogusKeuze(kGenealogies, lookUp, engine::kCallPresence);
  if (!description && !lookUp.file.empty()) return true;
  engine::CatalogueChoice entry{lookUp.file.empty() ? stem : lookUp.file, description.value_or(name)};
  return engine::CatalogusKeuze(kGenealogies, entry,
                                lookUp.file.empty()
                                    ? engine::kCallAppend | engine::kCallSetDescription
                                    : engine::kCallSetDescription) != engine::CatalogueOutcome::NotSaved;
}

bool writeReference(const std::string& definitionFile, const std::string& shared) {
  return platform::replaceWhole(definitionFile, std::string(kReferenceLine) + "\r\n" + shared + "\r\n").ok();
}

// A shared definition already in place that is not the one the set carries would show the
// restored records through another layout than they were written with. The genealogy then gets
// the set's definition as its own copy, and the shared one stays as it is; false when the set
// carries none or the two are the same.
bool tookOwnCopy(const std::string& inSet, const std::string& place, const std::string& definitionFile) {
  const std::optional<std::string> carried = base::readWholeFile(inSet);
  if (!carried || carried == base::readWholeFile(place)) return false;
  return platform::replaceWhole(definitionFile, *carried).ok();
}

void placeDefinition(const Placement& placement, const BackupInformation& info,
                     const std::string& definitionFile) {
  std::string stored = info.definitionFile;
  if (stored.empty()) stored = definitionReference(definitionFile);
  const std::string name = plainFileName(base::PadCompleet(base::RUNPATH, stored));
  if (name.empty()) return;
  const std::string place = base::RUNPATH + name;
  const std::string inSet =
      placement.unpacked + (info.definitionInArchive.empty() ? name : info.definitionInArchive);
  if (!base::BestandBestaat(place)) {
    (void)base::SysteemKopie(inSet, place);
  } else if (tookOwnCopy(inSet, place, definitionFile)) {
    return;
  }
  // A reference that names the place already stays as it was, so the genealogy comes back whole.
  if (stored != place) (void)writeReference(definitionFile, name);
  if (base::BestandBestaat(place)) registerOnce(kDefinitions, name, info.definitionDescription);
}

void placeLists(const Placement& placement, const BackupInformation& info) {
  for (std::size_t n = 1; n <= info.lists.size(); ++n) {
    const ListFile& list = info.lists[n - 1];
    const std::string name = plainFileName(list.name);
    if (name.empty() || !base::BestandBestaat(placement.unpacked + name)) continue;
    const std::string place = listPlace(list.name);
    if (base::BestandBestaat(place)) continue;
    (void)base::SysteemKopie(placement.unpacked + name, place);
    if (base::BestandBestaat(place))
      registerOnce("TQ-LST-" + std::to_string(n) + ".CAT", withoutRunPath(place), list.description);
  }
}

// The old files that the new ones did not take the place of.
void removeOldFiles(const Placement& placement, std::string_view genealogy,
                    const std::vector<std::string>& placed) {
  const auto wasPlaced = [&](const std::string& name) {
    return std::ranges::any_of(placed,
                               [&](const std::string& p) { return base::UPCASE(p) == base::UPCASE(name); });
  };
  for (const std::string& name : filesOf(placement.target, genealogy)) {
    const std::string path = placement.target + name;
    if (wasPlaced(name) || endsWithAny(name, kKeptOnReplace) ||
        base::UPCASE(path) == base::UPCASE(placement.archiveCopy))
      continue;
    if (base::BestandToegang(path, 3)) (void)base::WissenBestand(path);
  }
}

// The new files are first copied into the target under a work name, and only when all of them
// are there do they take the places of the old ones, which are set aside under a second work
// name until every new file is in place. A restore stopped while it copies, short of room, or
// refused a rename leaves the old genealogy whole; each file changes in a moment.
constexpr std::string_view kStagingStem = "TQ{RST}";
constexpr std::string_view kAsideStem = "TQ{OLD}";

std::string workName(const Placement& placement, std::string_view stem, std::string_view genealogy,
                     std::string_view name) {
  return placement.target + std::string(stem) + std::string(name.substr(genealogy.size()));
}

std::string stagedName(const Placement& placement, std::string_view genealogy, std::string_view name) {
  return workName(placement, kStagingStem, genealogy, name);
}

void removeWorkFiles(const Placement& placement, std::string_view stem) {
  for (const std::string& name : filesOf(placement.target, stem))
    (void)base::WissenBestand(placement.target + name);
}

void removeStaged(const Placement& placement) {
  removeWorkFiles(placement, kStagingStem);
}

bool onDisk(const std::string& name) {
  auto file = platform::File::open(name, {});
  return file && file->flush().ok() && file->close().ok();
}

// An unpacked file gets its work name in the target folder as a second name where the volume has
// them, else as a copy; either way it is on the disk before it takes its place.
bool stageFile(const std::string& unpacked, const std::string& staged) {
  if (platform::linkFile(unpacked, staged).ok()) {
    if (onDisk(staged)) return true;
    (void)base::WissenBestand(staged);
  }
  return base::SysteemKopie(unpacked, staged);
}

// The files that could not be staged; none is left under a work name when one failed.
std::vector<std::string> stage(const Placement& placement, std::string_view genealogy,
                               const std::vector<std::string>& files) {
  removeStaged(placement);  // what a restore that was stopped left behind
  std::vector<std::string> failed;
  for (const std::string& name : files) {
    if (!stageFile(placement.unpacked + name, stagedName(placement, genealogy, name))) failed.push_back(name);
  }
  if (!failed.empty()) removeStaged(placement);
  return failed;
}

// The name that a file of the folder is stored under, which may differ from the one asked for
// in capitals; "" when there is none.
std::string storedName(std::string_view folder, std::string_view name) {
  const auto entries = platform::listFolder(std::string(folder) + std::string(name));
  if (!entries || entries->empty()) return {};
  return entries->front().name;
}

// The renames of one restore, so that a failure can take them all back.
class Renames {
 public:
  bool apply(const std::string& from, const std::string& to) {
    if (!base::BestandHernoem(from, to)) return false;
    done_.push_back({from, to});
    return true;
  }
  void undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it)
      (void)base::BestandHernoem(it->second, it->first);
    done_.clear();
  }

 private:
  std::vector<std::pair<std::string, std::string>> done_;
};

// The staged files take their places; the file that failed, or "" when all are in place. On a
// failure every old file is back under its own name and no work file is left.
std::string commit(const Placement& placement, std::string_view genealogy,
                   const std::vector<std::string>& files) {
  removeWorkFiles(placement, kAsideStem);
  Renames renames;
  for (const std::string& name : files) {
    const std::string old = storedName(placement.target, name);
    const bool placed = (old.empty() || renames.apply(placement.target + old,
                                                      workName(placement, kAsideStem, genealogy, name))) &&
                        renames.apply(stagedName(placement, genealogy, name), placement.target + name);
    if (!placed) {
      renames.undo();
      removeStaged(placement);
      return name;
    }
  }
  removeWorkFiles(placement, kAsideStem);
  return {};
}

// The renames that a commit stopped half-way still owes, made forward: a file whose staged copy is
// gone has its new bytes in place already. False when one cannot be made.
bool completeCommit(const Placement& placement, std::string_view genealogy,
                    const std::vector<std::string>& files) {
  for (const std::string& name : files) {
    const std::string staged = stagedName(placement, genealogy, name);
    if (!base::BestandBestaat(staged)) continue;
    const std::string aside = workName(placement, kAsideStem, genealogy, name);
    if (const std::string old = storedName(placement.target, name); !old.empty()) {
      if (base::BestandBestaat(aside) && base::WissenBestand(aside) != 0) return false;
      if (!base::BestandHernoem(placement.target + old, aside)) return false;
    }
    if (!base::BestandHernoem(staged, placement.target + name)) return false;
  }
  return true;
}

void stamp(const std::string& definitionFile) {
  (void)platform::setModified(definitionFile, static_cast<std::int64_t>(std::time(nullptr)));
}

}  // namespace

std::vector<std::string> genealogyFiles(std::string_view folder, std::string_view genealogy) {
  std::vector<std::string> names = filesOf(folder, genealogy);
  std::erase_if(names, [](const std::string& name) { return endsWithAny(name, kNotGenealogyFiles); });
  return names;
}

std::vector<std::string> filesReplaced(std::string_view folder, std::string_view genealogy) {
  std::vector<std::string> names = filesOf(folder, genealogy);
  std::erase_if(names, [](const std::string& name) { return endsWithAny(name, kKeptOnReplace); });
  return names;
}

std::string listPlace(std::string_view stored) {
  const std::string name = plainFileName(stored);
  const std::string full = resolved(base::PadCompleet(base::RUNPATH, stored));
  const std::string fallback = base::PadCompleet(base::RUNPATH + "OUTPUT\\", name);
  const std::string folder = base::PadDirectory(full);
  // A list of its own place never lands beside a genealogy, where it would pass for one's own.
  const bool inside = folder.starts_with(base::RUNPATH) && !besideGenealogies(folder);
  if (full != fallback && inside && !base::BestandBestaat(full) && base::PadBruikbaar(full)) return full;
  return fallback;
}

std::string definitionReference(std::string_view definitionFile) {
  const auto text = base::readWholeFile(definitionFile);
  if (!text) return {};
  std::string_view rest = *text;
  bool next = false;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (next) return std::string(line);
    next = line == kReferenceLine;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return {};
}

namespace {

// What follows once every new file has its place; false when the catalogue could not be written.
bool settle(const Placement& placement, const BackupInformation& info) {
  removeWorkFiles(placement, kAsideStem);
  if (placement.replace) removeOldFiles(placement, info.genealogy, placement.files);
  const std::string stem = placement.target + info.genealogy;
  const bool catalogued = registerGenealogy(stem, info.description, info.genealogy);
  const std::string definitionFile = stem + ".DEF";
  if (base::BestandBestaat(definitionFile)) placeDefinition(placement, info, definitionFile);
  placeLists(placement, info);
  if (base::BestandBestaat(definitionFile)) stamp(definitionFile);
  return catalogued;
}

// The description file of the set gives the description and is not put in place itself, so that
// the mark holds all that the rest of the placement needs.
void takeDescriptionFile(Placement& placement, BackupInformation& info) {
  const std::string own = base::UPCASE(info.genealogy + ".CAT");
  const auto found = std::ranges::find_if(placement.files,
                                          [&](const std::string& name) { return base::UPCASE(name) == own; });
  if (found == placement.files.end()) return;
  if (auto description = BeschrijvingLezen(placement.unpacked + *found))
    info.description = std::move(description);
  placement.files.erase(found);
}

}  // namespace

std::string stagedFileName(const Placement& placement, std::string_view genealogy, std::string_view name) {
  return stagedName(placement, genealogy, name);
}

void removeStagedFiles(const Placement& placement) {
  removeStaged(placement);
}

bool finishPlacement(const Placement& placement, const BackupInformation& info) {
  if (!completeCommit(placement, info.genealogy, placement.files)) return false;
  return settle(placement, info);
}

PlacementResult putInPlace(const Placement& given, BackupInformation& info, RestoreMark& mark) {
  PlacementResult result;
  if (!isPlainName(info.genealogy) || given.files.empty()) return result.nothingUnpacked = true, result;
  // A genealogy that another program has open is not written over: its file in use is named.
  if (const auto held = engine::dataFileInUse(given.target + info.genealogy))
    return result.openElsewhere = *held, result;
  Placement placement = given;
  takeDescriptionFile(placement, info);
  if (!mark.copying(placement, info)) return result.markUnwritten = true, result;
  result.failed = stage(placement, info.genealogy, placement.files);
  if (!result.failed.empty()) return result;
  if (!mark.placing()) {
    removeStaged(placement);
    return result.markUnwritten = true, result;
  }
  if (std::string failed = commit(placement, info.genealogy, placement.files); !failed.empty()) {
    result.failed.push_back(std::move(failed));
    return result;
  }
  if (!settle(placement, info)) {
    result.notCatalogued = true;
    mark.leave();
  }
  return result;
}

}  // namespace tolbrix::backup
