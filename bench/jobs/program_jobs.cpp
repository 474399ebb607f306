// The output programs' job: the life story of everyone, by the shipped output program, to a
// plain text file.
#include <filesystem>

#include "jobs/jobs.h"
#include "support/print_steps.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {

bool programJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!session.atMainMenu()) return false;
  journey.press("t");
  if (!session.waitFor("Enter print")) return false;
  journey.press("Enter");
  if (!session.waitFor("Start")) return false;
  journey.press("Enter");  // the form
  if (!session.waitFor("Output program")) return false;
  journey.press("Up");
  journey.press("Enter");
  if (!session.waitFor("Life story of each person")) return false;
  journey.press("End");
  journey.press("Enter");
  if (!session.waitFor("Output to")) return false;
  // The file formats are offered until a job has chosen one; after that the file goes on with it.
  journey.press("f");
  const auto setUpShown = [&] {
    return session.onScreen("Disk file formats") || session.onScreen("Paper size") ||
           session.onScreen(" pt") || session.onScreen("Font") || session.onScreen("Continuous paper");
  };
  if (!session.waitUntil(setUpShown, "the file's set-up")) return false;
  if (session.onScreen("Disk file formats")) journey.press("Enter");
  if (!testing::acceptTheSetUpSteps(journey)) return false;
  if (!session.waitFor("Which file should the output go to?")) return false;
  session.typeField("C:\\TOLBRIX\\TEXT\\PROGRAM.TXT");
  const auto start = Clock::now();
  const auto ended = [&] { return session.onScreen("Open the file now?") || session.onScreen("Step back"); };
  if (!session.waitUntil(ended, "the end of the output")) return false;
  measure.seconds = secondsSince(start);
  if (session.onScreen("Open the file now?")) journey.sendBytes("\x1b[27u");
  if (!session.waitFor("Step back")) return false;
  journey.sendBytes("\x1b[27u");
  session.keep(session.text() / "PROGRAM.TXT", "program.txt");
  return session.atMainMenu();
}

}  // namespace tolbrix::bench
