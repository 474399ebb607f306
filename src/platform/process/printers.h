// The printer ports. "LPT1", "LPT2", "LPT3" and "PRN" go raw to the default CUPS queue and
// "COM1" to "COM4" to the serial ports, unless the [ports] section of devices.ini sends a port
// to a queue, a file or a device of its own. With no printer at all the caller is told so.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process/environment.h"
#include "platform/result.h"

namespace tolbrix::platform {

enum class PortKind { Queue, File, Device };

struct PortRoute {
  PortKind kind = PortKind::Queue;
  std::string target;  // a queue's name ("" for the default queue), a drive path or a device
};

using PortTable = std::map<std::string, PortRoute, CaseBlindLess>;

// True for "PRN", "LPT1" to "LPT3", "COM1" to "COM4", with or without the colon.
bool isPortName(std::string_view name);

// The [ports] section of devices.ini: "LPT1 = queue Office", "LPT2 = file H:\lpt2.prn",
// "COM1 = device /dev/ttyUSB0". Lines it cannot read are left out, and named in problems.
PortTable readPortSection(std::string_view iniText, std::vector<std::string>* problems = nullptr);

// Where a port goes by default and by the table.
PortRoute routeOf(std::string_view port, const PortTable& table);

// The default CUPS queue from the output of "lpstat -d"; empty when it names none.
std::optional<std::string> defaultQueueFrom(std::string_view lpstatOutput);
// Asks CUPS; an error says plainly that no printer is set up, or that CUPS is not installed.
Result<std::string> defaultPrinter();

// Output to one port. Bytes for a queue are collected and handed to "lp -o raw" when the port
// is closed, so that a failing printer reaches the caller at close; a file or device is
// written as it goes.
class PortOutput {
 public:
  PortOutput() = default;
  ~PortOutput();
  PortOutput(PortOutput&& other) noexcept;
  PortOutput& operator=(PortOutput&& other) noexcept;
  PortOutput(const PortOutput&) = delete;
  PortOutput& operator=(const PortOutput&) = delete;

  // A file route's target is given as a Linux path here.
  static Result<PortOutput> open(std::string_view port, const PortRoute& route,
                                 const std::filesystem::path& linuxTarget = {});
  Status write(std::string_view bytes);
  Status close();

 private:
  std::string port_;
  PortRoute route_;
  std::filesystem::path spool_;  // the collected job of a queue
  int descriptor_ = -1;
};

// The port table of the installation's devices.ini.
PortTable installedPorts();

// With no printer of the system's own, the print utility prints to a built-in PDF printer of
// this name, which writes numbered files into a folder of the installation.
inline constexpr std::string_view kPdfPrinterName = "TOLBRIX PDF";
inline constexpr std::string_view kPdfFolder = "TEXT\\";

// The print utility holds the lock of this file in its temp folder for as long as it runs, so
// that the main program can tell whether the pages it leaves there will be printed.
inline constexpr std::string_view kPrintUtilityMark = "TQWINPRN.RUN";

// The file that the PDF printer writes next in a folder (a drive path ending in "\"): the
// first of "PRINT001.PDF", "PRINT002.PDF" ... that does not exist yet, whole or unfinished.
std::string nextPdfFile(std::string_view folder);
// The hidden name beside a PDF file under which the printer writes it until it is whole, so
// that nobody who opens the file early finds half of it.
std::string unfinishedPdfFile(std::string_view file);

}  // namespace tolbrix::platform
