#include "exchange/ascii/import_gathering.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/files/folder.h"

namespace tolbrix::exchange::ascii {
namespace {

// A work file's entry: the place as four bytes, lowest first, then the record.
constexpr std::size_t kPlaceBytes = 4;
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

void appendPlace(std::string& entry, std::int32_t place) {
  const auto value = static_cast<std::uint32_t>(place);
  for (std::size_t k = 0; k < kPlaceBytes; ++k) entry += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::int32_t placeAt(const char* bytes) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < kPlaceBytes; ++k)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
  return static_cast<std::int32_t>(value);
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
  std::string entry;
  entry.reserve(kPlaceBytes + length_);
  appendPlace(entry, place);
  entry.append(bytes);
  return work->file.write(entry);
}

void GatheredRecords::place(std::int32_t place, std::string_view bytes) {
  if (place < first_ || static_cast<std::size_t>(place - first_) >= present_.size()) return;
  const auto at = static_cast<std::size_t>(place - first_);
  std::memcpy(bytes_.data() + at * length_, bytes.data(), length_);
  present_[at] = true;
}

void GatheredRecords::clearWindow(std::size_t window) {
  first_ = firstOf(window);
  const auto places = static_cast<std::size_t>(std::min(window_, highest_ - first_ + 1));
  bytes_.resize(places * length_);
  present_.assign(places, false);
}

// The entries come back in the order they were added, so a place added twice keeps its last.
platform::Status GatheredRecords::readBack(WorkFile& work) {
  const std::size_t entry = kPlaceBytes + length_;
  std::vector<char> chunk(std::max<std::size_t>(1, kReadChunk / entry) * entry);
  if (platform::Status moved = work.file.seek(0); !moved) return moved;
  for (;;) {
    const auto got = work.file.readStraight(std::as_writable_bytes(std::span(chunk)));
    if (!got) return got.error();
    for (std::size_t at = 0; at + entry <= *got; at += entry)
      place(placeAt(chunk.data() + at), std::string_view(chunk.data() + at + kPlaceBytes, length_));
    if (*got < chunk.size()) return {};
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

}  // namespace tolbrix::exchange::ascii
