// The utilities' jobs: the surname list, the person list and the column export.
#include <filesystem>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

bool openLists(Session& session, std::string_view key, std::string_view shown) {
  if (!session.atMainMenu()) return false;
  session.journey().press("u");
  if (!session.waitFor("Surname index and lists")) return false;
  session.journey().press("s");
  if (!session.waitFor("Column export")) return false;
  session.journey().press(key);
  return session.waitFor(shown);
}

// From the key that confirms the privacy step to the editor window with the list, then the
// writing of the file.
bool reviewedList(Session& session, Measure& measure, std::string_view prompt, const std::string& name) {
  auto& journey = session.journey();
  auto start = Clock::now();
  journey.press("Enter");
  if (!session.waitFor("Done")) return false;
  measure.seconds = secondsSince(start);
  journey.press("d");
  if (!session.waitFor(prompt)) return false;
  journey.type(name);
  start = Clock::now();
  journey.press("Enter");
  if (!session.waitFor("view or print it now")) return false;
  measure.seconds += secondsSince(start);
  if (!session.wrote(session.text() / name)) return false;
  journey.press("Enter");
  session.keep(session.text() / name, name);
  return session.atMainMenu();
}

}  // namespace

bool surnamesJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openLists(session, "s", "Make a new list")) return false;
  journey.press("Enter");
  if (!session.waitFor("The sender's details")) return false;
  journey.type("Bench");
  for (int line = 1; line <= 9; ++line) journey.press("Enter");
  if (!session.waitFor("Make the surname list now")) return false;
  journey.press("Enter");
  // The list asks whom it may show; the bench takes the level in force.
  if (!session.waitFor("Choose whom this file may show")) return false;
  return reviewedList(session, measure, "Which file should receive the surname list?", "SURNAMES.TXT");
}

bool personListJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openLists(session, "p", "Make a new list")) return false;
  journey.press("Enter");
  if (!session.waitFor("Your code")) return false;
  journey.type("b");
  journey.press("Enter");
  journey.press("Enter");
  if (!session.waitFor("Make the person list now")) return false;
  journey.press("Enter");
  // The list asks whom it may show; the bench takes the level in force.
  if (!session.waitFor("Choose whom this file may show")) return false;
  return reviewedList(session, measure, "Which file should receive the person list?", "PERSONS.TXT");
}

bool columnsJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openLists(session, "c", "Your submitter code")) return false;
  journey.type("b");
  journey.press("Enter");
  journey.press("Enter");
  if (!session.waitFor("Export all persons to columns")) return false;
  journey.press("Enter");
  // The export asks what it may show of protected persons; the bench takes the level in force.
  if (!session.waitFor("Choose what the export shows of protected persons")) return false;
  auto start = Clock::now();
  journey.press("Enter");
  if (!session.waitFor("Which file should receive the columns?")) return false;
  measure.seconds = secondsSince(start);
  start = Clock::now();
  journey.press("Enter");
  const fs::path output = session.text() / "BLST.TXT";
  const bool done = session.waitUntil(
      [&] { return journey.row(1).find("Main menu") != std::string::npos && fs::exists(output); },
      "the main menu after the column export");
  measure.seconds += secondsSince(start);
  session.keep(output, "columns.txt");
  return done && session.wrote(output);
}

}  // namespace tolbrix::bench
