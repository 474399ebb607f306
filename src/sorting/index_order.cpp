#include "sorting/index_order.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/memory/prefetch.h"
#include "base/memory/rising_keys.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"

namespace tolbrix::sorting {

std::vector<IndexPlace> sortIndexInFileOrder(int table) {
  return sortIndexInFileOrder(table, 0, engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL);
}

std::vector<IndexPlace> sortIndexInFileOrder(int table, std::int32_t first, std::int32_t count) {
  const std::int32_t total = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
  const std::int32_t end = first + std::min(count, total - first);
  std::vector<IndexPlace> places;
  places.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (std::int32_t i = first; i < end; ++i) places.push_back({engine::TQsortIndexGet(table, i + 1), i});
  return inRecordOrder(std::move(places));
}

std::int32_t windowPlacesFor(std::size_t lineBytes) {
  const std::size_t fit = kWindowBytes / (lineBytes + WindowLines::kBytesAPlace);
  return static_cast<std::int32_t>(
      std::clamp<std::size_t>(fit, kWindowPlaces, std::numeric_limits<std::int32_t>::max()));
}

std::vector<IndexPlace> inRecordOrder(std::vector<IndexPlace> places) {
  if (places.empty()) return places;
  const auto [low, high] =
      std::minmax_element(places.begin(), places.end(),
                          [](const IndexPlace& a, const IndexPlace& b) { return a.record < b.record; });
  const std::int64_t lowest = low->record;
  const auto highest = static_cast<std::uint64_t>(std::int64_t{high->record} - lowest);
  // Dealt by the digits of the record in passes over the places in their order, so that the places
  // of one record stay in it.
  base::sortByRisingKey(std::span<IndexPlace>(places), base::bitsOf(highest), [lowest](const IndexPlace& at) {
    return static_cast<std::uint64_t>(at.record - lowest);
  });
  return places;
}

namespace {

constexpr std::size_t kLengthBits = 7;
constexpr unsigned char kMoreLength = 0x80;
constexpr std::size_t kMostLengthBytes = (sizeof(std::size_t) * 8 + kLengthBits - 1) / kLengthBits;
constexpr std::size_t kCacheLine = 64;

std::size_t writeLength(std::size_t length, char* out) {
  std::size_t used = 0;
  for (; length >> kLengthBits != 0; length >>= kLengthBits)
    out[used++] = static_cast<char>((length & (kMoreLength - 1)) | kMoreLength);
  out[used++] = static_cast<char>(length);
  return used;
}

}  // namespace

void WindowLines::start(std::int32_t places) {
  entries_.assign(static_cast<std::size_t>(places), 0);
  blocksUsed_ = 0;
}

void WindowLines::put(std::int32_t place, std::string_view line) {
  char length[kMostLengthBytes];
  const std::size_t lengthBytes = writeLength(line.size(), length);
  const std::size_t bytes = lengthBytes + line.size();
  // A line goes into the block in use while it fits within the block's room, else into the
  // next one, which a line longer than a block has to itself.
  if (blocksUsed_ == 0 || blocks_[blocksUsed_ - 1].size() + bytes > blocks_[blocksUsed_ - 1].capacity()) {
    if (blocksUsed_ == blocks_.size()) blocks_.emplace_back();
    std::string& fresh = blocks_[blocksUsed_++];
    fresh.clear();
    fresh.reserve(std::max(blockBytes_, bytes));
  }
  std::string& block = blocks_[blocksUsed_ - 1];
  entries_[static_cast<std::size_t>(place)] =
      std::uint64_t{blocksUsed_ - 1} << kStartBits | (block.size() + 1);
  block.append(length, lengthBytes).append(line);
}

std::string_view WindowLines::at(std::int32_t place) const {
  prefetchLine(static_cast<std::size_t>(place) + kAskedAhead);
  const std::uint64_t entry = entries_[static_cast<std::size_t>(place)];
  if (entry == 0) return {};
  const std::string& block = blocks_[entry >> kStartBits];
  std::size_t at = (entry & kStartMask) - 1;
  std::size_t length = 0;
  for (std::size_t shift = 0;; shift += kLengthBits) {
    const auto byte = static_cast<unsigned char>(block[at++]);
    length |= static_cast<std::size_t>(byte & (kMoreLength - 1)) << shift;
    if (!(byte & kMoreLength)) break;
  }
  return std::string_view(block).substr(at, length);
}

void WindowLines::prefetchEntry(std::int32_t place) const {
  if (place >= 0 && static_cast<std::size_t>(place) < entries_.size())
    base::prefetch(&entries_[static_cast<std::size_t>(place)]);
}

void WindowLines::prefetchLine(std::size_t place) const {
  if (place >= entries_.size()) return;
  const std::uint64_t entry = entries_[place];
  if (entry == 0) return;
  // A line of a list takes one or two cache lines.
  const auto line =
      reinterpret_cast<std::uintptr_t>(blocks_[entry >> kStartBits].data()) + (entry & kStartMask) - 1;
  base::prefetch(reinterpret_cast<const void*>(line));
  base::prefetch(reinterpret_cast<const void*>(line + kCacheLine));
}

namespace {

constexpr std::size_t kWordBytes = 4;
constexpr std::size_t kSpillChunk = std::size_t{256} << 10;

void appendWord(std::string& out, std::uint32_t word) {
  char bytes[kWordBytes];
  for (std::size_t byte = 0; byte < kWordBytes; ++byte)
    bytes[byte] = static_cast<char>(word >> (8 * byte) & 0xFF);
  out.append(bytes, kWordBytes);
}

std::uint32_t wordAt(const char* bytes) {
  std::uint32_t word = 0;
  for (std::size_t byte = 0; byte < kWordBytes; ++byte)
    word |= std::uint32_t{static_cast<unsigned char>(bytes[byte])} << (8 * byte);
  return word;
}

struct SpilledLine {
  std::uint32_t place = 0;
  std::string_view line;
};

// Reads a spill's lines back in the order they were written, from the file's first byte on.
class SpillReader {
 public:
  SpillReader(int file, std::uint64_t length) : file_(file), unread_(length), buffer_(kSpillChunk) {}
  // The next line, good until the next call; nothing at the end or when the file is cut short.
  std::optional<SpilledLine> next() {
    if (!have(2 * kWordBytes)) return std::nullopt;
    const std::uint32_t place = wordAt(buffer_.data() + at_);
    const std::size_t size = wordAt(buffer_.data() + at_ + kWordBytes);
    if (!have(2 * kWordBytes + size)) return std::nullopt;
    const std::string_view line(buffer_.data() + at_ + 2 * kWordBytes, size);
    at_ += 2 * kWordBytes + size;
    return SpilledLine{place, line};
  }
  bool atEnd() const { return unread_ == 0 && at_ == end_; }

 private:
  // Moves the bytes not yet taken to the front and reads the file's next bytes in behind them,
  // until `wanted` bytes are there; false when the file has fewer.
  bool have(std::size_t wanted) {
    if (end_ - at_ >= wanted) return true;
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= at_;
    at_ = 0;
    if (buffer_.size() < wanted) buffer_.resize(wanted);
    while (end_ < wanted && unread_ > 0) {
      const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - end_, unread_));
      const auto got =
          base::readStraightInto(file_, std::as_writable_bytes(std::span(buffer_)).subspan(end_, room));
      if (!got.ok() || *got == 0) return false;
      end_ += *got;
      unread_ -= *got;
    }
    return end_ >= wanted;
  }

  int file_;
  std::uint64_t unread_;
  std::vector<char> buffer_;
  std::size_t at_ = 0, end_ = 0;
};

}  // namespace

SpilledWindows::SpilledWindows(int table, std::int32_t windowPlaces, std::string stem)
    : table_(table),
      windowPlaces_(std::max(windowPlaces, 1)),
      count_(std::max(engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL, 0)) {
  windows_ = std::max((count_ + windowPlaces_ - 1) / windowPlaces_, 1);
  spills_.resize(static_cast<std::size_t>(windows_ - 1));
  for (std::size_t n = 0; n < spills_.size(); ++n) spills_[n].name = stem + std::to_string(n + 1) + ".TMP";
}

SpilledWindows::~SpilledWindows() {
  for (Spill& spill : spills_) {
    base::SluitenBestand(spill.file);
    if (spill.file > 0) (void)base::WissenBestand(spill.name);
  }
}

std::int32_t SpilledWindows::places(std::int32_t window) const {
  return std::clamp(count_ - window * windowPlaces_, 0, windowPlaces_);
}

bool SpilledWindows::failed(const Spill& spill) {
  failedFile_ = spill.name;
  return false;
}

bool SpilledWindows::spill(std::int32_t place, std::string_view line) {
  Spill& spill = spills_[static_cast<std::size_t>(place / windowPlaces_ - 1)];
  if (spill.file == 0) {
    // A file that an earlier run left behind is not read back: the spill starts afresh.
    (void)base::WissenBestand(spill.name);
    spill.file = base::OpenenBestand(spill.name, "B", "RW", "RW");
    if (spill.file <= 0) return failed(spill);
    base::leaveWritebackToSystem(spill.file);
  }
  appendWord(spill.pending, static_cast<std::uint32_t>(place % windowPlaces_));
  appendWord(spill.pending, static_cast<std::uint32_t>(line.size()));
  spill.pending.append(line);
  return spill.pending.size() < kSpillChunk || written(spill);
}

bool SpilledWindows::written(Spill& spill) {
  if (spill.pending.empty()) return true;
  if (!base::writeBytes(spill.file, spill.pending).ok()) return failed(spill);
  spill.pending.clear();
  return true;
}

bool SpilledWindows::take(std::int32_t window) {
  if (window == 0) return true;
  Spill& spill = spills_[static_cast<std::size_t>(window - 1)];
  if (spill.file <= 0 || !base::seekByte(spill.file, 1).ok()) return failed(spill);
  lines_.start(places(window));
  SpillReader reader(spill.file, base::fileLength(spill.file));
  while (const std::optional<SpilledLine> line = reader.next()) {
    if (line->place >= static_cast<std::uint32_t>(places(window))) return failed(spill);
    lines_.put(static_cast<std::int32_t>(line->place), line->line);
  }
  if (!reader.atEnd()) return failed(spill);
  base::SluitenBestand(spill.file);
  spill.file = 0;
  (void)base::WissenBestand(spill.name);
  return true;
}

}  // namespace tolbrix::sorting
