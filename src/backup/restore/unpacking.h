// Unpacking one backup set into the temp folder through the archiver's batch file, and the
// places in the temp folder that a restore uses and cleans up again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

struct RestorePlaces {
  std::string temp;              // TEMPPATH, ending in "\"
  std::string archiveExtension;  // text 115, trimmed and in capitals
  std::string unpackFolder() const { return temp + "BACKUP\\"; }
  std::string archiveCopy() const { return temp + "TQ{TMP}" + archiveExtension; }
  std::string responseFile() const { return temp + "TQ{LHA}.TXT"; }
  std::string resultFile() const { return temp + "TQ{ERR}.TMP"; }
  std::string informationFile() const { return unpackFolder() + "TOLBRIX.PBI"; }
  // Where what was unpacked of a set that could not be restored stays for the user.
  std::string keptFolders() const { return temp + "UNPACKED"; }
  std::string keptFolder(std::string_view genealogy) const {
    return keptFolders() + "\\" + std::string(genealogy) + "\\";
  }
};

// The unpack folder may never be the folder searched or restored into: it is emptied per set.
bool isUnpackFolder(const RestorePlaces& places, std::string_view folder);

// Empties and makes the unpack folder anew; false when it cannot be made.
[[nodiscard]] bool freshUnpackFolder(const RestorePlaces& places);

// Runs "LHASTART.BAT @response temp" on the archive copy and gives the archiver's result line
// ("" on success, else "ERR1" to "ERR3" or what the batch left).
std::string unpackArchive(const RestorePlaces& places);

// What came out of an archive that the archiver called damaged: the files unpacked whole, the
// entries that it names but did not give whole, both in the archive's order, and whether it
// breaks off after its last named entry, so that whatever followed that one is lost.
struct UnpackSurvey {
  std::vector<std::string> whole, lost;
  std::string lastNamed;  // "" when no entry could be read
  bool brokenOff = false;
};

// Reads the archive copy's entries and looks for each in the unpack folder.
UnpackSurvey surveyUnpacked(const RestorePlaces& places);

// The names of the archive copy's entries, as far as they can be read.
std::vector<std::string> archiveEntries(const RestorePlaces& places);

// The files now in the unpack folder, by name.
std::vector<std::string> unpackedFiles(const RestorePlaces& places);

// TerugzetOpruimen: the result and response files, the unpack folder and the archive copy go.
void cleanUp(const RestorePlaces& places);

}  // namespace tolbrix::backup
