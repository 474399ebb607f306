// The files of one genealogy, found by its name with any extension in its folder, and the moves
// that rename or delete them together. Nothing here draws: the general menu shows the outcome.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::config {

struct GenealogyFiles {
  std::string stem;                // drive, folder and name, no extension
  std::string folder;              // up to and including the last "\"; "" when there is none
  std::string name;                // the stem after its last "\"
  std::vector<std::string> names;  // the ordinary files named stem.*, without their folder
};

// The extension of a genealogy file: "." and everything after the first "." of its name.
std::string genealogyExtension(std::string_view fileName);

GenealogyFiles genealogyFiles(std::string_view stem);

// The files that can be opened for writing (the genealogy is not in use and not read-only).
bool allWritable(const GenealogyFiles& files);

// The extensions for which a file of the new name exists already.
std::vector<std::string> renameClashes(const GenealogyFiles& files, std::string_view newName);

// Renames every file to the new name. At the first failure the files moved so far are moved
// back, so that the genealogy keeps one name; false then.
[[nodiscard]] bool renameGenealogy(const GenealogyFiles& files, std::string_view newName);

// Deletes every file; false when one of them could not be deleted (the others are gone).
[[nodiscard]] bool deleteGenealogy(const GenealogyFiles& files);

}  // namespace tolbrix::config
