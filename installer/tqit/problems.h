// What the installer can find wrong, each kind with the number of its message in the messages
// file of the chosen language. The log file keeps every line in English, so that one log reads
// the same whoever ran the installer; the screen shows the user's own language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::tqit {

enum class Problem {
  // Heads that lead a report's line rather than stand alone.
  ErrorHead,
  WarningHead,
  NearLine,
  DescriptorLine,
  ParameterLine,
  // Options, parameter file and the main program.
  BadOption,
  NoMainProgram,
  NoLanguages,
  LanguageMissing,
  NoParameterFile,
  RunTimeError,
  // The package archive and its descriptor.
  ArchiveMissing,
  NotAnArchive,
  BadHeader,
  ArchiveSays,
  TooManyFiles,
  NoDescriptor,
  CannotRead,
  UnknownSection,
  IllegalValue,
  NoSection,
  UnknownField,
  NoName,
  BadFormat,
  NoModules,
  NoModuleName,
  NoNewName,
  NoCrcNeeded,
  NoNewNameNeeded,
  UnknownCatalogue,
  WrongCatalogue,
  AppendNotAllowed,
  AppendOnly,
  UndefinedLanguage,
  UndefinedVersion,
  UndefinedPatch,
  DeadEntry,
  ChecksumsUnreadable,
  ChecksumMismatch,
  // Checking and carrying out the commands.
  InputMissing,
  DestinationExists,
  CatalogueMissing,
  CatalogueGone,
  EntryPresent,
  NoPosition,
  ScriptMissing,
  CrcPresent,
  FatalError,
  NoBackup,
  UndoFailed,
  FolderNotWritable,
  FolderNotCreated,
  FolderNotDeleted,
  ReadOnlyKept,
  AppendFailed,
  CopyFailed,
  DeleteFailed,
  RenameFailed,
  CatalogueEditFailed,
  CatalogueNotRewritten,
  ScriptEditFailed,
  ScriptNotRewritten,
  DuplicateCrc,
  CrcNotFound,
  ListNotWritten,
  OutsideInstallation,
};

enum class Severity { Head, Error, Warning };

struct ProblemText {
  Problem kind;
  Severity severity;
  int message;               // in the messages file; "%1", "%2" and "%3" stand for the details
  std::string_view english;  // the log file's line, and the screen's when the message is missing
};

// One report: its kind and the details (file names, numbers) that fill its text.
struct Finding {
  Problem kind;
  std::vector<std::string> details;
};

const ProblemText& problemText(Problem kind);
const std::vector<ProblemText>& problemTexts();

// The text with "%1" to "%9" replaced by the details; a missing detail leaves nothing.
std::string filledIn(std::string_view text, const std::vector<std::string>& details);

}  // namespace tolbrix::tqit
