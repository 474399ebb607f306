// One GEDCOM export of the open genealogy: the header with the lines of GEDCOM.HDR, the
// submitter, every person of the current sort index with the families around them, and the
// trailer. The run reports its progress to an observer, which also says when the user wants to
// stop. A run that stops or fails deletes its output file, so no cut-off file is left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/export/export_options.h"
#include "gedcom/export/field_values.h"

namespace tolbrix::gedcom {

// What the export wizard leaves for the run.
struct ExportChoices {
  std::string fileName;  // the output file, a DOS path
  std::uint16_t options = kDefaultExportOptions;
  int lineWidth = kShortLineWidth;
  std::string version = std::string(kExportedGedcomVersion);
  std::string characterSetName;  // HEAD CHAR
  // Code page 437 to the file's set. Every GEDCOM set keeps 7-bit text as it is, so only lines
  // with a letter above 7 bits are handed to it.
  std::function<std::string(std::string_view)> encodeLine;
  bool byteOrderMark = false;  // UTF-8 files begin with EF BB BF
  Submitter submitter;
  std::string versionSuffix;  // SYSINFO.VERSIELETTER
  std::string today;          // today's date in the genealogy's date format
  DateToGedcom gedcomDate;
  std::string headerFile;  // GEDCOM.HDR of the language folder; may be missing
};

class ExportObserver {
 public:
  virtual ~ExportObserver() = default;
  virtual void personsStarted(std::int32_t /*total*/) {}
  virtual void personWritten(std::int32_t /*position*/, std::int32_t /*total*/) {}
  virtual void familiesStarted(std::int32_t /*total*/) {}
  virtual void familyWritten(std::int32_t /*count*/, std::int32_t /*total*/) {}
  // Asked before every person and every family; true ends the run without a message.
  virtual bool stopRequested() { return false; }
  // The lines of the failure message.
  virtual void failed(const std::vector<std::string>& /*message*/) {}
};

enum class ExportOutcome { Written, Stopped, Failed };

struct [[nodiscard]] ExportResult {
  ExportOutcome outcome = ExportOutcome::Written;
  std::int32_t persons = 0;
  std::int32_t families = 0;
};

class GedcomExport {
 public:
  GedcomExport(ExportChoices choices, ExportObserver& observer)
      : choices_(std::move(choices)), observer_(observer) {}
  // Writes the open genealogy; its own files are not changed.
  ExportResult run();

 private:
  ExportChoices choices_;
  ExportObserver& observer_;
};

// The message of a file that cannot be opened or written to the end.
std::vector<std::string> outputFailureMessage(std::string_view fileName);

}  // namespace tolbrix::gedcom
