// Byte streams that terminals send, decoded without a terminal.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal/clipboard.h"

namespace tolbrix::platform {
namespace {

KeyEvent chr(int code, int scanCode, std::uint8_t modifiers = kNoModifier) {
  return {KeyEvent::Kind::Character, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(scanCode),
          modifiers, false};
}
KeyEvent ext(int code, std::uint8_t modifiers = kNoModifier) {
  return {KeyEvent::Kind::Extended, 0, static_cast<std::uint8_t>(code), modifiers, false};
}

std::vector<KeyEvent> decodeReads(const std::vector<std::string>& reads, bool flushAtEnd = true) {
  KeyDecoder decoder;
  std::vector<KeyEvent> keys;
  for (const auto& bytes : reads) decoder.feed(bytes);
  if (flushAtEnd) decoder.flush();
  while (const auto key = decoder.next()) keys.push_back(*key);
  return keys;
}

TEST(KeyDecoder, DecodesTheSequencesOfTheUsualTerminals) {
  const struct {
    const char* bytes;
    KeyEvent key;
  } cases[] = {
      {"\x1b[1;5D", ext(scan::kCtrlLeft, kCtrl)},  // xterm
      {"\x1bOP", ext(scan::kF1)},                  // xterm F1
      {"\x1b[[C", ext(61)},                        // the Linux console's F3
      {"\x1b[2$", ext(scan::kInsert, kShift)},     // rxvt Shift+Ins
      {"\x1b[5^", ext(scan::kCtrlPageUp, kCtrl)},  // rxvt Ctrl+PgUp
      {"\x1bOd", ext(scan::kCtrlLeft, kCtrl)},     // rxvt Ctrl+Left
      {"\x1b\x1b[A", ext(scan::kAltUp, kAlt)},     // rxvt Alt+Up
      {"\x1b[27;5;13~", chr(10, 28, kCtrl)},       // modifyOtherKeys Ctrl+Enter
      {"\x1b[13;5u", chr(10, 28, kCtrl)},          // CSI u Ctrl+Enter
      {"\x1b[27u", chr(27, 1)},                    // CSI u Esc
      {"\x1b[113;3u", ext(scan::kAltQ, kAlt)},     // CSI u Alt+q
      {"\x1b[57399u", chr('0', 11)},               // keypad 0 in the CSI u range
      {"\x1b[Z", ext(scan::kShiftTab, kShift)},
      {"\x1b[24;7~", ext(scan::kAltF12, kCtrl | kAlt)},  // Alt goes before Ctrl
      {"\x1bx", ext(45, kAlt)},
      {"\x7f", chr(8, 14)},
      {"\x08", chr(8, 14)},
      {"\xE2\x96\x91", chr(176, 0)},  // a typed shade character
  };
  for (const auto& [bytes, key] : cases) {
    const auto keys = decodeReads({bytes});
    ASSERT_EQ(keys.size(), 1u) << ::testing::PrintToString(std::string(bytes));
    EXPECT_EQ(keys[0], key) << ::testing::PrintToString(std::string(bytes));
  }
}

TEST(KeyDecoder, TellsALoneEscFromASequenceWithoutWaiting) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(decoder.next(), chr(27, 1));
  decoder.feed("\x1b[1;");  // broken over two reads: waits for the rest
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed("2B");
  EXPECT_EQ(decoder.next(), ext(scan::kDown, kShift));
}

TEST(KeyDecoder, KeepsACharacterBrokenOverTwoReadsWhole) {
  EXPECT_EQ(decodeReads({"\xC3", "\xA9"}, false), std::vector{chr(130, 0)});
}

TEST(KeyDecoder, DropsWhatItDoesNotKnowAndWhatTheCodePageLacks) {
  EXPECT_EQ(decodeReads({"\x1b[?1;2c", "\xE2\x99\xAD", "\x1b[99Xa"}), std::vector{chr('a', 30)});
}

// A letter that the code page lacks is typed as its near letters, as a GEDCOM import folds it,
// whether typed, typed through CSI u or pasted: "Çelik-Ørsted" keeps its O and "Łódź" its L.
TEST(KeyDecoder, TypesALetterThatTheCodePageLacksAsItsNearLetters) {
  const auto characters = [](const std::vector<KeyEvent>& keys) {
    std::string text;
    for (const KeyEvent& key : keys) text += static_cast<char>(key.character);
    return text;
  };
  const struct {
    std::string bytes;
    std::string typed;
  } cases[] = {
      {"\xC3\x87"
       "elik-\xC3\x98rsted",
       "\x80"
       "elik-Orsted"},
      {"Zo\xC3\xAB \xC5\x81\xC5\x9A", "Zo\x89 LS"},
      {"Anna \xC3\xB8 \xC5\x92", "Anna \xED OE"},
      {"\x1b[321u\x1b[338u", "LOE"},
      {"\x1b[200~\xC5\x81\xC3\x98"
       "d\xC5\x92\x1b[201~",
       "LOdOE"},
  };
  for (const auto& [bytes, typed] : cases) EXPECT_EQ(characters(decodeReads({bytes})), typed) << bytes;
}

TEST(KeyDecoder, TakesAPasteAsDataEvenWhenItsEndComesApart) {
  const auto keys = decodeReads({"\x1b[200~x\r", "\ny\x1b[2", "01~z"});
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_TRUE(keys[0].pasted && keys[0].character == 'x');
  EXPECT_TRUE(keys[1].pasted && keys[1].character == 13);
  EXPECT_TRUE(keys[2].pasted && keys[2].character == 'y');
  EXPECT_EQ(keys[3], chr('z', 44));
}

TEST(Clipboard, WithoutADesktopTheProgramKeepsItsOwn) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  setClipboardText(
      "abc\r\nd\x82"
      "f");
  EXPECT_EQ(clipboardText(),
            "abc\r\nd\x82"
            "f");
}

}  // namespace
}  // namespace tolbrix::platform
