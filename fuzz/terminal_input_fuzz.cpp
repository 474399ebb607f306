// Bytes from the terminal, cut into reads of every size: the decoder must take any of them,
// leave nothing waiting once told that no more will come, and give a key only for bytes read.
// Where a read ends does not matter, unless it ends in an Esc, which then is the Esc key, or in
// a "$", which then ends an rxvt key: a sequence or a character cut in two by the reads gives the
// keys it gives in one piece. (A sequence longer than any key is cut off where the reads end,
// so the comparison keeps to inputs shorter than that.)
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using tolbrix::platform::KeyDecoder;
using tolbrix::platform::KeyEvent;
using tolbrix::platform::NamedKey;

// Keys as a terminal's own description might name them, some of them also usual sequences.
KeyDecoder decoder(bool describedKeys) {
  if (!describedKeys) return KeyDecoder();
  return KeyDecoder({{"\x1b[11~", NamedKey::F1},
                     {"\x1bOH", NamedKey::Home},
                     {"\x1b[1;2P", NamedKey::F1, tolbrix::platform::kShift}});
}

std::vector<KeyEvent> keysOf(std::string_view bytes, std::size_t readSize, bool describedKeys) {
  KeyDecoder keys = decoder(describedKeys);
  std::vector<KeyEvent> events;
  for (std::size_t at = 0; at < bytes.size(); at += readSize) {
    keys.feed(bytes.substr(at, readSize));
    while (const auto key = keys.next()) events.push_back(*key);
  }
  keys.flush();
  while (const auto key = keys.next()) events.push_back(*key);
  if (keys.waiting()) std::abort();  // bytes kept after the last read
  return events;
}

// Whether a read other than the last ends where a key may end as well as go on.
bool aReadEndsInDoubt(std::string_view bytes, std::size_t readSize) {
  for (std::size_t end = readSize; end < bytes.size(); end += readSize)
    if (bytes[end - 1] == '\x1b' || bytes[end - 1] == '$') return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the reads and whether the terminal describes its keys.
  const std::size_t readSize = (data[0] & 0x3F) + 1;
  const bool describedKeys = (data[0] & 0x40) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto inReads = keysOf(bytes, readSize, describedKeys);
  if (inReads.size() > bytes.size()) std::abort();  // more keys than bytes
  constexpr std::size_t kLongestKey = 64;
  if (bytes.size() <= kLongestKey && !aReadEndsInDoubt(bytes, readSize) &&
      inReads != keysOf(bytes, bytes.size() + 1, describedKeys))
    std::abort();
  return 0;
}
