#include "installer/tqit/sources.h"

#include "archiver/lha/entry.h"
#include "base/text/crc.h"
#include "installer/sumward/sumward.h"
#include "installer/tqit/dos_paths.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::tqit {

namespace {

constexpr std::size_t kBlock = 4096;

struct Summer {
  std::uint16_t crc16 = 0;
  std::uint32_t crc32 = 0xFFFFFFFFu;
  void add(std::string_view bytes) {
    crc16 = base::UPDATECRC16(crc16, bytes);
    crc32 = base::UPDATECRC32(crc32, bytes);
  }
  Sums texts() const { return {hex(crc16, 4), hex(~crc32, 8)}; }
};

// Reads a file in blocks and hands each to `use`; false when it cannot be read.
template <typename Use>
bool readBlocks(const std::string& path, Use use) {
  auto file = platform::File::open(path, {});
  if (!file) return false;
  std::string block(kBlock, '\0');
  for (;;) {
    auto got = file->read(std::as_writable_bytes(std::span<char>(block.data(), block.size())));
    if (!got) return false;
    if (*got == 0) break;
    if (!use(std::string_view(block.data(), *got))) return false;
    if (*got < kBlock) break;
  }
  return file->close().ok();
}

}  // namespace

std::string hex(std::uint32_t value, int width) {
  return installer::hexDigits(value, width);
}

std::uint32_t dosTimeOf(std::int64_t unixSeconds) {
  return archiver::dosTimeFromUnix(static_cast<std::time_t>(unixSeconds));
}
std::int64_t unixOf(std::uint32_t dosTime) {
  return archiver::unixFromDosTime(dosTime);
}

std::optional<Sums> FileSource::sums() {
  if (!sums_) sums_ = computeSums();
  return sums_;
}

std::string RealFile::name() const {
  return fileNameOf(path_);
}

std::optional<std::int64_t> RealFile::size() {
  const auto entry = platform::describe(path_);
  if (!entry || entry->folder) return std::nullopt;
  return static_cast<std::int64_t>(entry->size);
}

std::uint32_t RealFile::time() {
  if (!time_) {
    const auto entry = platform::describe(path_);
    if (!entry) return 0;
    time_ = dosTimeOf(entry->modified);
  }
  return *time_;
}

bool RealFile::sameName(const std::string& name) const {
  return upper(name) == path_;
}

std::optional<Sums> RealFile::computeSums() {
  Summer summer;
  if (!readBlocks(path_, [&](std::string_view bytes) {
        summer.add(bytes);
        return true;
      }))
    return std::nullopt;
  return summer.texts();
}

bool RealFile::appendTo(const std::string& path) {
  auto target =
      platform::File::open(path, {platform::Access::ReadWrite, platform::Existing::MustExist, true});
  if (!target) return false;
  const bool copied = readBlocks(path_, [&](std::string_view bytes) { return target->write(bytes).ok(); });
  return target->close().ok() && copied;
}

bool RealFile::copyTo(const std::string& path) {
  if (platform::describe(path)) return false;
  if (!platform::copyFile(path_, path).ok()) {
    (void)platform::removeFile(path);
    return false;
  }
  return true;
}

ArchiveFile::ArchiveFile(archiver::LhaReader& reader, std::string archive, std::size_t index)
    : reader_(reader), archive_(std::move(archive)), index_(index) {
  reader_.ReadHeader(index_);
  name_ = upper(reader_.EntryName());
  size_ = reader_.UnpackedSize();
  time_ = reader_.EntryTime();
}

bool ArchiveFile::sameName(const std::string& name) const {
  return name.find('>') != std::string::npos ? upper(name) == fullName() : upper(name) == name_;
}

bool ArchiveFile::extract(const archiver::ExtractSink& sink) {
  reader_.ReadHeader(index_);
  if (!reader_.HasEntry()) return false;
  return reader_.Extract(sink) == archiver::ExtractResult::Done;
}

std::optional<Sums> ArchiveFile::computeSums() {
  Summer summer;
  const bool done = extract([&](archiver::ExtractEvent event, std::string_view bytes) {
    if (event == archiver::ExtractEvent::Data) summer.add(bytes);
  });
  if (!done) return std::nullopt;
  return summer.texts();
}

bool ArchiveFile::appendTo(const std::string& path) {
  auto target =
      platform::File::open(path, {platform::Access::ReadWrite, platform::Existing::MustExist, true});
  if (!target) return false;
  bool written = true;
  const bool done = extract([&](archiver::ExtractEvent event, std::string_view bytes) {
    if (event == archiver::ExtractEvent::Data && written) written = target->write(bytes).ok();
  });
  return target->close().ok() && done && written;
}

bool ArchiveFile::copyTo(const std::string& path) {
  auto target = platform::File::open(path, {platform::Access::Write, platform::Existing::Truncate});
  if (!target) return false;
  bool written = true;
  const bool done = extract([&](archiver::ExtractEvent event, std::string_view bytes) {
    if (event == archiver::ExtractEvent::Data && written) written = target->write(bytes).ok();
  });
  const bool closed = target->close().ok();
  if (!done || !written || !closed) {
    (void)platform::removeFile(path);
    return false;
  }
  return platform::setModified(path, unixOf(time_)).ok();
}

FileSource* Sources::find(const std::string& name) const {
  for (const auto& source : sources_)
    if (source->sameName(name)) return source.get();
  return nullptr;
}

FileSource* Sources::resolve(const std::string& name, const std::string& current) {
  if (auto* found = find(name)) return found;
  if (name.find('>') != std::string::npos) return nullptr;
  const std::string path = absolutePath(name, current);
  if (auto* found = find(path)) return found;
  sources_.push_back(std::make_unique<RealFile>(path));
  return sources_.back().get();
}

}  // namespace tolbrix::tqit
