// Opening and closing the output of a job: a printer port, a disk file, the viewer's working
// file or, when the launcher prints, its print file. UitvoerOpenen asks what the user wants
// through DestinationScreens, so that its rules run without a terminal in the tests; the
// device-ready prompt (UitvoerVoortgang) is the retry prompt of every write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/destination/file_sink.h"
#include "sorting/external_sort.h"

namespace tolbrix::output {

// UITVOERAPPARAAT, the destination of the running output.
enum class Destination : std::int32_t { Screen = 1, Printer = 2, Disk = 3, Viewer = 4 };
extern Destination UITVOERAPPARAAT;

extern int PRINTDEV;      // the open output's file number; kScreenFileNumber for the screen
extern bool UITVOEROPEN;  // an output that UitvoerOpenen opened is open
// The index output TQ-INDEX.TMP beside it is sorting::INDEXPRINTDEV, which the key-file sort reads.
using sorting::INDEXPRINTDEV;
extern bool INDEXUITVOER;  // the output program in use has the INDEX statement
constexpr int kScreenFileNumber = 255;

// "LPT1", "LPT1:" and "COM2 : x" name devices; "C:\A.TXT" names a file.
bool isDeviceName(std::string_view name);

// What a name that exists may become, as the user picks it.
enum class ExistingChoice { Append, Replace, OtherName, Leave };

// The user's side of opening an output.
class DestinationScreens {
 public:
  virtual ~DestinationScreens() = default;
  // The name prompt: the name (completed by the caller), or nothing after Esc.
  virtual std::optional<std::string> askName(const std::string& name) = 0;
  virtual ExistingChoice askExisting(const std::string& name, bool appendOffered) = 0;
  // The file cannot be created; true when the user wants to give another name.
  virtual bool openFailed(const std::string& name) = 0;
  // The launcher has not printed the previous job yet; true to look again.
  virtual bool printFileWaiting() = 0;
};

// The screens of the terminal.
DestinationScreens& terminalDestinationScreens();

// Opens the output named by name (which may be completed or replaced) and writes the job-start
// code; the file number, or 0 when nothing was opened.
[[nodiscard]] int UitvoerOpenen(std::string& name, DestinationScreens& screens);
[[nodiscard]] int UitvoerOpenen(std::string& name);

// The device-ready prompt: true when the user wants the write tried again.
bool UitvoerVoortgang(const platform::Error& error);

// While a web site is written page by page, the site before it is gone already: a failed write
// keeps no earlier file, and the device-ready prompt does not say that one stays.
class WritingPagesOfASite {
 public:
  WritingPagesOfASite();
  ~WritingPagesOfASite();
  WritingPagesOfASite(const WritingPagesOfASite&) = delete;
  WritingPagesOfASite& operator=(const WritingPagesOfASite&) = delete;
};

// True when the open output has taken anything beyond its job-start code: a job that was
// refused before its first line leaves a print file that prints no sheet.
bool outputHoldsMoreThanItsStart();

// Writes the job-end code and closes the output; false when its last bytes were given up. The
// user's file of a job that wrote nothing is left as it was before the output was opened.
bool UitvoerSluiten();
// Closes the output and takes away what it added: a file it made is gone, a file it replaces
// stays as it was, a file it appended to gets its old length back.
void UitvoerVerwerpen();

// Closes the index output, which stays open after the output for the web-site generator.
void IndexUitvoerSluiten();

// Makes a new disk file the open output, as the web-site generator does for each page: no name
// is asked and no job-start code is written. The file number, or 0 when it cannot be created.
// A page closed is handed to the system but not waited for: its maker flushes its pages to the
// disk together once they are all written (base::FileFlush), so that a site of thousands of
// pages waits for the disk once and not at every page.
[[nodiscard]] int UitvoerPaginaOpenen(const std::string& path);
// Closes such a page without the job-end code; false when its last bytes were given up.
[[nodiscard]] bool UitvoerPaginaSluiten();

}  // namespace tolbrix::output
