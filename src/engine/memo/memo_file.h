// The memo file of a genealogy: free texts of any length, kept as chains of 32-byte blocks that
// a record's memo field points into. A chain that shrinks keeps its spare blocks behind a
// negative link, so rewriting a memo never lengthens the file until it outgrows its old size.
// The format is docs/formats/memo.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::engine {

constexpr std::int32_t kMemoBlockSize = 32;
constexpr std::int32_t kMemoBlockText = 28;
constexpr std::int32_t kMemoCacheBlocks = 64;
constexpr std::size_t kLongestMemoText = 64000;
// Room that reading keeps free behind the text, as the buffer it grows in always had.
constexpr std::size_t kMemoReadReserve = kMemoBlockText + 40;
// The longest memo, its end marker included, that reading gives back whole: what an editor
// may let the user write.
constexpr std::size_t kLongestWholeMemo = kLongestMemoText - kMemoReadReserve;
constexpr int kAllMemoLines = 10000;
// Ends every memo text; a text of the marker alone is an empty memo.
inline constexpr std::string_view kMemoEnd = "\x1b\x1a";
// Ends a line inside a memo text; a CR alone is no line end but a character of the text.
inline constexpr std::string_view kMemoLineEnd = "\x1b\r";

// The memo that starts at block |start| of the open file: its text up to and including the end
// marker. The text is cut in the block that holds its mostLines-th CR, and after 64,000
// characters, and a chain that breaks off without a marker gets one; start 0 or a start beyond
// the file gives the marker alone. A file number of 0 only empties the read cache.
std::string MemoLees(int fileNumber, std::int32_t start, int mostLines = kAllMemoLines);

// Whether the memo that starts at block |start| breaks off before its end marker: a link leads
// past the end of the file, or its last block holds no marker, as a file cut short leaves it.
// An emptied memo (start below 0) or none (0) is whole.
bool memoBrokenOff(int fileNumber, std::int32_t start);

// The furthest block that the memo starting at block |start| names: its start, the blocks of
// its chain and the link where it breaks off or the reserve it leads to. 0 for no memo.
std::int64_t memoReach(int fileNumber, std::int32_t start);

// The bytes of a block that ends a memo of no text.
std::string emptyMemoBlock();

// Writes text (up to its first CHR$(26)) as the chain of the memo that starts at block start,
// reusing that chain and its reserve before growing the file, and gives the memo's new start:
// a new chain when start was 0, the negative start when the text is empty.
struct MemoWritten {
  platform::Status status;
  std::int32_t start = 0;
};
[[nodiscard]] MemoWritten MemoSchrijf(std::string_view text, int fileNumber, std::int32_t start);

// Forgets the blocks that the read cache holds.
void emptyMemoCache();

// Closes the open genealogy's memo file and empties the read cache, so that a file opened
// later under the same file number is never answered from the old file's blocks.
void closeMemoFile();

}  // namespace tolbrix::engine
