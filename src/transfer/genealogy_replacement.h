// Putting a converted genealogy in place of the old one. The old files are renamed aside first,
// then the new ones take the old name, and only then are the old ones deleted; when a rename
// fails, everything is renamed back, so the old genealogy is never lost or mixed with the new.
// The documents, information lines and record lists of the old genealogy stay, and so do its
// archive and the archive's older copy, which may be the backup made just before.
#pragma once

#include <string>

namespace tolbrix::transfer {

struct [[nodiscard]] Replacement {
  bool done = false;
  std::string failure;  // the file that could not be renamed
};

Replacement replaceGenealogy(const std::string& oldStem, const std::string& newStem);

}  // namespace tolbrix::transfer
