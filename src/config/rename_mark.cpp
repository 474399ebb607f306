#include "config/rename_mark.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/catalogue_file.h"
#include "engine/model.h"
#include "platform/files/folder.h"

namespace tolbrix::config {

namespace {

constexpr std::string_view kMarkFile = "RENAMING.MRK";
constexpr std::string_view kSignature = "[TOLBRIX unfinished rename]";
constexpr std::string_view kGenealogies = "TOLBRIX.CAT";

struct Mark {
  std::string oldStem, newStem, entry;
  std::vector<std::string> extensions;
};

std::string markPath() {
  return engine::cataloguePath(kMarkFile);
}

std::optional<Mark> readMark(int file) {
  std::vector<std::string> lines;
  while (const auto line = base::readLine(file)) lines.push_back(*line);
  if (lines.size() < 4 || lines[0] != kSignature || lines[1].empty() || lines[2].empty()) return std::nullopt;
  Mark mark{lines[1], lines[2], lines[3], {}};
  for (std::size_t i = 4; i < lines.size(); ++i)
    if (!lines[i].empty()) mark.extensions.push_back(lines[i]);
  return mark;
}

bool catalogueNames(const std::string& entry) {
  const auto loaded = engine::loadCatalogue(kGenealogies, "");
  if (!loaded) return false;
  const std::string wanted = base::UPCASE(entry);
  return std::ranges::any_of(loaded->catalogue.entries, [&](const engine::CatalogueEntry& listed) {
    return base::UPCASE(engine::withoutTrailingBlanks(engine::fieldText(listed.file))) == wanted;
  });
}

// Each file that still stands under one name and not yet under the other moves.
int moveFiles(const Mark& mark, const std::string& from, const std::string& to) {
  int moved = 0;
  for (const std::string& extension : mark.extensions)
    if (base::BestandBestaat(from + extension) && !base::BestandBestaat(to + extension) &&
        base::BestandHernoem(from + extension, to + extension))
      ++moved;
  return moved;
}

// The genealogy last open, named by its catalogue entry or its full path, as the rename itself
// would have left it.
void followToTheNewName(const Mark& mark) {
  const auto folderEnd = mark.entry.rfind('\\');
  const std::string oldEntry =
      (folderEnd == std::string::npos ? std::string() : mark.entry.substr(0, folderEnd + 1)) +
      mark.oldStem.substr(mark.oldStem.rfind('\\') + 1);
  const std::string last = base::UPCASE(engine::withoutTrailingBlanks(base::SYSINFO.STAMBOOMNAAM));
  if (last == base::UPCASE(oldEntry) || last == base::UPCASE(mark.oldStem))
    base::SYSINFO.STAMBOOMNAAM = mark.entry;
}

}  // namespace

RenameMark::RenameMark(const GenealogyFiles& files, const std::string& newName, const std::string& entry)
    : name_(markPath()) {
  std::string text = std::string(kSignature) + "\r\n" + files.stem + "\r\n" + files.folder + newName +
                     "\r\n" + entry + "\r\n";
  for (const std::string& file : files.names) text += genealogyExtension(file) + "\r\n";
  if (platform::replaceWhole(name_, text).ok()) held_ = base::OpenenBestand(name_, "I", "R", "RW");
  if (held_ <= 0) (void)base::WissenBestand(name_);
}

RenameMark::~RenameMark() {
  if (held_ <= 0) return;
  base::SluitenBestand(held_);
  (void)base::WissenBestand(name_);
}

std::optional<BrokenOffRename> takeUpBrokenOffRename() {
  const std::string name = markPath();
  platform::removeAbandonedCopies(name);
  if (!base::BestandBestaat(name)) return std::nullopt;
  std::optional<Mark> mark;
  {
    const base::FileNumberGuard file(base::OpenenBestand(name, "I", "R", "RW"));
    if (!file) return std::nullopt;  // a rename that still runs holds its mark
    mark = readMark(file.get());
  }
  if (!mark) return std::nullopt;
  BrokenOffRename taken{mark->oldStem, mark->newStem, catalogueNames(mark->entry), 0};
  if (taken.finished) followToTheNewName(*mark);
  taken.filesMoved = taken.finished ? moveFiles(*mark, mark->oldStem, mark->newStem)
                                    : moveFiles(*mark, mark->newStem, mark->oldStem);
  (void)base::WissenBestand(name);
  return taken;
}

}  // namespace tolbrix::config
