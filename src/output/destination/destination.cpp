#include "output/destination/destination.h"

#include <chrono>
#include <memory>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "engine/program_state.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/output_text.h"
#include "platform/files/folder.h"
#include "platform/process/printers.h"

namespace tolbrix::output {

Destination UITVOERAPPARAAT = Destination::Screen;
int PRINTDEV = 0;
bool UITVOEROPEN = false;
bool INDEXUITVOER = false;

namespace {

constexpr std::string_view kDeviceNames = "|PRN:|LPT1:|LPT2:|LPT3:|COM1:|COM2:|COM3:|COM4:|SCRN:|";
constexpr std::string_view kIndexFile = "TQ-INDEX.TMP";

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The prompt that every write of the open output falls back on.
class DeviceReadyRetry : public RetryPrompt {
 public:
  bool retry(const platform::Error& error) override {
    if (UitvoerVoortgang(error)) return true;
    PRINTDEV = 0;
    UITVOEROPEN = false;
    return false;
  }
};
DeviceReadyRetry deviceReady;

std::unique_ptr<FileSink> output;
std::uint64_t takenByJobStart = 0;  // what the open output held after its job-start code
bool discardsEmptyOutput = false;   // a job that writes nothing leaves the user's file as it was
std::unique_ptr<FileSink> indexOutput;

bool printsThroughLauncher() {
  return engine::programState(engine::kStartedByPrintUtility) && APPARAAT.SOORT == DeviceKind::Printer;
}

void closeIndexOutput() {
  if (indexOutput) (void)indexOutput->close();
  indexOutput.reset();
  UITVOER.index.sink = nullptr;
  INDEXPRINTDEV = 0;
}

void openIndexOutput() {
  closeIndexOutput();
  const std::string name = base::TEMPPATH + std::string(kIndexFile);
  if (base::BestandBestaat(name) && base::BestandToegang(name, 3)) (void)base::WissenBestand(name);
  const int number = base::OpenenBestand(name, "B", "RW", "RW");
  if (number == 0) return;
  // A work file, sorted and read back by the output's index: its bytes need never reach the disk.
  indexOutput = std::make_unique<FileSink>(number, name, FileSink::Kind::Disk, deviceReady, std::nullopt,
                                           FileSink::Lasting::Never);
  UITVOER.index.sink = indexOutput.get();
  INDEXPRINTDEV = number;
}

enum class Opening { Create, Append };

struct OpenedFile {
  int number = 0;
  Opening how = Opening::Create;
  std::optional<std::uint64_t> appendedFrom;
  std::optional<std::string> writtenAs;  // the hidden name it is written under, when it has one
};

// The user's own file: written whole or not at all. The launcher's print file and a working file
// are the program's, and are written where they stand.
bool ownFile() {
  return !printsThroughLauncher() && !APPARAAT.TIJDELIJK;
}

// A file made or replaced is written under a hidden name beside it, when the name it replaces
// may be changed at all; a file that refuses writing is opened as it is, to say so.
std::optional<std::string> hiddenNameFor(const std::string& name) {
  if (!ownFile() || (base::BestandBestaat(name) && !base::BestandToegang(name, 3))) return std::nullopt;
  auto hidden = platform::hiddenBeside(name);
  if (!hidden) return std::nullopt;
  if (base::BestandBestaat(*hidden)) (void)base::WissenBestand(*hidden);
  return *hidden;
}

// Asks for the name, settles what happens to a file that exists and opens it; nothing when the
// user leaves.
std::optional<OpenedFile> openFile(std::string& name, DestinationScreens& screens) {
  name = base::PadCompleet(base::RUNPATH, trimmed(name));
  for (;;) {
    if (printsThroughLauncher()) {
      // the name is the launcher's; it is never asked for
    } else if (APPARAAT.TIJDELIJK) {
      if (base::BestandBestaat(name) && base::BestandToegang(name, 3)) (void)base::WissenBestand(name);
    } else {
      const auto typed = screens.askName(name);
      if (!typed) return std::nullopt;
      if (!trimmed(*typed).empty()) {
        name = base::PadCompleet(base::RUNPATH, trimmed(*typed));
        base::SYSINFO.SCHIJFPOORT = name;
        APPARAAT.NAAM = name;
      }
    }
    Opening how = Opening::Create;
    if (base::BestandBestaat(name)) {
      if (printsThroughLauncher()) {
        if (!screens.printFileWaiting()) return std::nullopt;
        continue;
      }
      switch (screens.askExisting(name, (APPARAAT.UITVOEROPTIES & kNoAppending) == 0)) {
        case ExistingChoice::Leave:
          return std::nullopt;
        case ExistingChoice::OtherName:
          continue;
        case ExistingChoice::Append:
          how = Opening::Append;
          break;
        case ExistingChoice::Replace:
          // the old file stays until the new one is whole
          break;
      }
    }
    OpenedFile opened{0, how, how == Opening::Append ? lengthBeforeAppending(name) : std::nullopt,
                      how == Opening::Create ? hiddenNameFor(name) : std::nullopt};
    opened.number =
        base::OpenenBestand(opened.writtenAs.value_or(name), how == Opening::Append ? "A" : "O", "W", "RW");
    // A folder that takes no new name may still let its file be written over where it stands.
    if (opened.number == 0 && opened.writtenAs) {
      opened.writtenAs.reset();
      opened.number = base::OpenenBestand(name, "O", "W", "RW");
    }
    if (opened.number != 0) return opened;
    // A working file or the print file has no name to change, so leaving is the only way on.
    if (!screens.openFailed(name)) return std::nullopt;
  }
}

// A port that cannot be opened gets the device-ready prompt, to try again or give up.
int openDevice(const std::string& name) {
  if (!platform::isPortName(name)) return base::OpenenBestand(name, "O", "", "");
  for (;;) {
    const platform::Result<int> opened = base::openPortOutput(name);
    if (opened) return *opened;
    if (!UitvoerVoortgang(opened.error())) return 0;
  }
}

}  // namespace

bool isDeviceName(std::string_view name) {
  const std::string device = base::UPCASE(trimmed(name.substr(0, name.find(':'))));
  if (device.empty()) return false;
  return kDeviceNames.find("|" + device + ":|") != std::string_view::npos;
}

int UitvoerOpenen(std::string& name, DestinationScreens& screens) {
  UITVOEROPEN = false;
  name = trimmed(name);
  if (name.empty()) return 0;
  std::string jobStart(DriverCode(APPARAAT.JOBSTART));
  int number = 0;
  std::optional<std::uint64_t> appendedFrom;
  std::optional<std::string> writtenAs;
  FileSink::Kind kind = FileSink::Kind::Port;
  if (isDeviceName(name) && APPARAAT.SOORT != DeviceKind::Disk) {
    number = openDevice(name);
  } else {
    const auto opened = openFile(name, screens);
    if (!opened) return 0;
    number = opened->number;
    kind = FileSink::Kind::Disk;
    appendedFrom = opened->appendedFrom;
    writtenAs = opened->writtenAs;
    // an existing file already begins with the job-start code
    if (opened->how == Opening::Append) jobStart.clear();
  }
  if (number == 0) return 0;
  APPARAAT.NAARSCHERM = base::UPCASE(name) == "SCRN:";
  const auto lasting = APPARAAT.TIJDELIJK ? FileSink::Lasting::Never : FileSink::Lasting::AtClose;
  output =
      std::make_unique<FileSink>(number, writtenAs.value_or(name), kind, deviceReady, appendedFrom, lasting);
  if (writtenAs) output->takeNameAtClose(name);
  discardsEmptyOutput = kind == FileSink::Kind::Disk && ownFile();
  UITVOER.sink = output.get();
  PRINTDEV = number;
  UITVOEROPEN = true;
  bool started = false;
  {
    const std::int32_t flags = UITVOERVLAGGEN;
    UITVOERVLAGGEN = kStarted;
    started = UitvoerTekst(jobStart);
    UITVOERVLAGGEN = flags;
  }
  if (!started || !output->open()) {
    output.reset();
    UITVOER.sink = nullptr;
    PRINTDEV = 0;
    UITVOEROPEN = false;
    return 0;
  }
  takenByJobStart = output->taken();
  PAGINANUMMER = 1;
  REGELTELLER = 1;
  PAGEOFRANGEWRITTEN = false;
  if (INDEXUITVOER) openIndexOutput();
  return number;
}

void IndexUitvoerSluiten() {
  closeIndexOutput();
}

int UitvoerOpenen(std::string& name) {
  return UitvoerOpenen(name, terminalDestinationScreens());
}

int UitvoerPaginaOpenen(const std::string& path) {
  const int number = base::OpenenBestand(path, "O", "W", "RW");
  if (number == 0) return 0;
  output = std::make_unique<FileSink>(number, path, FileSink::Kind::Disk, deviceReady, std::nullopt,
                                      FileSink::Lasting::Later);
  discardsEmptyOutput = false;
  UITVOER.sink = output.get();
  PRINTDEV = number;
  UITVOEROPEN = true;
  UITVOERVLAGGEN = kStarted;
  PAGINANUMMER = 1;
  REGELTELLER = 1;
  return number;
}

bool UitvoerPaginaSluiten() {
  if (!output) return true;
  const bool closed = !output->open() || output->close();
  output.reset();
  UITVOER.sink = nullptr;
  PRINTDEV = 0;
  UITVOEROPEN = false;
  return closed;
}

bool outputHoldsMoreThanItsStart() {
  return output && output->taken() > takenByJobStart;
}

void UitvoerVerwerpen() {
  if (output) output->discard();
  output.reset();
  UITVOER.sink = nullptr;
  PRINTDEV = 0;
  UITVOEROPEN = false;
}

bool UitvoerSluiten() {
  if (!UITVOEROPEN || !output) return true;
  if (discardsEmptyOutput && !output->grownBeyond(takenByJobStart)) {
    UitvoerVerwerpen();
    return true;
  }
  // The job-end code, like its start, writes nothing on a page: a later job that opens the
  // output anew must not find a page of this one to finish.
  const std::int32_t flags = UITVOERVLAGGEN;
  bool closed = UitvoerTekst(DriverCode(APPARAAT.JOBEINDE));
  UITVOERVLAGGEN = flags;
  if (output->open()) closed = output->close() && closed;
  output.reset();
  UITVOER.sink = nullptr;
  PRINTDEV = 0;
  UITVOEROPEN = false;
  return closed;
}

}  // namespace tolbrix::output
