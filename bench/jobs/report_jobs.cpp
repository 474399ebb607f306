// The report jobs: the first person's ancestors and the last person's descendants, each told by
// the shipped output program into a text file, the descendants' block chart into one, and the
// first person's fan chart into a PDF file. A job whose person has no such relatives is skipped.
#include <filesystem>
#include <string>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

constexpr std::string_view kLoneEsc = "\x1b[27u";

enum class Form { BlockChart, Program };

enum class Opened { Dialog, NoRelatives, Failed };

// From the main menu's report item to its dialog, for the first or the last person of the list.
// A person without such relatives is refused at once (the list may stand in another order after
// the sort job), and the job goes back to the main menu.
Opened openReport(Session& session, std::string_view item, std::string_view chooser, bool last) {
  auto& journey = session.journey();
  if (!session.atMainMenu()) return Opened::Failed;
  journey.press(item);
  if (!session.waitFor(chooser)) return Opened::Failed;
  journey.press(last ? "End" : "Home");
  journey.press("Enter");
  constexpr std::string_view kRefused = "Please choose another person.";
  if (!session.waitUntil([&] { return session.onScreen("Output form") || session.onScreen(kRefused); },
                         "the dialog"))
    return Opened::Failed;
  if (session.onScreen("Output form")) return Opened::Dialog;
  journey.press("Enter");
  if (!session.waitUntil([&] { return !session.onScreen(kRefused); }, "the message to close"))
    return Opened::Failed;
  journey.sendBytes(kLoneEsc);
  return session.atMainMenu() ? Opened::NoRelatives : Opened::Failed;
}

// The dialog's form and its first entry in the catalogue, then on to the destination menu.
bool chooseForm(Session& session, Form form) {
  auto& journey = session.journey();
  journey.press("Home");
  journey.press("Enter");
  if (!session.waitFor("Block chart")) return false;
  journey.press("Home");
  if (form == Form::Program) journey.press("Down");
  journey.press("Enter");
  // The form menu has gone when the name of a form not chosen is no longer on the screen.
  const std::string_view other = form == Form::Program ? "Block chart" : "Output program";
  if (!session.waitUntil([&] { return !session.onScreen(other) && session.onScreen("Output form"); },
                         "the dialog again"))
    return false;
  journey.press("End");
  journey.press("Enter");
  return session.waitFor("Output to");
}

// From the end of an output, past the question whether to open the file and the destination
// menu, back to the main menu.
bool backToMainMenu(Session& session) {
  auto& journey = session.journey();
  if (session.onScreen("Open the file now?")) {
    journey.sendBytes(kLoneEsc);
    if (!session.waitFor("Output to")) return false;
  }
  // Esc leaves the destination menu for the dialog or for the main menu.
  journey.sendBytes(kLoneEsc);
  const auto menu = [&] {
    return journey.row(1).find("Main menu") != std::string::npos && session.onScreen("Access");
  };
  if (!session.waitUntil([&] { return session.onScreen("Output form") || menu(); },
                         "the dialog or the main menu"))
    return false;
  if (!menu()) journey.sendBytes(kLoneEsc);
  return session.atMainMenu();
}

// The set-up steps between the driver and the file name, each taken as it stands. The build
// that ends in the count of the persons found is the job's, as is the writing of the file; the
// count's own wait for a key is not. False when a step does not come.
struct Printed {
  bool ok = false;
  bool relatives = true;  // more persons found than the one the report starts from
};

Printed printToFile(Session& session, Measure& measure, const std::string& kept) {
  auto& journey = session.journey();
  // The driver's paper and font, the count of the persons found, the chart's print dialog and
  // the page layout, in whatever order they come.
  constexpr std::string_view kSteps[] = {
      "Found:", "Continuous paper", "Page numbers", "Blocks at the page edge",
      "Across", "All pages",        "Paper size",   " pt"};
  const auto stepShown = [&]() -> std::string_view {
    for (const std::string_view step : kSteps)
      if (session.onScreen(step)) return step;
    return {};
  };
  const auto next = [&] {
    return !stepShown().empty() || session.onScreen("Which file should the output go to?");
  };
  // The format chosen, the file goes on with it.
  if (!choosePlainText(session)) return {};
  auto start = Clock::now();
  journey.press("f");
  Printed printed;
  for (;;) {
    if (!session.waitUntil(next, "the next set-up step")) return {};
    if (session.onScreen("Which file should the output go to?")) break;
    const std::string step(stepShown());
    if (step == "Found:") {
      measure.seconds += secondsSince(start);
      printed.relatives = !session.onScreen("Found: 1 person");
    }
    start = Clock::now();
    journey.press(step == "Page numbers" ? "Home" : "Enter");
    if (step == "Page numbers") journey.press("Enter");
    if (!session.waitUntil([&] { return !session.onScreen(step); }, "the step to close")) return {};
  }
  // The field offers the file of the last output, which may be another job's: each report
  // names its own.
  const fs::path output = session.text() / "OUTPUT.TXT";
  fs::remove(output);
  session.replaceField("C:\\TOLBRIX\\TEXT\\OUTPUT.TXT");
  start = Clock::now();
  journey.press("Enter");
  const bool done = session.waitUntil(
      [&] { return session.onScreen("Open the file now?") || session.onScreen("Output to"); },
      "the end of the output");
  measure.seconds += secondsSince(start);
  session.keep(output, kept);
  printed.ok = done && session.wrote(output) && backToMainMenu(session);
  return printed;
}

// The fan chart: the dialog's PDF form with its other settings as they stand (every generation
// that the dialog allows), then every set-up step of the file as it stands. Its time runs from
// the file name to the end of the writing.
bool chooseFanChart(Session& session) {
  auto& journey = session.journey();
  journey.press("Home");
  journey.press("Enter");
  if (!session.waitFor("PDF fan chart")) return false;
  journey.press("End");
  journey.press("Enter");
  if (!session.waitUntil([&] { return !session.onScreen("Block chart") && session.onScreen("Background"); },
                         "the fan chart's settings"))
    return false;
  journey.press("End");
  journey.press("Enter");
  return session.waitFor("Output to");
}

bool writeFanChart(Session& session, Measure& measure) {
  auto& journey = session.journey();
  constexpr std::string_view kAsk = "Which file should the output go to?";
  // Paper size, generations per sheet, the chart's options and its first sheet's number. The
  // chart offers no file format; its paper sizes come under the title of the one that the last
  // output to a file chose, which for the web site's driver is its kind of site.
  constexpr std::string_view kSteps[] = {"Paper size", "Kind of web site", "Generations per sheet",
                                         "Sheet number top right", "Number of the first sheet"};
  const auto stepShown = [&]() -> std::string_view {
    for (const std::string_view step : kSteps)
      if (session.onScreen(step)) return step;
    return {};
  };
  journey.press("f");
  for (;;) {
    if (!session.waitUntil([&] { return !stepShown().empty() || session.onScreen(kAsk); },
                           "the next step of the fan chart"))
      return false;
    if (session.onScreen(kAsk)) break;
    const std::string step(stepShown());
    if (step == "Sheet number top right") journey.press("End");  // the options' "Done"
    journey.press("Enter");
    if (!session.waitUntil([&] { return !session.onScreen(step); }, "the step to close")) return false;
  }
  const fs::path output = session.text() / "FAN.PDF";
  fs::remove(output);
  session.replaceField("C:\\TOLBRIX\\TEXT\\FAN.PDF");
  const auto start = Clock::now();
  journey.press("Enter");
  const bool done = session.waitUntil(
      [&] { return session.onScreen("Open the file now?") || session.onScreen("Output to"); },
      "the end of the fan chart");
  measure.seconds = secondsSince(start);
  session.keep(output, "fan.pdf");
  return done && session.wrote(output) && backToMainMenu(session);
}

bool reportJob(Session& session, Measure& measure, std::string_view item, std::string_view chooser, bool last,
               Form form, const std::string& kept) {
  const Opened opened = openReport(session, item, chooser, last);
  if (opened == Opened::NoRelatives) {
    measure.skipped = true;
    return true;
  }
  if (opened == Opened::Failed || !chooseForm(session, form)) return false;
  const Printed printed = printToFile(session, measure, kept);
  measure.skipped = printed.ok && !printed.relatives;
  return printed.ok;
}

}  // namespace

bool ancestorsJob(Session& session, Measure& measure) {
  return reportJob(session, measure, "e", "Whose pedigree?", false, Form::Program, "ancestors.txt");
}

bool descendantsJob(Session& session, Measure& measure) {
  return reportJob(session, measure, "s", "Whose descendants?", true, Form::Program, "descendants.txt");
}

bool chartJob(Session& session, Measure& measure) {
  return reportJob(session, measure, "s", "Whose descendants?", true, Form::BlockChart, "chart.txt");
}

bool fanJob(Session& session, Measure& measure) {
  const Opened opened = openReport(session, "e", "Whose pedigree?", false);
  if (opened == Opened::NoRelatives) {
    measure.skipped = true;
    return true;
  }
  return opened == Opened::Dialog && chooseFanChart(session) && writeFanChart(session, measure);
}

}  // namespace tolbrix::bench
