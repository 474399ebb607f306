// One open file of the host system: buffered reads and writes at 64-bit offsets, a lock of its
// head, flushing to the disk, and its modification time in whole seconds. Every failure
// reaches the caller, also that of a write that only a flush or close can tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::platform {

enum class Access { Read, Write, ReadWrite };

enum class Existing {
  Keep,      // open as it is; create it empty when missing
  Truncate,  // create it when missing, empty it when it exists
  MustExist  // fail when missing
};

struct OpenOptions {
  Access access = Access::Read;
  Existing existing = Existing::MustExist;
  bool append = false;     // every write goes to the end
  bool lockHead = false;   // take the exclusive lock before the file can be emptied or is visible
  bool shareHead = false;  // take a shared lock: other readers may share it, an exclusive holder not
  bool scratch = false;    // a short-lived file: what is written stays in the system's cache, unasked
};

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // name is a DOS path (drive_path.h). A read-only file refuses write access, root included.
  static Result<File> open(std::string_view name, const OpenOptions& options);

  bool isOpen() const { return descriptor_ >= 0; }
  const std::string& name() const { return name_; }

  Result<std::size_t> read(std::span<std::byte> into);  // fewer bytes only at the end
  // As read, but straight from the system into the bytes given, whatever their size: for a
  // caller that keeps what it reads, so that a small read elsewhere copies no page beside it.
  Result<std::size_t> readStraight(std::span<std::byte> into);
  Status write(std::span<const std::byte> bytes);
  Status write(std::string_view bytes);
  Status seek(std::uint64_t offset);  // 0-based
  std::uint64_t position() const { return position_; }
  Result<std::uint64_t> size() const;
  Status truncate(std::uint64_t length);
  Status flush();  // writes the buffer and fsyncs
  // Writes the buffer and asks the disk for the file's bytes without waiting for them: a flush
  // later, on this handle or another of the same file, then finds little or nothing left to do.
  // A scratch file's bytes are only handed to the system.
  Status handOver();
  // From now on the file's bytes go to the disk when the system sends them, as with
  // OpenOptions::scratch, never asked for early.
  void leaveWritebackToSystem() { scratch_ = true; }

  // The exclusive head lock: flock on this handle, so it conflicts with every other handle, in
  // this process or another. Another handle then cannot read or write the first kHeadBytes.
  bool lock();  // false when another handle holds it
  void unlock();
  bool locked() const { return locked_; }
  static constexpr std::uint64_t kHeadBytes = 1024;

  Result<std::int64_t> modified() const;     // seconds since 1970, UTC
  Status setModified(std::int64_t seconds);  // whole seconds; fails on a handle that may not change the file
  Status probeWrite() const;                 // succeeds only on a handle that may change the file

  Status close();  // a failed write or close reaches the caller
  int descriptor() const { return descriptor_; }

 private:
  File(int descriptor, std::string name, const OpenOptions& options);
  Status flushBuffer();
  void startWriteback();
  void awaitWriteback();
  Result<std::size_t> readDirect(std::span<std::byte> into);  // at the position, past the buffer
  Status headAvailable(std::uint64_t offset, std::uint64_t length) const;
  Error failure(const char* what) const;

  int descriptor_ = -1;
  std::string name_;
  std::uint64_t position_ = 0;
  bool append_ = false;
  bool writable_ = false;
  bool locked_ = false;
  bool shared_ = false;            // holds the shared lock of shareHead
  bool scratch_ = false;           // never asks the disk for the bytes written early
  std::string buffer_;             // bytes written but not yet handed to the system
  std::uint64_t bufferStart_ = 0;  // offset of buffer_'s first byte
  std::uint64_t handedOver_ = 0;   // bytes handed to the system since the disk was last asked for them
  std::future<void> writeback_;    // the request to the disk under way, if any
  std::string readAhead_;          // bytes read from the system but not yet taken
  std::uint64_t readStart_ = 0;    // offset of readAhead_'s first byte
};

}  // namespace tolbrix::platform
