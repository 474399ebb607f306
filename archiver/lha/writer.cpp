#include "archiver/lha/writer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "archiver/lha/bytes.h"
#include "archiver/lha/crc16.h"
#include "archiver/lha/encoder.h"
#include "archiver/lha/entry.h"
#include "archiver/lha/method.h"

namespace tolbrix::archiver {
namespace {

constexpr std::uint8_t kLevel2 = 2;
constexpr char kSystemMsDos = 'M';
constexpr std::uint8_t kExtensionHeaderCrc = 0x00;
constexpr std::uint8_t kExtensionFileName = 0x01;
constexpr std::size_t kStoreBlock = std::size_t{1} << 20;

void appendExtension(std::string& header, std::uint8_t type, std::string_view data) {
  appendLittle(header, static_cast<std::uint32_t>(data.size() + 3), 2);  // closes the previous link
  header.push_back(static_cast<char>(type));
  header.append(data);
}

// A level-2 header: the fixed 26 bytes, a header CRC and the file name as extensions, the
// closing zero link, and a pad byte when the size would otherwise start with a zero byte,
// which older readers take for the end of the archive.
std::string levelTwoHeader(std::string_view name, Method method, std::size_t packed, std::size_t unpacked,
                           std::time_t modified, std::uint16_t dataCrc) {
  std::string header;
  appendLittle(header, 0, 2);
  header.append(methodName(method));
  appendLittle(header, static_cast<std::uint32_t>(packed), 4);
  appendLittle(header, static_cast<std::uint32_t>(unpacked), 4);
  appendLittle(header, static_cast<std::uint32_t>(modified), 4);
  header.push_back(static_cast<char>(kAttributeArchive));
  header.push_back(static_cast<char>(kLevel2));
  appendLittle(header, dataCrc, 2);
  header.push_back(kSystemMsDos);
  const std::size_t crcAt = header.size() + 3;
  appendExtension(header, kExtensionHeaderCrc, std::string(2, '\0'));
  appendExtension(header, kExtensionFileName, name);
  appendLittle(header, 0, 2);
  if ((header.size() & 0xFFu) == 0) header.push_back('\0');
  putLittle(header, 0, static_cast<std::uint32_t>(header.size()), 2);
  putLittle(header, crcAt, updateArcCrc(0, header), 2);
  return header;
}

}  // namespace

LhaWriter::LhaWriter(std::filesystem::path archive) : archive_(std::move(archive)) {
  partial_ = archive_;
  partial_ += ".part";
}

LhaWriter::~LhaWriter() {
  if (!out_.is_open()) return;
  out_.close();
  std::error_code ignored;
  std::filesystem::remove(partial_, ignored);
}

platform::Error LhaWriter::failure(const std::string& what) const {
  const int code = errno;
  return platform::Error{code, what + ": " + archive_.string() +
                                   (code != 0 ? std::string(" (") + std::strerror(code) + ")" : "")};
}

platform::Status LhaWriter::open() {
  errno = 0;
  out_.open(partial_, std::ios::binary | std::ios::trunc);
  if (!out_) return failure("Cannot create the archive");
  return {};
}

// An entry's bytes, read from the start as often as the writer needs them: once to pack,
// and again to store them when packing does not pay.
class LhaWriter::Contents {
 public:
  Contents(std::uint64_t size, std::string label) : size_(size), label_(std::move(label)) {}
  virtual ~Contents() = default;
  Contents(const Contents&) = delete;
  Contents& operator=(const Contents&) = delete;

  std::uint64_t size() const { return size_; }
  // What a message names when the bytes cannot be read.
  const std::string& label() const { return label_; }
  // Starts again from the first byte; false when the bytes cannot be read.
  virtual bool restart() = 0;
  // Up to `room` bytes, never beyond the size; 0 at the end or on a failure.
  virtual std::size_t read(char* into, std::size_t room) = 0;
  // Whether reading failed, or ended before the size.
  virtual bool failed() const = 0;

 private:
  std::uint64_t size_;
  std::string label_;
};

class LhaWriter::FileContents : public LhaWriter::Contents {
 public:
  FileContents(const std::filesystem::path& file, std::uint64_t size)
      : Contents(size, file.string()), file_(file) {}

  bool restart() override {
    in_.close();
    in_.clear();
    errno = 0;
    in_.open(file_, std::ios::binary);
    left_ = size();
    short_ = false;
    return in_.is_open();
  }
  std::size_t read(char* into, std::size_t room) override {
    const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(room, left_));
    if (want == 0) return 0;
    in_.read(into, want);
    const auto got = static_cast<std::size_t>(in_.gcount());
    left_ -= got;
    short_ = short_ || got < static_cast<std::size_t>(want);
    return got;
  }
  bool failed() const override { return in_.bad() || short_; }

 private:
  std::filesystem::path file_;
  std::ifstream in_;
  std::uint64_t left_ = 0;
  bool short_ = false;
};

class LhaWriter::ByteContents : public LhaWriter::Contents {
 public:
  ByteContents(std::string_view name, std::string_view bytes)
      : Contents(bytes.size(), std::string(name)), bytes_(bytes) {}

  bool restart() override {
    at_ = 0;
    return true;
  }
  std::size_t read(char* into, std::size_t room) override {
    const std::size_t count = std::min(room, bytes_.size() - at_);
    std::memcpy(into, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }
  bool failed() const override { return false; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

platform::Status LhaWriter::addFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return platform::Error{error.value(), "Cannot read " + file.string()};
  const auto stamp = std::filesystem::last_write_time(file, error);
  if (error) return platform::Error{error.value(), "Cannot read the time of " + file.string()};
  const auto system = std::chrono::file_clock::to_sys(stamp);
  FileContents contents(file, size);
  if (!contents.restart()) return platform::Error{errno, "Cannot read " + file.string()};
  return addContents(file.filename().string(), contents, std::chrono::system_clock::to_time_t(system));
}

platform::Status LhaWriter::addBytes(std::string_view name, std::string_view data, std::time_t modified) {
  ByteContents contents(name, data);
  return addContents(name, contents, modified);
}

platform::Status LhaWriter::addContents(std::string_view name, Contents& contents, std::time_t modified) {
  if (!out_.is_open()) return platform::Error{0, "The archive is not open: " + archive_.string()};
  if (name.empty() || name.size() > kMaxStoredName || name.find_first_of("/\\") != std::string_view::npos)
    return platform::Error{0, "Cannot store the name " + std::string(name) + " in " + archive_.string()};
  if (contents.size() > kMaxEntrySize)
    return platform::Error{0, std::string(name) + " is too large for an archive"};
  const auto size = static_cast<std::size_t>(contents.size());
  // The header's length does not depend on the sizes and the CRC, so a first one holds the
  // place of the finished one.
  errno = 0;
  const auto start = out_.tellp();
  const std::string placeholder = levelTwoHeader(name, Method::Lh5, 0, 0, modified, 0);
  out_.write(placeholder.data(), static_cast<std::streamsize>(placeholder.size()));
  if (!out_) return failure("Cannot write the archive");

  std::uint16_t crc = 0;
  std::uint64_t packed = 0;
  Method method = Method::Lh5;
  if (!pack(contents, crc, packed) || packed >= size) {
    if (contents.failed()) return platform::Error{errno, "Cannot read " + contents.label()};
    if (!out_) return failure("Cannot write the archive");
    out_.seekp(start + static_cast<std::streamoff>(placeholder.size()));
    if (!contents.restart() || !store(contents, crc)) {
      if (!out_) return failure("Cannot write the archive");
      return platform::Error{errno, "Cannot read " + contents.label()};
    }
    method = Method::Stored;
    packed = size;
  }
  if (contents.failed()) return platform::Error{errno, "Cannot read " + contents.label()};
  const auto end = out_.tellp();
  const std::string header = levelTwoHeader(name, method, packed, size, modified, crc);
  out_.seekp(start);
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  out_.seekp(end);
  if (!out_) return failure("Cannot write the archive");
  return {};
}

// Packs the contents into the archive as they are read. Stops, false, as soon as the packed
// bytes would reach the contents' size: the entry is then stored instead.
bool LhaWriter::pack(Contents& contents, std::uint16_t& crc, std::uint64_t& packed) {
  const InputSource input = [&](char* into, std::size_t room) {
    const std::size_t got = contents.read(into, room);
    crc = updateArcCrc(crc, std::string_view(into, got));
    return got;
  };
  const PackedSink output = [&](std::string_view bytes) {
    if (packed + bytes.size() >= contents.size()) return false;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    packed += bytes.size();
    return static_cast<bool>(out_);
  };
  return encodeLh5(input, output) == PackResult::Done && !contents.failed();
}

// Copies the contents into the archive unchanged, over whatever packing had written.
bool LhaWriter::store(Contents& contents, std::uint16_t& crc) {
  crc = 0;
  std::string block(kStoreBlock, '\0');
  while (const std::size_t got = contents.read(block.data(), block.size())) {
    const std::string_view bytes(block.data(), got);
    crc = updateArcCrc(crc, bytes);
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) return false;
  }
  return !contents.failed();
}

platform::Status LhaWriter::finish() {
  if (!out_.is_open()) return platform::Error{0, "The archive is not open: " + archive_.string()};
  errno = 0;
  out_.put('\0');
  out_.flush();
  if (!out_) return failure("Cannot write the archive");
  out_.close();
  if (out_.fail()) return failure("Cannot close the archive");
  std::error_code error;
  std::filesystem::rename(partial_, archive_, error);
  if (error) {
    std::filesystem::remove(partial_, error);
    return platform::Error{error.value(), "Cannot name the archive " + archive_.string()};
  }
  return {};
}

}  // namespace tolbrix::archiver
