#include "engine/sortindex/sort_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "engine/engine_screen.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/relations/index_file.h"
#include "engine/tables/table_files.h"
#include "texts/tqrun.h"

namespace tolbrix::engine {
namespace {

constexpr int kHeaderBytes = 4;
constexpr int kEntryBytes = 4;

void checkTable(std::string_view routine, int table) {
  if (table < 1 || table > kTableCount) base::fatal(routine, "TabelNr", std::to_string(table));
}

OpenSortIndex& openIndex(int table) {
  return CURRENT_GENEALOGY.openSortIndex.at(table);
}

bool validIndexNumber(int index) {
  return index >= 1 && index <= kMaxSortIndexes;
}

void forgetDefinition(int table, int index) {
  CURRENT_GENEALOGY.selection[table][index].clear();
  CURRENT_GENEALOGY.sort[table][index].clear();
  CURRENT_GENEALOGY.mark[table][index].clear();
  CURRENT_GENEALOGY.markCount[table][index] = 0;
}

void noteChanged(OpenSortIndex& index, std::int32_t from, std::int32_t to) {
  if (from > to) return;
  index.changedFrom = index.changedFrom == 0 ? from : std::min(index.changedFrom, from);
  index.changedTo = std::max(index.changedTo, to);
}

// A four-byte entry as stored, least significant byte first.
std::int32_t storedNumber(std::int32_t stored) {
  std::array<unsigned char, kEntryBytes> bytes{};
  std::memcpy(bytes.data(), &stored, kEntryBytes);
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

// The entries that a sort-index file holds: as many as its count says, or as far as the file
// reaches when it is cut short. A negative count is no entries. The file is read in one go
// straight into the list, since a record view opens the index of the other table each time.
std::vector<std::int32_t> readEntries(int file) {
  const std::uint64_t length = base::fileLength(file);
  if (length < kHeaderBytes || !base::seekByte(file, 1).ok()) return {};
  const auto entriesInLength = static_cast<std::size_t>((length - kHeaderBytes) / kEntryBytes);
  std::vector<std::int32_t> entries(entriesInLength + 1);  // the count, then the entries
  const auto got = base::readStraightInto(file, std::as_writable_bytes(std::span(entries)));
  if (!got || *got < kHeaderBytes) return {};
  const auto present = static_cast<std::int64_t>((*got - kHeaderBytes) / kEntryBytes);
  const std::int64_t count = std::clamp<std::int64_t>(storedNumber(entries[0]), 0, present);
  // Each entry moves one place up, over the count, as it is turned into a number.
  for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n) entries[n] = storedNumber(entries[n + 1]);
  entries.resize(static_cast<std::size_t>(count));
  return entries;
}

// Writes the changed entries and the count into the open file.
bool writeChanges(int file, const OpenSortIndex& index, std::int32_t count) {
  if (index.changedFrom > 0) {
    const std::int32_t last = std::min<std::int32_t>(index.changedTo, count);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::max(0, last - index.changedFrom + 1)) * kEntryBytes);
    for (std::int32_t n = index.changedFrom; n <= last; ++n) bytes += base::MKL4(index.entries[n - 1]);
    const std::uint64_t position = kHeaderBytes + std::uint64_t{kEntryBytes} * (index.changedFrom - 1) + 1;
    if (!bytes.empty() && !(base::seekByte(file, position).ok() && base::writeBytes(file, bytes).ok()))
      return false;
  }
  return base::seekByte(file, 1).ok() && base::writeBytes(file, base::MKL4(count)).ok();
}

void attach(int table, int file, std::vector<std::int32_t> entries) {
  TabelType& tabel = TABEL[table];
  OpenSortIndex& index = openIndex(table);
  tabel.SORTFILENUMMER = file;
  tabel.SORTAANTAL = static_cast<std::int32_t>(entries.size());
  index = OpenSortIndex{std::move(entries), 0, 0, file <= 0};
}

std::vector<std::int32_t> livingRecords(int table) {
  const std::int32_t records = TABEL[table].AANTALRECORDS;
  std::vector<std::int32_t> living;
  living.reserve(static_cast<std::size_t>(std::max(0, records)));
  for (std::int32_t record = 1; record <= records; ++record) {
    if (IndexFileGet(table, record) != kDeletedPair) living.push_back(record);
  }
  return living;
}

// Index 1 anew over every living record in record-number order.
void buildDefaultIndex(int table) {
  SortIndexKopSchrijf(table);
  SortIndexWissen(table, 0);
  TABEL[table].AANTALINDEXEN = 1;
  EngineScreen& screen = engineScreen();
  screen.progressStart(base::ProgTekst(txt::kBuildingListInRecordOrder), TabelNaam(table, 2, 0) + " : ");
  const std::string name = SortIndexNaam(table, 1);
  const int file = base::OpenenBestand(name, "B", "RW", "RW");
  std::vector<std::int32_t> living = livingRecords(table);
  screen.progressStep(TABEL[table].AANTALRECORDS, TABEL[table].AANTALRECORDS);
  const auto count = static_cast<std::int32_t>(living.size());
  attach(table, file, std::move(living));
  noteChanged(openIndex(table), 1, count);
  screen.progressEnd();
  if (file <= 0) screen.fileProblem(base::ProgTekst(txt::kListNotSaved), name);
}

// Opens index n or the first usable one below it; the number opened, 0 when none is.
int openExisting(int table, int index) {
  for (int i = std::min(index, kMaxSortIndexes); i >= 1; --i) {
    const std::string name = SortIndexNaam(table, i);
    if (!base::BestandBestaat(name)) continue;
    const int file = base::OpenenBestand(name, "B", "RW", "RW");
    if (file <= 0) continue;
    std::vector<std::int32_t> entries = readEntries(file);
    if (!entries.empty()) {
      attach(table, file, std::move(entries));
      return i;
    }
    base::SluitenBestand(file);
  }
  return 0;
}

// Index n made anew and empty; the number opened (1 when index 1 had to be rebuilt instead).
int createEmpty(int table, int index) {
  const std::string name = SortIndexNaam(table, index);
  if (base::BestandBestaat(name) && base::BestandToegang(name, 2)) base::WissenBestand(name);
  const int file = base::OpenenBestand(name, "B", "RW", "RW");
  if (file <= 0) {
    buildDefaultIndex(table);
    return 1;
  }
  attach(table, file, {});
  if (!writeChanges(file, openIndex(table), 0))
    engineScreen().fileProblem(base::ProgTekst(txt::kListNotSaved), name);
  forgetDefinition(table, index);
  return index;
}

void ensureOpen(int table) {
  if (sortIndexOpen(table)) return;
  const int current = TABEL[table].HUIDIGEINDEX;
  SortIndexOpenen(table, current != 0 ? current : 8);
}

void checkPosition(std::string_view routine, std::string_view variable, std::int32_t position) {
  if (position < 1) base::fatal(routine, variable, std::to_string(position));
}

// The record number of an entry; the one value without an absolute value counts as no record.
std::int32_t recordOf(std::int32_t entry) {
  if (entry == std::numeric_limits<std::int32_t>::min()) return 0;
  return entry < 0 ? -entry : entry;
}

std::int32_t scanFor(int table, std::int32_t record) {
  ensureOpen(table);
  TABEL[table].SORTGEMARKEERD = false;
  const auto& entries = openIndex(table).entries;
  const auto count =
      std::min<std::size_t>(entries.size(), static_cast<std::size_t>(std::max(0, TABEL[table].SORTAANTAL)));
  for (std::size_t n = 0; n < count; ++n) {
    if (recordOf(entries[n]) == record) {
      TABEL[table].SORTGEMARKEERD = entries[n] < 0;
      return static_cast<std::int32_t>(n + 1);
    }
  }
  return 0;
}

}  // namespace

bool sortIndexOpen(int table) {
  return TABEL.at(table).SORTFILENUMMER > 0 || openIndex(table).withoutFile;
}

std::string SortIndexNaam(int table, int index) {
  const std::string name = fieldText(BESTAND.FILENAAM);
  if (name.empty()) return "";
  std::string base;
  if (base::LOCALPATH != base::RUNPATH) {
    base = base::LOCALPATH + name;
  } else if (programState(kGenealogiesReadOnly) || (BESTAND.STATUS & kSortFilesInTempFolder) != 0 ||
             (BESTAND.IXISTATUS & kIndexInformationInTempFolder) != 0) {
    base = base::TEMPPATH + name;
    if (table == 0) BESTAND.IXISTATUS |= kIndexInformationInTempFolder;
  } else {
    base = base::PadCompleet(base::RUNPATH, fieldText(BESTAND.PAD) + name);
  }
  if (table == 0) return base + ".IXI";
  return base + ".X" + std::to_string(table) + std::to_string(index);
}

void SortIndexOpenen(int table, int index) {
  checkTable("SortIndexOpenen", table);
  SortIndexKopSchrijf(table);
  int opened = 0;
  if (index < 0) {
    opened = validIndexNumber(-index) ? createEmpty(table, -index) : 0;
  } else if (index > 0) {
    opened = openExisting(table, index);
  }
  if (opened == 0) {
    buildDefaultIndex(table);
    opened = 1;
  }
  TabelType& tabel = TABEL[table];
  tabel.AANTALINDEXEN = std::max(tabel.AANTALINDEXEN, opened);
  tabel.HUIDIGEINDEX = opened;
}

std::int32_t TQsortIndexGet(int table, std::int32_t position) {
  checkPosition("TQsortIndexGet", "Volgnr", position);
  checkTable("TQsortIndexGet", table);
  ensureOpen(table);
  TabelType& tabel = TABEL[table];
  const auto& entries = openIndex(table).entries;
  tabel.SORTGEMARKEERD = false;
  if (position > tabel.SORTAANTAL || static_cast<std::size_t>(position) > entries.size()) return 0;
  const std::int32_t entry = entries[position - 1];
  tabel.SORTGEMARKEERD = entry < 0;
  return recordOf(entry);
}

void TQsortIndexPut(int table, std::int32_t position, std::int32_t entry) {
  checkPosition("TQsortIndexPut", "VolgNr", position);
  checkTable("TQsortIndexPut", table);
  ensureOpen(table);
  TabelType& tabel = TABEL[table];
  OpenSortIndex& index = openIndex(table);
  if (position > tabel.SORTAANTAL) {
    noteChanged(index, std::max(tabel.SORTAANTAL, 0) + 1, position);
    tabel.SORTAANTAL = position;
  }
  if (index.entries.size() < static_cast<std::size_t>(tabel.SORTAANTAL))
    index.entries.resize(tabel.SORTAANTAL, 0);
  index.entries[position - 1] = entry;
  noteChanged(index, position, position);
}

void truncateSortIndex(int table, std::int32_t count) {
  checkTable("truncateSortIndex", table);
  ensureOpen(table);
  TabelType& tabel = TABEL[table];
  if (count < 0 || count >= tabel.SORTAANTAL) return;
  OpenSortIndex& index = openIndex(table);
  index.entries.resize(static_cast<std::size_t>(count));
  tabel.SORTAANTAL = count;
}

void IndexBlokKopie(int table, std::int32_t first, std::int32_t last, int direction) {
  checkTable("IndexBlokKopie", table);
  if (direction != static_cast<int>(BlockMove::Down) && direction != static_cast<int>(BlockMove::Up)) return;
  ensureOpen(table);
  TabelType& tabel = TABEL[table];
  OpenSortIndex& index = openIndex(table);
  if (last == 0) last = tabel.SORTAANTAL;
  const bool movesLast = last == tabel.SORTAANTAL;
  // Entry 0 would be the file's header: nothing moves onto it or from before it.
  if (first < (direction < 0 ? 2 : 1) || last > tabel.SORTAANTAL) return;
  auto& entries = index.entries;
  entries.resize(static_cast<std::size_t>(tabel.SORTAANTAL), 0);
  if (direction < 0) {
    if (first <= last)
      std::copy(entries.begin() + (first - 1), entries.begin() + last, entries.begin() + (first - 2));
    noteChanged(index, first - 1, last - 1);
    if (movesLast) {
      entries.pop_back();
      --tabel.SORTAANTAL;
    }
  } else {
    if (movesLast) {
      entries.push_back(0);
      ++tabel.SORTAANTAL;
    }
    if (first <= last)
      std::copy_backward(entries.begin() + (first - 1), entries.begin() + last, entries.begin() + last + 1);
    noteChanged(index, first + 1, last + 1);
  }
}

std::int32_t SortIndexZoek(const std::string& key, const SortKeyOf& keyOf, const SortSearch& search) {
  const auto keyAt = [&](std::int64_t position) {
    return keyOf(TQsortIndexGet(search.table, static_cast<std::int32_t>(position)));
  };
  std::int64_t low = search.low;
  std::int64_t high = search.record != 0 ? search.hint : search.high;
  if (search.record != 0 && search.hint < search.high && search.hint + 1 >= 1 &&
      keyAt(search.hint + 1) < key) {
    low = std::int64_t{search.hint} + 2;
    high = std::int64_t{search.high} + 1;
  }
  low = std::max<std::int64_t>(low, 1);
  while (low < high) {
    const std::int64_t middle = (low + high) / 2;
    if (key > keyAt(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return static_cast<std::int32_t>(high);
}

std::int32_t SortIndexPositie(int table, std::int32_t record) {
  checkTable("SortIndexPositie", table);
  if (record < 0) return scanFor(table, recordOf(record));
  ensureOpen(table);
  const TabelType& tabel = TABEL[table];
  const int current = tabel.HUIDIGEINDEX;
  const auto keyOf = validIndexNumber(current) ? sortKeyFor(table, CURRENT_GENEALOGY.sort[table][current])
                                               : std::optional<SortKeyOf>{};
  if (!keyOf) return scanFor(table, record);
  const std::int32_t count = tabel.SORTAANTAL;
  return SortIndexZoek((*keyOf)(record), *keyOf, SortSearch{table, 1, count, record, count});
}

void SortIndexKopSchrijf(int table) {
  if (table == 0) {
    for (int t = 1; t <= kTableCount; ++t) SortIndexKopSchrijf(t);
    return;
  }
  checkTable("SortIndexKopSchrijf", table);
  if (!sortIndexOpen(table)) return;
  TabelType& tabel = TABEL[table];
  OpenSortIndex& index = openIndex(table);
  const int file = tabel.SORTFILENUMMER;
  if (file > 0) {
    const std::int32_t count = std::max(tabel.SORTAANTAL, 0);
    index.entries.resize(static_cast<std::size_t>(count), 0);
    const std::string name = base::OSHandle(file) != nullptr ? base::OSHandle(file)->name() : "";
    const bool written = writeChanges(file, index, count);
    base::SluitenBestand(file);
    if (!written) engineScreen().fileProblem(base::ProgTekst(txt::kListNotSaved), name);
  }
  tabel.SORTFILENUMMER = 0;
  index = OpenSortIndex{};
}

void SortIndexWissen(int table, int index) {
  if (table == 0) {
    for (int t = 1; t <= kTableCount; ++t) SortIndexWissen(t, index);
    return;
  }
  if (table < 1 || table > kTableCount) return;
  if (index == 0) {
    for (int i = 1; i <= kMaxSortIndexes; ++i) SortIndexWissen(table, i);
    return;
  }
  if (!validIndexNumber(index)) return;
  const std::string name = SortIndexNaam(table, index);
  if (!name.empty() && base::BestandBestaat(name) && base::BestandToegang(name, 2)) base::WissenBestand(name);
  forgetDefinition(table, index);
}

SelectionArrays SelectieArraysVul(int table, bool wantMarked) {
  checkTable("SelectieArraysVul", table);
  SelectionArrays arrays{base::ArrayOpenen(base::ArrayKind::Int16),
                         wantMarked ? base::ArrayOpenen(base::ArrayKind::Int16) : base::kNoArray};
  ensureOpen(table);
  // An entry beyond the table's records is no record: it must not grow the arrays.
  const std::int32_t records = TABEL[table].AANTALRECORDS;
  for (std::int32_t n = 1; n <= TABEL[table].SORTAANTAL; ++n) {
    const std::int32_t record = TQsortIndexGet(table, n);
    if (record < 1 || record > records) continue;
    if (arrays.marked != base::kNoArray && TABEL[table].SORTGEMARKEERD)
      base::ArraySet(arrays.marked, record, -1);
    if (arrays.all != base::kNoArray) base::ArraySet(arrays.all, record, -1);
  }
  return arrays;
}

}  // namespace tolbrix::engine
