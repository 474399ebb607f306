// The GEDCOM jobs: the import into a new genealogy, which every later job works on, and the
// export of everyone.
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "jobs/jobs.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
bool openExchange(Session& session) {
  if (!session.atMainMenu()) return false;
  session.journey().press("u");
  if (!session.waitFor("Exchange (GEDCOM")) return false;
  session.journey().press("e");
  return session.waitFor("GEDCOM import");
}

namespace {

// What the import may ask once it has run, each answered as the benchmark needs: the new
// genealogy becomes the current one, and its report is kept rather than shown.
struct EndQuestion {
  std::string_view text;
  std::initializer_list<const char*> keys;
};
constexpr std::string_view kReportPaused = "Press a key to continue";
const EndQuestion kEndQuestions[] = {
    {kReportPaused, {"Enter"}},
    {"work with this genealogy now", {"Enter"}},
    {"Do you want to see the report?", {"n", "Enter"}},
};

bool importEnded(Session& session) {
  return session.onScreen(kReportPaused) || session.onScreen("work with this genealogy now");
}

bool answerTheImportsEnd(Session& session) {
  const auto question = [&]() -> const EndQuestion* {
    for (const EndQuestion& q : kEndQuestions)
      if (session.onScreen(q.text)) return &q;
    return nullptr;
  };
  const auto atMenu = [&] { return session.journey().row(1).find("Main menu") != std::string::npos; };
  session.keep(session.data() / "BENCH.REM", "import.txt");
  for (int answered = 0; answered <= std::ssize(kEndQuestions); ++answered) {
    if (!session.waitUntil([&] { return atMenu() || question(); }, "the import's questions or the main menu"))
      return false;
    const EndQuestion* asked = question();
    if (!asked) {
      if (!session.atMainMenu()) return false;
      session.keepGenealogy("BENCH", "import-");
      return true;
    }
    for (const char* key : asked->keys) session.journey().press(key);
    // Gone once the program took the answer: only then is the next question looked for.
    if (!session.waitUntil([&] { return !session.onScreen(asked->text); }, "the answer taken")) return false;
  }
  return session.atMainMenu();
}

}  // namespace

bool importJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openExchange(session)) return false;
  journey.press("i");
  if (!session.waitFor("Which GEDCOM file do you want to import?")) return false;
  session.typeField(fs::absolute(session.input()).string());
  if (!session.waitFor("Into which genealogy?")) return false;
  journey.press("Enter");
  if (!session.waitFor("Name the new genealogy")) return false;
  journey.type("BENCH");
  journey.press("Enter");
  journey.press("Enter");
  journey.press("Enter");
  if (!session.waitFor("STANDARD.DEF")) return false;
  journey.press("Enter");
  if (!session.waitFor("Settings")) return false;
  journey.press("Enter");
  if (!session.waitFor("The import starts now")) return false;
  auto start = Clock::now();
  journey.press("Enter");
  // Either the question whether to link comes, or the end of the run; the wait for the answer
  // is not the import's time.
  if (!session.waitUntil([&] { return session.onScreen("link the fields") || importEnded(session); },
                         "the import's question or its end"))
    return false;
  if (session.onScreen("link the fields")) {
    measure.seconds += secondsSince(start);
    journey.press("n");
    start = Clock::now();
    journey.press("Enter");
    if (!session.waitUntil([&] { return importEnded(session); }, "the end of the import")) return false;
  }
  measure.seconds += secondsSince(start);
  return answerTheImportsEnd(session);
}

bool exportJob(Session& session, Measure& measure) {
  auto& journey = session.journey();
  if (!openExchange(session)) return false;
  journey.press("g");
  if (!session.waitFor("Which file do you want to export to?")) return false;
  const fs::path output = session.home() / "export.ged";
  session.typeField(output.string());
  if (!session.waitFor("Your details as submitter")) return false;
  journey.press("Enter");
  if (!session.waitFor("Go on")) return false;
  journey.press("g");
  if (!session.waitFor("Privacy of the output")) return false;
  journey.press("End");
  journey.press("Enter");
  if (!session.waitFor("Character set")) return false;
  journey.press("Enter");
  if (!session.waitFor("The export starts now")) return false;
  const auto start = Clock::now();
  journey.press("Enter");
  const bool done = session.waitUntil(
      [&] { return journey.row(1).find("Main menu") != std::string::npos && fs::exists(output); },
      "the main menu after the export");
  measure.seconds = secondsSince(start);
  session.keep(output, "export.ged");
  return done;
}

}  // namespace tolbrix::bench
