// Random keys pressed through the whole program from the main menu of a fresh installation: the
// program must neither crash, nor report a sanitizer finding, nor hang, and every genealogy must
// open afterwards with its index fitting its records. Leaving the program starts it again.
//
//   TOLBRIX_RANDOM_KEYS=20000 TOLBRIX_DURABILITY_SEED=7 TOLBRIX_DURABILITY_SEEDS=10 tests_durability
//
// runs it long by hand; the default is short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

int keysPerSeed() {
  const char* value = std::getenv("TOLBRIX_RANDOM_KEYS");
  return value && *value ? std::atoi(value) : 600;
}

// The kinds of key and how often each comes: mostly what moves through menus and fields.
struct KeyKind {
  int weight;
  std::string_view keys;  // blank-separated names for Journey::press
  bool modifiable;        // may get Shift, Alt or Ctrl
};
constexpr KeyKind kKeyKinds[] = {
    {30, "a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 Space", false},
    {12, "Enter", false},
    {12, "Esc", false},
    {14, "Up Down Left Right", true},
    {6, "Tab Backspace Del Ins", true},
    {6, "PgUp PgDn Home End", true},
    {8, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12", true},
    {8, "a b c d e f g h i j k l m n o p q r s t u v w x y z", true},
    {2, "- , . / * + = ? ! ; :", false},
};

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    out.push_back(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return out;
}

std::string randomKey(std::mt19937& random) {
  int total = 0;
  for (const KeyKind& kind : kKeyKinds) total += kind.weight;
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  const KeyKind* chosen = &kKeyKinds[0];
  for (const KeyKind& kind : kKeyKinds) {
    if (pick < kind.weight) {
      chosen = &kind;
      break;
    }
    pick -= kind.weight;
  }
  const auto names = words(chosen->keys);
  std::string key(names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)]);
  if (!chosen->modifiable) return key;
  constexpr std::string_view kModifiers[] = {"Shift+", "Alt+", "Ctrl+"};
  return std::string(kModifiers[std::uniform_int_distribution<std::size_t>(0, 2)(random)]) + key;
}

// Started with a path that holds no system administration commands, in case the keys reach a
// shell that the program starts.
Journey::Start monkeyStart() {
  Journey::Start start = englishStart();
  std::vector<std::string> arguments{"-c", "PATH=/usr/local/bin:/usr/bin:/bin exec \"$0\" \"$@\"",
                                     start.program.string()};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  start.program = "/bin/bash";
  start.arguments = std::move(arguments);
  return start;
}

// Looks at what the program wrote since the last look.
::testing::AssertionResult noSanitizerReport(const Journey& journey, std::size_t& looked) {
  const std::string& output = journey.output();
  const std::size_t from = looked > 64 ? looked - 64 : 0;  // a mark may straddle two looks
  looked = output.size();
  for (const char* mark : {"Sanitizer", "runtime error:"}) {
    const auto at = output.find(mark, from);
    if (at != std::string::npos)
      return ::testing::AssertionFailure() << output.substr(at > 200 ? at - 200 : 0, 4000);
  }
  return ::testing::AssertionSuccess();
}

// A short wait between keys that a user would make, reading the screen meanwhile.
void pause(Journey& journey, std::mt19937& random) {
  const auto until =
      std::chrono::steady_clock::now() + milliseconds(std::uniform_int_distribution<int>(5, 40)(random));
  (void)journey.waitUntil(
      [&] { return std::chrono::steady_clock::now() >= until || journey.exitStatus() != -1; }, "a pause");
}

// Waits until the program uses no more processor time, as it does while it waits for a key. A
// program that keeps working for the limit hangs.
::testing::AssertionResult settles(Journey& journey, seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  double before = journey.processorSeconds();
  while (std::chrono::steady_clock::now() < deadline) {
    const auto until = std::chrono::steady_clock::now() + milliseconds(300);
    (void)journey.waitUntil(
        [&] { return std::chrono::steady_clock::now() >= until || journey.exitStatus() != -1; }, "a moment");
    const double now = journey.processorSeconds();
    if (journey.exitStatus() != -1 || journey.exitSignal() != 0 || now - before < 0.03) {
      return ::testing::AssertionSuccess();
    }
    before = now;
  }
  return ::testing::AssertionFailure()
         << "the program kept working for " << limit.count() << " s after the last key; the screen shows:\n"
         << journey.screen();
}

std::vector<std::string> genealogiesIn(const fs::path& home) {
  std::vector<std::string> stems;
  std::error_code ignored;
  for (const char* language : {"NL", "GB", "D", "F"}) {
    const fs::path data = home / "TOLBRIX" / language / "DATA";
    for (const auto& entry : fs::directory_iterator(data, ignored)) {
      if (entry.path().extension() == ".PER" && fs::exists(fs::path(entry.path()).replace_extension(".DEF")))
        stems.push_back("C:\\TOLBRIX\\" + std::string(language) + "\\DATA\\" + entry.path().stem().string());
    }
  }
  return stems;
}

// The files of a genealogy with their sizes, and the start of its definition, to tell what the
// keys made of it.
std::string filesOf(const fs::path& home, const std::string& stem) {
  const fs::path data = home / "TOLBRIX" / "GB" / "DATA";
  const std::string name = stem.substr(stem.rfind('\\') + 1);
  std::string listing;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(data, ignored)) {
    if (entry.path().stem() != name) continue;
    listing += entry.path().filename().string() + " " + std::to_string(entry.file_size(ignored)) + ", ";
  }
  std::ifstream definition(data / (name + ".DEF"), std::ios::binary);
  std::string head(200, '\0');
  definition.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(definition.gcount()));
  return listing + "definition begins: " + head;
}

TEST(RandomKeys, NeitherCrashNorHangNorDamageAGenealogy) {
  for (const std::uint32_t seed : durabilitySeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey first(monkeyStart());
    ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
    std::unique_ptr<Journey> again;
    Journey* journey = &first;
    int starts = 1;
    std::string lastKeys;
    std::size_t looked = 0;
    for (int pressed = 0; pressed < keysPerSeed(); ++pressed) {
      const std::string key = randomKey(random);
      lastKeys = (lastKeys + " " + key).substr(lastKeys.size() > 300 ? lastKeys.size() - 300 : 0);
      journey->press(key);
      pause(*journey, random);
      if (pressed % 8 == 7) {
        ASSERT_TRUE(settles(*journey, seconds(30))) << "keys:" << lastKeys;
        ASSERT_TRUE(noSanitizerReport(*journey, looked)) << "keys:" << lastKeys;
      }
      if (journey->exitStatus() == -1 && journey->exitSignal() == 0) continue;
      ASSERT_TRUE(journey->waitForExit());
      ASSERT_TRUE(noSanitizerReport(*journey, looked)) << "keys:" << lastKeys;
      ASSERT_EQ(journey->exitSignal(), 0) << "keys:" << lastKeys << "\n" << journey->screen();
      ASSERT_EQ(journey->exitStatus(), 0) << "keys:" << lastKeys << "\n" << journey->screen();
      again = std::make_unique<Journey>(monkeyStart(), first.home());
      journey = again.get();
      looked = 0;
      ++starts;
      ASSERT_TRUE(
          journey->waitUntil([&] { return onTheMainMenu(*journey); }, "the main menu again", seconds(60)));
    }
    ASSERT_TRUE(settles(*journey, seconds(30))) << "keys:" << lastKeys;
    ASSERT_TRUE(noSanitizerReport(*journey, looked)) << "keys:" << lastKeys;
    journey->killEverything();
    std::cout << "seed " << seed << ": " << keysPerSeed() << " keys, " << starts << " starts\n";
    ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
    for (const std::string& stem : genealogiesIn(first.home())) {
      const GenealogyState state = checkGenealogy(first.home(), stem);
      EXPECT_TRUE(state.opened && state.problems.empty())
          << stem << ": " << describe(state) << "\nfiles: " << filesOf(first.home(), stem);
    }
  }
}

}  // namespace
}  // namespace tolbrix::testing
