#include "archiver/lha/encoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "archiver/lha/huffman.h"

namespace tolbrix::archiver {
namespace {

constexpr int kCharCodes = 510;
constexpr int kCharCountBits = 9;
constexpr int kLengthCodes = 19;
constexpr int kLengthCountBits = 5;
constexpr int kPositionCodes = 14;
constexpr int kPositionCountBits = 4;
constexpr std::size_t kWindow = 8192;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 256;
constexpr int kMatchBase = 253;
constexpr std::size_t kBlockSymbols = 16384;
constexpr int kHashBits = 15;
constexpr int kChainLimit = 128;

class BitWriter {
 public:
  // The low `count` bits of value, the highest first.
  void put(int count, std::uint32_t value) {
    if (count <= 0) return;
    count = std::min(count, 32);
    pending_ = pending_ << count | (value & ((std::uint64_t{1} << count) - 1));
    for (held_ += count; held_ >= 8;) {
      held_ -= 8;
      bytes_.push_back(static_cast<char>(pending_ >> held_));
    }
    pending_ &= (std::uint64_t{1} << held_) - 1;
  }
  // Hands the completed bytes on; false when the sink wants no more.
  bool drain(const PackedSink& sink) {
    const bool more = bytes_.empty() || sink(bytes_);
    bytes_.clear();
    return more;
  }
  bool finish(const PackedSink& sink) {
    if (held_ > 0) put(8 - held_, 0);
    return drain(sink);
  }

 private:
  std::string bytes_;
  std::uint64_t pending_ = 0;  // held_ bits, fewer than 8, that make no byte yet
  int held_ = 0;
};

struct Symbol {
  std::uint16_t code;      // a literal below 256, else a match length + 253
  std::uint16_t position;  // distance - 1 of a match
};

int bitLength(std::uint32_t value) {
  int length = 0;
  while (value != 0) {
    ++length;
    value >>= 1;
  }
  return length;
}

// A code of the block with its lengths, or a single symbol that costs no bits.
struct BlockCode {
  std::vector<std::uint8_t> lengths;
  std::vector<std::uint16_t> codes;
  int single = -1;

  static BlockCode from(const std::vector<std::uint32_t>& frequencies) {
    BlockCode code;
    code.lengths = limitedLengths(frequencies, kMaxCodeLength);
    if (std::all_of(code.lengths.begin(), code.lengths.end(), [](auto l) { return l == 0; })) {
      const auto used = std::find_if(frequencies.begin(), frequencies.end(), [](auto f) { return f != 0; });
      code.single = used == frequencies.end() ? 0 : static_cast<int>(used - frequencies.begin());
      return code;
    }
    code.codes = *canonicalCodes(code.lengths);
    return code;
  }
  void put(BitWriter& bits, int symbol) const {
    if (single < 0) bits.put(lengths[symbol], codes[symbol]);
  }
  std::size_t count() const {
    std::size_t n = lengths.size();
    while (n > 0 && lengths[n - 1] == 0) --n;
    return n;
  }
};

void writeSmallCode(BitWriter& bits, const BlockCode& code, int countBits, int zeroRunAfter) {
  if (code.single >= 0) {
    bits.put(countBits, 0);
    bits.put(countBits, static_cast<std::uint32_t>(code.single));
    return;
  }
  const auto n = static_cast<int>(code.count());
  bits.put(countBits, static_cast<std::uint32_t>(n));
  for (int i = 0; i < n;) {
    const int length = code.lengths[i++];
    if (length <= 6) {
      bits.put(3, static_cast<std::uint32_t>(length));
    } else {
      bits.put(length - 3, (1u << (length - 3)) - 2);  // 7 + the number of 1 bits after "111"
    }
    if (i == zeroRunAfter) {
      int zeros = 0;
      while (i + zeros < std::min(n, 6) && code.lengths[i + zeros] == 0) ++zeros;
      bits.put(2, static_cast<std::uint32_t>(zeros));
      i += zeros;
    }
  }
}

// The character code's lengths are themselves coded: runs of zeros by the symbols 0 to 2,
// a length n by n + 2.
template <typename Visit>
void walkCharacterLengths(const BlockCode& characters, Visit visit) {
  const std::size_t n = characters.count();
  for (std::size_t i = 0; i < n;) {
    if (characters.lengths[i] != 0) {
      visit(characters.lengths[i++] + 2, 0, 0);
      continue;
    }
    std::size_t zeros = 0;
    while (i + zeros < n && characters.lengths[i + zeros] == 0) ++zeros;
    i += zeros;
    if (zeros <= 2) {
      for (std::size_t k = 0; k < zeros; ++k) visit(0, 0, 0);
    } else if (zeros <= 18) {
      visit(1, 4, static_cast<std::uint32_t>(zeros - 3));
    } else if (zeros == 19) {
      visit(0, 0, 0);
      visit(1, 4, 15);
    } else {
      visit(2, kCharCountBits, static_cast<std::uint32_t>(zeros - 20));
    }
  }
}

void writeBlock(BitWriter& bits, const std::vector<Symbol>& symbols) {
  std::vector<std::uint32_t> charFrequency(kCharCodes, 0), positionFrequency(kPositionCodes, 0);
  for (const auto& symbol : symbols) {
    ++charFrequency[symbol.code];
    if (symbol.code >= 256) ++positionFrequency[bitLength(symbol.position)];
  }
  const BlockCode characters = BlockCode::from(charFrequency);
  const BlockCode positions = BlockCode::from(positionFrequency);

  bits.put(16, static_cast<std::uint32_t>(symbols.size()));
  if (characters.single >= 0) {
    bits.put(kLengthCountBits, 0);
    bits.put(kLengthCountBits, 0);
    bits.put(kCharCountBits, 0);
    bits.put(kCharCountBits, static_cast<std::uint32_t>(characters.single));
  } else {
    std::vector<std::uint32_t> lengthFrequency(kLengthCodes, 0);
    walkCharacterLengths(characters, [&](int symbol, int, std::uint32_t) { ++lengthFrequency[symbol]; });
    const BlockCode lengthCode = BlockCode::from(lengthFrequency);
    writeSmallCode(bits, lengthCode, kLengthCountBits, 3);
    bits.put(kCharCountBits, static_cast<std::uint32_t>(characters.count()));
    walkCharacterLengths(characters, [&](int symbol, int extraBits, std::uint32_t extra) {
      lengthCode.put(bits, symbol);
      if (extraBits > 0) bits.put(extraBits, extra);
    });
  }
  writeSmallCode(bits, positions, kPositionCountBits, -1);

  for (const auto& symbol : symbols) {
    characters.put(bits, symbol.code);
    if (symbol.code < 256) continue;
    const int code = bitLength(symbol.position);
    positions.put(bits, code);
    if (code > 1) bits.put(code - 1, symbol.position & ((1u << (code - 1)) - 1));
  }
}

// The input as far as the matcher needs it: the dictionary behind the current position and
// a longest match (with the next prefix) ahead of it, read in large blocks.
class InputWindow {
 public:
  explicit InputWindow(const InputSource& source) : source_(source), bytes_(kInputBlock) {}

  // Makes sure the bytes from `at` on are held as far as a match can reach, or to the end.
  void reach(std::size_t at) {
    if (ended_ || at + kLookAhead <= end()) return;
    if (at > base_ + kWindow) {
      const std::size_t drop = at - kWindow - base_;
      std::memmove(bytes_.data(), bytes_.data() + drop, held_ - drop);
      base_ += drop;
      held_ -= drop;
    }
    while (!ended_ && held_ < bytes_.size()) {
      const std::size_t got = source_(bytes_.data() + held_, bytes_.size() - held_);
      held_ += got;
      ended_ = got == 0;
    }
  }
  std::size_t end() const { return base_ + held_; }
  unsigned char operator[](std::size_t at) const { return static_cast<unsigned char>(bytes_[at - base_]); }
  // The bytes held from `at` on, up to end().
  const unsigned char* from(std::size_t at) const {
    return reinterpret_cast<const unsigned char*>(bytes_.data()) + (at - base_);
  }

 private:
  static constexpr std::size_t kInputBlock = std::size_t{1} << 20;
  static constexpr std::size_t kLookAhead = kMaxMatch + kMinMatch;

  const InputSource& source_;
  std::vector<char> bytes_;
  std::size_t base_ = 0;  // the input position of bytes_[0]
  std::size_t held_ = 0;
  bool ended_ = false;
};

// How many of the first `limit` bytes at a and b agree, compared eight at a time.
std::size_t commonLength(const unsigned char* a, const unsigned char* b, std::size_t limit) {
  std::size_t length = 0;
  for (; length + 8 <= limit; length += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x == y) continue;
    const std::uint64_t differ = x ^ y;
    const int bit =
        std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ);
    return length + static_cast<std::size_t>(bit / 8);
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

// Greedy LZSS over hash chains of three-byte prefixes. A chain is followed only inside the
// dictionary, so its links need keeping for no more than the dictionary's length.
class MatchFinder {
 public:
  explicit MatchFinder(const InputWindow& data)
      : data_(data), head_(1u << kHashBits, -1), previous_(kChainRing, -1) {}

  struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
  };

  Match longestAt(std::size_t at) const {
    Match best;
    if (at + kMinMatch > data_.end()) return best;
    const std::size_t limit = std::min(kMaxMatch, data_.end() - at);
    const unsigned char* here = data_.from(at);
    int chain = kChainLimit;
    for (auto candidate = head_[hash(at)]; candidate >= 0 && chain-- > 0; candidate = link(candidate)) {
      const auto from = static_cast<std::size_t>(candidate);
      if (at - from > kWindow) break;
      const unsigned char* there = data_.from(from);
      // Only a candidate that also matches the byte where the best match ends can beat it.
      if (best.length > 0 && there[best.length] != here[best.length]) continue;
      const std::size_t length = commonLength(there, here, limit);
      if (length > best.length) best = {length, at - from};
      if (length == limit) break;
    }
    return best.length >= kMinMatch ? best : Match{};
  }

  void insert(std::size_t at) {
    if (at + kMinMatch > data_.end()) return;
    auto& slot = head_[hash(at)];
    previous_[at % kChainRing] = slot;
    slot = static_cast<Position>(at);
  }

 private:
  // An entry is less than 2 GiB long, so a position fits in 32 bits, and the tables stay small
  // enough for the processor's caches; -1 ends a chain.
  using Position = std::int32_t;
  static constexpr std::size_t kChainRing = 2 * kWindow;

  Position link(Position candidate) const {
    return previous_[static_cast<std::size_t>(candidate) % kChainRing];
  }
  std::size_t hash(std::size_t at) const {
    return ((std::uint32_t{data_[at]} << 10) ^ (std::uint32_t{data_[at + 1]} << 5) ^ data_[at + 2]) &
           ((1u << kHashBits) - 1);
  }

  const InputWindow& data_;
  std::vector<Position> head_;
  std::vector<Position> previous_;
};

}  // namespace

PackResult encodeLh5(const InputSource& input, const PackedSink& output) {
  BitWriter bits;
  InputWindow data(input);
  MatchFinder finder(data);
  std::vector<Symbol> block;
  block.reserve(kBlockSymbols);
  for (std::size_t at = 0;;) {
    data.reach(at);
    if (at >= data.end()) break;
    const auto match = finder.longestAt(at);
    if (match.length == 0) {
      block.push_back({data[at], 0});
      finder.insert(at++);
    } else {
      block.push_back({static_cast<std::uint16_t>(match.length + kMatchBase),
                       static_cast<std::uint16_t>(match.distance - 1)});
      for (std::size_t i = 0; i < match.length; ++i) finder.insert(at++);
    }
    if (block.size() == kBlockSymbols) {
      writeBlock(bits, block);
      block.clear();
      if (!bits.drain(output)) return PackResult::Stopped;
    }
  }
  if (!block.empty()) writeBlock(bits, block);
  return bits.finish(output) ? PackResult::Done : PackResult::Stopped;
}

}  // namespace tolbrix::archiver
