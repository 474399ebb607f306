// The backup of the imported genealogy into a folder, and its restore over itself.
#include <filesystem>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

constexpr const char* kFolder = "C:\\SAVE";

bool openBackupMenu(Session& session) {
  if (!session.atMainMenu()) return false;
  session.journey().press("u");
  if (!session.waitFor("Backup and restore")) return false;
  session.journey().press("b");
  return session.waitFor("Restore a backup");
}

bool mainMenuAgain(Session& session) {
  return session.journey().row(1).find("Main menu") != std::string::npos && session.onScreen("Access");
}

}  // namespace

bool backupJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openBackupMenu(session)) return false;
  journey.press("o");
  if (!session.waitFor("(Y/N)")) return false;
  journey.press("Enter");
  if (!session.waitFor("Which folder does the backup go to?")) return false;
  const fs::path archive = session.home() / "SAVE" / "BENCH.LZH";
  fs::remove(archive);
  journey.type(kFolder);
  const auto start = Clock::now();
  journey.press("Enter");
  const bool done = session.waitUntil([&] { return fs::exists(archive) && mainMenuAgain(session); },
                                      "the main menu after the backup");
  measure.seconds = secondsSince(start);
  session.keep(archive, "backup.lzh");
  return done;
}

bool restoreJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openBackupMenu(session)) return false;
  journey.press("r");
  if (!session.waitFor("Which folder is the backup restored from?")) return false;
  journey.press("Ctrl+End");
  journey.press("Ctrl+Home");
  journey.type(kFolder);
  journey.press("Enter");
  if (!session.waitFor("Continue") || !session.waitFor("BENCH")) return false;
  journey.press("Enter");
  if (!session.waitFor("Restore into:")) return false;
  const auto start = Clock::now();
  journey.press("Enter");
  // The genealogy is there already: each question whether to replace it is answered with its
  // default, yes. While the main menu is drawn over the last question, that question is still on
  // the screen but no longer asked: a key then would go to the menu.
  const auto asking = [&] {
    return session.onScreen("(Y/N)") && journey.row(1).find("Main menu") == std::string::npos;
  };
  for (;;) {
    if (!session.waitUntil([&] { return mainMenuAgain(session) || asking(); },
                           "the end of the restore or its question"))
      return false;
    if (mainMenuAgain(session)) break;
    // A question may follow another at once: each is answered once the screen has changed.
    const std::string asked = journey.screen();
    journey.press("Enter");
    if (!session.waitUntil([&] { return journey.screen() != asked; }, "the question to close")) return false;
  }
  measure.seconds = secondsSince(start);
  return true;
}

}  // namespace tolbrix::bench
