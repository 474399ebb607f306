// A bit string: bit n (from 1) is bit (n-1) mod 8 of character (n-1) / 8 + 1, the least
// significant bit first. Mark sets and kind 1 swap arrays keep their bits this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

// -1 when bit n is set; 0 when it is clear, n is 0 or less, or the string is too short.
inline int BitGet(std::string_view bits, std::int64_t n) {
  if (n <= 0 || static_cast<std::uint64_t>(n - 1) / 8 >= bits.size()) return 0;
  const auto byte = static_cast<unsigned char>(bits[static_cast<std::size_t>((n - 1) / 8)]);
  return (byte >> ((n - 1) % 8) & 1) != 0 ? -1 : 0;
}

// Sets (on) or clears bit n; setting lengthens the string with characters 0 as needed.
inline void BitSet(std::string& bits, std::int64_t n, bool on) {
  if (n <= 0) return;
  const auto index = static_cast<std::size_t>((n - 1) / 8);
  const auto mask = static_cast<unsigned char>(1u << ((n - 1) % 8));
  if (index >= bits.size()) {
    if (!on) return;
    bits.resize(index + 1, '\0');
  }
  auto byte = static_cast<unsigned char>(bits[index]);
  byte = on ? static_cast<unsigned char>(byte | mask) : static_cast<unsigned char>(byte & ~mask);
  bits[index] = static_cast<char>(byte);
}

}  // namespace tolbrix::base
