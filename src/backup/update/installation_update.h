// Bringing an installation up to date: after an update, the catalogues and report INI files it
// delivered are merged into the user's own; on a take-over, the user's catalogue entries, report
// settings, colour file, function-key texts and own files come over from an older installation.
// Nothing is shown or asked, and no step stops the others; the caller learns what was done.
#pragma once

#include <string_view>

#include "backup/update/copy_count.h"

namespace tolbrix::backup {

enum class UpdateMode { AfterUpdate, TakeOver };

// What came over: the catalogues that found a counterpart to merge, and the files copied or
// that could not be copied, by whichever step copied them.
struct UpdateSummary {
  int cataloguesMerged = 0;
  int filesCopied = 0;
  int filesNotCopied = 0;
};

// The roots are installation folders without a closing "\"; language names the language folder
// below each; tempFolder (ending in "\") becomes TEMPPATH.
UpdateSummary InstallatieBijwerken(UpdateMode mode, std::string_view version, std::string_view oldRoot,
                                   std::string_view newRoot, std::string_view language,
                                   std::string_view tempFolder);

// The merge that the start-up runs when delivered catalogues wait in the catalogue folder: it
// presets the answer of the backup question at leaving to yes. False when none waits.
bool mergeDeliveredFiles();

// Copies what matches the mask in fromFolder and is missing, in any letter case, from toFolder
// (both without a closing "\"). Nothing is overwritten and no subfolder is visited.
CopyCount FilesKopieren(std::string_view fromFolder, std::string_view toFolder, std::string_view mask);
// Deletes the shortcut files of an older layout from the folder (ending in "\").
void SnelkoppelingenWissen(std::string_view folder);

}  // namespace tolbrix::backup
