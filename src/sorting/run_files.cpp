#include "sorting/run_files.h"

#include <algorithm>
#include <span>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"

namespace tolbrix::sorting {
namespace {

constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kReadChunk = 1 << 16;
constexpr std::size_t kWriteChunk = 1 << 16;

}  // namespace

std::string runFileName(int run) {
  return base::TEMPPATH + "TQ-" + std::to_string(run) + ".TMP";
}

std::string mergeBufferName() {
  return base::TEMPPATH + "TQ-BUF.TMP";
}

std::string keyWorkFileName() {
  return base::TEMPPATH + "TQ-INDEX.TMP";
}

void appendKeyRecord(std::string& out, std::string_view key) {
  const std::size_t length = std::min(key.size(), kLongestKey);
  out += static_cast<char>(length & 0xFF);
  out += static_cast<char>(length >> 8);
  out.append(key.substr(0, length));
}

std::string keyRecord(std::string_view key) {
  std::string record;
  record.reserve(kLengthBytes + std::min(key.size(), kLongestKey));
  appendKeyRecord(record, key);
  return record;
}

platform::Status KeyWriter::add(std::string_view key) {
  appendKeyRecord(pending_, key);
  if (pending_.size() < kWriteChunk) return {};
  auto written = base::writeBytes(file_, pending_);
  pending_.clear();
  return written;
}

platform::Status KeyWriter::finish(bool withEndMark) {
  if (withEndMark) pending_ += endOfRun();
  auto written = base::writeBytes(file_, pending_);
  pending_.clear();
  return written;
}

KeyReader::KeyReader(int file) : file_(file) {
  ended_ = !base::seekByte(file_, 1).ok();
}

// The bytes not yet taken move to the front of the buffer, and the file's next bytes are read
// straight in behind them.
bool KeyReader::fill(std::size_t wanted) {
  while (end_ - at_ < wanted) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= at_;
    at_ = 0;
    buffer_.resize(std::max({buffer_.size(), kReadChunk, wanted}));
    const auto room = std::as_writable_bytes(std::span(buffer_)).subspan(end_);
    auto got = base::readStraightInto(file_, room);
    if (!got.ok() || *got == 0) return false;
    end_ += *got;
  }
  return true;
}

bool KeyReader::next(std::string_view& key) {
  if (ended_ || !fill(kLengthBytes)) return false;
  const auto low = static_cast<unsigned char>(buffer_[at_]);
  const auto high = static_cast<unsigned char>(buffer_[at_ + 1]);
  const auto length = static_cast<std::int16_t>(low | (high << 8));
  if (length <= 0 || !fill(kLengthBytes + static_cast<std::size_t>(length))) {
    ended_ = true;
    return false;
  }
  key = std::string_view(buffer_.data() + at_ + kLengthBytes, static_cast<std::size_t>(length));
  at_ += kLengthBytes + static_cast<std::size_t>(length);
  consumed_ += kLengthBytes + static_cast<std::size_t>(length);
  return true;
}

}  // namespace tolbrix::sorting
