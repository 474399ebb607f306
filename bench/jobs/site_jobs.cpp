// The web site's job: everyone of the genealogy as a family web site, by the shipped site
// program and driver, in pages of the largest size offered, into the folder site/.
#include <filesystem>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

bool chooseTheSiteDriver(Session& session) {
  auto& journey = session.journey();
  journey.press("m");  // choose the file format
  if (!session.waitFor("Disk file formats")) return false;
  journey.press("End");  // the site drivers come last, the plain HTML one below
  journey.press("Up");
  journey.press("Enter");
  return session.waitFor("File format: WEBCSS");
}

}  // namespace

bool siteJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  fs::remove_all(session.text() / "site");  // from a run before
  if (!chooseOutputProgram(session, 2, "Family web site, a section")) return false;
  if (!chooseTheSiteDriver(session)) return false;
  journey.press("Home");
  journey.press("Down");
  journey.press("Down");
  const auto start = Clock::now();
  journey.press("Enter");
  if (!session.waitFor("Spreading over pages")) return false;
  journey.press("End");
  journey.press("Enter");
  const auto asked = [&] {
    return session.onScreen("A separate index page") ||
           session.onScreen("Beginning of the site's file names");
  };
  if (!session.waitUntil(asked, "the next question")) return false;
  if (!session.onScreen("Beginning of the site's file names")) {
    journey.press("Enter");  // one index page
    if (!session.waitFor("Beginning of the site's file names")) return false;
  }
  session.typeField("site");
  if (!session.waitFor("Folder of the site")) return false;
  journey.press("Enter");
  const auto ended = [&] { return session.onScreen("home page now") || session.onScreen("is ready."); };
  if (!session.waitUntil(ended, "the end of the site")) return false;
  measure.seconds = secondsSince(start);
  const fs::path home = session.text() / "site" / "index.htm";
  if (!session.wrote(home)) return false;
  journey.type("n");
  journey.press("Enter");
  if (!session.waitFor("Output to")) return false;
  journey.sendBytes("\x1b[27u");
  session.keep(home, "site-index.htm");
  session.keep(home.parent_path(), "site");
  return session.atMainMenu();
}

}  // namespace tolbrix::bench
