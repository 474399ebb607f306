#include "transfer/genealogy_replacement.h"

#include <algorithm>
#include <vector>

#include "base/io/file_services.h"
#include "base/text/letter_case.h"
#include "platform/files/folder.h"

namespace tolbrix::transfer {

namespace {

// Extensions of the old genealogy that the replacement leaves where they are.
constexpr std::string_view kStaying[] = {".DOC", ".INF", ".LST", ".LZH", ".BAK"};
constexpr std::string_view kAsideMark = "{OLD}";

bool stays(const std::string& extension) {
  const std::string upper = base::UPCASE(extension);
  return std::find(std::begin(kStaying), std::end(kStaying), upper) != std::end(kStaying);
}

std::vector<std::string> extensionsOf(const std::string& stem) {
  std::vector<std::string> extensions;
  const auto listed = platform::listFolder(stem + ".*");
  if (!listed) return extensions;
  const std::string name = base::UPCASE(base::PadSplitsen(stem).name);
  for (const auto& entry : *listed) {
    const base::PathParts parts = base::PadSplitsen(entry.name);
    if (base::UPCASE(parts.name) == name) extensions.push_back(parts.extension);
  }
  return extensions;
}

struct Move {
  std::string from, to;
};

// Renames in order; on a failure renames back what it did and tells which file failed.
class Moves {
 public:
  bool apply(const std::vector<Move>& moves) {
    for (const Move& move : moves) {
      if (!base::BestandHernoem(move.from, move.to)) {
        failure_ = move.from;
        return false;
      }
      done_.push_back(move);
    }
    return true;
  }
  void undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) (void)base::BestandHernoem(it->to, it->from);
    done_.clear();
  }
  const std::string& failure() const { return failure_; }

 private:
  std::vector<Move> done_;
  std::string failure_;
};

}  // namespace

Replacement replaceGenealogy(const std::string& oldStem, const std::string& newStem) {
  const std::string aside = oldStem + std::string(kAsideMark);
  std::vector<Move> setAside, bringIn;
  for (const std::string& extension : extensionsOf(oldStem))
    if (!stays(extension)) setAside.push_back({oldStem + extension, aside + extension});
  for (const std::string& extension : extensionsOf(newStem))
    bringIn.push_back({newStem + extension, oldStem + extension});
  for (const Move& move : setAside)
    if (base::BestandBestaat(move.to)) return {false, move.to};
  Moves oldFiles, newFiles;
  if (!oldFiles.apply(setAside)) {
    oldFiles.undo();
    return {false, oldFiles.failure()};
  }
  if (!newFiles.apply(bringIn)) {
    newFiles.undo();
    oldFiles.undo();
    return {false, newFiles.failure()};
  }
  for (const Move& move : setAside) (void)base::WissenBestand(move.to);
  return {true, {}};
}

}  // namespace tolbrix::transfer
