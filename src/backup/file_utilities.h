// The small routines that the backup and the restore share: the stop question, the reference
// line of a definition file, the stamp that marks a genealogy's last backup, the staging
// folder's making and emptying, and the copy of one genealogy's files into it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

// The status that the backup's file routines report: 0 success, negative for what a routine
// found itself, positive for the system's error number, kStatusStopped when the user stopped.
enum Status : int {
  kStatusOk = 0,
  kStatusReadBackFailed = 1,
  kStatusStopped = 255,
  kStatusUnreachable = -1,  // also a rename that failed
  kStatusNoRoom = -2,
  kStatusSplitPiecesPresent = -3,
  kStatusVolumeNotEmpty = -4,
  kStatusDidNotGrow = -9,
  kStatusCannotOpen = -10,  // the piece to append, or the definition file to stamp
  kStatusSourceUnopenable = -11,
  kStatusTargetUnopenable = -12,
  kStatusNeitherOpens = -13,
  kStatusReadBackUnopenable = -20,
};

// Without blanks at either end.
std::string trimmed(std::string_view text);

// The one-letter answer window of the backup's questions, its answer field preset.
enum class Reply { Yes, No, Esc };
enum QuestionFlag : int { kQuestionBeeps = 1, kQuestionCentred = 2 };
Reply askLetter(const std::vector<std::string>& lines, bool yesByDefault, int windowFlags, int editFlags);

// The question of text 190: true only when it is closed with Enter on the yes letter.
bool StoppenVraag();
// A waiting key is taken; Esc asks the stop question. True when the user chose to stop.
bool escapeStops();

// The path of the shared definition that a definition file refers to: the line after its
// first "\0"; "" when there is none, the file cannot be read, or "\1" comes first.
std::string DefOmschrijvingGet(std::string_view definitionFile);
// Gives the definition file the current time: the genealogy's last backup. False when the
// file cannot be opened for writing (status kStatusCannotOpen).
[[nodiscard]] bool DefDatumZetten(std::string_view definitionFile);

// Whether a genealogy's file goes into a backup set: archives, their older copies and stored
// shared definitions (".LZH", ".BAK", ".DE!", by the last four characters) never do.
bool isSetMember(std::string_view fileName);
// Puts a file into the staging folder, keeping its time. Where the volume allows, the staging
// folder gets a second name of the file itself, so that a genealogy of gigabytes is not written
// twice; a read-only, open or locked file, or one on another volume, is copied. The archiver
// reads the staged file at once and the folder is emptied after it, so a copy is never made to
// wait for the disk.
bool stagedCopy(std::string_view source, std::string_view target);
// Stages every member that the mask "<path>.*" matches in the staging folder (ending in "\"),
// as stagedCopy does. The result is the number of files that could not be staged.
int BestandenKopieren(std::string_view mask, std::string_view targetFolder);

void MaakDirectory(std::string_view path);
// Deletes the files of the folder (ending in "\"), read-only ones too, each tried once from
// one listing, then removes the folder when it is empty. Errors are passed over.
void DirectoryWissen(std::string_view folder);

}  // namespace tolbrix::backup
