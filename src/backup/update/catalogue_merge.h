// Merging catalogues without losing the user's entries: a catalogue delivered by an update
// ("<name>.CA!") into the user's "<name>.CAT", or the catalogues of an older installation into
// those of the new one. An exclusion list "<name>.CA-" beside the target names entries that are
// neither added nor kept. The files that new entries of a file catalogue name are copied along.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/update/copy_count.h"

namespace tolbrix::backup {

inline constexpr int kCatalogueHeaderLines = 7;

// The exclusion list as the merge compares it: upper case, without trailing blanks, no empty
// lines and no lone ",".
std::vector<std::string> exclusionEntries(const std::vector<std::string>& lines);

// One merge, apart from the files: the folders complete relative file fields when two entries
// of a file catalogue are compared.
struct CatalogueMerge {
  std::string sourceFolder, targetFolder;  // each ending in "\"
  std::vector<std::string> exclusions;     // as exclusionEntries gives them

  struct Result {
    std::optional<std::vector<std::string>> lines;  // the merged catalogue; none without a whole header
    std::vector<std::string> addedKeys;             // file fields of the source's entries that were added
    bool fileCatalogue = false;
  };
  Result merge(const std::vector<std::string>& target,
               const std::optional<std::vector<std::string>>& source) const;
};

// The source catalogue of an older installation for a catalogue of the new one; none when that
// catalogue is not taken over.
std::optional<std::string> olderCatalogueName(std::string_view listedName, std::string_view version);

// CatalogusSamenvoegen: merges sourceFolder + sourceName into targetFolder + targetName, and
// gives the files it copied: the catalogue itself where the target lacked it, or the files that
// new entries name.
CopyCount CatalogusSamenvoegen(std::string_view sourceFolder, std::string_view sourceName,
                               std::string_view targetFolder, std::string_view targetName,
                               std::string_view exclusionName);
// CatalogiBijwerken: every catalogue matching targetFolder + mask receives its source's entries;
// with equal folders, "<name>.CA!" is merged into "<name>.CAT". Gives the number of catalogues
// whose source was there to merge, and the files that the merges copied.
struct CatalogueUpdate {
  int merged = 0;
  CopyCount files;
};
CatalogueUpdate CatalogiBijwerken(std::string_view sourceFolder, std::string_view targetFolder,
                                  std::string_view mask, std::string_view version);

}  // namespace tolbrix::backup
