#include "base/io/file_numbers.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <memory>

#include "base/io/fatal.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "platform/files/drive_path.h"
#include "platform/process/printers.h"

namespace tolbrix::base {

namespace {

using platform::Access;
using platform::Existing;
using platform::File;
using platform::OpenOptions;

constexpr std::size_t kTextChunk = 4096;
constexpr int kDefaultInputRecordLength = 4096;
constexpr int kLoggedNumbers = 50;

struct Combination {
  char mode;
  std::string_view access;
  OpenOptions options;
  bool readOnlyFallback = false;  // access "": a file that can be neither written nor created is read
};

const Combination kCombinations[] = {
    {'A', "", {Access::ReadWrite, Existing::Keep, true, false}},
    {'A', "W", {Access::ReadWrite, Existing::Keep, true, false}},
    {'B', "", {Access::ReadWrite, Existing::Keep, false, false}, true},
    {'B', "R", {Access::Read, Existing::MustExist, false, false}},
    {'B', "W", {Access::Write, Existing::Truncate, false, false}},
    {'B', "RW", {Access::ReadWrite, Existing::Keep, false, false}},
    {'I', "", {Access::Read, Existing::MustExist, false, false}},
    {'I', "R", {Access::Read, Existing::MustExist, false, false}},
    {'O', "", {Access::Write, Existing::Truncate, false, false}},
    {'O', "W", {Access::Write, Existing::Truncate, false, false}},
    {'R', "", {Access::ReadWrite, Existing::Keep, false, false}, true},
    {'R', "R", {Access::Read, Existing::MustExist, false, false}},
    {'R', "W", {Access::Write, Existing::Truncate, false, false}},
    {'R', "RW", {Access::ReadWrite, Existing::Keep, false, false}},
};

constexpr std::string_view kLockLetters[] = {"", "S", "R", "W", "RW"};

struct OpenFile {
  File file;
  std::optional<platform::PortOutput> port;  // a printer or serial port instead of a file
  char mode = 'B';
  int recordLength = 0;
  std::string pending;    // text read ahead of the lines taken
  std::size_t taken = 0;  // the start of pending that lines have taken, dropped at the next read
  bool textEnded = false;
};

std::array<std::unique_ptr<OpenFile>, kMaxFileNumber + 1>& numbers() {
  static std::array<std::unique_ptr<OpenFile>, kMaxFileNumber + 1> table;
  return table;
}

OpenFile* slot(int number) {
  if (number < 1 || number > kMaxFileNumber) return nullptr;
  return numbers()[static_cast<std::size_t>(number)].get();
}

platform::Error notOpen(int number) {
  return {0, "file number " + std::to_string(number) + " is not open"};
}

const Combination& combinationFor(char mode, std::string_view access, std::string_view lock) {
  bool lockKnown = false;
  for (const auto letters : kLockLetters) lockKnown = lockKnown || letters == lock;
  for (const auto& combination : kCombinations) {
    if (lockKnown && combination.mode == mode && combination.access == access) return combination;
  }
  fatal("TQ-COM2: OpenenBestand", "Mode/Access/Lock",
        std::string(1, mode) + "/" + std::string(access) + "/" + std::string(lock));
}

std::string clockText() {
  const std::time_t now = std::time(nullptr);
  char text[9] = "00:00:00";
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%H:%M:%S", local);
  return text;
}

std::string column(std::string_view text) {
  std::string cut(text.substr(0, 3));
  cut.resize(3, ' ');
  return cut;
}

std::string openListText() {
  const OpenList open = OpenBestandenLijst();
  char count[8];
  std::snprintf(count, sizeof count, "%2d", open.count);
  std::string text = " - " + std::string(count);
  if (open.count >= 1) text += " (" + open.list + ")";
  return text;
}

std::string lastTwoDigits(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() > 2 ? digits.substr(digits.size() - 2) : digits;
}

// The file log of debug flag 256, opened for each line so that it survives a crash.
void logLine(const std::string& line) {
  const std::string name = TEMPPATH + "FILEIO-" + std::to_string(SYSINFO.STARTTIJD) + ".TMP";
  auto log = File::open(name, {Access::Write, Existing::Keep, true, false});
  if (!log) return;
  (void)log->write(line + "\r\n");
  (void)log->close();
}

// A lock that only denies writing leaves a file that is only read to other readers that deny
// the same, so several programs can read one catalogue or definition at once.
void applyLock(OpenOptions& options, std::string_view lock) {
  options.shareHead = lock == "W" && options.access == Access::Read;
  options.lockHead = (lock == "R" || lock == "W" || lock == "RW") && !options.shareHead;
}

// A port opened for writing goes where devices.ini sends it, or to its default printer or
// serial device.
platform::Result<platform::PortOutput> openPort(std::string_view name) {
  const platform::PortRoute route = platform::routeOf(name, platform::installedPorts());
  std::filesystem::path target;
  if (route.kind == platform::PortKind::File) {
    const auto linux = platform::toLinuxPath(route.target);
    if (!linux)
      return platform::Error{0, "devices.ini sends " + std::string(name) + " to " + route.target +
                                    ", which is no path of a drive."};
    target = *linux;
  }
  return platform::PortOutput::open(name, route, target);
}

bool writesToPort(char mode, std::string_view name) {
  return (mode == 'O' || mode == 'A') && platform::isPortName(name);
}

std::optional<File> openWith(std::string_view name, const Combination& combination, std::string_view lock) {
  OpenOptions options = combination.options;
  applyLock(options, lock);
  auto file = File::open(name, options);
  if (!file && combination.readOnlyFallback) {
    options.access = Access::Read;
    options.existing = Existing::MustExist;
    applyLock(options, lock);
    file = File::open(name, options);
  }
  if (!file) return std::nullopt;
  return std::move(*file);
}

// Opens a file into the free number; 0 when it cannot be opened.
int openFileNumber(int number, std::string_view name, const Combination& combination, char upperMode,
                   std::string_view access, std::string_view lock, int recordLength) {
  std::optional<File> file = openWith(name, combination, lock);
  if (file && (access == "W" || access == "RW") && !file->probeWrite()) file.reset();
  if (!file) return 0;
  const int length = upperMode == 'I' && recordLength == 0 ? kDefaultInputRecordLength : recordLength;
  numbers()[static_cast<std::size_t>(number)] =
      std::make_unique<OpenFile>(OpenFile{std::move(*file),
                                          std::nullopt,
                                          upperMode,
                                          upperMode == 'I' || upperMode == 'R' ? length : 0,
                                          {},
                                          false});
  return number;
}

platform::Result<int> openPortNumber(int number, std::string_view name, char upperMode) {
  auto port = openPort(name);
  if (!port) return port.error();
  numbers()[static_cast<std::size_t>(number)] =
      std::make_unique<OpenFile>(OpenFile{File{}, std::move(*port), upperMode, 0, {}, true});
  return number;
}

int freeNumber() {
  for (int candidate = 1; candidate <= kMaxFileNumber; ++candidate)
    if (!slot(candidate)) return candidate;
  return 0;
}

}  // namespace

int OpenenBestand(std::string_view name, std::string_view mode, std::string_view access,
                  std::string_view lock, int recordLength) {
  const char upperMode =
      mode.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0]))) : '?';
  const Combination& combination = combinationFor(upperMode, access, lock);
  int number = freeNumber();
  if (number != 0 && writesToPort(upperMode, name)) {
    const platform::Result<int> port = openPortNumber(number, name, upperMode);
    number = port ? *port : 0;
  } else if (number != 0) {
    number = openFileNumber(number, name, combination, upperMode, access, lock, recordLength);
  }
  if (debugFlag(kDebugFileLog)) {
    logLine(clockText() + " OPEN  " + lastTwoDigits(number) + "  " + column(mode) + column(access) +
            column(lock) + openListText() + " " + std::string(name));
  }
  return number;
}

platform::Result<int> openPortOutput(std::string_view port) {
  const int number = freeNumber();
  if (number == 0) return platform::Error{0, "Too many open files for " + std::string(port) + "."};
  return openPortNumber(number, port, 'O');
}

void SluitenBestand(int number) {
  if (debugFlag(kDebugFileLog) && number == 0) fatal("SluitenBestand", "FileNr", "0");
  if (OpenFile* open = slot(number)) {
    if (open->port) (void)open->port->close();
    (void)open->file.close();
    numbers()[static_cast<std::size_t>(number)].reset();
  }
  if (debugFlag(kDebugFileLog)) {
    logLine(clockText() + " CLOSE " + lastTwoDigits(number) + std::string(11, ' ') + openListText());
  }
}

File* OSHandle(int number) {
  OpenFile* open = slot(number);
  return open ? &open->file : nullptr;
}

OpenList OpenBestandenLijst() {
  OpenList open;
  for (int number = 1; number <= kLoggedNumbers; ++number) {
    if (!slot(number)) continue;
    if (open.count++ > 0) open.list += "+";
    open.list += std::to_string(number);
  }
  return open;
}

bool FileLock(int number) {
  File* file = OSHandle(number);
  return file && file->lock();
}

bool FileUnlock(int number) {
  File* file = OSHandle(number);
  if (!file || !file->locked()) return false;
  file->unlock();
  return true;
}

bool FileFlush(int number) {
  File* file = OSHandle(number);
  return file && file->flush().ok();
}

int recordLength(int number) {
  const OpenFile* open = slot(number);
  return open ? open->recordLength : 0;
}

void leaveWritebackToSystem(int number) {
  if (File* file = OSHandle(number)) file->leaveWritebackToSystem();
}

std::optional<std::string> readLine(int number) {
  const auto line = readLineView(number);
  if (!line) return std::nullopt;
  return std::string(*line);
}

std::optional<std::string_view> readLineView(int number) {
  OpenFile* open = slot(number);
  if (!open) return std::nullopt;
  std::string& pending = open->pending;
  for (;;) {
    const auto end = pending.find('\n', open->taken);
    if (end != std::string::npos || (open->textEnded && pending.size() > open->taken)) {
      const std::size_t next = end == std::string::npos ? pending.size() : end + 1;
      std::string_view line(pending.data() + open->taken,
                            next - open->taken - (end == std::string::npos ? 0 : 1));
      open->taken = next;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return line;
    }
    if (open->textEnded) return std::nullopt;
    pending.erase(0, open->taken);
    open->taken = 0;
    const std::size_t kept = pending.size();
    pending.resize(kept + kTextChunk);
    const auto got = open->file.read(std::as_writable_bytes(std::span(pending).subspan(kept)));
    pending.resize(kept + (got ? *got : 0));
    if (!got) return std::nullopt;
    open->textEnded = *got == 0;
  }
}

platform::Status writeText(int number, std::string_view text) {
  OpenFile* open = slot(number);
  if (!open) return notOpen(number);
  return open->port ? open->port->write(text) : open->file.write(text);
}

platform::Status finishOutput(int number) {
  OpenFile* open = slot(number);
  if (!open) return notOpen(number);
  if (!open->port) return open->file.flush();
  const platform::Status handedOver = open->port->close();
  open->port.reset();
  return handedOver;
}

platform::Status handOverOutput(int number) {
  OpenFile* open = slot(number);
  if (!open) return notOpen(number);
  return open->port ? finishOutput(number) : open->file.handOver();
}

platform::Status writeLine(int number, std::string_view text) {
  if (platform::Status written = writeText(number, text); !written) return written;
  return writeText(number, "\r\n");
}

bool atEnd(int number) {
  OpenFile* open = slot(number);
  if (!open) return true;
  if (open->pending.size() > open->taken) return false;
  const auto length = open->file.size();
  return !length || open->file.position() >= *length;
}

platform::Result<std::string> readBytes(int number, std::size_t count) {
  File* file = OSHandle(number);
  if (!file) return notOpen(number);
  std::string bytes(count, '\0');
  const auto got = file->read(std::as_writable_bytes(std::span(bytes)));
  if (!got) return got.error();
  bytes.resize(*got);
  return bytes;
}

platform::Result<std::size_t> readInto(int number, std::span<std::byte> into) {
  File* file = OSHandle(number);
  if (!file) return notOpen(number);
  return file->read(into);
}

platform::Result<std::size_t> readStraightInto(int number, std::span<std::byte> into) {
  File* file = OSHandle(number);
  if (!file) return notOpen(number);
  return file->readStraight(into);
}

platform::Status writeBytes(int number, std::string_view bytes) {
  return writeText(number, bytes);
}

platform::Status seekByte(int number, std::uint64_t position) {
  OpenFile* open = slot(number);
  if (!open) return notOpen(number);
  // What was read ahead belongs to the old place: the next line comes from the new one.
  open->pending.clear();
  open->taken = 0;
  open->textEnded = false;
  return open->file.seek(position > 0 ? position - 1 : 0);
}

std::uint64_t bytePosition(int number) {
  const File* file = OSHandle(number);
  return file ? file->position() + 1 : 0;
}

std::uint64_t fileLength(int number) {
  const File* file = OSHandle(number);
  if (!file) return 0;
  const auto length = file->size();
  return length ? *length : 0;
}

platform::Result<std::string> readRecord(int number, std::uint64_t record) {
  OpenFile* open = slot(number);
  if (!open || open->recordLength <= 0 || record == 0) return notOpen(number);
  const auto length = static_cast<std::uint64_t>(open->recordLength);
  if (platform::Status moved = open->file.seek((record - 1) * length); !moved) return moved.error();
  auto bytes = readBytes(number, length);
  if (bytes) bytes->resize(length, '\0');
  return bytes;
}

platform::Status writeRecord(int number, std::uint64_t record, std::string_view bytes) {
  OpenFile* open = slot(number);
  if (!open || open->recordLength <= 0 || record == 0) return notOpen(number);
  const auto length = static_cast<std::size_t>(open->recordLength);
  std::string padded(bytes.substr(0, length));
  padded.resize(length, ' ');
  if (platform::Status moved = open->file.seek((record - 1) * length); !moved) return moved;
  return open->file.write(padded);
}

}  // namespace tolbrix::base
