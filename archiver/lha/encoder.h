// Compression by the -lh5- method: LZSS matches over an 8 KiB dictionary, coded in blocks
// by static Huffman codes, as every LHA reader expects it. The input is read and the output
// handed on as packing goes, so an entry of any size needs no more than a few buffers. A long
// input is parsed on several threads at once; the packed bytes are those of a single one.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tolbrix::archiver {

// Fills `into` with up to `room` bytes of the input and tells how many; 0 at its end.
using InputSource = std::function<std::size_t(char* into, std::size_t room)>;
// Takes the packed bytes as they come; false stops the packing.
using PackedSink = std::function<bool(std::string_view)>;

enum class PackResult { Done, Stopped };

// The input is less than 2 GiB long, as an archive entry is.
PackResult encodeLh5(const InputSource& input, const PackedSink& output);

}  // namespace tolbrix::archiver
