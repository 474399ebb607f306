#include "records/fkeys/function_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/io/folders.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/terminal.h"
#include "engine/program_state.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::records {
namespace {

using base::extendedKey;
namespace scan = base::scan;

TEST(FunctionKeys, LabelsNameTheKeyAndItsModifier) {
  const struct {
    int number;
    const char* label;
  } cases[] = {{2, "F2"},       {12, "F12"},      {14, "Shift-F2"}, {24, "Shift-F12"},
               {26, "Ctrl-F2"}, {36, "Ctrl-F12"}, {38, "Alt-F2"},   {48, "Alt-F12"}};
  for (const auto& [number, label] : cases) EXPECT_EQ(functionKeyLabel(number), label) << number;
}

TEST(FunctionKeys, StepsSkipTheF1OfEachGroupAndStopAtTheEnds) {
  const struct {
    int from, previous, next;
  } cases[] = {{2, 2, 3},    {12, 11, 14}, {14, 12, 15}, {24, 23, 26},
               {26, 24, 27}, {36, 35, 38}, {38, 36, 39}, {48, 47, 48}};
  for (const auto& [from, previous, next] : cases) {
    EXPECT_EQ(previousFunctionKey(from), previous) << from;
    EXPECT_EQ(nextFunctionKey(from), next) << from;
  }
}

TEST(FunctionKeys, OnlyTheKeysWithATextChooseOne) {
  const struct {
    base::Key key;
    int number;
  } cases[] = {{extendedKey(60), 2},   {extendedKey(68), 10},  {extendedKey(133), 11},
               {extendedKey(134), 12}, {extendedKey(85), 14},  {extendedKey(136), 24},
               {extendedKey(95), 26},  {extendedKey(138), 36}, {extendedKey(105), 38},
               {extendedKey(140), 48}, {extendedKey(59), 0},   {extendedKey(84), 0},
               {extendedKey(94), 0},   {extendedKey(104), 0},  {"A", 0},
               {extendedKey(80), 0}};
  for (const auto& [key, number] : cases) EXPECT_EQ(functionKeyNumber(key), number) << number;
}

TEST(FunctionKeys, TheFileHasOneLineForEachKeyWithTheTextFromColumn15) {
  std::array<std::string, 49> texts;
  texts[1] = "never written";
  texts[2] = "Amsterdam";
  texts[5] = "a: colon";
  texts[11] = std::string(100, 'x');
  texts[14] = "Rotterdam";
  texts[36] = "Utrecht";
  texts[48] = "last";
  const std::string file = functionKeyFileText(texts);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.size();) {
    const auto end = file.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[0], "02 F2        :Amsterdam");
  EXPECT_EQ(lines[1], "03 F3        :");
  EXPECT_EQ(lines[3], "05 F5        :a: colon");
  EXPECT_EQ(lines[9], "11 F11       :" + std::string(100, 'x'));
  EXPECT_EQ(lines[11], "14 Shift-F2  :Rotterdam");
  EXPECT_EQ(lines[32], "36 Ctrl-F12  :Utrecht");
  EXPECT_EQ(lines[33], "38 Alt-F2    :");
  EXPECT_EQ(lines[43], "48 Alt-F12   :last");
  for (const auto& line : lines) EXPECT_EQ(line[13], ':') << line;
}

// The editor as a user drives it, on a screen in memory, with the file in a folder of its own.
class FunctionKeyEditor : public ::testing::Test {
 protected:
  FunctionKeyEditor() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::CATPATH = "T:\\";
    base::setTerminal(&screen);
    for (auto& text : base::FKEY) text.clear();
  }
  ~FunctionKeyEditor() override {
    base::setTerminal(nullptr);
    engine::PROGRAMMASTATUS = 0;
    platform::Drives::instance().reload();
  }
  testing::TempFolder folder;
  base::MemoryTerminal screen;
};

TEST_F(FunctionKeyEditor, EditsOneKeyAfterAnotherAndSavesThem) {
  screen.type("A");             // ignored on the choice
  screen.press(scan::kF1);      // F1 has no text
  screen.press(scan::kF1 + 4);  // F5
  screen.type("Leiden");
  screen.press(scan::kDown);  // on to F6
  screen.type("born: ");
  screen.press(scan::kPageUp);  // back to F5, the cursor at its start
  screen.press(scan::kEnd);
  screen.type("!");
  screen.type("\r");  // choose another key
  screen.press(scan::kShiftF12);
  screen.type("Amsterdam");
  screen.type("\x1b");
  FunktieToetsTeksten();
  EXPECT_EQ(base::FKEY[5], "Leiden!");
  EXPECT_EQ(base::FKEY[6], "born: ");
  EXPECT_EQ(base::FKEY[24], "Amsterdam");
  const std::string file = folder.read("TOLBRIX.KEY");
  EXPECT_NE(file.find("05 F5        :Leiden!\r\n"), std::string::npos);
  EXPECT_NE(file.find("24 Shift-F12 :Amsterdam\r\n"), std::string::npos);
}

TEST_F(FunctionKeyEditor, ReadOnlyKeepsTheEditsInMemoryAndTheFileAsItWas) {
  folder.write("TOLBRIX.KEY", "02 F2        :old\r\n");
  engine::PROGRAMMASTATUS = engine::kReadOnlySwitch | engine::kGenealogiesReadOnly;
  screen.press(scan::kF1 + 1);
  screen.type("new\x1b");
  FunktieToetsTeksten();
  EXPECT_EQ(base::FKEY[2], "new");
  EXPECT_EQ(folder.read("TOLBRIX.KEY"), "02 F2        :old\r\n");
}

}  // namespace
}  // namespace tolbrix::records
