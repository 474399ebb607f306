// What the fuzz targets of the file readers stand on: a work folder of the process's own as
// drive T, the build's shipped files as drive S, the English texts, and a genealogy of the
// shipped standard definition, each made once per process.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::fuzzing {

// The process's own folder, made on first use and removed when the process ends.
const std::filesystem::path& workFolder();

// Drives T and S set, the texts of the given files (such as "TQRUN") loaded, first into the
// first store; the work folder is removed when the process ends.
void prepareDrives(std::initializer_list<std::string_view> textFiles = {"TQRUN"});

// The work folder is the current folder while this lives, for readers that look for a file
// named without a folder; the fuzzer's own folders are relative to the one before.
class WorkFolderAsCurrent {
 public:
  WorkFolderAsCurrent();
  ~WorkFolderAsCurrent();
  WorkFolderAsCurrent(const WorkFolderAsCurrent&) = delete;
  WorkFolderAsCurrent& operator=(const WorkFolderAsCurrent&) = delete;

 private:
  std::filesystem::path previous_;
};

// Writes the bytes to a file of that name ("FOLDER\NAME.EXT" makes the folder) in the work
// folder; its drive path.
std::string workFile(std::string_view name, std::string_view bytes);

// The genealogy T:\TREE of the standard definition, emptied of persons and relations and open.
void openEmptyGenealogy();
// The definition of that genealogy loaded again, after a target read a definition of its own.
void loadStandardDefinition();

// The shipped file of that drive path below the shipped folder, as bytes; "" when missing.
std::string shippedFile(std::string_view relativePath);

// Input bytes split into `count` parts at the marks 0xFF 0x00 0xFF, the rest in the last part;
// parts beyond the marks found are empty.
std::vector<std::string_view> splitParts(std::string_view bytes, std::size_t count);

}  // namespace tolbrix::fuzzing
