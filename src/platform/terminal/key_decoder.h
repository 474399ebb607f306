// Turns the bytes that a terminal sends into key events: plain and UTF-8 characters, control
// codes, the escape sequences of xterm and its kin (with modifiers, modifyOtherKeys and CSI u),
// bracketed paste, and the Ctrl+] prefix that gives a second way to every key a desktop takes.
// It has no clock and no terminal of its own, so it can be fed by a test.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "platform/terminal/keys.h"

namespace tolbrix::platform {

class KeyDecoder {
 public:
  // A sequence that the terminal's own description names, tried before the usual ones.
  struct Sequence {
    std::string bytes;
    NamedKey key;
    std::uint8_t modifiers = kNoModifier;
  };

  explicit KeyDecoder(std::vector<Sequence> terminalKeys = {});

  // The bytes of one read. An Esc that ends them is the Esc key: a terminal sends a sequence in
  // one piece, so nothing has to wait to tell the two apart.
  void feed(std::string_view bytes);
  // True when the bytes end inside a sequence or a character, which the next read completes.
  bool waiting() const { return !buffer_.empty(); }
  // Nothing more came: what waits is taken as it stands.
  void flush();

  std::optional<KeyEvent> next();

 private:
  struct Step {
    std::size_t used = 0;  // 0: more bytes are needed
    std::optional<KeyPress> press;
    std::string_view alsoTyped{};  // the further letters of a character that folds to several
  };
  enum class Prefix : std::uint8_t { Idle, Holding, FunctionKey };

  void decode(bool final);
  void decodePaste();
  Step step(std::string_view bytes, bool final);
  Step escapeSequence(std::string_view bytes, bool final);
  Step controlSequence(std::string_view bytes, bool final);
  Step singleShift(std::string_view bytes, bool final);
  void accept(const KeyPress& press);
  void acceptPrefixed(KeyPress press);
  void pasteCharacter(std::uint8_t character);
  void pasteCharacters(char32_t character);

  std::vector<Sequence> terminalKeys_;
  std::string buffer_;
  std::deque<KeyEvent> events_;
  bool pasting_ = false;
  bool pasteAfterCr_ = false;
  Prefix prefix_ = Prefix::Idle;
  std::uint8_t held_ = kNoModifier;
};

}  // namespace tolbrix::platform
