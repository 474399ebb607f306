// The delimited ASCII jobs: the export of both tables (persons.txt and relations.txt), and the
// import of those files into a new genealogy.
#include <filesystem>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

fs::path asciiFile(const Session& session, const std::string& name) {
  return session.home() / name;
}

// The table form of the ASCII dialogues: both names typed over what stands there, then its button.
void typeTableFiles(Session& session) {
  session.typeField(asciiFile(session, "persons.txt").string());
  session.typeField(asciiFile(session, "relations.txt").string());
  session.journey().press("Enter");
}

}  // namespace

bool asciiExportJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openExchange(session)) return false;
  journey.press("a");
  if (!session.waitFor("Output files")) return false;
  // From a run before, such as the one the ASCII import needed: the dialog would ask to replace them.
  for (const char* name : {"persons.txt", "relations.txt"}) fs::remove(asciiFile(session, name));
  typeTableFiles(session);
  if (!session.waitFor("Columns of Person")) return false;
  journey.press("Enter");
  if (!session.waitFor("Privacy of the output")) return false;
  journey.press("End");
  journey.press("Enter");
  if (!session.waitFor("Write the files now?")) return false;
  const auto start = Clock::now();
  journey.press("Enter");
  const bool written = session.waitFor("The files are written with this privacy level:");
  measure.seconds = secondsSince(start);
  journey.press("Enter");
  const bool done = written && session.waitUntil(
                                   [&] {
                                     return journey.row(1).find("Main menu") != std::string::npos &&
                                            fs::exists(asciiFile(session, "relations.txt"));
                                   },
                                   "the main menu after the ASCII export");
  session.keep(asciiFile(session, "persons.txt"), "persons.txt");
  session.keep(asciiFile(session, "relations.txt"), "relations.txt");
  return done && session.wrote(asciiFile(session, "persons.txt")) &&
         session.wrote(asciiFile(session, "relations.txt"));
}

bool asciiImportJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openExchange(session)) return false;
  journey.press("m");
  if (!session.waitFor("a new genealogy")) return false;
  journey.press("Enter");
  if (!session.waitFor("Name")) return false;
  journey.type("BENCHASC");
  journey.press("Enter");
  journey.press("Enter");
  journey.press("Enter");
  if (!session.waitFor("STANDARD.DEF")) return false;
  journey.press("Home");  // the list stands where the last choice left it, on the conversion's definition
  journey.press("Enter");
  if (!session.waitFor("Input files")) return false;
  typeTableFiles(session);
  if (!session.waitFor("keep the file's numbers")) return false;
  journey.press("Enter");
  if (!session.waitFor("Look at the links?")) return false;
  journey.press("Enter");
  if (!session.waitFor("Import now?")) return false;
  const auto start = Clock::now();
  journey.press("Enter");
  const auto ended = [&] {
    return session.onScreen("Press a key to continue") ||
           session.onScreen("Do you want to work with it now?");
  };
  if (!session.waitUntil(ended, "the end of the ASCII import")) return false;
  measure.seconds = secondsSince(start);
  if (session.onScreen("Press a key to continue")) {
    session.keep(session.data() / "BENCHASC.REM", "ascii-import.txt");
    journey.press("Enter");
  }
  if (!session.waitFor("Do you want to work with it now?")) return false;
  journey.press("n");
  journey.press("Enter");
  if (journey.waitFor("Do you want to see the report?", std::chrono::seconds(2))) {
    journey.press("n");
    journey.press("Enter");
  }
  if (!session.atMainMenu()) return false;
  session.keepGenealogy("BENCHASC", "ascii-import-");
  return true;
}

}  // namespace tolbrix::bench
