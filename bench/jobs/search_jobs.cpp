// The search tool's job: the genealogy's search files made from the backup menu, then one word
// searched over them in the search tool's own form, until the grid stands.
#include <cstdio>
#include <filesystem>
#include <string>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

constexpr const char* kWord = "Femke";

bool makeSearchFiles(Session& session) {
  auto& journey = session.journey();
  if (!session.atMainMenu()) return false;
  journey.press("u");
  if (!session.waitFor("Backup and restore")) return false;
  journey.press("b");
  if (!session.waitFor("Restore a backup")) return false;
  journey.press("s");
  if (!session.waitFor("For the open genealogy")) return false;
  const fs::path persons = session.home() / "TOLBRIX" / "TQZOEK" / "BENCH.PZ1";
  fs::remove(persons);
  journey.press("o");
  if (!session.waitFor("Search files written:")) return false;
  journey.press("Enter");
  return session.waitUntil(
      [&] {
        return fs::exists(persons) && journey.row(1).find("Main menu") != std::string::npos &&
               session.onScreen("Access");
      },
      "the search files");
}

}  // namespace

bool searchJob(Session& session, Measure& measure) {
  if (!makeSearchFiles(session)) return false;
  const std::string command = "TOLBRIX_HOME='" + session.home().string() + "' '" TOLBRIX_BENCH_SEARCH "' '" +
                              (session.home() / "TOLBRIX").string() + "' " + kWord;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  int hits = 0;
  const bool read = std::fscanf(pipe, "%lf %d %lf", &measure.seconds, &hits, &measure.peakMiB) == 3;
  return pclose(pipe) == 0 && read && hits > 0;
}

}  // namespace tolbrix::bench
