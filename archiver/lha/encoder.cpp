#include "archiver/lha/encoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <thread>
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
// Long inputs are parsed in pieces of this length, as many at once as the processor has cores
// up to a few; a piece starts by filling its chains with the dictionary before it.
constexpr std::size_t kPieceLength = std::size_t{1} << 20;
constexpr std::size_t kMostParsers = 4;

class BitWriter {
 public:
  // The low `count` bits of value, the highest first.
  void put(int count, std::uint32_t value) {
    if (count <= 0) return;
    count = std::min(count, 32);
    pending_ = pending_ << count | (value & ((std::uint64_t{1} << count) - 1));
    held_ += count;
    if (held_ < kWordBits) return;
    held_ -= kWordBits;
    const auto word = static_cast<std::uint32_t>(pending_ >> held_);
    const char out[] = {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
                        static_cast<char>(word >> 8), static_cast<char>(word)};
    bytes_.append(out, sizeof out);
    pending_ &= (std::uint64_t{1} << held_) - 1;
  }
  // Hands the completed words on; false when the sink wants no more.
  bool drain(const PackedSink& sink) {
    const bool more = bytes_.empty() || sink(bytes_);
    bytes_.clear();
    return more;
  }
  // Hands on the rest, its last byte filled up with zero bits.
  bool finish(const PackedSink& sink) {
    if (held_ % 8 != 0) put(8 - held_ % 8, 0);
    for (; held_ > 0; held_ -= 8) bytes_.push_back(static_cast<char>(pending_ >> (held_ - 8)));
    return drain(sink);
  }

 private:
  static constexpr int kWordBits = 32;

  std::string bytes_;
  std::uint64_t pending_ = 0;  // held_ bits, fewer than a word, that are not handed on yet
  int held_ = 0;
};

struct Symbol {
  std::uint16_t code;      // a literal below 256, else a match length + 253
  std::uint16_t position;  // distance - 1 of a match
};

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

void writeBlock(BitWriter& bits, std::span<const Symbol> symbols) {
  std::vector<std::uint32_t> charFrequency(kCharCodes, 0), positionFrequency(kPositionCodes, 0);
  for (const auto& symbol : symbols) {
    ++charFrequency[symbol.code];
    if (symbol.code >= 256) ++positionFrequency[static_cast<int>(std::bit_width(symbol.position))];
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
    const int code = static_cast<int>(std::bit_width(symbol.position));
    positions.put(bits, code);
    if (code > 1) bits.put(code - 1, symbol.position & ((1u << (code - 1)) - 1));
  }
}

// A stretch of the input held in memory; its end is the input's end, or at least a longest
// match and the next prefix beyond the last position parsed from it.
struct Bytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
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
  explicit MatchFinder(Bytes bytes) : bytes_(bytes), head_(1u << kHashBits, -1), previous_(kChainRing, -1) {}

  struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
  };

  Match longestAt(std::size_t at) const {
    Match best;
    if (at + kMinMatch > bytes_.size) return best;
    const std::size_t limit = std::min(kMaxMatch, bytes_.size - at);
    const unsigned char* here = bytes_.data + at;
    int chain = kChainLimit;
    for (auto candidate = head_[hash(at)]; candidate >= 0 && chain-- > 0; candidate = link(candidate)) {
      const auto from = static_cast<std::size_t>(candidate);
      if (at - from > kWindow) break;
      const unsigned char* there = bytes_.data + from;
      // Only a candidate that also matches the byte where the best match ends can beat it.
      if (best.length > 0 && there[best.length] != here[best.length]) continue;
      const std::size_t length = commonLength(there, here, limit);
      if (length > best.length) best = {length, at - from};
      if (length == limit) break;
    }
    return best.length >= kMinMatch ? best : Match{};
  }

  void insert(std::size_t at) {
    if (at + kMinMatch > bytes_.size) return;
    auto& slot = head_[hash(at)];
    previous_[at % kChainRing] = slot;
    slot = static_cast<Position>(at);
  }

 private:
  // A stretch is less than 2 GiB long, so a position fits in 32 bits, and the tables stay small
  // enough for the processor's caches; -1 ends a chain.
  using Position = std::int32_t;
  static constexpr std::size_t kChainRing = 2 * kWindow;

  Position link(Position candidate) const {
    return previous_[static_cast<std::size_t>(candidate) % kChainRing];
  }
  std::size_t hash(std::size_t at) const {
    const unsigned char* p = bytes_.data + at;
    return ((std::uint32_t{p[0]} << 10) ^ (std::uint32_t{p[1]} << 5) ^ p[2]) & ((1u << kHashBits) - 1);
  }

  Bytes bytes_;
  std::vector<Position> head_;
  std::vector<Position> previous_;
};

// Every position enters the chains, matched or not, so the match found at a position depends
// on the bytes alone and not on the parse before it. Pieces of the input can therefore be
// parsed at once from guessed starts: where the parse coming from before reaches a symbol of
// the guess, the two go on alike, and the rest of the guess is taken as it stands.
struct Piece {
  std::vector<Symbol> symbols;
  std::vector<std::uint32_t> starts;  // the position of each symbol
  std::size_t end = 0;                // where the parse goes on after the piece
};

Symbol symbolOf(const MatchFinder::Match& match, unsigned char literal) {
  if (match.length == 0) return {literal, 0};
  return {static_cast<std::uint16_t>(match.length + kMatchBase),
          static_cast<std::uint16_t>(match.distance - 1)};
}

// Ends the piece with the guess's symbols from its symbol `first` on.
void takeRest(Piece& piece, const Piece& guess, std::size_t first) {
  const auto from = static_cast<std::ptrdiff_t>(first);
  piece.symbols.insert(piece.symbols.end(), guess.symbols.begin() + from, guess.symbols.end());
  piece.starts.insert(piece.starts.end(), guess.starts.begin() + from, guess.starts.end());
  piece.end = guess.end;
}

// Parses greedily from `from` until a symbol reaches `until`, over chains filled with the
// dictionary before `from`; with a `guess`, takes its symbols from the first start it shares.
// The piece keeps its buffers from one round to the next.
void parse(Piece& piece, Bytes bytes, std::size_t from, std::size_t until, const Piece* guess = nullptr) {
  MatchFinder finder(bytes);
  for (std::size_t at = from - std::min(from, kWindow); at < from; ++at) finder.insert(at);
  piece.symbols.clear();
  piece.starts.clear();
  std::size_t shared = 0;  // the first start of the guess not behind the parse
  std::size_t at = from;
  while (at < until) {
    if (guess != nullptr) {
      while (shared < guess->starts.size() && guess->starts[shared] < at) ++shared;
      if (shared < guess->starts.size() && guess->starts[shared] == at) {
        takeRest(piece, *guess, shared);
        return;
      }
    }
    const auto match = finder.longestAt(at);
    piece.symbols.push_back(symbolOf(match, bytes.data[at]));
    piece.starts.push_back(static_cast<std::uint32_t>(at));
    for (const std::size_t stop = at + std::max<std::size_t>(match.length, 1); at < stop;)
      finder.insert(at++);
  }
  piece.end = at;
}

std::size_t parserCount(std::size_t length) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(length / kPieceLength, std::size_t{1}, std::min(cores, kMostParsers));
}

// The parse of each round's [from, until), cut into pieces that are parsed on threads of their
// own while the caller codes the round before, and joined when they are done.
class PieceParsers {
 public:
  void start(Bytes bytes, std::size_t from, std::size_t until) {
    bytes_ = bytes;
    const std::size_t count = parserCount(until - from);
    bounds_.clear();
    for (std::size_t k = 0; k <= count; ++k) bounds_.push_back(from + (until - from) * k / count);
    pieces_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      const auto parsePiece = [this, k] { parse(pieces_[k], bytes_, bounds_[k], bounds_[k + 1]); };
      try {
        parsers_.emplace_back(parsePiece);
      } catch (const std::system_error&) {
        parsePiece();  // no thread to be had: the piece is parsed here
      }
    }
  }

  // Adds the round's symbols to `symbols`; tells where the parse goes on.
  std::size_t joinInto(std::vector<Symbol>& symbols) {
    parsers_.clear();
    std::size_t end = bounds_[0];
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      const Piece* piece = &pieces_[k];
      if (end != bounds_[k]) {
        parse(rejoined_, bytes_, end, bounds_[k + 1], piece);
        piece = &rejoined_;
      }
      symbols.insert(symbols.end(), piece->symbols.begin(), piece->symbols.end());
      end = piece->end;
    }
    return end;
  }

 private:
  Bytes bytes_;
  std::vector<std::size_t> bounds_;
  std::vector<Piece> pieces_;
  Piece rejoined_;                     // a piece parsed again from where the one before ended
  std::vector<std::jthread> parsers_;  // last, so that they have stopped before the rest goes
};

// The input in rounds of a few pieces each. The round after is read into a second buffer while
// the current one is parsed, behind the current round's last dictionary.
class InputRounds {
 public:
  explicit InputRounds(const InputSource& source) : source_(source) { until_ = readRound(current_, 0); }

  Bytes bytes() const { return {reinterpret_cast<const unsigned char*>(current_.data()), current_.size()}; }
  // The round's positions to parse, in bytes(); empty when the whole input is parsed.
  std::size_t from() const { return from_; }
  std::size_t until() const { return until_; }

  // Reads the round after, keeping what the current one holds from its last dictionary on.
  void readAhead() {
    tailAt_ = until_ - std::min(until_, kWindow);
    next_.assign(current_.begin() + static_cast<std::ptrdiff_t>(tailAt_), current_.end());
    nextUntil_ = readRound(next_, next_.size());
  }
  // Moves on to the round read ahead, the parse going on at `end` of the current one.
  void moveOn(std::size_t end) {
    current_.swap(next_);
    from_ = end - tailAt_;
    until_ = nextUntil_;
  }

 private:
  static constexpr std::size_t kLookAhead = kMaxMatch + kMinMatch;
  static constexpr std::size_t kRoundLength = kPieceLength * kMostParsers;

  // Fills the buffer to a round beyond `have` bytes; tells where the round's parse must stop.
  std::size_t readRound(std::vector<char>& buffer, std::size_t have) {
    const std::size_t wanted = have + kRoundLength + kLookAhead;
    buffer.resize(wanted);
    while (!ended_ && have < wanted) {
      const std::size_t got = source_(buffer.data() + have, wanted - have);
      have += got;
      ended_ = got == 0;
    }
    buffer.resize(have);
    return ended_ ? have : have - kLookAhead;
  }

  const InputSource& source_;
  bool ended_ = false;
  std::vector<char> current_, next_;
  std::size_t from_ = 0;
  std::size_t until_ = 0;
  std::size_t tailAt_ = 0;  // where in the current round the one after begins
  std::size_t nextUntil_ = 0;
};

// Codes the waiting symbols in full blocks, keeping the rest; false when the output wants no more.
bool writeFullBlocks(BitWriter& bits, std::vector<Symbol>& waiting, const PackedSink& output) {
  std::size_t written = 0;
  for (; waiting.size() - written >= kBlockSymbols; written += kBlockSymbols) {
    writeBlock(bits, std::span(waiting).subspan(written, kBlockSymbols));
    if (!bits.drain(output)) return false;
  }
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(written));
  return true;
}

}  // namespace

PackResult encodeLh5(const InputSource& input, const PackedSink& output) {
  BitWriter bits;
  InputRounds rounds(input);
  std::vector<Symbol> waiting;  // the symbols of blocks not coded yet
  PieceParsers parsers;
  while (rounds.from() < rounds.until()) {
    parsers.start(rounds.bytes(), rounds.from(), rounds.until());
    rounds.readAhead();
    if (!writeFullBlocks(bits, waiting, output)) return PackResult::Stopped;
    rounds.moveOn(parsers.joinInto(waiting));
  }
  if (!writeFullBlocks(bits, waiting, output)) return PackResult::Stopped;
  if (!waiting.empty()) writeBlock(bits, waiting);
  return bits.finish(output) ? PackResult::Done : PackResult::Stopped;
}

}  // namespace tolbrix::archiver
