// Every file of the program is opened through OpenenBestand, which turns the mode, access and
// lock letters into an open of the platform layer and gives a file number from 1 to 255, and
// closed through SluitenBestand. A printer or serial port opened for output ("LPT1:") goes
// where devices.ini sends it, not to a file of that name. Reads and writes address the file by that number:
// text lines (read with CR LF or LF, written with CR LF), bytes at 1-based positions, and fixed-length
// records numbered from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace tolbrix::base {

constexpr int kMaxFileNumber = 255;

// The file number, or 0 when the file cannot be opened. A letter combination outside the
// table of modes ends the program (fatal, "TQ-COM2").
int OpenenBestand(std::string_view name, std::string_view mode, std::string_view access,
                  std::string_view lock, int recordLength = 0);
// A port opened for output as OpenenBestand opens it, with the reason when it cannot be.
platform::Result<int> openPortOutput(std::string_view port);
// Releases the head lock and closes; a number of 0 or less closes nothing.
void SluitenBestand(int number);
// The open file behind a number; nullptr when the number is not open.
platform::File* OSHandle(int number);
struct OpenList {
  int count = 0;
  std::string list;  // "1+3"
};
OpenList OpenBestandenLijst();

// The head lock, the system's buffers and the record length of an open number.
bool FileLock(int number);
bool FileUnlock(int number);
bool FileFlush(int number);
// Flushes a file to the disk, or hands what was written to a port over to its printer, so that
// a refusal reaches the caller; the number stays open until it is closed.
[[nodiscard]] platform::Status finishOutput(int number);
// As finishOutput, but a disk file's bytes are only handed to the system, which is asked to
// write them without being waited for: for one of many files that are flushed together later.
[[nodiscard]] platform::Status handOverOutput(int number);
int recordLength(int number);
// What is written to the file from now on stays in the system's cache until the system sends it
// to the disk, rather than being started on its way every few megabytes. For a work file that
// its maker deletes again, and for a file that is never flushed: the disk's blocks of a file
// started on its way are taken along by the next flush of any file on that disk, which then
// waits for them.
void leaveWritebackToSystem(int number);

// Text files (modes "I", "O", "A").
std::optional<std::string> readLine(int number);  // empty at the end or on a failed read
// The same line in place in the read-ahead: good until the next read of the number.
std::optional<std::string_view> readLineView(int number);
[[nodiscard]] platform::Status writeLine(int number, std::string_view text);
[[nodiscard]] platform::Status writeText(int number, std::string_view text);  // no line end
bool atEnd(int number);

// Binary files (mode "B"): bytes at the current 1-based position.
[[nodiscard]] platform::Result<std::string> readBytes(int number, std::size_t count);
// Reads into the bytes given; fewer only at the end of the file.
[[nodiscard]] platform::Result<std::size_t> readInto(int number, std::span<std::byte> into);
// The same, past the file's read buffer: for bytes the caller keeps itself.
[[nodiscard]] platform::Result<std::size_t> readStraightInto(int number, std::span<std::byte> into);
[[nodiscard]] platform::Status writeBytes(int number, std::string_view bytes);
[[nodiscard]] platform::Status seekByte(int number, std::uint64_t position);
std::uint64_t bytePosition(int number);
std::uint64_t fileLength(int number);  // 0 when the number is not open

// Random files (mode "R"): record n starts at byte (n - 1) times the record length. A record
// beyond the end reads as NUL bytes; one written is padded with blanks or cut to the length.
[[nodiscard]] platform::Result<std::string> readRecord(int number, std::uint64_t record);
[[nodiscard]] platform::Status writeRecord(int number, std::uint64_t record, std::string_view bytes);

// Closes a file number when it goes out of scope.
class FileNumberGuard {
 public:
  explicit FileNumberGuard(int number) : number_(number) {}
  ~FileNumberGuard() { SluitenBestand(number_); }
  FileNumberGuard(const FileNumberGuard&) = delete;
  FileNumberGuard& operator=(const FileNumberGuard&) = delete;
  int get() const { return number_; }
  explicit operator bool() const { return number_ > 0; }

 private:
  int number_;
};

}  // namespace tolbrix::base
