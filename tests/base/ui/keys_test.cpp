#include <gtest/gtest.h>

#include "base/io/fatal.h"
#include "base/io/folders.h"
#include "base/ui/clipboard.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"
#include "ui_fixture.h"

namespace tolbrix::base {
namespace {

TEST(KeyTags, DecodeOnlyPlainCodesUpTo255) {
  const struct {
    const char* text;
    std::string decoded;
  } cases[] = {{"<65><0+80>", "A<0+80>"},    {"<<65>", "<A"}, {"<256>", "<256>"},
               {"<065>", "<065>"},           {"<>", "<>"},    {"a<44>b<26>", "a,b\x1A"},
               {"<0>", std::string(1, '\0')}};
  for (const auto& [text, decoded] : cases) EXPECT_EQ(ToetsCodes(text), decoded) << text;
}

TEST(KeyTags, NameTheKeyOfAPlainOrAnExtendedTag) {
  const struct {
    const char* tag;
    Key key;
  } cases[] = {{"<0+66>", extendedKey(scan::kF1 + 7)},
               {"<27>", charKey(kEsc)},
               {"<13>", charKey(kEnter)},
               {"<0+256>", "<0+256>"},
               {"x", "x"},
               {"<0+>", "<0+>"}};
  for (const auto& [tag, key] : cases) EXPECT_EQ(keyOfTag(tag), key) << tag;
}

TEST(KeyLists, MatchTheKeyOrItsTagBetweenBlanks) {
  EXPECT_EQ(keyTag(extendedKey(scan::kDown)), "<0+80>");
  EXPECT_EQ(keyTag(charKey(kEsc)), "<27>");
  EXPECT_TRUE(keyListMatches(" <0+80> <0+79> ", extendedKey(scan::kEnd)));
  EXPECT_TRUE(keyListMatches(" + <32> ", charKey('+')));
  EXPECT_TRUE(keyListMatches(" + <32> ", charKey(' ')));
  EXPECT_FALSE(keyListMatches("<0+80>", extendedKey(scan::kDown)));  // no blanks around it
}

using Keyboard = UiTest;

TEST_F(Keyboard, CtrlCBreaksOffQueuedKeys) {
  KEYBUFFER.replace("abc");
  MAKRODEF = 0;
  // Served from the buffer first; a Ctrl+C from the terminal replaces what is left.
  EXPECT_EQ(ToetsLees(), "a");
  KEYBUFFER.replace("");
  screen.type("\x03");
  KEYBUFFER.replace("zz");
  EXPECT_EQ(ToetsLees(), "z");
  EXPECT_EQ(ToetsLees(), "z");
  EXPECT_EQ(ToetsLees(), ch(kCtrlC));
}

// A job that looks only for Esc keeps the keys typed ahead, in order, for the screen after it.
TEST_F(Keyboard, AnEscapeLookKeepsOtherKeysForTheNextRead) {
  KEYBUFFER.replace("");
  MAKRODEF = 0;
  screen.press(scan::kDown);
  screen.type("a\x1b");
  EXPECT_FALSE(escapeTyped());
  EXPECT_FALSE(escapeTyped());
  EXPECT_TRUE(escapeTyped());
  EXPECT_FALSE(escapeTyped()) << "nothing is waiting";
  EXPECT_EQ(ToetsLees(), extendedKey(scan::kDown));
  EXPECT_EQ(ToetsLees(), "a");
  EXPECT_TRUE(KEYBUFFER.empty());
}

TEST_F(Keyboard, RecordsAMacroToItsFileAndPlaysItBack) {
  const testing::TempFolder folder;
  CATPATH = platform::toDosPath(folder.path()) + "\\";
  if (CATPATH.size() < 3) GTEST_SKIP() << "the temporary folder lies on no drive";
  screen.press(scan::kAlt1 + 9, platform::kCtrl | platform::kAlt);  // start macro 10
  screen.press(scan::kDown);
  screen.type("x\r");
  screen.press(scan::kAlt1, platform::kCtrl | platform::kAlt);  // stop
  screen.press(scan::kAlt1 + 9, platform::kAlt);                // play macro 10
  EXPECT_EQ(ToetsLees(), extendedKey(scan::kDown));
  EXPECT_EQ(MAKRODEF, 10);
  EXPECT_EQ(ToetsLees(), "x");
  EXPECT_EQ(ToetsLees(), "\r");
  EXPECT_NE(screen.rowText(1).find("Recording ALT0: 2 keys"),
            std::string::npos);  // shown before the third was read
  KEYBUFFER.replace("queued");
  EXPECT_EQ(ToetsLees(), "queued");  // while recording, what was queued counts as one key
  KEYBUFFER.replace("");
  EXPECT_EQ(ToetsLees(), extendedKey(scan::kDown));
  EXPECT_EQ(MAKRODEF, 0);
  EXPECT_EQ(folder.read("ALT0.KEY"), std::string("\0\x50x\rqueued", 10));
  EXPECT_EQ(ToetsLees(), "x");
  EXPECT_EQ(ToetsLees(), "\r");
  KEYBUFFER.replace("");
  screen.press(scan::kAlt1 + 9, platform::kAlt);
  screen.type("q");
  KEYBUFFER.replace("waiting");
  EXPECT_EQ(ToetsLees(), "w");  // the queue is served before the terminal
}

TEST_F(Keyboard, RightAltOrAnotherModifierIsNoMacroKey) {
  screen.press(scan::kAlt1 + 4, platform::kShift | platform::kAlt);
  EXPECT_EQ(ToetsLees(), extendedKey(scan::kAlt1 + 4));
}

TEST(Paste, DropsControlCharactersButKeepsPilcrowAndSection) {
  EXPECT_EQ(pasteFilter(std::string("a\x16") + "b\x1b" + "\tc\x14\x15\r"), "ab c\x14\x15");
}

TEST(Clipboard, OneLineAndMemoForms) {
  KlembordDataZet("abc\r\ndef\tg");
  EXPECT_EQ(KlembordLees(), "abc");
  EXPECT_EQ(KlembordLeesTekst(), "abc\rdef g");
  KlembordSchrijfTekst("one\x1b\rtwo\rthree\x1b\x1ahidden");
  EXPECT_EQ(KlembordData(), "one\r\ntwo\rthree");
  KlembordSchrijf("first\x1b\rsecond");
  EXPECT_EQ(KlembordData(), "first");
}

TEST(Modules, UnknownNameEndsTheProgram) {
  bool ran = false;
  registerModule("TQ-TEST", [&] { ran = true; });
  ModuleStart("TQ-TEST");
  EXPECT_TRUE(ran);
  setFatalPresenter([](const std::string&) {});
  try {
    ModuleStart("TQ-NONE");
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("Onbekende module : TQ-NONE"), std::string::npos);
  }
}

}  // namespace
}  // namespace tolbrix::base
