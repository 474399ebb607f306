#include "exchange/ascii/import_gathering.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/model.h"
#include "engine/records/record_file.h"
#include "platform/files/folder.h"

namespace tolbrix::exchange::ascii {
namespace {

// A work file's entry: the place and the length of the packed record, four bytes each, lowest
// first, then the packed record. Most of a record is the blanks that pad its fields, so it is
// packed as pieces: a count of bytes as they stand, those bytes, and a count of blanks after
// them, each count two bytes, lowest first.
constexpr std::size_t kWordBytes = 4, kCountBytes = 2;
constexpr std::size_t kHeadBytes = 2 * kWordBytes;
constexpr std::size_t kLargestCount = 0xFFFF;
constexpr std::string_view kBlankRun = "    ";  // shorter runs of blanks stay as they stand
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

void appendNumber(std::string& out, std::size_t value, std::size_t bytes) {
  for (std::size_t k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::size_t numberAt(std::string_view bytes, std::size_t at, std::size_t count) {
  std::size_t value = 0;
  for (std::size_t k = 0; k < count; ++k)
    value |= static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
  return value;
}

// Where the blanks from `at` end: the padding of a field is passed eight bytes at a time.
std::size_t blanksEnd(std::string_view record, std::size_t at) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
  while (record.size() - at >= sizeof kEightBlanks) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, record.data() + at, sizeof eight);
    if (eight != kEightBlanks) break;
    at += sizeof eight;
  }
  while (at < record.size() && record[at] == ' ') ++at;
  return at;
}

void appendPacked(std::string& out, std::string_view record) {
  for (std::size_t at = 0; at < record.size();) {
    const std::size_t run = std::min(record.find(kBlankRun, at), record.size());
    const std::size_t kept = std::min(run - at, kLargestCount);
    std::size_t blanks = 0;
    if (at + kept == run && run < record.size())
      blanks = std::min(blanksEnd(record, run) - run, kLargestCount);
    appendNumber(out, kept, kCountBytes);
    out.append(record.substr(at, kept));
    appendNumber(out, blanks, kCountBytes);
    at += kept + blanks;
  }
}

// Fills `into` from a packed record; false when the pieces do not make exactly its length.
bool unpack(std::string_view packed, std::span<char> into) {
  std::size_t in = 0, out = 0;
  while (out < into.size()) {
    if (packed.size() - in < 2 * kCountBytes) return false;
    const std::size_t kept = numberAt(packed, in, kCountBytes);
    if (packed.size() - in - 2 * kCountBytes < kept || into.size() - out < kept) return false;
    std::memcpy(into.data() + out, packed.data() + in + kCountBytes, kept);
    in += kCountBytes + kept;
    out += kept;
    const std::size_t blanks = numberAt(packed, in, kCountBytes);
    in += kCountBytes;
    if (into.size() - out < blanks || kept + blanks == 0) return false;
    std::memset(into.data() + out, ' ', blanks);
    out += blanks;
  }
  return in == packed.size();
}

// No packed record is longer: a piece of fewer than five bytes holds four blanks or more.
std::size_t longestPacked(std::size_t length) {
  return 2 * length + 2 * kCountBytes;
}

}  // namespace

std::unique_ptr<GatheredRecords> GatheredRecords::open(std::size_t length, std::int32_t highest,
                                                       std::size_t bound, std::string workFiles) {
  if (length == 0 || highest < 1) return nullptr;
  const auto window = static_cast<std::int32_t>(
      std::clamp<std::size_t>(bound / length, 1, static_cast<std::size_t>(highest)));
  const auto windows = (static_cast<std::size_t>(highest) + static_cast<std::size_t>(window) - 1) /
                       static_cast<std::size_t>(window);
  if (windows > kMostWindows) return nullptr;
  return std::unique_ptr<GatheredRecords>(new GatheredRecords(length, highest, window, std::move(workFiles)));
}

GatheredRecords::GatheredRecords(std::size_t length, std::int32_t highest, std::int32_t window,
                                 std::string workFiles)
    : length_(length), highest_(highest), window_(window), workFiles_(std::move(workFiles)) {
  work_.resize((static_cast<std::size_t>(highest) + static_cast<std::size_t>(window) - 1) /
               static_cast<std::size_t>(window));
  clearWindow(0);
}

GatheredRecords::~GatheredRecords() {
  for (auto& work : work_) {
    if (!work) continue;
    (void)work->file.close();
    (void)platform::removeFile(work->name);
  }
}

std::size_t GatheredRecords::windowOf(std::int32_t place) const {
  return static_cast<std::size_t>((place - 1) / window_);
}

std::int32_t GatheredRecords::firstOf(std::size_t window) const {
  return static_cast<std::int32_t>(window) * window_ + 1;
}

platform::Status GatheredRecords::add(std::int32_t place, std::string_view bytes) {
  if (place < 1 || place > highest_ || bytes.size() != length_) return {};
  const std::size_t window = windowOf(place);
  if (window == 0) {
    this->place(place, bytes);
    return {};
  }
  auto& work = work_[window];
  if (!work) {
    const std::string name = workFiles_ + std::to_string(window) + ".TMP";
    auto opened = platform::File::open(
        name,
        {.access = platform::Access::ReadWrite, .existing = platform::Existing::Truncate, .scratch = true});
    if (!opened) return opened.error();
    work = std::make_unique<WorkFile>(WorkFile{name, std::move(*opened)});
  }
  entry_.clear();
  appendNumber(entry_, static_cast<std::size_t>(place), kWordBytes);
  appendNumber(entry_, 0, kWordBytes);
  appendPacked(entry_, bytes);
  std::string packedLength;
  appendNumber(packedLength, entry_.size() - kHeadBytes, kWordBytes);
  entry_.replace(kWordBytes, kWordBytes, packedLength);
  return work->file.write(entry_);
}

std::span<char> GatheredRecords::slotOf(std::int32_t place) {
  if (place < first_ || static_cast<std::size_t>(place - first_) >= present_.size()) return {};
  const auto at = static_cast<std::size_t>(place - first_);
  present_[at] = true;
  return std::span(bytes_).subspan(at * length_, length_);
}

void GatheredRecords::place(std::int32_t place, std::string_view bytes) {
  const std::span<char> slot = slotOf(place);
  if (!slot.empty()) std::memcpy(slot.data(), bytes.data(), length_);
}

void GatheredRecords::clearWindow(std::size_t window) {
  first_ = firstOf(window);
  const auto places = static_cast<std::size_t>(std::min(window_, highest_ - first_ + 1));
  bytes_.resize(places * length_);
  present_.assign(places, false);
}

// The entries come back in the order they were added, so a place added twice keeps its last.
platform::Status GatheredRecords::readBack(WorkFile& work) {
  const platform::Error damaged{0, work.name + " is damaged"};
  std::vector<char> chunk(kReadChunk + kHeadBytes + longestPacked(length_));
  std::size_t held = 0;
  if (platform::Status moved = work.file.seek(0); !moved) return moved;
  for (;;) {
    const auto got = work.file.readStraight(std::as_writable_bytes(std::span(chunk).subspan(held)));
    if (!got) return got.error();
    held += *got;
    const std::string_view bytes(chunk.data(), held);
    std::size_t at = 0;
    while (held - at >= kHeadBytes) {
      const std::size_t packed = numberAt(bytes, at + kWordBytes, kWordBytes);
      if (packed > longestPacked(length_)) return damaged;
      if (held - at - kHeadBytes < packed) break;
      const std::span<char> slot = slotOf(static_cast<std::int32_t>(numberAt(bytes, at, kWordBytes)));
      if (slot.empty() || !unpack(bytes.substr(at + kHeadBytes, packed), slot)) return damaged;
      at += kHeadBytes + packed;
    }
    std::memmove(chunk.data(), chunk.data() + at, held - at);
    held -= at;
    if (*got == 0) return held == 0 ? platform::Status{} : platform::Status{damaged};
  }
}

void GatheredRecords::handOnWindow(const Writer& write) const {
  for (std::size_t at = 0; at < present_.size(); ++at)
    if (present_[at])
      write(first_ + static_cast<std::int32_t>(at), std::string_view(bytes_.data() + at * length_, length_));
}

platform::Status GatheredRecords::handOn(const Writer& write) {
  for (std::size_t window = 0; window < work_.size(); ++window) {
    if (window > 0) {
      if (!work_[window]) continue;
      clearWindow(window);
      if (platform::Status read = readBack(*work_[window]); !read) return read;
    }
    handOnWindow(write);
  }
  bytes_ = {};
  present_ = {};
  return {};
}

std::size_t recordLengthOf(int table) {
  return static_cast<std::size_t>(std::max(engine::TABEL[static_cast<std::size_t>(table)].RECORDLENGTE, 0));
}

platform::Status gatherBuffer(GatheredRecords& gathered, int table, std::int32_t place) {
  std::string& buffer = engine::TABELRECORD[static_cast<std::size_t>(table)];
  buffer.resize(recordLengthOf(table), ' ');
  return gathered.add(place, buffer);
}

platform::Status writeInRecordOrder(GatheredRecords& gathered, int table,
                                    const std::function<void(std::int32_t place, bool written)>& done) {
  return gathered.handOn([&](std::int32_t place, std::string_view bytes) {
    engine::TABELRECORD[static_cast<std::size_t>(table)].assign(bytes);
    done(place, static_cast<bool>(engine::RecordSchrijf(table, place, engine::Keeping::NotKept)));
  });
}

}  // namespace tolbrix::exchange::ascii
