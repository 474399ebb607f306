// The hand-over to the archiver: a response file of one word a line, the batch file
// LHASTART.BAT that starts the archiver with it, and the result file whose first line names
// a failure. The work files all lie in the temporary folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

inline constexpr std::string_view kArchiverBatch = "LHASTART.BAT";

// The work files and the staging folder, in the temporary folder.
struct WorkFiles {
  std::string staging;   // "BACKUP\"
  std::string archive;   // "TQ{TMP}" + the archive extension
  std::string response;  // "TQ{LHA}.TXT"
  std::string result;    // "TQ{ERR}.TMP"
};
WorkFiles workFiles();
std::string archiveExtension();  // text 115, trimmed and upper-cased
// Without the batch file in the current folder, backup and restore do nothing.
bool archiverPresent();

enum class ArchiverJob { Pack, Unpack };
// What the archiver's first result line says.
enum class ArchiverResult { Success, CannotMake, FileUnreadable, Damaged, Unknown };
ArchiverResult resultOf(std::string_view firstLine);

// The response file's words for a job, every path relative to the current folder.
std::vector<std::string> responseWords(ArchiverJob job, const WorkFiles& files);
// The command line that runs the batch; each path is one literal word.
std::string archiverCommand(const WorkFiles& files);

// The file's first line, trimmed and upper-cased; the file is deleted afterwards, also when
// it cannot be read. "" when it is missing or empty.
std::string EersteRegelLezen(std::string_view file);

// One run: writes the response file, runs the batch with the screen saved, and reads the result.
ArchiverResult runArchiver(ArchiverJob job);

}  // namespace tolbrix::backup
