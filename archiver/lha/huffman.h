// Canonical Huffman codes as the LHA format assigns them: shorter codes first and, within
// one length, the smaller symbol first. Both the decoder and the encoder use these rules.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tolbrix::archiver {

inline constexpr int kMaxCodeLength = 16;

// The codes of a set of lengths; empty when the lengths do not fill the code space exactly.
std::optional<std::vector<std::uint16_t>> canonicalCodes(const std::vector<std::uint8_t>& lengths);

// Lengths of at most `limit` bits for the given symbol frequencies. Symbols of frequency 0 get
// length 0; a set with fewer than two used symbols gets no lengths at all (all 0).
std::vector<std::uint8_t> limitedLengths(const std::vector<std::uint32_t>& frequencies, int limit);

}  // namespace tolbrix::archiver
