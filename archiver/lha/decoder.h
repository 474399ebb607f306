// Decoding of the static-Huffman LZSS methods -lh5- and -lh6-. The decoder trusts nothing in
// its input: a count, a symbol or a code table that cannot be right ends the decoding as
// damaged, and it never produces more than the entry's unpacked size.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "archiver/lha/method.h"

namespace tolbrix::archiver {

// Hands out the compressed bytes; an empty view means there are no more.
using ByteSource = std::function<std::string_view()>;
// Receives the decoded output, one block at a time.
using ByteSink = std::function<void(std::string_view)>;

enum class DecodeResult { Done, Damaged };

[[nodiscard]] DecodeResult decodeSliding(Method method, std::uint64_t unpackedSize, const ByteSource& input,
                                         const ByteSink& output);

}  // namespace tolbrix::archiver
