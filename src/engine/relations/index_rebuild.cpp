#include "engine/relations/index_rebuild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "engine/model.h"
#include "engine/records/pointer_bytes.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"

namespace tolbrix::engine {
namespace {

constexpr RecordNumber kProgressEvery = 10;
constexpr std::size_t kWriteChunk = 1 << 20;

std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(std::string(" \0", 2)) + 1);
  return text;
}

PointerPair pairOfBuffer(int table) {
  if (RecordGewist(table)) return kDeletedPair;
  if (table != BESTAND.TABELPERSONEN && table != BESTAND.TABELHUWELIJKEN) return {};
  return bufferPointers(table);
}

// A pair as a record read with it shows it: reading clears a pointer to a person beyond the last.
PointerPair asRead(PointerPair pair) {
  if (pair == kDeletedPair) return pair;
  const RecordNumber persons = TABEL[kPersons].AANTALRECORDS;
  const auto cleared = [persons](std::int32_t pointer) { return pointer > persons ? 0 : pointer; };
  return {cleared(pair.first), cleared(pair.second)};
}

std::vector<PointerPair> pairsFromRecords(int table, Progress& progress) {
  const RecordGuard keepBuffer(table);
  const RecordNumber total = TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  std::vector<PointerPair> pairs;
  pairs.reserve(static_cast<std::size_t>(total));
  for (RecordNumber record = 1; record <= total; ++record) {
    if (record % kProgressEvery == 0) progress.advance(record, total);
    // The privacy level plays no part in the pointers, so it is not worked out.
    RecordLeesVlag(table, record, kSkipPrivacyLevel);
    pairs.push_back(pairOfBuffer(table));
  }
  return pairs;
}

platform::Status writePairs(int table, const std::vector<PointerPair>& pairs) {
  const int file = TABEL[static_cast<std::size_t>(table)].INDEXFILENUMMER;
  const int width = pointerWidth();
  const auto entry = 2 * static_cast<std::size_t>(width);
  if (platform::Status moved = base::seekByte(file, 1); !moved) return moved;
  std::string bytes;
  bytes.reserve(kWriteChunk + entry);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const std::size_t at = bytes.size();
    bytes.resize(at + entry);
    writePointer(bytes, at, width, pairs[i].first);
    writePointer(bytes, at + static_cast<std::size_t>(width), width, pairs[i].second);
    if (bytes.size() >= kWriteChunk || i + 1 == pairs.size()) {
      if (platform::Status written = base::writeBytes(file, bytes); !written) return written;
      bytes.clear();
    }
  }
  return base::FileFlush(file) ? platform::Status{}
                               : platform::Status(platform::Error{0, "cannot flush the index file"});
}

}  // namespace

bool indexPairsFitRecords(int table) {
  if (table < 1 || table > kTableCount) return true;
  const RecordGuard keepBuffer(table);
  const PointerIndex& index = pointerIndexOf(table);
  const RecordNumber total = TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  for (RecordNumber record = 1; record <= total; ++record) {
    RecordLeesVlag(table, record, kSkipPrivacyLevel);
    if (index.get(record) != pairOfBuffer(table)) return false;
  }
  return true;
}

bool sampledPairsFitRecords(int table) {
  constexpr RecordNumber kSamples = 16;
  if (table < 1 || table > kTableCount) return true;
  const RecordGuard keepBuffer(table);
  const PointerIndex& index = pointerIndexOf(table);
  const RecordNumber compared = std::min(TABEL[static_cast<std::size_t>(table)].AANTALRECORDS, index.size());
  if (compared < 1) return true;
  const RecordNumber step = std::max<RecordNumber>(1, compared / kSamples);
  // A pair may lag behind its record where an edit was broken off; a wrong layout misses most.
  int samples = 0, matches = 0;
  for (RecordNumber record = compared; record >= 1; record -= step) {
    RecordLeesVlag(table, record, kSkipPrivacyLevel);
    ++samples;
    if (asRead(index.get(record)) == pairOfBuffer(table)) ++matches;
  }
  return 4 * matches >= 3 * samples;
}

platform::Status IndexFileHerbouw(int table, Progress& progress) {
  if (table < 1 || table > kTableCount) return platform::Error{0, "no such table"};
  progress.begin(table);
  const std::vector<PointerPair> pairs = pairsFromRecords(table, progress);
  // Written whole and then read back, so that memory holds exactly what the file holds.
  IndexFileVergeten(table);
  const platform::Status written = writePairs(table, pairs);
  const platform::Status loaded = IndexFileLaden(table);
  const auto total = static_cast<std::int64_t>(pairs.size());
  progress.advance(total, total);
  if (!written) return written;
  return loaded;
}

void rebuildAllIndexFiles(std::string_view baseName, TableOpener& opener, Progress& progress) {
  for (int table = 1; table <= std::min(BESTAND.AANTALTABELLEN, kTableCount); ++table) {
    const std::string indexFile =
        std::string(baseName) + rightTrimmed(TABEL[static_cast<std::size_t>(table)].INDEXEXT);
    if (base::BestandBestaat(indexFile)) base::WissenBestand(indexFile);
    IndexFileVergeten(table);
    if (!opener.open(table)) {
      progress.skipped(table);
      continue;
    }
    if (!IndexFileHerbouw(table, progress)) progress.skipped(table);
    opener.close(table);
  }
}

}  // namespace tolbrix::engine
