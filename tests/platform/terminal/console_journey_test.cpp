// The console in a real pseudo-terminal: what it draws, the keys it reads, its sizes, and the
// terminal it leaves behind however the program ends.
#include <signal.h>
#include <termios.h>

#include <string>

#include "support/journey.h"

namespace tolbrix::testing {
namespace {

Journey::Start probe(int rows = 25, int columns = 80, std::vector<std::string> arguments = {}) {
  return {buildFolder() / "tests" / "console-probe", std::move(arguments), {}, rows, columns};
}

// Presses keys one by one and checks what the probe read for each.
struct KeyCase {
  std::string bytes;
  std::string read;
};

void expectKeys(Journey& journey, const std::vector<KeyCase>& cases) {
  int count = 0;
  for (const auto& [bytes, read] : cases) {
    journey.sendBytes(bytes);
    EXPECT_TRUE(journey.waitFor("#" + std::to_string(++count) + " " + read))
        << "after " << ::testing::PrintToString(bytes);
  }
}

TEST(ConsoleJourney, DrawsFramesColoursAndTheGlyphsOfControlCodes) {
  Journey journey(probe());
  // The corner is drawn last, so the whole screen has arrived once it shows.
  ASSERT_TRUE(journey.waitFor("corner"));
  EXPECT_EQ(journey.cell(1, 1).character, U'\u2554');
  EXPECT_EQ(journey.cell(3, 80).character, U'\u255D');
  EXPECT_EQ(journey.cell(2, 1).background, 4) << "PC blue is the terminal's colour 4";
  const struct {
    int pcColour, terminalColour;
  } colours[] = {{0, 0}, {1, 4},  {2, 2},  {3, 6},   {4, 1},  {6, 3},
                 {7, 7}, {9, 12}, {12, 9}, {14, 11}, {15, 15}};
  for (const auto& [pc, terminal] : colours) {
    EXPECT_EQ(journey.cell(5, 1 + pc).foreground, terminal) << "foreground " << pc;
    EXPECT_EQ(journey.cell(6, 1 + pc).background, terminal) << "background " << pc;
  }
  const struct {
    int column;
    char32_t glyph;
  } glyphs[] = {{1, U'\u263A'},  {3, U'\u2665'},  {7, U'\u2022'},  {10, U'\u25D9'},
                {13, U'\u266A'}, {27, U'\u2190'}, {31, U'\u25BC'}, {32, U'\u2302'}};
  for (const auto& [column, glyph] : glyphs) EXPECT_EQ(journey.cell(7, column).character, glyph) << column;
  EXPECT_EQ(journey.cell(8, 1).character, U'\u00C7');
  EXPECT_EQ(journey.cell(9, 64).character, U'\u00A0');
  EXPECT_TRUE(journey.row(25).ends_with("corner"));
  EXPECT_EQ(journey.cell(1, 1).character, U'\u2554') << "writing the last cell must not scroll";
}

TEST(ConsoleJourney, ReadsEveryClassOfKeyWithItsModifiers) {
  Journey journey(probe());
  ASSERT_TRUE(journey.waitFor("Console probe"));
  std::vector<KeyCase> cases;
  const std::pair<const char*, const char*> named[] = {{"F1", "ext 59 mods ---"},
                                                       {"F10", "ext 68 mods ---"},
                                                       {"F11", "ext 133 mods ---"},
                                                       {"F12", "ext 134 mods ---"},
                                                       {"Shift+F1", "ext 84 mods --S"},
                                                       {"Shift+F10", "ext 93 mods --S"},
                                                       {"Ctrl+F1", "ext 94 mods C--"},
                                                       {"Alt+F3", "ext 106 mods -A-"},
                                                       {"Alt+F10", "ext 113 mods -A-"},
                                                       {"Shift+F11", "ext 135 mods --S"},
                                                       {"Ctrl+F12", "ext 138 mods C--"},
                                                       {"Alt+F12", "ext 140 mods -A-"},
                                                       {"Home", "ext 71 mods ---"},
                                                       {"Up", "ext 72 mods ---"},
                                                       {"PgUp", "ext 73 mods ---"},
                                                       {"Left", "ext 75 mods ---"},
                                                       {"Right", "ext 77 mods ---"},
                                                       {"End", "ext 79 mods ---"},
                                                       {"Down", "ext 80 mods ---"},
                                                       {"PgDn", "ext 81 mods ---"},
                                                       {"Ins", "ext 82 mods ---"},
                                                       {"Del", "ext 83 mods ---"},
                                                       {"Ctrl+Left", "ext 115 mods C--"},
                                                       {"Ctrl+Right", "ext 116 mods C--"},
                                                       {"Ctrl+End", "ext 117 mods C--"},
                                                       {"Ctrl+Home", "ext 119 mods C--"},
                                                       {"Ctrl+Up", "ext 141 mods C--"},
                                                       {"Ctrl+Down", "ext 145 mods C--"},
                                                       {"Alt+q", "ext 16 mods -A-"},
                                                       {"Alt+w", "ext 17 mods -A-"},
                                                       {"Alt+a", "ext 30 mods -A-"},
                                                       {"Alt+z", "ext 44 mods -A-"},
                                                       {"Alt+1", "ext 120 mods -A-"},
                                                       {"Alt+9", "ext 128 mods -A-"},
                                                       {"Alt+0", "ext 129 mods -A-"},
                                                       {"Ctrl+Alt+5", "ext 124 mods CA-"},
                                                       {"Enter", "chr 13 scan 28 mods ---"},
                                                       {"Ctrl+Enter", "chr 10 scan 28 mods C--"},
                                                       {"Ctrl+J", "chr 10 scan 28 mods C--"},
                                                       {"Backspace", "chr 8 scan 14 mods ---"},
                                                       {"Tab", "chr 9 scan 15 mods ---"},
                                                       {"Shift+Tab", "ext 15 mods --S"},
                                                       {"Esc", "chr 27 scan 1 mods ---"},
                                                       {"Ctrl+C", "chr 3 scan 46 mods C--"},
                                                       {"Ctrl+Q", "chr 17 scan 16 mods C--"},
                                                       {"Ctrl+S", "chr 19 scan 31 mods C--"},
                                                       {"Ctrl+V", "chr 22 scan 47 mods C--"},
                                                       {"Ctrl+Z", "chr 26 scan 44 mods C--"},
                                                       {"x", "chr 120 scan 45 mods ---"},
                                                       {"Shift+x", "chr 88 scan 45 mods ---"},
                                                       {"5", "chr 53 scan 6 mods ---"},
                                                       {"Space", "chr 32 scan 57 mods ---"}};
  for (const auto& [key, read] : named) cases.push_back({keyBytes(key), read});
  cases.push_back({"\xC3\xA9", "chr 130 scan 0 mods ---"});   // typed é is code page 437's 130
  cases.push_back({"\x1b[99;5u", "chr 3 scan 46 mods C--"});  // Ctrl+C in the CSI u form
  expectKeys(journey, cases);
}

TEST(ConsoleJourney, ReachesEveryKeyThroughTheCtrlBracketPrefix) {
  Journey journey(probe());
  ASSERT_TRUE(journey.waitFor("Console probe"));
  const std::string prefix = "\x1d";
  const std::pair<std::string, const char*> ways[] = {{"f1", "ext 59 mods ---"},
                                                      {"f0", "ext 68 mods ---"},
                                                      {"f-", "ext 133 mods ---"},
                                                      {"f=", "ext 134 mods ---"},
                                                      {"sf1", "ext 84 mods --S"},
                                                      {"cf5", "ext 98 mods C--"},
                                                      {"af1", "ext 104 mods -A-"},
                                                      {"af=", "ext 140 mods -A-"},
                                                      {"aQ", "ext 16 mods -A-"},
                                                      {"aW", "ext 17 mods -A-"},
                                                      {"aA", "ext 30 mods -A-"},
                                                      {"aZ", "ext 44 mods -A-"},
                                                      {"a1", "ext 120 mods -A-"},
                                                      {"a0", "ext 129 mods -A-"},
                                                      {"ca3", "ext 122 mods CA-"},
                                                      {"c" + keyBytes("Left"), "ext 115 mods C--"},
                                                      {"c" + keyBytes("Home"), "ext 119 mods C--"},
                                                      {"c" + keyBytes("Down"), "ext 145 mods C--"},
                                                      {keyBytes("PgDn"), "ext 81 mods ---"},
                                                      {"cC", "chr 3 scan 46 mods C--"},
                                                      {"cS", "chr 19 scan 31 mods C--"},
                                                      {"cQ", "chr 17 scan 16 mods C--"},
                                                      {"c\r", "chr 10 scan 28 mods C--"},
                                                      {"s\t", "ext 15 mods --S"},
                                                      {"sA", "chr 65 scan 30 mods --S"},
                                                      {"A", "chr 97 scan 30 mods ---"}};
  std::vector<KeyCase> cases;
  for (const auto& [way, read] : ways) cases.push_back({prefix + way, read});
  expectKeys(journey, cases);
}

TEST(ConsoleJourney, PastedTextIsDataAndNeverACommand) {
  Journey journey(probe());
  ASSERT_TRUE(journey.waitFor("Console probe"));
  // a, then the Up arrow's bytes as the text "[A" without its Esc, ü, and CR LF as one line end;
  // the Ctrl+C is dropped. The probe shows the last of them, and the count tells them all.
  journey.paste("a\x03\x1b[A\xC3\xBC\r\n");
  EXPECT_TRUE(journey.waitFor("#5 chr 13 scan 0 mods --- pasted"));
  journey.press("F2");
  EXPECT_TRUE(journey.waitFor("#6 ext 60 mods ---"));
}

TEST(ConsoleJourney, AnEightyByTwentyFourTerminalIsAskedToGrowAndShowsANoticeUntilItDoes) {
  Journey journey(probe(24));
  ASSERT_TRUE(journey.waitFor("Please enlarge the window"));
  EXPECT_TRUE(journey.waitFor("80 x 24 -> 80 x 25"));
  EXPECT_NE(journey.output().find("\x1b[8;25;80t"), std::string::npos);
  journey.press("x");  // pressed at the notice: not for the screen behind it
  journey.resize(25, 80);
  ASSERT_TRUE(journey.waitFor("Console probe"));
  journey.press("F1");
  // Whether the "x" reached the notice before the terminal grew depends on the machine's load,
  // so only the key after it is certain.
  EXPECT_TRUE(journey.waitFor("ext 59 mods ---"));
}

TEST(ConsoleJourney, TheLargestHeightIsTheTerminalsOwnAndAResizeRepaints) {
  Journey journey(probe(40, 100));
  ASSERT_TRUE(journey.waitFor("rows 25 largest 40"));
  journey.resize(30, 90);
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.screen().find("Console probe") != std::string::npos &&
               journey.cell(1, 1).character == U'\u2554';
      },
      "the repainted frame"));
}

bool terminalRestored(const Journey& journey) {
  const std::string& output = journey.output();
  const std::size_t entered = output.rfind("\x1b[?1049h");
  const std::size_t left = output.rfind("\x1b[?1049l");
  const std::size_t pasteOff = output.rfind("\x1b[?2004l");
  termios modes{};
  if (::tcgetattr(journey.terminalFd(), &modes) != 0) return false;
  return entered != std::string::npos && left != std::string::npos && left > entered &&
         pasteOff != std::string::npos && pasteOff > entered && (modes.c_lflag & ICANON) &&
         (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG);
}

TEST(ConsoleJourney, ACrashRestoresTheTerminal) {
  for (const std::string crash : {"!segv", "!abort"}) {
    Journey journey(probe());
    ASSERT_TRUE(journey.waitFor("Console probe"));
    journey.paste(crash + "\r");
    ASSERT_TRUE(journey.waitForExit());
    EXPECT_TRUE(journey.exitSignal() != 0 || journey.exitStatus() != 0) << crash;
    EXPECT_TRUE(terminalRestored(journey)) << crash;
    EXPECT_TRUE(journey.waitFor("probe: before the console")) << "the user's own screen is back";
  }
}

TEST(ConsoleJourney, AFatalMessageStaysReadableAfterTheProgramHasGone) {
  Journey journey(probe());
  ASSERT_TRUE(journey.waitFor("Console probe"));
  journey.paste("!fatal\r");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 2);
  EXPECT_TRUE(terminalRestored(journey));
  EXPECT_TRUE(journey.waitFor("probe: a fatal error, still readable"));
}

TEST(ConsoleJourney, AHangUpEndsTheProgramWithoutSpinning) {
  Journey journey(probe());
  ASSERT_TRUE(journey.waitFor("Console probe"));
  journey.hangUp();
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 129);
}

TEST(ConsoleJourney, AnOrdinaryExitRestoresTheTerminal) {
  Journey journey(probe());
  ASSERT_TRUE(journey.waitFor("Console probe"));
  journey.paste("!exit\r");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_TRUE(terminalRestored(journey));
}

}  // namespace
}  // namespace tolbrix::testing
