#include "winprint/watch/watchdog.h"

#include <cstdio>

namespace tolbrix::winprint {
namespace {

constexpr const char* kStopRequest = "STOP.TQ";
constexpr const char* kRestartRequest = "RESTART.TQ";
constexpr const char* kShellRequest = "SHELL.TQ";
constexpr const char* kWaiting = "Waiting for print job";

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  const std::string whole = text;
  return whole.substr(whole.size() - 2);
}

}  // namespace

std::string TijdTekst(int seconds) {
  return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

TickOutcome Watchdog::tick(WatchHost& host, int seconds) {
  seconds_ += seconds;
  if (!settings_.serveOnly) {
    if (const auto ended = watchMainProgram(host)) return *ended;
  }
  if (settings_.serveOnly) serveShellRequests(host);
  if (host.exists(settings_.printFile)) {
    host.status(settings_.printFile + " found", true);
    if (!printWaitingFile(host)) host.status("Adding to print job", true);
  } else if (const auto stopped = waitForJobs(host)) {
    return *stopped;
  }
  if (lastPrint_ > 0 && seconds_ >= lastPrint_ + kFrontSeconds) lastPrint_ = 0;
  return TickOutcome::Watching;
}

std::optional<TickOutcome> Watchdog::watchMainProgram(WatchHost& host) {
  const auto ended = host.mainProgramEnded();
  if (!ended) return std::nullopt;
  exitCode_ = *ended;
  host.status("TOLBRIX exited ExitCode=" + std::to_string(*ended), false);
  const std::string restart = settings_.tempFolder + kRestartRequest;
  if (host.exists(restart)) {
    host.status(restart + " found", true);
    if (!host.ready(restart)) return TickOutcome::Watching;  // still being written: next tick
    host.remove(restart);
    if (!host.restartMainProgram()) return TickOutcome::StartFailed;
    return std::nullopt;
  }
  // A job closed just before the end is still printed, never left behind.
  if (host.exists(settings_.printFile) && host.ready(settings_.printFile)) (void)printWaitingFile(host);
  return TickOutcome::Ended;
}

void Watchdog::serveShellRequests(WatchHost& host) {
  const std::string request = settings_.tempFolder + kShellRequest;
  if (!host.exists(request)) return;
  host.status(request + " found", true);
  if (!host.ready(request)) return;
  for (const auto& line : host.lines(request)) {
    if (line.empty()) continue;
    host.status("Starting " + line, true);
    host.runShellLine(line);
  }
  host.remove(request);
}

bool Watchdog::printWaitingFile(WatchHost& host) {
  if (!host.ready(settings_.printFile)) return false;
  host.status("Printing started", true);
  const PrintOutcome outcome = host.print(settings_.printFile);
  if (outcome.error) host.printError(*outcome.error);
  host.status("Printing ended", true);
  host.remove(settings_.printFile);
  lastPrint_ = seconds_;
  return true;
}

std::optional<TickOutcome> Watchdog::waitForJobs(WatchHost& host) {
  std::string line = std::string(kWaiting) + ": " + TijdTekst(seconds_);
  if (lastPrint_ != 0) line += " - " + TijdTekst(seconds_ - lastPrint_);
  host.status(line, true, kWaiting);
  const std::string stop = settings_.tempFolder + kStopRequest;
  if (!host.exists(stop)) return std::nullopt;
  host.status(stop + " found.", true);
  if (!host.ready(stop)) return std::nullopt;
  host.remove(stop);
  return TickOutcome::Stopped;
}

}  // namespace tolbrix::winprint
