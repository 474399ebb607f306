#include "platform/terminal/key_decoder.h"

#include <cctype>
#include <utility>

#include "platform/terminal/code_page.h"

namespace tolbrix::platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::size_t kLongestSequence = 64;

KeyPress named(NamedKey key, std::uint8_t modifiers = kNoModifier) {
  return {key, 0, modifiers};
}
KeyPress typed(std::uint8_t character, std::uint8_t modifiers = kNoModifier) {
  return {NamedKey::None, character, modifiers};
}

// The modifier parameter of xterm and CSI u: 1 plus a bit each for Shift, Alt, Ctrl and Meta.
std::uint8_t modifiersOf(int parameter) {
  if (parameter < 2) return kNoModifier;
  const int bits = parameter - 1;
  std::uint8_t modifiers = kNoModifier;
  if (bits & 1) modifiers |= kShift;
  if (bits & (2 | 8 | 32)) modifiers |= kAlt;
  if (bits & 4) modifiers |= kCtrl;
  return modifiers;
}

std::optional<KeyPress> pressForByte(std::uint8_t byte) {
  switch (byte) {
    case 0:
      return typed(' ', kCtrl);
    case 8:
    case 127:
      return named(NamedKey::Backspace);
    case 9:
      return named(NamedKey::Tab);
    case 10:
      return named(NamedKey::Enter, kCtrl);
    case 13:
      return named(NamedKey::Enter);
    case 27:
      return named(NamedKey::Escape);
    case 28:
      return typed('\\', kCtrl);
    case 29:
      return typed(']', kCtrl);
    case 30:
      return typed('^', kCtrl);
    case 31:
      return typed('_', kCtrl);
    default:
      break;
  }
  if (byte < 27) return typed(static_cast<std::uint8_t>('a' + byte - 1), kCtrl);
  if (byte < 127) return typed(byte);
  return std::nullopt;
}

// The keys of the numeric keypad and others that the CSI u form reports in a private range.
std::optional<KeyPress> functionalKey(int code) {
  static constexpr char kKeypadCharacters[] = "0123456789./*-+";
  if (code >= 57399 && code <= 57413)
    return typed(static_cast<std::uint8_t>(kKeypadCharacters[code - 57399]));
  static constexpr struct {
    int code;
    NamedKey key;
  } kKeypadKeys[] = {{57414, NamedKey::Enter},    {57417, NamedKey::Left},   {57418, NamedKey::Right},
                     {57419, NamedKey::Up},       {57420, NamedKey::Down},   {57421, NamedKey::PageUp},
                     {57422, NamedKey::PageDown}, {57423, NamedKey::Home},   {57424, NamedKey::End},
                     {57425, NamedKey::Insert},   {57426, NamedKey::Delete}, {57427, NamedKey::Centre}};
  for (const auto& [keyCode, key] : kKeypadKeys)
    if (keyCode == code) return named(key);
  if (code == 57415) return typed('=');
  return std::nullopt;  // modifier keys alone, media keys
}

// A typed character as the code page holds it: itself, else the near letters it folds to, the
// first as the key and the rest as typed after it.
struct TypedCharacter {
  std::optional<KeyPress> press;
  std::string_view alsoTyped;
};

TypedCharacter typedCharacter(char32_t character) {
  if (const auto cp437 = fromUnicode(character)) return {typed(*cp437), {}};
  const std::string_view near = nearLetters(character);
  if (near.empty()) return {};
  return {typed(static_cast<std::uint8_t>(near.front())), near.substr(1)};
}

TypedCharacter pressForCodePoint(int code, std::uint8_t modifiers) {
  TypedCharacter press;
  if (code >= 57344 && code <= 63743) {
    press.press = functionalKey(code);
  } else if (code >= 0 && code < 32) {
    press.press = pressForByte(static_cast<std::uint8_t>(code));
  } else if (code == 127) {
    press.press = named(NamedKey::Backspace);
  } else if (code > 0) {
    press = typedCharacter(static_cast<char32_t>(code));
  }
  if (press.press) press.press->modifiers |= modifiers;
  return press;
}

std::optional<NamedKey> tildeKey(int number) {
  static constexpr struct {
    int number;
    NamedKey key;
  } kTildeKeys[] = {
      {1, NamedKey::Home},   {2, NamedKey::Insert},   {3, NamedKey::Delete}, {4, NamedKey::End},
      {5, NamedKey::PageUp}, {6, NamedKey::PageDown}, {7, NamedKey::Home},   {8, NamedKey::End},
      {11, NamedKey::F1},    {12, NamedKey::F2},      {13, NamedKey::F3},    {14, NamedKey::F4},
      {15, NamedKey::F5},    {17, NamedKey::F6},      {18, NamedKey::F7},    {19, NamedKey::F8},
      {20, NamedKey::F9},    {21, NamedKey::F10},     {23, NamedKey::F11},   {24, NamedKey::F12}};
  for (const auto& [n, key] : kTildeKeys)
    if (n == number) return key;
  return std::nullopt;
}

std::optional<NamedKey> letterKey(char final) {
  switch (final) {
    case 'A':
      return NamedKey::Up;
    case 'B':
      return NamedKey::Down;
    case 'C':
      return NamedKey::Right;
    case 'D':
      return NamedKey::Left;
    case 'E':
      return NamedKey::Centre;
    case 'F':
      return NamedKey::End;
    case 'H':
      return NamedKey::Home;
    case 'P':
      return NamedKey::F1;
    case 'Q':
      return NamedKey::F2;
    case 'R':
      return NamedKey::F3;
    case 'S':
      return NamedKey::F4;
    default:
      return std::nullopt;
  }
}

// rxvt writes Shift+arrow as CSI a..d and Ctrl+arrow as SS3 a..d.
std::optional<NamedKey> rxvtArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return letterKey(static_cast<char>(final - 'a' + 'A'));
}

std::vector<int> parameters(std::string_view text) {
  std::vector<int> values{0};
  bool inSubParameter = false;
  for (const char c : text) {
    if (c == ';') {
      values.push_back(0);
      inSubParameter = false;
    } else if (c == ':') {
      inSubParameter = true;
    } else if (std::isdigit(static_cast<unsigned char>(c)) && !inSubParameter && values.back() < 1000000) {
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<Sequence> terminalKeys) : terminalKeys_(std::move(terminalKeys)) {}

void KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  decode(false);
  if (buffer_.size() == 1 && buffer_[0] == kEsc) flush();
}

void KeyDecoder::flush() {
  decode(true);
}

std::optional<KeyEvent> KeyDecoder::next() {
  if (events_.empty()) return std::nullopt;
  const KeyEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyDecoder::decode(bool final) {
  while (!buffer_.empty()) {
    if (pasting_) {
      decodePaste();
      if (pasting_) {
        if (final) buffer_.clear();
        return;
      }
      continue;
    }
    Step result = step(buffer_, final);
    if (result.used == 0) {
      if (!final) return;
      result.used = 1;  // an unfinished sequence after the last byte: dropped
    }
    buffer_.erase(0, result.used);
    if (!result.press) continue;
    accept(*result.press);
    for (const char letter : result.alsoTyped) accept(typed(static_cast<std::uint8_t>(letter)));
  }
}

// Pasted text is data: characters and line ends, never keys that command.
void KeyDecoder::decodePaste() {
  const std::size_t end = buffer_.find(kPasteEnd);
  std::size_t dataLength = end == std::string::npos ? buffer_.size() : end;
  if (end == std::string::npos) {
    // keep back what may be the start of the end marker
    for (std::size_t keep = std::min(kPasteEnd.size() - 1, buffer_.size()); keep > 0; --keep) {
      if (std::string_view(buffer_).substr(buffer_.size() - keep) == kPasteEnd.substr(0, keep)) {
        dataLength = buffer_.size() - keep;
        break;
      }
    }
  }
  std::string_view data = std::string_view(buffer_).substr(0, dataLength);
  std::size_t used = 0;
  while (used < data.size()) {
    const auto utf8 = decodeUtf8(data.substr(used));
    if (!utf8) break;
    used += utf8->length;
    const char32_t c = utf8->character;
    const bool lineFeedAfterCr = c == '\n' && pasteAfterCr_;
    pasteAfterCr_ = c == '\r';
    if (c == '\r' || (c == '\n' && !lineFeedAfterCr)) {
      pasteCharacter(13);
    } else if (c == '\t') {
      pasteCharacter(9);
    } else {
      pasteCharacters(c);
    }
  }
  if (end != std::string::npos && used == dataLength) {
    buffer_.erase(0, end + kPasteEnd.size());
    pasting_ = false;
    pasteAfterCr_ = false;
  } else {
    buffer_.erase(0, used);
  }
}

void KeyDecoder::pasteCharacters(char32_t character) {
  if (const auto cp437 = fromUnicode(character)) return pasteCharacter(*cp437);
  for (const char letter : nearLetters(character)) pasteCharacter(static_cast<std::uint8_t>(letter));
}

void KeyDecoder::pasteCharacter(std::uint8_t character) {
  KeyEvent event{KeyEvent::Kind::Character, character, 0, kNoModifier, true};
  events_.push_back(event);
}

KeyDecoder::Step KeyDecoder::step(std::string_view bytes, bool final) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first == kEsc) return escapeSequence(bytes, final);
  if (first < 0x80) return {1, pressForByte(first)};
  const auto utf8 = decodeUtf8(bytes);
  if (!utf8) return {};
  const TypedCharacter character = typedCharacter(utf8->character);
  return {utf8->length, character.press, character.alsoTyped};
}

KeyDecoder::Step KeyDecoder::escapeSequence(std::string_view bytes, bool final) {
  for (const auto& sequence : terminalKeys_) {
    if (bytes.starts_with(sequence.bytes))
      return {sequence.bytes.size(), named(sequence.key, sequence.modifiers)};
  }
  if (bytes.size() == 1) return final ? Step{1, named(NamedKey::Escape)} : Step{};
  if (bytes[1] == '[' || bytes[1] == 'O') {
    Step sequence = bytes[1] == '[' ? controlSequence(bytes, final) : singleShift(bytes, final);
    if (sequence.used != 0 || !final || bytes.size() > 2) return sequence;
  }
  if (bytes[1] == kEsc) {
    // Esc before a whole sequence is Alt with that key (rxvt); before anything else, two keys.
    if (bytes.size() > 2 && (bytes[2] == '[' || bytes[2] == 'O')) {
      Step inner = escapeSequence(bytes.substr(1), final);
      if (inner.used == 0) return {};
      if (inner.press) inner.press->modifiers |= kAlt;
      return {inner.used + 1, inner.press};
    }
    return {1, named(NamedKey::Escape)};
  }
  Step inner = step(bytes.substr(1), final);
  if (inner.used == 0) return {};
  if (inner.press) inner.press->modifiers |= kAlt;
  return {inner.used + 1, inner.press, inner.alsoTyped};
}

KeyDecoder::Step KeyDecoder::controlSequence(std::string_view bytes, bool final) {
  if (bytes.size() < 3) return {};
  if (bytes[2] == '[') {  // the Linux console's F1 to F5
    if (bytes.size() < 4) return final ? Step{3, std::nullopt} : Step{};
    const char c = bytes[3];
    if (c >= 'A' && c <= 'E') return {4, named(functionKey(c - 'A' + 1))};
    return {4, std::nullopt};
  }
  std::size_t end = 2;
  // rxvt ends a shifted key with '$', which elsewhere only comes before the final byte
  auto rxvtShift = [&](std::size_t at) {
    return bytes[at] == '$' && (at + 1 >= bytes.size() || bytes[at + 1] < 0x40 || bytes[at + 1] > 0x7E);
  };
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F && !rxvtShift(end)) ++end;
  if (end >= bytes.size()) return end > kLongestSequence ? Step{end, std::nullopt} : Step{};
  const char final_ = bytes[end];
  const std::size_t used = end + 1;
  if ((final_ < 0x40 || final_ > 0x7E) && final_ != '$')
    return {end, std::nullopt};  // broken off: skip what came
  const std::string_view body = bytes.substr(2, end - 2);
  if (!body.empty() && (body[0] == '<' || body[0] == '=' || body[0] == '>' || body[0] == '?')) {
    return {used, std::nullopt};  // a report, not a key
  }
  const std::vector<int> p = parameters(body);
  const std::uint8_t modifiers = modifiersOf(p.size() > 1 ? p[1] : 0);
  switch (final_) {
    case '~':
      if (p[0] == 200) {
        pasting_ = true;
        return {used, std::nullopt};
      }
      if (p[0] == 27 && p.size() > 2) {
        const TypedCharacter character = pressForCodePoint(p[2], modifiers);
        return {used, character.press, character.alsoTyped};
      }
      if (const auto key = tildeKey(p[0])) return {used, named(*key, modifiers)};
      return {used, std::nullopt};
    case '$':
    case '^':
    case '@':
      if (const auto key = tildeKey(p[0])) {
        const std::uint8_t rxvt = final_ == '$'   ? kShift
                                  : final_ == '^' ? kCtrl
                                                  : std::uint8_t(kCtrl | kShift);
        return {used, named(*key, rxvt)};
      }
      return {used, std::nullopt};
    case 'u': {
      const TypedCharacter character = pressForCodePoint(p[0], modifiers);
      return {used, character.press, character.alsoTyped};
    }
    case 'Z':
      return {used, named(NamedKey::Tab, static_cast<std::uint8_t>(modifiers | kShift))};
    default:
      break;
  }
  if (const auto key = letterKey(final_)) return {used, named(*key, modifiers)};
  if (const auto key = rxvtArrow(final_)) return {used, named(*key, kShift)};
  return {used, std::nullopt};
}

KeyDecoder::Step KeyDecoder::singleShift(std::string_view bytes, bool final) {
  std::size_t end = 2;
  while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end]))) ++end;
  if (end >= bytes.size()) return final && end > 2 ? Step{end, std::nullopt} : Step{};
  const char c = bytes[end];
  const std::uint8_t modifiers = end > 2 ? modifiersOf(bytes[end - 1] - '0') : kNoModifier;
  const std::size_t used = end + 1;
  if (const auto key = letterKey(c)) return {used, named(*key, modifiers)};
  if (const auto key = rxvtArrow(c)) return {used, named(*key, kCtrl)};
  if (c == 'M') return {used, named(NamedKey::Enter, modifiers)};
  static constexpr std::string_view kKeypad = "jklmnopqrstuvwxy";  // * + , - . / 0 to 9
  if (const auto at = kKeypad.find(c); at != std::string_view::npos) {
    return {used, typed(static_cast<std::uint8_t>('*' + at), modifiers)};
  }
  if (c == 'X') return {used, typed('=', modifiers)};
  if (end == 2) {
    // Esc and O followed by a character that no sequence starts with: Alt+O, then that character.
    return {2, typed('O', kAlt)};
  }
  return {used, std::nullopt};
}

void KeyDecoder::accept(const KeyPress& press) {
  const bool isPrefix = press.named == NamedKey::None && press.character == ']' && press.modifiers == kCtrl;
  if (isPrefix) {
    prefix_ = Prefix::Holding;
    held_ = kNoModifier;
    return;
  }
  if (prefix_ == Prefix::Idle) {
    events_.push_back(composeKey(press));
    return;
  }
  acceptPrefixed(press);
}

// After Ctrl+]: c, a and s hold Ctrl, Alt and Shift; f and a digit, - or = is a function key;
// any other key ends the prefix, a letter standing for its key whatever its case.
void KeyDecoder::acceptPrefixed(KeyPress press) {
  const bool plain = press.named == NamedKey::None && press.modifiers == kNoModifier;
  if (prefix_ == Prefix::FunctionKey) {
    prefix_ = Prefix::Idle;
    if (!plain) return;
    const char c = static_cast<char>(press.character);
    int number = 0;
    if (c >= '1' && c <= '9') number = c - '0';
    if (c == '0') number = 10;
    if (c == '-') number = 11;
    if (c == '=') number = 12;
    if (number != 0) events_.push_back(composeKey(named(functionKey(number), held_)));
    return;
  }
  if (plain) {
    switch (press.character) {
      case 'c':
        held_ |= kCtrl;
        return;
      case 'a':
        held_ |= kAlt;
        return;
      case 's':
        held_ |= kShift;
        return;
      case 'f':
        prefix_ = Prefix::FunctionKey;
        return;
      default:
        break;
    }
  }
  prefix_ = Prefix::Idle;
  if (press.named == NamedKey::None && std::isalpha(press.character)) {
    press.character = static_cast<std::uint8_t>(std::tolower(press.character));
  }
  press.modifiers |= held_;
  events_.push_back(composeKey(press));
}

}  // namespace tolbrix::platform
