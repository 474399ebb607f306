// The launcher's tick, once a second and whenever the main program ends: it starts the main
// program again when it asked for a restart before ending, prints each print file once the
// main program has closed it, runs shell requests under "/VPC" and obeys the stop request.
// Processes, files and the printer are reached through WatchHost, so a tick can be tested
// with no program, folder or printer at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "winprint/printing/print_file.h"

namespace tolbrix::winprint {

class WatchHost {
 public:
  virtual ~WatchHost() = default;
  // The main program's exit code once it has ended; empty while it runs.
  virtual std::optional<int> mainProgramEnded() = 0;
  // False when it could not be started; the host has then told the user.
  virtual bool restartMainProgram() = 0;

  virtual bool exists(const std::string& path) = 0;
  virtual bool ready(const std::string& path) = 0;  // closed by its writer
  virtual void remove(const std::string& path) = 0;
  virtual std::vector<std::string> lines(const std::string& path) = 0;
  virtual void runShellLine(const std::string& line) = 0;

  virtual PrintOutcome print(const std::string& path) = 0;
  virtual void printError(const std::string& message) = 0;

  // A status text for the status line and the log; captionText, when given, is the caption.
  virtual void status(const std::string& text, bool caption, const std::string& captionText = {}) = 0;
};

enum class TickOutcome {
  Watching,
  Stopped,     // STOP.TQ: the main program lives on as the installer; wait for it, then end
  Ended,       // the main program ended without asking for a restart
  StartFailed  // a restart could not start the main program
};

struct WatchSettings {
  std::string tempFolder;  // ends in "\"
  std::string printFile;   // its full path
  bool serveOnly = false;  // "/VPC"
};

class Watchdog {
 public:
  explicit Watchdog(WatchSettings settings) : settings_(std::move(settings)) {}

  // One tick. `seconds` is how far the clock moved (1 for the timer; 0 for the tick that the
  // main program's end brings forward).
  TickOutcome tick(WatchHost& host, int seconds = 1);

  int secondsCounted() const { return seconds_; }
  int lastPrint() const { return lastPrint_; }
  // True in the tick of a print and the nine after it, in which the main program is brought
  // back to the front.
  bool recentlyPrinted() const { return lastPrint_ > 0; }
  int exitCode() const { return exitCode_; }

 private:
  std::optional<TickOutcome> watchMainProgram(WatchHost& host);
  void serveShellRequests(WatchHost& host);
  bool printWaitingFile(WatchHost& host);
  std::optional<TickOutcome> waitForJobs(WatchHost& host);

  WatchSettings settings_;
  int seconds_ = 0;
  int lastPrint_ = 0;
  int exitCode_ = 0;
};

// A duration as "HH:MM:SS", each part cut to its last two digits.
std::string TijdTekst(int seconds);

inline constexpr int kFrontSeconds = 10;

}  // namespace tolbrix::winprint
