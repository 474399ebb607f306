#include "base/io/swap_file.h"

#include <array>
#include <cstring>

#include "base/io/fatal.h"
#include "base/io/folders.h"
#include "base/io/work_file.h"
#include "platform/files/mapped_file.h"

namespace tolbrix::base {

namespace {

constexpr std::int64_t kPage = 4096;  // the file is always whole pages
constexpr int kBitWidth = 1;          // accepted by the open, but holds nothing

struct SwapFile {
  platform::MappedFile file;
  std::string name;  // the drive path
  std::int64_t first = 0;
  std::int64_t second = 0;
  int width = 0;
  bool open = false;
};

std::array<SwapFile, kSwapFiles + 1> swapFiles;  // 1 to 10

SwapFile& swapFile(int id) {
  if (id < 1 || id > kSwapFiles) fatal("SWAPfileOpen: IDnr=" + consoleNumber(id));
  return swapFiles[id];
}

bool validWidth(int width) {
  return width == kBitWidth || width == 8 || width == 16 || width == 32;
}

std::int64_t wholePages(std::int64_t bytes) {
  return (bytes + kPage - 1) / kPage * kPage;
}

std::string defaultName() {
  for (int n = 1;; ++n) {
    std::string name = "TQ{" + std::to_string(n) + "}.TMP";
    if (!workFileExists(TEMPPATH + name)) return name;
  }
}

// Only the name of the file counts; it always lies in the temp folder.
std::string inTempFolder(const std::string& name) {
  const auto cut = name.find_last_of("\\:");
  return TEMPPATH + (cut == std::string::npos ? name : name.substr(cut + 1));
}

void close(SwapFile& swap) {
  (void)swap.file.remove();  // a leftover is emptied by the next open of its name
  swap = SwapFile{};
}

[[noreturn]] void notOpen(const char* func, std::int64_t start, int id, std::int32_t nr1, std::int32_t nr2) {
  fatal("FileNr=0  Start=" + consoleNumber(start) + "  IDnr=" + consoleNumber(id) +
        "  Nr1=" + consoleNumber(nr1) + "  Nr2=" + consoleNumber(nr2) + "  Func=" + func);
}

// The byte offset of an element, growing the file by whole zero pages when the element lies
// beyond it.
std::byte* elementAt(const char* func, std::int32_t nr1, std::int32_t nr2, int id) {
  SwapFile& swap = swapFile(id);
  const std::int64_t bit = ((std::int64_t{nr2} - 1) * swap.first + (std::int64_t{nr1} - 1)) * swap.width;
  const std::int64_t offset = bit / 8;
  const std::int64_t pageStart = bit < 0 ? bit : offset / kPage * kPage + 1;
  if (!swap.open) notOpen(func, pageStart, id, nr1, nr2);
  if (bit < 0)
    fatal("Start=" + consoleNumber(pageStart) + "  IDnr=" + consoleNumber(id) +
          "  Nr1=" + consoleNumber(nr1) + "  Nr2=" + consoleNumber(nr2) + "  Func=" + func);
  const auto end = static_cast<std::uint64_t>(offset + swap.width / 8);
  if (end > swap.file.size()) {
    if (!swap.file.reserve(static_cast<std::uint64_t>(wholePages(static_cast<std::int64_t>(end)))))
      throw WorkFileFull(swap.name);
  }
  return swap.file.bytes().data() + offset;
}

// Elements of one bit are accepted by the open but cannot be read or written; using them is a
// programming error rather than a silent 0.
[[noreturn]] void bitElements(const char* func, int id) {
  fatal(std::string("SWAPfile") + func + ": IDnr=" + consoleNumber(id) +
        "  width=" + consoleNumber(kBitWidth));
}

}  // namespace

void SWAPfileOpen(std::string& name, std::int32_t first, std::int32_t second, int width, int id) {
  SwapFile& swap = swapFile(id);
  if (first == 0 && second == 0) {
    close(swap);
    return;
  }
  if (!validWidth(width)) fatal("ERROR : swapfile element length = " + consoleNumber(width));
  if (swap.open) close(swap);
  if (name.empty()) name = defaultName();
  swap.name = inTempFolder(name);
  auto file = createWorkFile(swap.name);
  if (!file) fatal("SWAPfileOpen: " + file.error().message);
  swap.file = std::move(*file);
  swap.first = first;
  swap.second = second;
  swap.width = width;
  const std::int64_t lastBit = std::int64_t{first} * second * width;
  swap.open = true;
  if (!swap.file.reserve(
          static_cast<std::uint64_t>(wholePages(std::max<std::int64_t>((lastBit + 7) / 8, 1)))))
    throw WorkFileFull(swap.name);
}

bool SWAPfileIsOpen(int id) {
  return id >= 1 && id <= kSwapFiles && swapFiles[id].open;
}

std::int32_t SWAPfileGet(std::int32_t nr1, std::int32_t nr2, int id) {
  const std::byte* at = elementAt("Get", nr1, nr2, id);
  switch (swapFiles[id].width) {
    case 8:
      return std::to_integer<std::int32_t>(*at);
    case 16: {
      std::int16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case 32: {
      std::int32_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    default:
      bitElements("Get", id);
  }
}

void SWAPfileSet(std::int32_t nr1, std::int32_t nr2, std::int32_t value, int id) {
  std::byte* at = elementAt("Set", nr1, nr2, id);
  switch (swapFiles[id].width) {
    case 8:
      *at = static_cast<std::byte>(value & 0xFF);
      return;
    case 16: {
      const auto v = static_cast<std::int16_t>(value);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case 32:
      std::memcpy(at, &value, sizeof value);
      return;
    default:
      bitElements("Set", id);
  }
}

}  // namespace tolbrix::base
