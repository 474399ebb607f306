// The transfer jobs: the imported genealogy exported into a new one of the older definition,
// and a copy of it merged back into it with the duplicate check.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

bool openTransfers(Session& session) {
  if (!session.atMainMenu()) return false;
  session.journey().press("u");
  if (!session.waitFor("Transfer between genealogies")) return false;
  session.journey().press("t");
  return session.waitFor("Take over another installation");
}

}  // namespace

bool convertJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  std::ofstream(session.home() / "TOLBRIX" / "GB" / "DEFFILES.CAT", std::ios::app | std::ios::binary)
      << "BASIC.DEF,Older definition\r\n";
  if (!openTransfers(session)) return false;
  journey.press("e");
  if (!session.waitFor("Description")) return false;
  journey.type("CONVERT");
  journey.press("Enter");
  journey.press("Enter");
  journey.press("Enter");
  if (!session.waitFor("BASIC.DEF")) return false;
  journey.press("End");
  journey.press("Enter");
  if (!session.waitFor("Keep the record numbers?")) return false;
  journey.press("Enter");
  if (!session.waitFor("Press a key to link the fields")) return false;
  journey.press("Enter");
  if (!session.waitFor("Link the fields of persons")) return false;
  journey.press("F1");
  if (!session.waitFor("Link the fields of marriages")) return false;
  journey.press("F1");
  if (!session.waitFor("Export the records now?")) return false;
  const auto start = Clock::now();
  journey.press("Enter");
  const bool done = session.waitFor("Make that genealogy the current one?");
  measure.seconds = secondsSince(start);
  journey.press("n");
  journey.press("Enter");
  const bool back = done && session.atMainMenu();
  if (back) session.keepGenealogy("CONVERT");
  return back;
}

bool mergeJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  for (const auto& entry : fs::directory_iterator(session.data())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("BENCH.", 0) == 0)
      fs::copy_file(entry.path(), session.data() / ("MERGE" + name.substr(5)),
                    fs::copy_options::overwrite_existing);
  }
  if (!openTransfers(session)) return false;
  journey.press("i");
  if (!session.waitFor("Genealogy to import from")) return false;
  journey.press("End");
  journey.type("MERGE");
  journey.press("Enter");
  for (const std::string_view question :
       {"Merge persons", "Ask at each difference", "List the values", "Also look for"}) {
    if (!session.waitFor(question)) return false;
    if (question == "Ask at each difference") journey.press("n");
    journey.press("Enter");
  }
  if (!session.waitFor("Fields that identify a person")) return false;
  journey.press("Enter");
  if (!session.waitFor("Link the fields yourself?")) return false;
  auto start = Clock::now();
  journey.press("Enter");
  const auto summary = [&] {
    return session.onScreen("Import the records now?") || session.onScreen("There is nothing new");
  };
  if (!session.waitUntil(summary, "the import's summary")) return false;
  measure.seconds = secondsSince(start);
  if (!session.onScreen("Import the records now?")) {
    journey.press("Enter");
    const bool back = session.atMainMenu();
    if (back) session.keepGenealogy("BENCH");
    return back;
  }
  start = Clock::now();
  journey.press("Enter");
  const auto ended = [&] { return session.onScreen("Show the list") || session.onScreen("Main menu"); };
  if (!session.waitUntil(ended, "the end of the merge")) return false;
  measure.seconds += secondsSince(start);
  if (session.onScreen("Show the list")) {
    journey.press("n");
    journey.press("Enter");
  }
  const bool back = session.atMainMenu();
  if (back) session.keepGenealogy("BENCH");
  return back;
}

}  // namespace tolbrix::bench
