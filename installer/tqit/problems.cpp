#include "installer/tqit/problems.h"

#include <cstddef>

namespace tolbrix::tqit {

namespace {

using enum Problem;
constexpr Severity H = Severity::Head, E = Severity::Error, W = Severity::Warning;

// In the order of Problem, which problemText relies on.
const std::vector<ProblemText> kTexts = {
    {ErrorHead, H, 3000, "ERROR - "},
    {WarningHead, H, 3001, "WARNING - "},
    {NearLine, H, 3002, "near INI line %1 : "},
    {DescriptorLine, H, 3003, "INI line %1: "},
    {ParameterLine, H, 3004, "%1 line %2: "},
    {BadOption, E, 3010, "Illegal commandline value : %1=%2"},
    {NoMainProgram, E, 3011, "No TOLBRIX found in %1"},
    {NoLanguages, E, 3012, "TOLBRIX in %1 does not support any languages"},
    {LanguageMissing, E, 3013, "TOLBRIX in %1 does not support language specified in %2"},
    {NoParameterFile, E, 3014, "Descriptor file %1 does not exist"},
    {RunTimeError, E, 3015, "RTE %1"},
    {ArchiveMissing, E, 3020, "Archive %1 does not exist"},
    {NotAnArchive, E, 3021, "%1 is not an LHA archive"},
    {BadHeader, E, 3022, "A header in archive %1 is unrecognised/unsupported"},
    {ArchiveSays, E, 3023, "  %1"},
    {TooManyFiles, E, 3024, "Archive contains too many files"},
    {NoDescriptor, E, 3025, "No installation descriptor found"},
    {CannotRead, E, 3026, "Cannot read %1"},
    {UnknownSection, E, 3027, "Unknown section Name %1"},
    {IllegalValue, E, 3028, "Illegal value in %1"},
    {NoSection, E, 3029, "No section defined"},
    {UnknownField, E, 3030, "Unrecognised field name \"%1\""},
    {NoName, E, 3031, "%1: no name specified"},
    {BadFormat, E, 3032, "unsupported format version : %1"},
    {NoModules, E, 3033, "No [Module-n] sections defined"},
    {NoModuleName, E, 3034, "%1: name of module is not defined"},
    {NoNewName, E, 3035, "%1: destination file (NewName) is not defined"},
    {NoCrcNeeded, E, 3036, "no CRC's needed"},
    {NoNewNameNeeded, E, 3037, "no new module name needed"},
    {UnknownCatalogue, E, 3038, "Unknown catalog file name : %1"},
    {WrongCatalogue, E, 3039, "Wrong catalog file for current TOLBRIX version or current module type"},
    {AppendNotAllowed, E, 3040, "Action=Append is not allowed for this module type"},
    {AppendOnly, E, 3041, "%1: a module of this type can only be appended to a catalog"},
    {UndefinedLanguage, E, 3042, "A language is used which is not defined in [Tolbrix]"},
    {UndefinedVersion, E, 3043, "A version is used which is not defined in [Tolbrix]"},
    {UndefinedPatch, E, 3044, "A patchlevel is used which is not defined in [Tolbrix]"},
    {DeadEntry, E, 3045, "Dead entry"},
    {ChecksumsUnreadable, E, 3046, "I/O error during computation of checksums of %1"},
    {ChecksumMismatch, E, 3047, "Checksums don't match, they are \"%1 %2\""},
    {InputMissing, E, 3050, "Input file %1 is missing"},
    {DestinationExists, E, 3051, "Destination file %1 already exists"},
    {CatalogueMissing, E, 3052, "Catalog file %1 not found"},
    {CatalogueGone, E, 3053, "Catalog file %1 not found."},
    {EntryPresent, E, 3054, "Descriptor in %1 is already present"},
    {NoPosition, E, 3055, "Relative location is not specified"},
    {ScriptMissing, W, 3056, "Can't find %1"},
    {CrcPresent, E, 3057, "CRC check of %1 is already present"},
    {FatalError, E, 3058, "Fatal error found during installation"},
    {NoBackup, W, 3059, "Cannot create backup of file %1"},
    {UndoFailed, E, 3060, "Preceding action failed!"},
    {FolderNotWritable, E, 3061, "Directory %1 is not writable"},
    {FolderNotCreated, E, 3062, "Creation of directory %1 failed"},
    {FolderNotDeleted, E, 3063, "Deletion of directory %1 failed"},
    {ReadOnlyKept, E, 3064, "Failed to reset read-only flag of %1"},
    {AppendFailed, E, 3065, "Appending %1 to %2 failed"},
    {CopyFailed, E, 3066, "Copying %1 to %2 failed"},
    {DeleteFailed, E, 3067, "Deletion of %1 failed"},
    {RenameFailed, E, 3068, "Renaming %1 to %2 failed"},
    {CatalogueEditFailed, E, 3069, "Modifying catalog file failed"},
    {CatalogueNotRewritten, E, 3070, "Cannot rewrite %1"},
    {ScriptEditFailed, E, 3071, "Modifying script file failed"},
    {ScriptNotRewritten, E, 3072, "Rewriting script file failed"},
    {DuplicateCrc, W, 3073, "Duplicate CRC entry of \"%1\""},
    {CrcNotFound, W, 3074, "CRC entry of \"%1\" not found."},
    {ListNotWritten, W, 3075, "Cannot write the list of installed packages %1"},
    {OutsideInstallation, E, 4600, "%1 names %2, outside the installation"},
};

}  // namespace

const std::vector<ProblemText>& problemTexts() {
  return kTexts;
}

const ProblemText& problemText(Problem kind) {
  return kTexts[static_cast<std::size_t>(kind)];
}

std::string filledIn(std::string_view text, const std::vector<std::string>& details) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    if (!marker) {
      filled += text[i];
      continue;
    }
    const auto index = static_cast<std::size_t>(text[++i] - '1');
    if (index < details.size()) filled += details[index];
  }
  return filled;
}

}  // namespace tolbrix::tqit
