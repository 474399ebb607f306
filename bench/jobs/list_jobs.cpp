// The jobs of the record list: opening the program onto it, sorting, browsing, selecting, and
// printing everyone as a column list to a text file.
#include <filesystem>
#include <string>

#include "jobs/jobs.h"
#include "support/print_steps.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

// Esc in the CSI u form, which no key that follows it can turn into Alt with that key.
constexpr std::string_view kLoneEsc = "\x1b[27u";

bool listShown(Session& session) {
  return session.journey().row(2).find("Records:") != std::string::npos && session.onScreen("Order,Select");
}

bool openList(Session& session) {
  if (!session.atMainMenu()) return false;
  session.journey().press("p");
  return session.waitUntil([&] { return listShown(session); }, "the person list");
}

// From the list back to the main menu.
bool backToMenu(Session& session) {
  session.journey().sendBytes(kLoneEsc);
  return session.atMainMenu();
}

// The list again, once the window that a command opened has gone.
bool listAgainWithout(Session& session, std::string_view window) {
  return session.waitUntil([&] { return !session.onScreen(window) && listShown(session); }, "the list again");
}

// The program takes keys in their order, so the order window, asked for after the keys of a
// job, shows that it has finished them: the job's time ends there, and the window is closed.
bool takenAll(Session& session, Clock::time_point start, double& seconds) {
  session.journey().press("o");
  if (!session.waitFor("Order of persons")) return false;
  seconds += secondsSince(start);
  session.journey().sendBytes(kLoneEsc);
  return listAgainWithout(session, "Order of persons");
}

// Leaves the selections that a job made, one at a time, so that the jobs after it find the list
// of everyone.
bool everyoneAgain(Session& session) {
  auto& journey = session.journey();
  const auto whole = [&] { return journey.row(2).find("Selected:") == std::string::npos; };
  for (int step = 0; step < 3 && !whole(); ++step) {
    const std::string countBefore = journey.row(2);
    journey.press("s");
    if (!session.waitFor("General condition")) return false;
    journey.press("p");  // the previous selection
    if (!session.waitUntil([&] { return journey.row(2) != countBefore && listShown(session); },
                           "the previous selection"))
      return false;
  }
  return whole();
}

}  // namespace

bool openJob(Session& session, Measure& measure) {
  if (!session.leave()) return false;
  const auto start = Clock::now();
  if (!session.start() || !session.atMainMenu()) return false;
  session.journey().press("p");
  const bool shown = session.waitUntil([&] { return listShown(session); }, "the person list");
  measure.seconds = secondsSince(start);
  return shown && backToMenu(session);
}

bool sortJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openList(session)) return false;
  journey.press("o");
  if (!session.waitFor("Order of persons")) return false;
  journey.press("Enter");
  if (!session.waitFor("Saved orders of persons")) return false;
  // Keys typed during the sort are not kept, so its end is the list drawn in its new order.
  const std::string firstRow = journey.row(5);
  const auto start = Clock::now();
  journey.press("Enter");  // surname, given names, birth
  const bool sorted = session.waitUntil(
      [&] { return !session.onScreen("Saved orders") && listShown(session) && journey.row(5) != firstRow; },
      "the list in its new order");
  measure.seconds = secondsSince(start);
  return sorted && backToMenu(session);
}

// A thousand keys down the list and into the record view and back. An Esc read while the list
// draws a page ends the list, as it does for a user, so each Esc waits until the view is shown:
// the view of another person each time, since every round pages on.
bool browseJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openList(session)) return false;
  std::string shownPerson;
  const auto viewedPerson = [&] {
    const std::string screen = journey.screen();
    const auto at = screen.find("Number:");
    return journey.row(1).find("Family view") == std::string::npos || at == std::string::npos
               ? std::string()
               : screen.substr(at, screen.find('\n', at) - at);
  };
  const auto intoTheView = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) journey.press(key);
    const bool shown = session.waitUntil(
        [&] {
          const std::string person = viewedPerson();
          return !person.empty() && person != shownPerson;
        },
        "the record view of the next person");
    shownPerson = viewedPerson();
    return shown;
  };
  // From the top, wherever the jobs before left the list.
  journey.press("Home");
  if (!takenAll(session, Clock::now(), measure.seconds)) return false;
  measure.seconds = 0;
  const auto start = Clock::now();
  for (int round = 0; round < 100; ++round) {
    if (!intoTheView({"PgDn", "Down", "Down", "Down", "v"})) return false;
    journey.sendBytes(kLoneEsc);
    if (!intoTheView({"PgDn", "Up", "v"})) return false;
    journey.sendBytes(kLoneEsc);
  }
  return takenAll(session, start, measure.seconds) && backToMenu(session);
}

bool listJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!choosePrintForm(session, 2, "List definition")) return false;
  journey.press("End");
  journey.press("Enter");
  if (!session.waitFor("Output to")) return false;
  const fs::path output = session.text() / "OUTPUT.TXT";
  fs::remove(output);
  if (!toPlainTextFile(session, "C:\\TOLBRIX\\TEXT\\OUTPUT.TXT")) return false;
  const auto start = Clock::now();
  const bool done = session.waitUntil(
      [&] { return session.onScreen("Open the file now?") || session.onScreen("Output to"); },
      "the end of the output");
  measure.seconds = secondsSince(start);
  session.keep(output, "list.txt");
  if (!done || !session.wrote(output)) return false;
  if (session.onScreen("Open the file now?")) {
    journey.sendBytes(kLoneEsc);
    if (!session.waitFor("Output to")) return false;
  }
  journey.sendBytes(kLoneEsc);
  return session.atMainMenu();
}

// A condition over everyone, then the descendants of the last person of the list.
bool selectJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openList(session)) return false;
  journey.press("s");
  if (!session.waitFor("General condition")) return false;
  journey.press("g");
  if (!session.waitFor("Choose a field, a comparison and a value.")) return false;
  for (const char* line : {"Sex", "<>", "\"F\""}) {
    journey.type(line);
    journey.press("Enter");
  }
  if (!session.waitFor("Accept")) return false;
  // Keys typed while records are selected are not kept: the end is the list's new count.
  const auto selected = [&](const std::string& countBefore, std::string_view window) {
    return session.waitUntil(
        [&] { return journey.row(2) != countBefore && !session.onScreen(window) && listShown(session); },
        "the selection made");
  };
  std::string countBefore = journey.row(2);
  auto start = Clock::now();
  journey.press("Enter");
  if (!selected(countBefore, "General condition")) return false;
  measure.seconds = secondsSince(start);
  journey.press("End");
  journey.press("s");
  if (!session.waitFor("Family of the person")) return false;
  journey.press("l");
  if (!session.waitFor("Descendants and their partners")) return false;
  for (int i = 0; i < 4; ++i) journey.press("Down");
  countBefore = journey.row(2);
  start = Clock::now();
  journey.press("Enter");
  if (!selected(countBefore, "Descendants and their partners")) return false;
  measure.seconds += secondsSince(start);
  return journey.row(2).find("Selected:") != std::string::npos && everyoneAgain(session) &&
         backToMenu(session);
}

}  // namespace tolbrix::bench
