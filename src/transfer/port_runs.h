// The work runs of the transfer module: the export of records into another genealogy, and the
// import into the open genealogy, the take-over from another installation and the conversion
// to the standard definition, which share one run.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::transfer {

class ConversionMark;

enum PortMode : std::int32_t {
  kExportMode = 1,
  kImportMode = 2,
  kTakeOverGenealogyMode = 3,
  kTakeOverInstallationMode = 4,
  kConvertMode = 5,
};

struct RunOutcome {
  bool completed = false;      // every record was copied
  std::string other;           // the other genealogy: the target of an export or a take-over
  std::string work;            // the genealogy whose temporary copies go afterwards
  bool keepTempFiles = false;  // TEMPBESTANDEN: such files lay there before the run
  std::string failure;         // what stopped the copy, when it started and did not finish
  bool leftHalfDone = false;   // the target holds part of what was copied, and its mark stays
  std::string inUse;           // the target's file that another program holds: nothing was changed
  bool takenAway = false;      // a take-over that stopped took away all it had made
};

RunOutcome PortExport();
// A conversion names the genealogy that it makes in its mark before making it.
RunOutcome PortImport(PortMode mode, ConversionMark* conversionMark = nullptr);

// The folder of another installation without a closing "\" and its version; both empty when
// the user left.
struct OtherInstallation {
  std::string folder;
  std::string version;
};
OtherInstallation InstallatieKeuze();

// The language folder that the choice of another installation proposes, from the running
// installation's folder (without a closing "\\"): beside the folder that holds "\\TQ...", else
// beside the running installation itself, so that it never lies inside it; empty when there is
// no such place (an installation at the root of a drive).
struct OtherFolderNames {
  std::string usual;   // the folder name proposed first
  std::string beside;  // the one proposed when the first would lie inside
};
std::string proposedOtherFolder(const std::string& current, const std::string& language,
                                const OtherFolderNames& names);

// The installation folder above a language folder ("C:\\OLD\\GB\\" gives "C:\\OLD"); empty when
// the folder does not end in a language folder.
std::string installationFolderOf(const std::string& languageFolder);

}  // namespace tolbrix::transfer
