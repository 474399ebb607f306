#include "engine/memo/memo_file.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "engine/model.h"

namespace tolbrix::engine {
namespace {

constexpr char kLineEnd = '\r';
constexpr char kTextEnd = '\x1a';

std::uint64_t blockPosition(std::int64_t block) {
  return static_cast<std::uint64_t>(block - 1) * kMemoBlockSize + 1;
}

std::int64_t blockCount(std::uint64_t fileLength) {
  return static_cast<std::int64_t>(fileLength / kMemoBlockSize);
}

// The length in whole blocks of the memo file last read or written, so that reading a memo
// need not ask the file for it every time. The memo's own writes keep it up to date; emptying
// the read cache forgets it.
struct KnownLength {
  int fileNumber = 0;
  std::int64_t blocks = 0;
};
KnownLength knownLength;

void forgetLength() {
  knownLength = {};
}

std::int64_t askedBlocks(int fileNumber) {
  knownLength = {fileNumber, blockCount(base::fileLength(fileNumber))};
  return knownLength.blocks;
}

// The file's length in blocks, asked again only when block lies beyond what was known: a start
// or link past the end is then seen as the file has it now.
std::int64_t blocksReaching(int fileNumber, std::int64_t block) {
  if (knownLength.fileNumber != fileNumber || block > knownLength.blocks) return askedBlocks(fileNumber);
  return knownLength.blocks;
}

void forgetBlocks() {
  CURRENT_GENEALOGY.memoCache = {};
}

std::optional<std::string> readAt(int fileNumber, std::int64_t block, std::size_t bytes) {
  if (!base::seekByte(fileNumber, blockPosition(block))) return std::nullopt;
  auto read = base::readBytes(fileNumber, bytes);
  if (!read) return std::nullopt;
  return std::move(*read);
}

// One block of a file of `blocks` blocks, as a view of the read cache or of `held`. Files above
// 64 blocks are read through the cache, whose window is moved back so that it always holds 64
// whole blocks.
std::optional<std::string_view> blockAt(int fileNumber, std::int64_t block, std::int64_t blocks,
                                        std::string& held) {
  if (blocks <= kMemoCacheBlocks) {
    auto bytes = readAt(fileNumber, block, kMemoBlockSize);
    if (!bytes) return std::nullopt;
    held = std::move(*bytes);
    return held;
  }
  MemoReadCache& cache = CURRENT_GENEALOGY.memoCache;
  const std::int64_t cached = static_cast<std::int64_t>(cache.blocks.size()) / kMemoBlockSize;
  if (cache.fileNumber != fileNumber || cache.firstBlock < 1 || block < cache.firstBlock ||
      block >= cache.firstBlock + cached) {
    const std::int64_t first = std::min(block, blocks - kMemoCacheBlocks + 1);
    auto window = readAt(fileNumber, first, kMemoCacheBlocks * kMemoBlockSize);
    if (!window) {
      forgetBlocks();
      return std::nullopt;
    }
    cache = {fileNumber, static_cast<std::int32_t>(first), std::move(*window)};
  }
  const auto offset = static_cast<std::size_t>(block - cache.firstBlock) * kMemoBlockSize;
  if (offset + kMemoBlockSize > cache.blocks.size()) return std::nullopt;
  return std::string_view(cache.blocks).substr(offset, kMemoBlockSize);
}

std::int32_t linkOf(std::string_view block) {
  return base::CVL4(block.substr(0, 4));
}

// Appends the block's 28 text bytes up to their first zero byte, padded with blanks.
void appendTextOf(std::string_view block, std::string& text) {
  const std::string_view bytes = block.substr(4, kMemoBlockText);
  const std::size_t from = text.size();
  text.append(bytes.substr(0, bytes.find('\0')));
  text.resize(from + kMemoBlockText, ' ');
}

std::string endedText(std::string text) {
  const std::size_t end = text.find(kMemoEnd);
  if (end == std::string::npos) return text + std::string(kMemoEnd);
  text.resize(end + kMemoEnd.size());
  return text;
}

std::int64_t magnitude(std::int32_t value) {
  return std::llabs(static_cast<long long>(value));
}

platform::Status writeBlock(int fileNumber, std::int64_t block, std::int32_t link, std::string_view text) {
  std::string bytes = base::MKL4(link);
  bytes.append(text.substr(0, kMemoBlockText));
  bytes.resize(kMemoBlockSize, '\0');
  platform::Status written = base::seekByte(fileNumber, blockPosition(block));
  if (written) written = base::writeBytes(fileNumber, bytes);
  if (!written)
    forgetLength();
  else if (knownLength.fileNumber == fileNumber)
    knownLength.blocks = std::max(knownLength.blocks, block);
  return written;
}

std::int32_t storedLink(int fileNumber, std::int64_t block) {
  const auto bytes = readAt(fileNumber, block, 4);
  return bytes && bytes->size() == 4 ? linkOf(*bytes) : 0;
}

// Walks the old chain (and its reserve) of a memo that is being rewritten. A block is never
// handed out twice, so a chain that loops or points outside the file continues at the end of
// the file instead of overwriting the text just written.
class ChainWalk {
 public:
  ChainWalk(int fileNumber, std::int64_t blocks) : fileNumber_(fileNumber), blocks_(blocks) {}

  std::int64_t fresh() const { return std::max(blocks_, highest_) + 1; }

  std::int64_t take(std::int64_t block) {
    used_.insert(block);
    highest_ = std::max(highest_, block);
    return block;
  }

  std::int64_t after(std::int64_t block) const {
    if (block >= blocks_) return fresh();
    const std::int64_t link = magnitude(storedLink(fileNumber_, block));
    if (link == 0 || link > blocks_ || used_.contains(link)) return fresh();
    return link;
  }

  bool inFile(std::int64_t block) const { return block <= blocks_; }

 private:
  int fileNumber_;
  std::int64_t blocks_;
  std::int64_t highest_ = 0;
  std::unordered_set<std::int64_t> used_;
};

MemoWritten emptyChain(int fileNumber, std::int64_t first, std::int64_t blocks) {
  if (first > blocks) return {{}, 0};
  const std::int32_t reserve = -static_cast<std::int32_t>(magnitude(storedLink(fileNumber, first)));
  platform::Status written = writeBlock(fileNumber, first, reserve, kMemoEnd);
  if (!written) return {std::move(written), -static_cast<std::int32_t>(first)};
  return {{}, -static_cast<std::int32_t>(first)};
}

}  // namespace

void emptyMemoCache() {
  forgetBlocks();
  forgetLength();
}

void closeMemoFile() {
  base::SluitenBestand(BESTAND.MEMOFILENUMMER);
  BESTAND.MEMOFILENUMMER = 0;
  emptyMemoCache();
}

std::string MemoLees(int fileNumber, std::int32_t start, int mostLines) {
  if (fileNumber == 0) {
    emptyMemoCache();
    return std::string(kMemoEnd);
  }
  if (start == 0) return std::string(kMemoEnd);
  std::string text;
  std::string held;
  int lines = 0;
  for (std::int64_t block = magnitude(start);;) {
    const std::int64_t blocks = blocksReaching(fileNumber, block);
    if (block > blocks || text.size() + kMemoReadReserve > kLongestMemoText) break;
    const auto bytes = blockAt(fileNumber, block, blocks, held);
    if (!bytes) break;
    std::int32_t link = linkOf(*bytes);
    const std::size_t part = text.size();
    appendTextOf(*bytes, text);
    lines +=
        static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(part), text.end(), kLineEnd));
    if (lines >= mostLines) {
      link = 0;
      text.replace(part + kMemoBlockText - 2, 2, kMemoEnd);
    }
    if (link <= 0) break;
    block = link;
  }
  return endedText(std::move(text));
}

bool memoBrokenOff(int fileNumber, std::int32_t start) {
  if (fileNumber == 0 || start <= 0) return false;
  std::string held, text;
  std::int64_t block = start;
  // A chain longer than the file has blocks loops; it cannot break off.
  for (std::int64_t steps = 0; steps <= blocksReaching(fileNumber, block); ++steps) {
    const std::int64_t blocks = blocksReaching(fileNumber, block);
    if (block > blocks) return true;
    const auto bytes = blockAt(fileNumber, block, blocks, held);
    if (!bytes) return true;
    // The marker may straddle two blocks, so the last block's text is kept beside the next.
    text = text.substr(text.size() > kMemoBlockText ? text.size() - kMemoBlockText : 0);
    appendTextOf(*bytes, text);
    if (text.find(kMemoEnd) != std::string::npos) return false;
    const std::int32_t link = linkOf(*bytes);
    if (link <= 0) return true;
    block = link;
  }
  return false;
}

std::int64_t memoReach(int fileNumber, std::int32_t start) {
  if (fileNumber == 0 || start == 0) return 0;
  std::string held;
  std::int64_t block = magnitude(start), furthest = block;
  // A chain longer than the file has blocks loops; its blocks are all named by then.
  for (std::int64_t steps = 0; steps <= blocksReaching(fileNumber, block); ++steps) {
    const std::int64_t blocks = blocksReaching(fileNumber, block);
    if (block > blocks) break;
    const auto bytes = blockAt(fileNumber, block, blocks, held);
    if (!bytes) break;
    const std::int32_t link = linkOf(*bytes);
    furthest = std::max(furthest, magnitude(link));
    if (link <= 0) break;
    block = link;
  }
  return furthest;
}

std::string emptyMemoBlock() {
  std::string bytes = base::MKL4(0) + std::string(kMemoEnd);
  bytes.resize(kMemoBlockSize, '\0');
  return bytes;
}

MemoWritten MemoSchrijf(std::string_view text, int fileNumber, std::int32_t start) {
  forgetBlocks();
  std::size_t length = text.find(kTextEnd);
  length = length == std::string_view::npos || length < 2 ? 0 : length + 1;
  if (start == 0 && length == 0) return {{}, 0};
  if (!base::OSHandle(fileNumber))
    return {platform::Error{0, "the memo file is not open (file number " + std::to_string(fileNumber) + ")"},
            start};
  const std::uint64_t bytes = base::fileLength(fileNumber);
  knownLength = {fileNumber, blockCount(bytes)};
  // A last block cut short counts as whole once it is half there: writing reuses it.
  const auto blocks = static_cast<std::int64_t>((bytes + kMemoBlockSize / 2) / kMemoBlockSize);
  if (length == 0) return emptyChain(fileNumber, magnitude(start), blocks);

  ChainWalk walk(fileNumber, blocks);
  std::int64_t current = start == 0 ? blocks + 1 : magnitude(start);
  if (!walk.inFile(current) && current != blocks + 1) current = blocks + 1;
  const auto first = static_cast<std::int32_t>(current);
  const std::string_view memo = text.substr(0, length);
  for (std::size_t done = 0; done < length; done += kMemoBlockText) {
    walk.take(current);
    const std::int64_t next = walk.after(current);
    const bool last = done + kMemoBlockText >= length;
    const std::int64_t link = !last ? next : (walk.inFile(next) ? -next : 0);
    const std::string_view part = memo.substr(done, kMemoBlockText);
    if (platform::Status written = writeBlock(fileNumber, current, static_cast<std::int32_t>(link), part);
        !written)
      return {std::move(written), start};
    current = next;
  }
  return {{}, first};
}

}  // namespace tolbrix::engine
