#include "archiver/lha/decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "archiver/lha/huffman.h"

namespace tolbrix::archiver {
namespace {

constexpr int kCharCodes = 510;  // 256 literals and the match lengths 3 to 256
constexpr int kCharCountBits = 9;
constexpr int kLengthCodes = 19;  // the code that codes the character code's lengths
constexpr int kLengthCountBits = 5;
constexpr int kMatchBase = 253;  // symbol 256 is a match of 3 bytes
constexpr int kLookupBits = 10;

class BitReader {
 public:
  explicit BitReader(const ByteSource& input) : input_(input) {}

  std::uint32_t peek(int count) {
    fill();
    return static_cast<std::uint32_t>(buffer_ >> (64 - count));
  }
  void skip(int count) {
    fill();
    buffer_ <<= count;
    held_ -= count;
  }
  std::uint32_t take(int count) {
    if (count == 0) return 0;
    const auto value = peek(count);
    skip(count);
    return value;
  }

 private:
  // Past the end of the input the reader feeds zero bits, as the format expects; the caller's
  // bound on the output ends the decoding.
  void fill() {
    while (held_ <= 56) {
      buffer_ |= static_cast<std::uint64_t>(nextByte()) << (56 - held_);
      held_ += 8;
    }
  }
  unsigned char nextByte() {
    if (position_ == block_.size()) {
      block_ = ended_ ? std::string_view{} : input_();
      position_ = 0;
      if (block_.empty()) {
        ended_ = true;
        return 0;
      }
    }
    return static_cast<unsigned char>(block_[position_++]);
  }

  const ByteSource& input_;
  std::string_view block_;
  std::size_t position_ = 0;
  bool ended_ = false;
  std::uint64_t buffer_ = 0;
  int held_ = 0;
};

// One code of a block: either a single symbol that costs no bits, or a canonical code that is
// looked up by its first bits and, when longer, walked bit by bit.
class Code {
 public:
  static Code single(int symbol) {
    Code code;
    code.single_ = symbol;
    return code;
  }
  static std::optional<Code> fromLengths(const std::vector<std::uint8_t>& lengths) {
    const auto codes = canonicalCodes(lengths);
    if (!codes) return std::nullopt;
    Code code;
    code.lengths_ = lengths;
    code.lookup_.assign(1u << kLookupBits, kLong);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      const int length = lengths[symbol];
      if (length == 0) continue;
      code.byLength_[length].push_back(static_cast<std::uint16_t>(symbol));
      if (length > kLookupBits) continue;
      const std::uint32_t first = static_cast<std::uint32_t>((*codes)[symbol]) << (kLookupBits - length);
      for (std::uint32_t i = 0; i < (1u << (kLookupBits - length)); ++i)
        code.lookup_[first + i] = static_cast<std::uint16_t>(symbol);
    }
    std::uint32_t next = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
      code.firstCode_[length] = next;
      next = (next + static_cast<std::uint32_t>(code.byLength_[length].size())) << 1;
    }
    return code;
  }

  int decode(BitReader& bits) const {
    if (single_ >= 0) return single_;
    const auto head = bits.peek(kLookupBits);
    if (lookup_[head] != kLong) {
      const int symbol = lookup_[head];
      bits.skip(lengths_[symbol]);
      return symbol;
    }
    const auto word = bits.peek(kMaxCodeLength);
    for (int length = kLookupBits + 1; length <= kMaxCodeLength; ++length) {
      const auto prefix = word >> (kMaxCodeLength - length);
      const auto& symbols = byLength_[length];
      if (prefix - firstCode_[length] < symbols.size()) {
        bits.skip(length);
        return symbols[prefix - firstCode_[length]];
      }
    }
    return -1;  // cannot happen for a complete code
  }

 private:
  static constexpr std::uint16_t kLong = 0xFFFF;
  int single_ = -1;
  std::vector<std::uint8_t> lengths_;
  std::vector<std::uint16_t> lookup_;
  std::array<std::vector<std::uint16_t>, kMaxCodeLength + 1> byLength_;
  std::array<std::uint32_t, kMaxCodeLength + 1> firstCode_{};
};

struct Block {
  std::uint32_t symbols = 0;
  Code characters;
  Code positions;
};

// A code length of the small codes: 3 bits, where 7 grows by one for every further 1 bit.
std::optional<std::uint8_t> readSmallLength(BitReader& bits) {
  std::uint32_t length = bits.take(3);
  if (length == 7) {
    while (bits.take(1) == 1) {
      if (++length > kMaxCodeLength) return std::nullopt;
    }
  }
  return static_cast<std::uint8_t>(length);
}

// A code starts with its count of lengths; a count of 0 is followed by the one symbol that
// the block uses, which then costs no bits.
struct CodeStart {
  int count = 0;
  std::optional<Code> single;
  bool bad = false;
};

CodeStart readCodeStart(BitReader& bits, int symbols, int countBits) {
  CodeStart start;
  start.count = static_cast<int>(bits.take(countBits));
  if (start.count == 0) {
    const auto symbol = static_cast<int>(bits.take(countBits));
    if (symbol < symbols) start.single = Code::single(symbol);
  }
  start.bad = start.count > symbols || (start.count == 0 && !start.single);
  return start;
}

std::optional<Code> readSmallCode(BitReader& bits, int symbols, int countBits, int zeroRunAfter) {
  auto start = readCodeStart(bits, symbols, countBits);
  if (start.bad) return std::nullopt;
  if (start.single) return std::move(start.single);
  const int count = start.count;
  std::vector<std::uint8_t> lengths(symbols, 0);
  for (int i = 0; i < count;) {
    const auto length = readSmallLength(bits);
    if (!length) return std::nullopt;
    lengths[i++] = *length;
    if (i == zeroRunAfter) {
      const auto zeros = static_cast<int>(bits.take(2));
      // Writers count these zeros up to the sixth symbol, even past the count.
      if (i + zeros > symbols) return std::nullopt;
      i += zeros;  // the lengths are 0 already
    }
  }
  return Code::fromLengths(lengths);
}

std::optional<Code> readCharacterCode(BitReader& bits, const Code& lengthCode) {
  auto start = readCodeStart(bits, kCharCodes, kCharCountBits);
  if (start.bad) return std::nullopt;
  if (start.single) return std::move(start.single);
  const int count = start.count;
  std::vector<std::uint8_t> lengths(kCharCodes, 0);
  for (int i = 0; i < count;) {
    const int symbol = lengthCode.decode(bits);
    int zeros = 0;
    switch (symbol) {
      case 0:
        zeros = 1;
        break;
      case 1:
        zeros = 3 + static_cast<int>(bits.take(4));
        break;
      case 2:
        zeros = 20 + static_cast<int>(bits.take(kCharCountBits));
        break;
      default:
        if (symbol < 0 || symbol - 2 > kMaxCodeLength) return std::nullopt;
        lengths[i++] = static_cast<std::uint8_t>(symbol - 2);
        continue;
    }
    if (i + zeros > kCharCodes) return std::nullopt;
    i += zeros;
  }
  return Code::fromLengths(lengths);
}

std::optional<Block> readBlock(BitReader& bits, const Dictionary& dictionary) {
  Block block;
  block.symbols = bits.take(16);
  if (block.symbols == 0) return std::nullopt;  // would read empty blocks for ever
  const auto lengthCode = readSmallCode(bits, kLengthCodes, kLengthCountBits, 3);
  if (!lengthCode) return std::nullopt;
  auto characters = readCharacterCode(bits, *lengthCode);
  if (!characters) return std::nullopt;
  auto positions = readSmallCode(bits, dictionary.positionCodes, dictionary.positionCountBits, -1);
  if (!positions) return std::nullopt;
  block.characters = std::move(*characters);
  block.positions = std::move(*positions);
  return block;
}

// The output is decoded into a buffer behind one dictionary of history, which starts filled
// with blanks, as the format has it. The buffer is handed on when it is full, and its last
// dictionary moved to the front, so a match is copied without wrapping around.
class Window {
 public:
  Window(std::size_t dictionary, const ByteSink& output)
      : dictionary_(dictionary), bytes_(dictionary + kOutputBlock, ' '), output_(output) {}

  void put(char byte) {
    makeRoom();
    bytes_[position_++] = byte;
  }
  // Repeats `length` bytes (at most a longest match) from `distance` back, overlapping or not.
  void repeat(std::size_t distance, std::size_t length) {
    makeRoom();
    char* to = bytes_.data() + position_;
    const char* from = to - distance;
    for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    position_ += length;
  }
  void flush() {
    if (position_ > dictionary_)
      output_(std::string_view(bytes_).substr(dictionary_, position_ - dictionary_));
    std::memmove(bytes_.data(), bytes_.data() + position_ - dictionary_, dictionary_);
    position_ = dictionary_;
  }

 private:
  static constexpr std::size_t kOutputBlock = std::size_t{1} << 18;
  static constexpr std::size_t kLongestMatch = 256;

  void makeRoom() {
    if (bytes_.size() - position_ < kLongestMatch) flush();
  }

  std::size_t dictionary_;
  std::string bytes_;
  std::size_t position_ = dictionary_;
  const ByteSink& output_;
};

}  // namespace

DecodeResult decodeSliding(Method method, std::uint64_t unpackedSize, const ByteSource& input,
                           const ByteSink& output) {
  const Dictionary dictionary = dictionaryOf(method);
  BitReader bits(input);
  Window window(dictionary.size, output);
  std::optional<Block> block;
  std::uint64_t remaining = unpackedSize;
  while (remaining > 0) {
    if (!block || block->symbols == 0) {
      block = readBlock(bits, dictionary);
      if (!block) {
        window.flush();
        return DecodeResult::Damaged;
      }
    }
    --block->symbols;
    const int symbol = block->characters.decode(bits);
    if (symbol < 0) return DecodeResult::Damaged;
    if (symbol < 256) {
      window.put(static_cast<char>(symbol));
      --remaining;
      continue;
    }
    const int code = block->positions.decode(bits);
    if (code < 0) return DecodeResult::Damaged;
    const std::size_t offset = code == 0 ? 0 : (std::size_t{1} << (code - 1)) + bits.take(code - 1);
    if (offset >= dictionary.size) return DecodeResult::Damaged;
    const auto length = std::min<std::uint64_t>(static_cast<std::uint64_t>(symbol - kMatchBase), remaining);
    window.repeat(offset + 1, static_cast<std::size_t>(length));
    remaining -= length;
  }
  window.flush();
  return DecodeResult::Done;
}

}  // namespace tolbrix::archiver
