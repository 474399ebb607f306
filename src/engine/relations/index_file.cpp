#include "engine/relations/index_file.h"

#include <string>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "engine/model.h"
#include "engine/records/pointer_bytes.h"

namespace tolbrix::engine {
namespace {

constexpr std::size_t kReadChunk = 1 << 20;

std::uint64_t entryOffset(RecordNumber record) {
  return static_cast<std::uint64_t>(record - 1) * 2 * static_cast<std::uint64_t>(pointerWidth());
}

platform::Result<std::vector<PointerPair>> readPairs(int file) {
  const auto width = static_cast<std::size_t>(pointerWidth());
  const std::size_t entrySize = 2 * width;
  const std::uint64_t entries = base::fileLength(file) / entrySize;
  std::vector<PointerPair> pairs;
  pairs.reserve(static_cast<std::size_t>(entries));
  if (platform::Status moved = base::seekByte(file, 1); !moved) return moved.error();
  const std::size_t chunk = kReadChunk - kReadChunk % entrySize;
  while (pairs.size() < entries) {
    const std::uint64_t left = (entries - pairs.size()) * entrySize;
    auto bytes = base::readBytes(file, static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk)));
    if (!bytes) return bytes.error();
    if (bytes->size() < entrySize) break;
    for (std::size_t at = 0; at + entrySize <= bytes->size(); at += entrySize) {
      const auto width32 = static_cast<int>(width);
      pairs.push_back({*readPointer(*bytes, at, width32), *readPointer(*bytes, at + width, width32)});
    }
  }
  return pairs;
}

}  // namespace

platform::Status IndexFileLaden(int table) {
  if (!isTable(table)) return platform::Error{0, "no such table"};
  PointerIndex& index = CURRENT_GENEALOGY.pointers[static_cast<std::size_t>(table)];
  index.clear();
  const int file = TABEL[static_cast<std::size_t>(table)].INDEXFILENUMMER;
  auto pairs = readPairs(file);
  if (!pairs) {
    index.markLoaded();
    return pairs.error();
  }
  index.load(std::move(*pairs));
  return {};
}

void IndexFileVergeten(int table) {
  if (isTable(table)) CURRENT_GENEALOGY.pointers[static_cast<std::size_t>(table)].clear();
}

const PointerIndex& pointerIndexOf(int table) {
  static const PointerIndex kNone;
  if (!isTable(table)) return kNone;
  const PointerIndex& index = CURRENT_GENEALOGY.pointers[static_cast<std::size_t>(table)];
  if (!index.loaded() && TABEL[static_cast<std::size_t>(table)].INDEXFILENUMMER > 0) {
    // A failed read leaves no pairs, which is what a scan of an unreadable file finds.
    (void)IndexFileLaden(table);
  }
  return index;
}

PointerPair IndexFileGet(int table, RecordNumber record) {
  if (record < 1) base::fatal("IndexFileGet", "RecordNr", std::to_string(record));
  if (!isTable(table) || record > TABEL[static_cast<std::size_t>(table)].AANTALRECORDS) return {};
  return pointerIndexOf(table).get(record);
}

platform::Status IndexFilePut(int table, RecordNumber record, PointerPair pair) {
  if (record < 1) base::fatal("IndexFilePut : RecordNr=" + std::to_string(record));
  if (!isTable(table)) return platform::Error{0, "no such table"};
  const int file = TABEL[static_cast<std::size_t>(table)].INDEXFILENUMMER;
  const int width = pointerWidth();
  std::string bytes(2 * static_cast<std::size_t>(width), '\0');
  writePointer(bytes, 0, width, pair.first);
  writePointer(bytes, static_cast<std::size_t>(width), width, pair.second);

  pointerIndexOf(table);  // the pairs before this one must be in memory first
  if (platform::Status moved = base::seekByte(file, entryOffset(record) + 1); !moved) return moved;
  if (platform::Status written = base::writeBytes(file, bytes); !written) return written;
  // Memory holds what the file now holds: with 2-byte pointers, the low 16 bits.
  CURRENT_GENEALOGY.pointers[static_cast<std::size_t>(table)].put(
      record, {*readPointer(bytes, 0, width), *readPointer(bytes, static_cast<std::size_t>(width), width)});
  return {};
}

}  // namespace tolbrix::engine
