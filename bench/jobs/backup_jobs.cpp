// The backup of the imported genealogy into a folder, and its restore over itself.
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>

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

// The restore's question that the screen shows whole and that is not answered yet: for each
// genealogy there already, whether to replace it, named by the row that gives its path. A window
// is drawn from the top, so a question row that stands whole has its window whole above it;
// while the main menu is drawn over the last question, that question is no longer asked.
std::optional<std::string> nextQuestion(Session& session, const std::set<std::string>& answered) {
  auto& journey = session.journey();
  if (journey.row(1).find("Main menu") != std::string::npos) return std::nullopt;
  if (!session.onScreen("Replace the genealogy (Y/N)?")) return std::nullopt;
  for (int row = 1; row <= 25; ++row) {
    const std::string line = journey.row(row);
    if (line.find("A genealogy already exists:") != std::string::npos && !answered.contains(line))
      return line;
  }
  return std::nullopt;
}

// A second name of the genealogy's persons file as it stands before the restore: a restore
// that put the backup in place leaves that name on the old file, and the genealogy on another.
class FileBefore {
 public:
  explicit FileBefore(const Session& session)
      : file_(session.data() / "BENCH.PER"), before_(session.home() / "BENCH.PER.before") {
    std::error_code error;
    fs::remove(before_, error);
    fs::create_hard_link(file_, before_, error);
  }
  ~FileBefore() {
    std::error_code error;
    fs::remove(before_, error);
  }
  FileBefore(const FileBefore&) = delete;
  FileBefore& operator=(const FileBefore&) = delete;

  bool replaced() const {
    std::error_code error;
    return !fs::equivalent(file_, before_, error) && !error;
  }

 private:
  fs::path file_, before_;
};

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
  // Enter keeps the folder offered; the genealogy is there already, and each question whether to
  // replace it is answered once, with yes (its default is no, which would restore nothing).
  const FileBefore genealogy(session);
  const auto start = Clock::now();
  journey.press("Enter");
  std::set<std::string> answered;
  for (;;) {
    std::optional<std::string> question;
    if (!session.waitUntil(
            [&] {
              question = nextQuestion(session, answered);
              return question || mainMenuAgain(session);
            },
            "the end of the restore or its question"))
      return false;
    if (!question) break;
    answered.insert(*question);
    journey.press("y");
    journey.press("Enter");
  }
  measure.seconds = secondsSince(start);
  if (!genealogy.replaced()) {
    std::cerr << "the restore left the genealogy as it was\n";
    return false;
  }
  return true;
}

}  // namespace tolbrix::bench
