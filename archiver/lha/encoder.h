// Compression by the -lh5- method: LZSS matches over an 8 KiB dictionary, coded in blocks
// by static Huffman codes, as every LHA reader expects it.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::archiver {

std::string encodeLh5(std::string_view data);

}  // namespace tolbrix::archiver
