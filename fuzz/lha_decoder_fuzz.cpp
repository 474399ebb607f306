// Compressed data straight into the sliding-dictionary decoder, handed over in blocks of any
// size: it must end, as done or damaged, and never give more than the size it was told.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archiver/lha/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolbrix::archiver;
  if (size < 4) return 0;
  // Four bytes of set-up: the method, the size of the input blocks, and the unpacked size.
  const Method method = (data[0] & 1) != 0 ? Method::Lh6 : Method::Lh5;
  const std::size_t blockSize = (data[1] & 0x7F) + 1;
  const std::uint64_t unpacked = (static_cast<std::uint64_t>(data[2]) << 8 | data[3]) * 64;
  std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  const ByteSource input = [&]() -> std::string_view {
    const std::string_view block = rest.substr(0, blockSize);
    rest.remove_prefix(block.size());
    return block;
  };
  std::uint64_t produced = 0;
  const ByteSink output = [&](std::string_view bytes) { produced += bytes.size(); };
  const DecodeResult result = decodeSliding(method, unpacked, input, output);
  if (produced > unpacked) std::abort();
  if (result == DecodeResult::Done && produced != unpacked) std::abort();
  return 0;
}
