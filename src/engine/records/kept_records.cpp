#include "engine/records/kept_records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/process/memory.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolbrix::engine {
namespace {

constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
// Words are read from bytes in place, so their first byte is their lowest.
static_assert(std::endian::native == std::endian::little);

// A count below 255 takes one byte; a larger one takes the byte 255 and two more.
constexpr unsigned char kLongCount = 0xFF;

void putCount(char*& out, std::size_t count) {
  if (count < kLongCount) {
    *out++ = static_cast<char>(count);
    return;
  }
  out[0] = static_cast<char>(kLongCount);
  out[1] = static_cast<char>(count & 0xFF);
  out[2] = static_cast<char>(count >> 8);
  out += 3;
}

std::size_t takeCount(const char*& in) {
  const auto first = static_cast<unsigned char>(in[0]);
  if (first != kLongCount) {
    ++in;
    return first;
  }
  const std::size_t count =
      static_cast<unsigned char>(in[1]) | static_cast<std::size_t>(static_cast<unsigned char>(in[2])) << 8;
  in += 3;
  return count;
}

// A piece: the bytes from `from` to `run` as they stand, then the blanks up to `runEnd`.
void putPiece(char*& out, const char* from, const char* run, const char* runEnd) {
  const auto literal = static_cast<std::size_t>(run - from);
  putCount(out, literal);
  std::memcpy(out, from, literal);
  out += literal;
  putCount(out, static_cast<std::size_t>(runEnd - run));
}

std::uint64_t wordAt(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// Which of the sixteen bytes at `at` are blanks, one bit each from the lowest byte up.
unsigned blanksAmong16(const char* at) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= (at[i] == ' ' ? 1u : 0u) << i;
  return mask;
#endif
}
constexpr unsigned kAllBlank16 = 0xFFFF, kHighBlank8 = 0xFF00;

// The end of the run of blanks that starts at `from`.
const char* blanksEnd(const char* from, const char* end) {
  for (; end - from >= 16; from += 16) {
    if (const unsigned blanks = blanksAmong16(from); blanks != kAllBlank16)
      return from + std::countr_one(blanks);
  }
  while (from < end && *from == ' ') ++from;
  return from;
}

// The start of the run of blanks that ends at `to`, not before `from`.
const char* blanksStart(const char* from, const char* to) {
  if (to - from >= 8) {
    if (const std::uint64_t rest = wordAt(to - 8) ^ kEightBlanks; rest != 0)
      return to - std::countl_zero(rest) / 8;
    to -= 8;
  }
  while (to > from && to[-1] == ' ') --to;
  return to;
}

// Entries: bit 0 set for a record kept, bit 1 its mark, 16 bits its size, the rest its start.
constexpr unsigned kSizeShift = 2, kStartShift = 18;
constexpr std::uint64_t kHeld = 1, kMarked = 2, kSizeMask = 0xFFFF;

}  // namespace

// Looks for runs of blanks sixteen bytes at a time: a run that fills eight bytes of them is
// widened to its ends and left out, while a shorter one stays among the bytes as they stand.
std::size_t compactRecord(std::string_view record, char* out) {
  const char* const begin = out;
  const char* const end = record.data() + record.size();
  const char* from = record.data();  // the first byte not yet written
  const char* word = from;
  const auto leaveOut = [&](const char* blankWord) {
    const char* const run = blanksStart(from, blankWord);
    const char* const runEnd = blanksEnd(blankWord + 8, end);
    putPiece(out, from, run, runEnd);
    from = word = runEnd;
  };
  while (end - word >= 16) {
    const unsigned blanks = blanksAmong16(word);
    if (blanks == kAllBlank16)
      leaveOut(word);
    else if ((blanks & kHighBlank8) == kHighBlank8)
      leaveOut(word + 8);
    else
      word += 16;
  }
  if (end - word >= 8 && wordAt(word) == kEightBlanks) leaveOut(word);
  if (from < end) putPiece(out, from, blanksStart(from, end), end);
  return static_cast<std::size_t>(out - begin);
}

namespace {

// Copies `count` bytes. Most pieces of a kept record hold a few bytes (a date, a short name, a
// pointer), which two overlapping moves of a fixed width copy without a call.
void copyBytes(char* out, const char* in, std::size_t count) {
  const auto copyOverlapping = [&](auto word) {
    constexpr std::size_t width = sizeof word;
    std::memcpy(&word, in, width);
    decltype(word) last;
    std::memcpy(&last, in + count - width, width);
    std::memcpy(out, &word, width);
    std::memcpy(out + count - width, &last, width);
  };
  if (count > 16)
    std::memcpy(out, in, count);
  else if (count >= 8)
    copyOverlapping(std::uint64_t{});
  else if (count >= 4)
    copyOverlapping(std::uint32_t{});
  else
    for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
}

}  // namespace

// The blanks left out are put back in one go, the bytes as they stand then over them.
void expandRecord(std::string_view compacted, std::size_t length, char* out) {
  std::memset(out, ' ', length);
  const char* in = compacted.data();
  const char* const inEnd = in + compacted.size();
  char* const outEnd = out + length;
  while (in < inEnd && out < outEnd) {
    const std::size_t literal = std::min(takeCount(in), static_cast<std::size_t>(outEnd - out));
    copyBytes(out, in, literal);
    in += literal;
    out += literal;
    out += std::min(takeCount(in), static_cast<std::size_t>(outEnd - out));
  }
}

bool isCompactedForm(std::string_view compacted, std::string_view record) {
  const char* in = compacted.data();
  const char* const inEnd = in + compacted.size();
  const char* out = record.data();
  const char* const outEnd = out + record.size();
  while (in < inEnd) {
    const std::size_t literal = takeCount(in);
    if (literal > static_cast<std::size_t>(outEnd - out) || std::memcmp(in, out, literal) != 0) return false;
    in += literal;
    out += literal;
    const std::size_t blanks = takeCount(in);
    if (blanks > static_cast<std::size_t>(outEnd - out) || blanksEnd(out, out + blanks) != out + blanks)
      return false;
    out += blanks;
  }
  return out == outEnd;
}

void KeptRecords::GiveBack::operator()(char* ring) const {
  platform::giveBackLargePaged(ring, bytes);
}

void KeptRecords::keep(RecordNumber record, std::string_view bytes, bool marked) {
  if (record < 1 || bytes.empty() || bytes.size() > kLongestCompactedRecord) return;
  if (bytes.size() != length_) *this = KeptRecords(bound_);
  length_ = bytes.size();
  const std::size_t most = compactedBound(bytes.size());
  if (most > bound_) return;
  if (!ring_) {
    ring_ = {static_cast<char*>(platform::takeLargePaged(bound_)), GiveBack{bound_}};
    if (!ring_) throw std::bad_alloc();
  }
  std::uint64_t start = written_;
  if (start % bound_ + most > bound_) start += bound_ - start % bound_;
  if (start >> (64 - kStartShift) != 0) {  // the entries can no longer say where it lies
    *this = KeptRecords(bound_);
    return;
  }
  const std::size_t size = compactRecord(bytes, ring_.get() + start % bound_);
  written_ = start + size;
  entryOf(record) =
      kHeld | (marked ? kMarked : 0) | static_cast<std::uint64_t>(size) << kSizeShift | start << kStartShift;
}

KeptRecords::Copied KeptRecords::copy(RecordNumber record, std::size_t length, std::string& into) {
  const std::optional<Place> place = at(record);
  if (!place || length != length_) return {};
  into.resize(length);
  expandRecord({ring_.get() + place->start % bound_, place->size}, length, into.data());
  if (place->marked) entryOf(record) &= ~kMarked;
  return {true, place->marked};
}

bool KeptRecords::holds(RecordNumber record, std::string_view bytes) const {
  const std::optional<Place> place = at(record);
  return place && bytes.size() == length_ &&
         isCompactedForm({ring_.get() + place->start % bound_, place->size}, bytes);
}

void KeptRecords::forget(RecordNumber record) {
  if (holds(record)) entryOf(record) = 0;
}

void KeptRecords::expect(RecordNumber records) {
  if (records > 0 && static_cast<std::size_t>(records) > entries_.size())
    entries_.reserve(static_cast<std::size_t>(records));
}

// A hint alone: an entry that the ring has passed over since asks for bytes of no use, which
// costs less than telling.
void KeptRecords::prefetch(std::span<const RecordNumber> records) const {
  constexpr std::uintptr_t kLine = 64;
  for (const RecordNumber record : records) {
    if (record < 1 || static_cast<std::size_t>(record) > entries_.size()) continue;
    const std::uint64_t entry = entries_[static_cast<std::size_t>(record - 1)];
    if (!(entry & kHeld)) continue;
    const auto first = reinterpret_cast<std::uintptr_t>(ring_.get() + (entry >> kStartShift) % bound_);
    const std::uintptr_t last = first + (entry >> kSizeShift & kSizeMask) - 1;
    for (std::uintptr_t line = first & ~(kLine - 1); line <= last; line += kLine)
      __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

void KeptRecords::prefetchEntries(std::span<const RecordNumber> records) const {
  for (const RecordNumber record : records)
    if (record >= 1 && static_cast<std::size_t>(record) <= entries_.size())
      __builtin_prefetch(&entries_[static_cast<std::size_t>(record - 1)]);
}

std::optional<KeptRecords::Place> KeptRecords::at(RecordNumber record) const {
  if (record < 1 || static_cast<std::size_t>(record) > entries_.size()) return std::nullopt;
  const std::uint64_t entry = entries_[static_cast<std::size_t>(record - 1)];
  const std::uint64_t start = entry >> kStartShift;
  if (!(entry & kHeld) || written_ > start + bound_) return std::nullopt;
  return Place{start, static_cast<std::size_t>(entry >> kSizeShift & kSizeMask), (entry & kMarked) != 0};
}

std::uint64_t& KeptRecords::entryOf(RecordNumber record) {
  const auto index = static_cast<std::size_t>(record - 1);
  if (index >= entries_.size()) {
    // Grown by an eighth at a time and no more, since the table has an entry for every record;
    // within the room that expect() made, up to that room alone.
    std::size_t size = std::max({index + 1, entries_.size() + entries_.size() / 8, std::size_t{1024}});
    if (index < entries_.capacity()) size = std::min(size, entries_.capacity());
    entries_.reserve(size);
    entries_.resize(size, 0);
  }
  return entries_[index];
}

}  // namespace tolbrix::engine
