// The consistency check of everyone, with every check chosen.
#include <filesystem>

#include "jobs/jobs.h"

namespace tolbrix::bench {

bool checkJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!session.atMainMenu()) return false;
  journey.press("k");
  if (!session.waitFor("Enter starts the check")) return false;
  journey.press("Enter");
  if (!session.waitUntil(
          [&] { return session.onScreen("Which checks?") || session.onScreen("Run a new check"); },
          "the choice of checks"))
    return false;
  if (session.onScreen("Run a new check")) {
    journey.press("n");
    if (!session.waitFor("Which checks?")) return false;
  }
  journey.press("a");
  journey.press("End");
  const auto start = Clock::now();
  journey.press("Enter");
  const bool done = session.waitFor("End of the report.");
  measure.seconds = secondsSince(start);
  session.keep(session.data() / "BENCH.CHK", "check.txt");
  if (!done) return false;
  journey.press("Enter");
  // The report is shown, or the choice of what to show comes first.
  for (int i = 0; i < 3 && !session.onScreen("Access"); ++i) {
    if (!session.waitUntil([&] { return !session.onScreen("End of the report."); }, "the report shown"))
      return false;
    journey.sendBytes("\x1b[27u");
    (void)journey.waitFor("Access", std::chrono::seconds(2));
  }
  return session.atMainMenu();
}

}  // namespace tolbrix::bench
