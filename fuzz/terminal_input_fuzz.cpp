// Bytes from the terminal, cut into reads of every size: the decoder must take any of them,
// leave nothing waiting once told that no more will come, and give a key only for bytes read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace {

using tolbrix::platform::KeyDecoder;
using tolbrix::platform::NamedKey;

// Keys as a terminal's own description might name them, some of them also usual sequences.
KeyDecoder withDescribedKeys() {
  return KeyDecoder({{"\x1b[11~", NamedKey::F1},
                     {"\x1bOH", NamedKey::Home},
                     {"\x1b[1;2P", NamedKey::F1, tolbrix::platform::kShift},
                     {"\x1b[", NamedKey::Insert}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the reads and whether the terminal describes its keys.
  const std::size_t readSize = (data[0] & 0x3F) + 1;
  KeyDecoder decoder = (data[0] & 0x40) != 0 ? withDescribedKeys() : KeyDecoder();
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t keys = 0;
  for (std::size_t at = 0; at < bytes.size(); at += readSize) {
    decoder.feed(bytes.substr(at, readSize));
    while (decoder.next()) ++keys;
  }
  decoder.flush();
  while (decoder.next()) ++keys;
  if (decoder.waiting()) std::abort();    // bytes kept after the last read
  if (keys > bytes.size()) std::abort();  // more keys than bytes
  return 0;
}
