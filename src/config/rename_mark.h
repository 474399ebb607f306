// A genealogy is renamed file by file and then in the catalogue. Before the first file moves, a
// mark beside the catalogue names the old and the new name and the files, held open by the run:
// a program killed meanwhile leaves it, and the next start finishes the rename when the
// catalogue already names the new one, or gives every file its old name back.
// docs/formats/rename-mark.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/genealogy_files.h"

namespace tolbrix::config {

class RenameMark {
 public:
  // entry: the catalogue's file field after the rename.
  RenameMark(const GenealogyFiles& files, const std::string& newName, const std::string& entry);
  ~RenameMark();
  RenameMark(const RenameMark&) = delete;
  RenameMark& operator=(const RenameMark&) = delete;

  // False when the mark could not be written (a full disk): nothing may then be renamed.
  bool held() const { return held_ > 0; }

 private:
  std::string name_;
  int held_ = 0;
};

struct BrokenOffRename {
  std::string oldStem, newStem;
  bool finished = false;  // the catalogue named the new name: the rest followed it
  int filesMoved = 0;
};

// The rename that a killed program left, finished or undone, its mark gone; nothing when there
// was none or its run still holds it. A finished rename of the genealogy last open leaves it the
// one to open, under its new name.
std::optional<BrokenOffRename> takeUpBrokenOffRename();

}  // namespace tolbrix::config
