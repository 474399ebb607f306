#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/files/drive_path.h"
#include "platform/files/folder_names.h"
#include "platform/files/open_files.h"

namespace tolbrix::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// A file written at length is started on its way to the disk every so many bytes, so that its
// flush at the end waits for the last stretch alone instead of for the whole file. The request
// is made beside the writer: on a busy disk it waits for room in the disk's queue, at times for
// more than a second, while the writer has its next bytes to work out.
constexpr std::uint64_t kWritebackStep = 8 * 1024 * 1024;
constexpr std::size_t kPageSize = 4096;
constexpr mode_t kNewFileMode = 0666;

Error errorOn(std::string_view name, int code, std::string_view what) {
  std::string message(name);
  message.append(": ").append(what);
  if (code != 0) message.append(": ").append(std::strerror(code));
  return Error{code, message};
}

bool tryLock(int descriptor) {
  return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

int openFlags(const OpenOptions& options) {
  switch (options.access) {
    case Access::Read:
      return O_RDONLY | O_CLOEXEC;
    case Access::Write:
      return O_WRONLY | O_CLOEXEC;
    case Access::ReadWrite:
      return O_RDWR | O_CLOEXEC;
  }
  return O_RDONLY | O_CLOEXEC;
}

// A new file that must be locked before anyone can see it is made nameless, locked, and then
// given its name; linking fails rather than replace a file that appeared meanwhile.
int createLocked(const fs::path& path, int flags) {
  const int descriptor =
      ::open(path.parent_path().c_str(), (flags & ~O_ACCMODE) | O_RDWR | O_TMPFILE, kNewFileMode);
  if (descriptor >= 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (tryLock(descriptor) &&
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return descriptor;
    }
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
    return -1;
  }
  // Without nameless files: a hidden name beside the file, locked, then linked to its name.
  const fs::path hidden =
      path.parent_path() / ("." + path.filename().string() + ".new" + std::to_string(::getpid()));
  const int fallback = ::open(hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (fallback < 0) return -1;
  const bool linked = tryLock(fallback) && ::link(hidden.c_str(), path.c_str()) == 0;
  const int saved = errno;
  ::unlink(hidden.c_str());
  if (linked) return fallback;
  ::close(fallback);
  errno = saved;
  return -1;
}

}  // namespace

File::File(int descriptor, std::string name, const OpenOptions& options)
    : descriptor_(descriptor),
      name_(std::move(name)),
      append_(options.append),
      writable_(options.access != Access::Read),
      scratch_(options.scratch) {
  open_files::opened(descriptor_);
}

File::~File() {
  if (isOpen()) (void)close();
}

File::File(File&& other) noexcept {
  *this = std::move(other);
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (isOpen()) (void)close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    name_ = std::move(other.name_);
    position_ = other.position_;
    append_ = other.append_;
    writable_ = other.writable_;
    scratch_ = other.scratch_;
    locked_ = std::exchange(other.locked_, false);
    shared_ = std::exchange(other.shared_, false);
    buffer_ = std::move(other.buffer_);
    bufferStart_ = other.bufferStart_;
    handedOver_ = std::exchange(other.handedOver_, 0);
    writeback_ = std::move(other.writeback_);
    readAhead_ = std::move(other.readAhead_);
    readStart_ = other.readStart_;
  }
  return *this;
}

Result<File> File::open(std::string_view name, const OpenOptions& options) {
  const auto path = toLinuxPath(name);
  if (!path) return errorOn(name, 0, "no such drive, or the path leaves its drive");
  const int flags = openFlags(options);
  const bool writing = options.access != Access::Read;

  struct stat info {};
  const bool exists = ::stat(path->c_str(), &info) == 0;
  if (!exists && (errno != ENOENT || options.existing == Existing::MustExist || !writing)) {
    return errorOn(name, errno == 0 ? ENOENT : errno, "cannot open");
  }
  if (exists && S_ISDIR(info.st_mode)) return errorOn(name, EISDIR, "cannot open");
  // Read-only is the owner's write bit, and it binds root as well.
  if (exists && writing && (info.st_mode & S_IWUSR) == 0) return errorOn(name, EACCES, "is read-only");

  int descriptor = -1;
  bool lockedAtCreation = false;
  if (!exists && options.lockHead) {
    descriptor = createLocked(*path, flags);
    lockedAtCreation = descriptor >= 0;
    if (descriptor < 0 && errno == EEXIST) return open(name, options);
  } else {
    descriptor = ::open(path->c_str(), flags | (exists ? 0 : O_CREAT), kNewFileMode);
  }
  if (descriptor < 0) return errorOn(name, errno, "cannot open");
  if (!exists) folder_names::added(*path);

  File file(descriptor, std::string(name), options);
  if (options.lockHead && !lockedAtCreation && !file.lock()) return errorOn(name, EWOULDBLOCK, "is in use");
  file.locked_ = options.lockHead;
  if (options.shareHead && !options.lockHead) {
    if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0) return errorOn(name, EWOULDBLOCK, "is in use");
    file.shared_ = true;
  }

  // Emptying comes only after the write check and the lock: a file held by another handle is
  // never destroyed by an open that then fails.
  if (exists && options.existing == Existing::Truncate && S_ISREG(info.st_mode)) {
    const bool heldHere = file.locked_;
    if (!heldHere && !tryLock(descriptor)) return errorOn(name, EWOULDBLOCK, "is in use");
    const bool emptied = ::ftruncate(descriptor, 0) == 0;
    const int code = errno;
    if (!heldHere) ::flock(descriptor, LOCK_UN);
    if (!emptied) return errorOn(name, code, "cannot empty");
  }
  if (options.append) {
    const auto length = file.size();
    if (!length) return length.error();
    file.position_ = *length;
  }
  return file;
}

Error File::failure(const char* what) const {
  return errorOn(name_, errno, what);
}

Status File::headAvailable(std::uint64_t offset, std::uint64_t length) const {
  if (locked_ || shared_ || length == 0 || offset >= kHeadBytes) return {};
  if (::flock(descriptor_, LOCK_SH | LOCK_NB) != 0)
    return errorOn(name_, EWOULDBLOCK, "is locked by another user");
  ::flock(descriptor_, LOCK_UN);
  return {};
}

Result<std::size_t> File::readDirect(std::span<std::byte> into) {
  for (;;) {
    const ssize_t got = ::pread(descriptor_, into.data(), into.size(), static_cast<off_t>(position_));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return failure("cannot read");
  }
}

Result<std::size_t> File::read(std::span<std::byte> into) {
  if (Status flushed = flushBuffer(); !flushed) return flushed.error();
  if (Status free = headAvailable(position_, into.size()); !free) return free.error();
  std::size_t done = 0;
  while (done < into.size()) {
    const bool buffered = position_ >= readStart_ && position_ < readStart_ + readAhead_.size();
    if (buffered) {
      const std::size_t offset = position_ - readStart_;
      const std::size_t count = std::min(into.size() - done, readAhead_.size() - offset);
      std::memcpy(into.data() + done, readAhead_.data() + offset, count);
      done += count;
      position_ += count;
      continue;
    }
    // A read that goes on where the last one ended fills the whole buffer; one elsewhere, as a
    // record file is read, takes a page, so that reading one record does not copy a buffer full.
    // A page or more read elsewhere goes straight to its place: through the buffer it would be
    // copied twice.
    const bool goesOn = !readAhead_.empty() && position_ == readStart_ + readAhead_.size();
    if (!goesOn && into.size() - done >= kPageSize) {
      const auto got = readDirect(into.subspan(done));
      if (!got) return got.error();
      if (*got == 0) break;
      done += *got;
      position_ += *got;
      continue;
    }
    const std::size_t wanted =
        goesOn ? kBufferSize : std::min(kBufferSize, std::max(into.size() - done, kPageSize));
    readAhead_.resize(wanted);
    const ssize_t got = ::pread(descriptor_, readAhead_.data(), wanted, static_cast<off_t>(position_));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      readAhead_.clear();
      return failure("cannot read");
    }
    readAhead_.resize(static_cast<std::size_t>(got));
    readStart_ = position_;
    if (got == 0) break;
  }
  return done;
}

Result<std::size_t> File::readStraight(std::span<std::byte> into) {
  if (Status flushed = flushBuffer(); !flushed) return flushed.error();
  if (Status free = headAvailable(position_, into.size()); !free) return free.error();
  std::size_t done = 0;
  while (done < into.size()) {
    const auto got = readDirect(into.subspan(done));
    if (!got) return got.error();
    if (*got == 0) break;
    done += *got;
    position_ += *got;
  }
  return done;
}

Status File::write(std::span<const std::byte> bytes) {
  return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status File::write(std::string_view bytes) {
  if (!writable_) return errorOn(name_, EBADF, "is open for reading only");
  if (append_ && buffer_.empty()) {
    const auto length = size();
    if (!length) return length.error();
    position_ = *length;
  }
  if (!buffer_.empty() && position_ != bufferStart_ + buffer_.size()) {
    if (Status flushed = flushBuffer(); !flushed) return flushed;
  }
  if (buffer_.empty()) bufferStart_ = position_;
  readAhead_.clear();
  buffer_.append(bytes);
  position_ += bytes.size();
  if (buffer_.size() >= kBufferSize) return flushBuffer();
  return {};
}

Status File::flushBuffer() {
  if (buffer_.empty()) return {};
  if (Status free = headAvailable(bufferStart_, buffer_.size()); !free) {
    buffer_.clear();
    return free;
  }
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t put = ::pwrite(descriptor_, buffer_.data() + done, buffer_.size() - done,
                                 static_cast<off_t>(bufferStart_ + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const Error error = failure("cannot write");
      buffer_.clear();
      return error;
    }
    done += static_cast<std::size_t>(put);
  }
  handedOver_ += buffer_.size();
  buffer_.clear();
  if (handedOver_ >= kWritebackStep && !scratch_) startWriteback();
  return {};
}

// Only a hint: what it starts, the flush still waits for and checks. While one request is under
// way the next is left out; the one after it takes the bytes written meanwhile.
void File::startWriteback() {
  handedOver_ = 0;
  const auto hint = [descriptor = descriptor_] {
    (void)::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  };
  if (writeback_.valid() && writeback_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  try {
    writeback_ = std::async(std::launch::async, hint);
  } catch (const std::system_error&) {
    hint();  // no thread to be had: the writer makes the request itself
  }
}

// The descriptor stays open until its request has been made.
void File::awaitWriteback() {
  if (writeback_.valid()) writeback_.get();
}

// The buffer waits: a write that does not go on where it ends, a read, a flush and a close hand
// it to the system, so that a record file written in order, each record after a seek, is still
// written a buffer at a time.
Status File::seek(std::uint64_t offset) {
  position_ = offset;
  return {};
}

Result<std::uint64_t> File::size() const {
  struct stat info {};
  if (::fstat(descriptor_, &info) != 0) return failure("cannot tell the size");
  return std::max(static_cast<std::uint64_t>(info.st_size), bufferStart_ + buffer_.size());
}

Status File::truncate(std::uint64_t length) {
  if (Status flushed = flushBuffer(); !flushed) return flushed;
  readAhead_.clear();
  if (!writable_) return errorOn(name_, EBADF, "is open for reading only");
  if (::ftruncate(descriptor_, static_cast<off_t>(length)) != 0) return failure("cannot change the length");
  return {};
}

Status File::flush() {
  if (Status flushed = flushBuffer(); !flushed) return flushed;
  awaitWriteback();
  handedOver_ = 0;
  if (::fsync(descriptor_) != 0 && errno != EINVAL && errno != EROFS)
    return failure("cannot write to the disk");
  return {};
}

Status File::handOver() {
  if (Status flushed = flushBuffer(); !flushed) return flushed;
  awaitWriteback();
  handedOver_ = 0;
  (void)::sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);  // only a hint
  return {};
}

bool File::lock() {
  if (!locked_) locked_ = tryLock(descriptor_);
  return locked_;
}

void File::unlock() {
  if (!locked_) return;
  (void)flushBuffer();
  ::flock(descriptor_, LOCK_UN);
  locked_ = false;
}

Result<std::int64_t> File::modified() const {
  struct stat info {};
  if (::fstat(descriptor_, &info) != 0) return failure("cannot read the time");
  return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

Status File::probeWrite() const {
  struct stat info {};
  if (!writable_) return errorOn(name_, EBADF, "is open for reading only");
  if (::fstat(descriptor_, &info) != 0) return failure("cannot read the attributes");
  if ((info.st_mode & S_IWUSR) == 0) return errorOn(name_, EACCES, "is read-only");
  return {};
}

Status File::setModified(std::int64_t seconds) {
  if (Status probe = probeWrite(); !probe) return probe;
  if (Status flushed = flushBuffer(); !flushed) return flushed;
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  if (::futimens(descriptor_, times) != 0) return failure("cannot set the time");
  return {};
}

Status File::close() {
  if (!isOpen()) return {};
  Status result = flushBuffer();
  awaitWriteback();
  if (locked_ || shared_) ::flock(descriptor_, LOCK_UN);
  open_files::closed(descriptor_);
  if (::close(std::exchange(descriptor_, -1)) != 0 && result.ok()) result = failure("cannot close");
  locked_ = shared_ = false;
  readAhead_.clear();
  return result;
}

}  // namespace tolbrix::platform
