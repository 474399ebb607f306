// The output programs' job: the life story of everyone, by the shipped output program, to a
// plain text file.
#include <filesystem>
#include <string_view>

#include "jobs/jobs.h"
#include "support/print_steps.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {

bool choosePrintForm(Session& session, int position, std::string_view name) {
  auto& journey = session.journey();
  if (!session.atMainMenu()) return false;
  journey.press("t");
  if (!session.waitFor("Enter print")) return false;
  journey.press("Enter");  // from the first person
  if (!session.waitFor("Start")) return false;
  // The dialog keeps what the last output chose, and where its cursor stood: the form is first.
  journey.press("Home");
  journey.press("Enter");
  if (!session.waitFor("Screen image")) return false;
  journey.press("Home");  // the list starts on the form chosen last
  for (int i = 0; i < position; ++i) journey.press("Down");
  journey.press("Enter");
  return session.waitUntil([&] { return !session.onScreen("Screen image") && session.onScreen(name); },
                           "the form chosen");
}

bool chooseOutputProgram(Session& session, int position, std::string_view name) {
  auto& journey = session.journey();
  if (!choosePrintForm(session, 1, "Output program")) return false;
  const auto programs = [&] { return session.onScreen("Output programs for persons"); };
  if (!programs()) {
    journey.press("Down");
    journey.press("Enter");
    if (!session.waitUntil(programs, "the list of output programs")) return false;
  }
  journey.press("Home");
  for (int i = 0; i < position; ++i) journey.press("Down");
  journey.press("Enter");
  if (!session.waitUntil([&] { return !programs() && session.onScreen(name); }, "the program chosen"))
    return false;
  journey.press("End");
  journey.press("Enter");
  return session.waitFor("Output to");
}

bool pickPlainText(Session& session) {
  auto& journey = session.journey();
  journey.press("m");  // choose the file format
  if (!session.waitFor("Disk file formats")) return false;
  journey.press("Home");
  journey.press("Enter");
  return true;
}

bool choosePlainText(Session& session) {
  return pickPlainText(session) && session.waitUntil(
                                       [&] {
                                         return !session.onScreen("Disk file formats") &&
                                                session.onScreen("Output to") &&
                                                session.onScreen("File format: TEXT-UTF");
                                       },
                                       "plain text chosen");
}

bool toPlainTextFile(Session& session, const std::string& file) {
  auto& journey = session.journey();
  if (!pickPlainText(session)) return false;
  const auto toAFile = [&] { return session.onScreen("Which file should the output go to?"); };
  const auto setUpShown = [&] {
    return session.onScreen("Paper size") || session.onScreen(" pt") || session.onScreen("Font") ||
           session.onScreen("Continuous paper");
  };
  if (!session.waitUntil([&] { return setUpShown() || toAFile() || session.onScreen("File format:"); },
                         "the plain text format chosen"))
    return false;
  if (!setUpShown() && !toAFile()) journey.press("f");
  if (!session.waitUntil([&] { return setUpShown() || toAFile(); }, "the file's set-up")) return false;
  if (setUpShown() && !testing::acceptTheSetUpSteps(journey)) return false;
  if (!session.waitFor("Which file should the output go to?")) return false;
  session.typeField(file);
  return true;
}

bool programJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  const fs::path output = session.text() / "PROGRAM.TXT";
  fs::remove(output);  // from a run before
  if (!chooseOutputProgram(session, 0, "Life story of each person")) return false;
  if (!toPlainTextFile(session, "C:\\TOLBRIX\\TEXT\\PROGRAM.TXT")) return false;
  const auto start = Clock::now();
  const auto ended = [&] { return session.onScreen("Open the file now?") || session.onScreen("Step back"); };
  if (!session.waitUntil(ended, "the end of the output")) return false;
  measure.seconds = secondsSince(start);
  if (!session.wrote(output)) return false;
  if (session.onScreen("Open the file now?")) journey.sendBytes("\x1b[27u");
  if (!session.waitFor("Step back")) return false;
  journey.sendBytes("\x1b[27u");
  session.keep(output, "program.txt");
  return session.atMainMenu();
}

}  // namespace tolbrix::bench
