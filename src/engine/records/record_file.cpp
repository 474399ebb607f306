#include "engine/records/record_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/field_source.h"
#include "engine/records/kept_records.h"
#include "engine/records/neighbour_use.h"
#include "engine/records/passing_walk.h"
#include "engine/records/pointer_bytes.h"
#include "engine/records/privacy_memo.h"
#include "engine/relations/index_file.h"

namespace tolbrix::engine {
namespace {

constexpr char kDeletedByte = '\xFF';

TabelType& tableOf(int table) {
  return TABEL[static_cast<std::size_t>(table)];
}

std::string& bufferOf(int table) {
  return TABELRECORD[static_cast<std::size_t>(table)];
}

std::size_t recordLengthOf(int table) {
  return static_cast<std::size_t>(std::max(tableOf(table).RECORDLENGTE, 0));
}

std::uint64_t recordPosition(int table, RecordNumber record) {
  return static_cast<std::uint64_t>(record - 1) * recordLengthOf(table) + 1;
}

// Reports and walks read the same persons and marriages again and again (a person, then the
// parents, partners and children around it, in whatever order the job takes the persons), so
// the records read or written are kept in memory (see KeptRecords), up to a bound: all records
// of a genealogy of some hundred thousand persons, the latest ones in a larger one. A record that is not
// kept is read from the file with the run of records around it, or alone (see runLength).
class FileRecords {
 public:
  static constexpr RecordNumber kReadTogether = 32;

  explicit FileRecords(std::size_t bound) : kept_(bound), bound_(bound) {}

  // Whether a file of this many records of this length fits within the bound as they stand.
  bool fitsWhole(RecordNumber records, std::size_t length) const {
    return records > 0 && static_cast<std::uint64_t>(records) * compactedBound(length) <= bound_;
  }

  // Puts kept record n into `into`; false when it is not kept.
  bool copy(RecordNumber record, std::size_t length, std::string& into) {
    const KeptRecords::Copied copied = kept_.copy(record, length, into);
    if (copied.wasMarked) neighbours_.asked();
    return copied.found;
  }
  void keep(RecordNumber record, std::string_view bytes) {
    passing_.written(record);
    kept_.keep(record, bytes);
  }
  // Whether record n is kept with exactly these bytes.
  bool isAsKept(RecordNumber record, std::string_view bytes) const { return kept_.holds(record, bytes); }
  void forget(RecordNumber record) {
    passing_.written(record);
    kept_.forget(record);
  }
  void expect(RecordNumber records) { kept_.expect(records); }
  void prefetch(std::span<const RecordNumber> records) const { kept_.prefetch(records); }
  void prefetchEntries(std::span<const RecordNumber> records) const { kept_.prefetchEntries(records); }

  // Room for reading `count` records of `length` bytes, for the caller to fill; then taken(),
  // with the first of them and the record that was asked for.
  std::span<char> runFor(RecordNumber count, std::size_t length) {
    run_.resize(static_cast<std::size_t>(count) * length);
    return run_;
  }
  // Keeps the records read into the run, while they fit without pushing out any kept before;
  // false once the room is used up.
  bool keptAhead(RecordNumber first, std::size_t bytes, std::size_t length) {
    if (kept_.room() < bytes / length * compactedBound(length)) return false;
    for (std::size_t at = 0; at + length <= bytes; at += length)
      kept_.keep(first + static_cast<RecordNumber>(at / length), std::string_view(run_.data() + at, length));
    return true;
  }
  // Keeps the records read into the run; a neighbour that came with a jump is marked, so that
  // asking for it counts as a neighbour used.
  std::string_view taken(RecordNumber first, std::size_t bytes, std::size_t length, RecordNumber asked) {
    std::string_view askedBytes;
    for (std::size_t at = 0; at + length <= bytes; at += length) {
      const RecordNumber record = first + static_cast<RecordNumber>(at / length);
      const std::string_view one(run_.data() + at, length);
      kept_.keep(record, one, jumped_ && record != asked);
      if (record == asked) askedBytes = one;
    }
    return askedBytes;
  }
  // The reads of a job that walks the file once (kReadPassing).
  PassingWalk& passing() { return passing_; }

  // How many records to read, from the first of its group, for a record that is not in memory.
  // While the whole file fits within the bound, a jump reads its whole block as well: every
  // record read stays, so the file is read at most once whatever the order of the jumps.
  RecordNumber runLength(RecordNumber record, bool fileFitsWhole) {
    const RecordNumber block = blockOf(record);
    const bool near = block == lastBlock_ || block == lastBlock_ + kReadTogether;
    const bool walking = near || block == walkBlock_ || block == walkBlock_ + kReadTogether;
    if (near && jumped_) neighbours_.landedNear();
    lastBlock_ = block;
    jumped_ = !walking;
    if (walking || fileFitsWhole) {
      walkBlock_ = block;
      return kReadTogether;
    }
    return neighbours_.nextJump();
  }

 private:
  static RecordNumber blockOf(RecordNumber record) {
    return (record - 1) / kReadTogether * kReadTogether + 1;
  }

  KeptRecords kept_;
  std::size_t bound_;
  PassingWalk passing_;
  std::vector<char> run_;       // the records of the last read from the file
  RecordNumber lastBlock_ = 0;  // the first record of the block of the last read
  RecordNumber walkBlock_ = 0;  // that of the last whole block read
  bool jumped_ = false;         // the last read was a jump, whose neighbours are watched
  NeighbourUse neighbours_;
};

// A table's records kept in memory, apart for each data file, so that a job that works on two
// genealogies at once (a merge, a conversion) keeps the records of both: with one set of slots
// the same record numbers of the two would push each other out, and records of another length
// would empty it at every change between them. Such a job walks through both in number order,
// so a file kept beside another gets a quarter of the bound, which keeps a merge of a million
// persons within its memory. A third file takes the place of the one used longest ago. Every
// write to a record file passes through here, which keeps a slot true to the file; opening or
// closing a table forgets what was kept of its file.
class RecordCache {
 public:
  // The bound keeps a job over a million persons within its memory: the persons, whose records
  // are long and read most, may take more than the marriages. Kept without their padding, some
  // 700,000 town persons fit in the persons' share.
  static constexpr std::size_t kPersonBytes = std::size_t{64} << 20, kOtherBytes = std::size_t{12} << 20;
  // Room for the persons of a job that reads them all at random places: a million town persons
  // take about 90 MiB without their padding, and a walk keeps some of them twice.
  static constexpr std::size_t kWidePersonBytes = std::size_t{128} << 20;
  // The marriages of a million town persons take some 16 MiB without their padding.
  static constexpr std::size_t kWideRelationBytes = std::size_t{32} << 20;

  explicit RecordCache(std::size_t bound = kOtherBytes) : bound_(bound) {}

  bool copy(int file, RecordNumber record, std::size_t length, std::string& into) {
    FileRecords* records = of(file);
    return records != nullptr && records->copy(record, length, into);
  }
  void keep(int file, RecordNumber record, std::string_view bytes) { forFile(file).keep(record, bytes); }
  void forget(int file, RecordNumber record) {
    if (FileRecords* records = of(file)) records->forget(record);
  }
  // Leaves the order in which the files were used as it is: nothing is read yet.
  void prefetch(int file, std::span<const RecordNumber> records) const {
    if (const FileRecords* held = heldFor(file)) held->prefetch(records);
  }
  void prefetchEntries(int file, std::span<const RecordNumber> records) const {
    if (const FileRecords* held = heldFor(file)) held->prefetchEntries(records);
  }
  bool isAsKept(int file, RecordNumber record, std::string_view bytes) {
    FileRecords* records = of(file);
    return records != nullptr && records->isAsKept(record, bytes);
  }
  void forgetFile(int file) {
    for (Held& held : files_)
      if (held.file == file) held = {};
  }
  // Files kept from now on take up to the new bound; those kept so far are let go, so that a
  // narrower bound gives their memory back.
  void setBound(std::size_t bound) {
    if (bound == bound_) return;
    bound_ = bound;
    files_ = {};
  }
  FileRecords& forFile(int file) {
    if (FileRecords* records = of(file)) return *records;
    Held& oldest = *std::min_element(files_.begin(), files_.end(),
                                     [](const Held& a, const Held& b) { return a.lastUse < b.lastUse; });
    const bool beside = std::any_of(files_.begin(), files_.end(),
                                    [&](const Held& held) { return held.file != 0 && &held != &oldest; });
    oldest = {file, ++uses_, FileRecords(beside ? bound_ / kBesideAnother : bound_)};
    return oldest.records;
  }

 private:
  struct Held {
    int file = 0;  // 0 for none
    std::uint64_t lastUse = 0;
    FileRecords records{0};
  };
  static constexpr std::size_t kFiles = 2;
  static constexpr std::size_t kBesideAnother = 4;

  const FileRecords* heldFor(int file) const {
    for (const Held& held : files_)
      if (held.file == file && file != 0) return &held.records;
    return nullptr;
  }
  FileRecords* of(int file) {
    for (Held& held : files_)
      if (held.file == file && file != 0) {
        held.lastUse = ++uses_;
        return &held.records;
      }
    return nullptr;
  }

  std::size_t bound_;
  std::array<Held, kFiles> files_;
  std::uint64_t uses_ = 0;
};

RecordCache& cacheOf(int table) {
  static std::array<RecordCache, kTableCount + 1> caches = [] {
    std::array<RecordCache, kTableCount + 1> all;
    all[kPersons] = RecordCache(RecordCache::kPersonBytes);
    return all;
  }();
  return caches[static_cast<std::size_t>(table)];
}

bool isPointerField(int table, std::int32_t field) {
  const PointerFields pointers = pointerFieldsOf(table);
  return field == pointers.first || field == pointers.second;
}

// The bytes that a field of an empty record starts with.
void putEmptyValue(std::string& record, int table, std::int32_t field, const MenuItemType& item) {
  const auto offset = fieldOffset(table, field, record.size());
  if (!offset) return;
  const auto zero = [&](std::size_t count) {
    if (record.size() - *offset >= count)
      std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(*offset), count, '\0');
  };
  if (isPointerField(table, field)) {
    zero(static_cast<std::size_t>(pointerWidth()));
    return;
  }
  switch (item.VELDTYPE) {
    case kInteger16:
      zero(2);
      break;
    case kSingle:  // 0.0 in single precision is four zero bytes
    case kInteger32:
    case kMemoLines:
    case kMemoLine:
      zero(4);
      break;
    default:
      break;
  }
}

std::optional<std::int32_t> pointerIn(const std::string& record, int table, std::int32_t field) {
  const auto offset = fieldOffset(table, field, record.size());
  if (!offset) return std::nullopt;
  return readPointer(record, *offset, pointerWidth());
}

PointerPair pointersOf(const std::string& record, int table) {
  if (table != kPersons && table != kRelations) return {};
  const PointerFields fields = pointerFieldsOf(table);
  return {pointerIn(record, table, fields.first).value_or(0),
          pointerIn(record, table, fields.second).value_or(0)};
}

// The pair that the index file gets for a record as written: a deleted record reads as -1
// in both pointers.
PointerPair indexPairOf(const std::string& record, int table) {
  const PointerPair pair = pointersOf(record, table);
  return pair.first == -1 || pair.second == -1 ? kDeletedPair : pair;
}

// The pointer at a field of the buffer, set to 0 when it names a person beyond the last one
// (`persons`); 0 when the field does not lie wholly inside the record.
std::int32_t clearedPointer(std::string& record, const std::vector<MenuItemType>& fields, std::int32_t field,
                            std::int32_t persons) {
  const auto width = static_cast<std::size_t>(pointerWidth());
  if (field < 1 || static_cast<std::size_t>(field) >= fields.size()) return 0;
  const std::int32_t position = fields[static_cast<std::size_t>(field)].RECORDPOSITIE;
  if (position < 1 || static_cast<std::size_t>(position) - 1 + width > record.size()) return 0;
  const auto offset = static_cast<std::size_t>(position - 1);
  const std::int32_t value = readPointer(record, offset, static_cast<int>(width)).value_or(0);
  if (value <= persons) return value;
  writePointer(record, offset, static_cast<int>(width), 0);
  return 0;
}

// A pointer that names a person beyond the end of the persons reads as nobody. Gives the two
// pointers as they then stand, which every record read looks at: the field list is looked up
// once for both.
PointerPair clearPointersBeyondPersons(int table) {
  std::string& record = bufferOf(table);
  const std::int32_t persons = tableOf(kPersons).AANTALRECORDS;
  const PointerFields pointers = pointerFieldsOf(table);
  const std::vector<MenuItemType>& fields = fieldsOf(table);
  return {clearedPointer(record, fields, pointers.first, persons),
          clearedPointer(record, fields, pointers.second, persons)};
}

// The levels kept for the persons' file under the settings in force; null when no level may be
// kept. Worked out once for a read, which for a marriage asks both partners.
PrivacyLevels* keptLevels() {
  FieldSource& source = fieldSource();
  const int file = tableOf(kPersons).FILENUMMER;
  if (PrivacyLevels* last = privacyMemo().lastUsed(file); last && source.privacyInputsAre(last->inputs))
    return last;
  const std::optional<PrivacyInputs> inputs = source.privacyInputs();
  return inputs ? &privacyMemo().levelsFor(file, *inputs) : nullptr;
}

// The level of a person whose record in the file is the one to judge: the buffer holds it as
// just read, or holds another person. A person in the buffer may have been changed there since
// it was read, so unless it is still the record kept its level is worked out afresh and not kept.
int personLevel(RecordNumber person, bool bufferAsRead, PrivacyLevels* levels) {
  FieldSource& source = fieldSource();
  const auto changedInBuffer = [&] {
    const TabelType& persons = tableOf(kPersons);
    return persons.RECORDNUMMER == person &&
           !cacheOf(kPersons).isAsKept(persons.FILENUMMER, person, bufferOf(kPersons));
  };
  if (!levels || person < 1 || (!bufferAsRead && changedInBuffer())) return source.privacyLevel(person);
  if (const auto known = levels->find(person)) return *known;
  const int level = source.privacyLevel(person);
  levels->keep(person, level);
  return level;
}

// partners are the buffered relation's pointers.
int privacyLevelOf(int table, unsigned flags, PointerPair partners) {
  if (flags & kSkipPrivacyLevel) return 0;
  PrivacyLevels* const levels = keptLevels();
  if (table == kPersons) return personLevel(tableOf(table).RECORDNUMMER, true, levels);
  int level = 0;
  for (const std::int32_t partner : {partners.first, partners.second}) {
    if (partner > 0) level = std::max(level, personLevel(partner, false, levels));
  }
  return level;
}

RecordWrite failed(const platform::Error& error) {
  return {WriteOutcome::Failed, error};
}

RecordWrite writeBytesAt(int table, RecordNumber record, std::string_view bytes, PointerPair pair,
                         Keeping keeping) {
  const int file = tableOf(table).FILENUMMER;
  cacheOf(table).forget(file, record);
  if (table == kPersons) privacyMemo().forget(file, record);
  if (platform::Status moved = base::seekByte(file, recordPosition(table, record)); !moved)
    return failed(moved.error());
  if (platform::Status written = base::writeBytes(file, bytes); !written) return failed(written.error());
  if (keeping == Keeping::Kept) cacheOf(table).keep(file, record, bytes);
  tableOf(table).AANTALRECORDS = std::max(tableOf(table).AANTALRECORDS, record);
  if (platform::Status indexed = IndexFilePut(table, record, pair); !indexed) return failed(indexed.error());
  return {};
}

// A record that is not in memory is read with its neighbours, in one read of the file, and all
// are kept: a job over everyone comes to them soon. A job that jumps about the file reads a few
// beside it or none (see NeighbourUse), since reading and keeping a whole run for every record
// it asks for costs more than the reads it saves. Fills `into` with the record asked for.
bool readAround(int table, int file, RecordNumber record, std::string& into) {
  const std::size_t length = recordLengthOf(table);
  FileRecords& records = cacheOf(table).forFile(file);
  const RecordNumber together =
      records.runLength(record, records.fitsWhole(tableOf(table).AANTALRECORDS, length));
  const RecordNumber first = (record - 1) / together * together + 1;
  const RecordNumber last = std::min(first + together - 1, tableOf(table).AANTALRECORDS);
  const std::span<char> run = records.runFor(last - first + 1, length);
  if (run.empty() || !base::seekByte(file, recordPosition(table, first))) return false;
  const auto got = base::readStraightInto(file, std::as_writable_bytes(run));
  if (!got) return false;
  const std::string_view asked = records.taken(first, *got, length, record);
  if (asked.size() != length) return false;
  into.assign(asked);
  return true;
}

// A job that reads the whole file once has no use for the records it has read, and keeping
// each of a million persons in memory (and the memory that this takes from the system, never
// to be read again) costs more than the reading: see PassingWalk. A read that jumps back or far
// ahead is an ordinary one, and a record kept before is taken from memory as ever.
bool readPassing(int table, int file, RecordNumber record, std::string& into) {
  constexpr std::size_t kLongRead = std::size_t{256} << 10;
  const std::size_t length = recordLengthOf(table);
  if (length == 0) return false;
  FileRecords& records = cacheOf(table).forFile(file);
  PassingWalk& walk = records.passing();
  const bool walking = walk.walksOnTo(record);
  if (records.copy(record, length, into)) return true;
  std::optional<std::string_view> passed = walk.record(record, length);
  if (!passed && !walking) return readAround(table, file, record, into);
  if (!passed) {
    const auto ahead = static_cast<RecordNumber>(std::max<std::size_t>(kLongRead / length, 1));
    const std::span<char> run =
        walk.runFor(record, std::min(ahead, tableOf(table).AANTALRECORDS - record + 1), length);
    if (run.empty() || !base::seekByte(file, recordPosition(table, record))) return false;
    const auto got = base::readStraightInto(file, std::as_writable_bytes(run));
    if (!got) return false;
    walk.taken(*got);
    passed = walk.record(record, length);
  }
  if (!passed) return false;
  into.assign(*passed);
  return true;
}

}  // namespace

void forgetCachedRecords(int table) {
  if (!isTable(table)) return;
  cacheOf(table).forgetFile(tableOf(table).FILENUMMER);
  if (table == kPersons) privacyMemo().forgetFile(tableOf(table).FILENUMMER);
}

namespace {

int wideKeepings = 0;  // the guards alive; the outermost sets and restores the bounds
bool relationsWide = false;
constexpr RecordNumber kReadAhead = 2048;  // records a read, about a megabyte of town persons

// Reads the table's records into memory in record order, a long read at a time, for as many as
// fit in the room of its bound.
void readAhead(int table) {
  const int file = tableOf(table).FILENUMMER;
  const std::size_t length = recordLengthOf(table);
  const RecordNumber count = tableOf(table).AANTALRECORDS;
  if (file <= 0 || length == 0) return;
  FileRecords& records = cacheOf(table).forFile(file);
  records.expect(count);
  for (RecordNumber first = 1; first <= count; first += kReadAhead) {
    const RecordNumber last = std::min(first + kReadAhead - 1, count);
    const std::span<char> run = records.runFor(last - first + 1, length);
    if (!base::seekByte(file, recordPosition(table, first))) return;
    const auto got = base::readStraightInto(file, std::as_writable_bytes(run));
    if (!got || !records.keptAhead(first, *got, length)) return;
  }
}

}  // namespace

WideRecordKeeping::WideRecordKeeping(bool everyPerson, Tables tables) {
  if (wideKeepings++ != 0) return;
  cacheOf(kPersons).setBound(RecordCache::kWidePersonBytes);
  relationsWide = tables == Tables::MarriagesToo;
  if (relationsWide) cacheOf(kRelations).setBound(RecordCache::kWideRelationBytes);
  if (!everyPerson) return;
  readAhead(kPersons);
  if (relationsWide) readAhead(kRelations);
}

WideRecordKeeping::~WideRecordKeeping() {
  if (--wideKeepings != 0) return;
  cacheOf(kPersons).setBound(RecordCache::kPersonBytes);
  if (relationsWide) cacheOf(kRelations).setBound(RecordCache::kOtherBytes);
  relationsWide = false;
}

bool coversMostOf(int table, std::int32_t listed) {
  constexpr std::int32_t kMostShare = 4;
  if (!isTable(table)) return false;
  const std::int32_t records = tableOf(table).AANTALRECORDS;
  return records > 0 && listed >= records / kMostShare;
}

bool personsFitUsualKeeping() {
  const std::uint64_t records = static_cast<std::uint64_t>(std::max(tableOf(kPersons).AANTALRECORDS, 0));
  return records * compactedBound(recordLengthOf(kPersons)) <= RecordCache::kPersonBytes;
}

void forgetUnwrittenRecords(int table, RecordNumber kept) {
  if (!isTable(table) || tableOf(table).FILENUMMER <= 0) return;
  TabelType& descriptor = tableOf(table);
  const auto shorten = [](int number, std::uint64_t length) {
    platform::File* file = base::OSHandle(number);
    if (file && base::fileLength(number) > length) (void)file->truncate(length);
  };
  const auto records = static_cast<std::uint64_t>(std::max(kept, 0));
  shorten(descriptor.FILENUMMER, records * recordLengthOf(table));
  shorten(descriptor.INDEXFILENUMMER, records * 2 * static_cast<std::uint64_t>(pointerWidth()));
  const std::uint64_t whole =
      recordLengthOf(table) == 0 ? 0 : base::fileLength(descriptor.FILENUMMER) / recordLengthOf(table);
  descriptor.AANTALRECORDS = static_cast<std::int32_t>(std::min<std::uint64_t>(whole, records));
  forgetCachedRecords(table);
  IndexFileVergeten(table);
}

namespace {

// A table's empty record as last made, with everything that its bytes follow from, so that the
// next one is a copy while the definition stays as it is (an import makes one per record).
struct EmptyRecord {
  std::string bytes;
  int pointerWidth = 0;
  PointerFields pointers;
  std::vector<std::pair<std::int32_t, std::int32_t>> fields;  // each field's place and type
};

std::size_t lastFieldOf(const TableLayout& layout) {
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(layout.fieldCount, 0)),
                               layout.fields.size() - 1);
}

bool madeFor(const EmptyRecord& empty, int table, std::size_t length) {
  const TableLayout& layout = layoutOf(table);
  const std::size_t last = lastFieldOf(layout);
  const PointerFields pointers = pointerFieldsOf(table);
  if (empty.bytes.size() != length || empty.pointerWidth != pointerWidth() || empty.fields.size() != last ||
      empty.pointers.first != pointers.first || empty.pointers.second != pointers.second)
    return false;
  for (std::size_t field = 1; field <= last; ++field) {
    const MenuItemType& item = layout.fields[field];
    if (empty.fields[field - 1] != std::pair(item.RECORDPOSITIE, item.VELDTYPE)) return false;
  }
  return true;
}

EmptyRecord makeEmptyRecord(int table, std::size_t length) {
  EmptyRecord empty{std::string(length, ' '), pointerWidth(), pointerFieldsOf(table), {}};
  const TableLayout& layout = layoutOf(table);
  const std::size_t last = lastFieldOf(layout);
  for (std::size_t field = 1; field <= last; ++field) {
    const MenuItemType& item = layout.fields[field];
    putEmptyValue(empty.bytes, table, static_cast<std::int32_t>(field), item);
    empty.fields.emplace_back(item.RECORDPOSITIE, item.VELDTYPE);
  }
  return empty;
}

}  // namespace

void RecordNieuw(int table) {
  if (table != kPersons && table != kRelations) base::fatal("RecordNieuw", "TabelNr", std::to_string(table));
  static std::array<EmptyRecord, kTableCount + 1> made;
  EmptyRecord& empty = made[static_cast<std::size_t>(table)];
  const std::size_t length = recordLengthOf(table);
  if (!madeFor(empty, table, length)) empty = makeEmptyRecord(table, length);
  bufferOf(table) = empty.bytes;
  tableOf(table).RECORDNUMMER = 0;
}

void RecordLees(int table, RecordNumber record) {
  RecordLeesVlag(table, record, kReadWithPrivacy);
}

void readUnderPrivacyLimit(int table, RecordNumber record, unsigned flags) {
  const bool nothingHidden = PRIVACYGRENS >= kPrivacyShowAll;
  RecordLeesVlag(table, record, flags | (nothingHidden ? kSkipPrivacyLevel : kReadWithPrivacy));
}

void RecordLeesVlag(int table, RecordNumber record, unsigned flags) {
  if (!isTable(table) || tableOf(table).FILENUMMER <= 0) return;
  if (record < 1 || record > tableOf(table).AANTALRECORDS) {
    RecordNieuw(table);
    return;
  }
  const int file = tableOf(table).FILENUMMER;
  const std::size_t length = recordLengthOf(table);
  std::string& buffer = bufferOf(table);
  const bool read = (flags & kReadPassing) != 0 ? readPassing(table, file, record, buffer)
                                                : cacheOf(table).copy(file, record, length, buffer) ||
                                                      readAround(table, file, record, buffer);
  if (!read) {
    // An unreadable record comes back as a new one, so that saving it cannot overwrite it.
    RecordNieuw(table);
    return;
  }
  tableOf(table).RECORDNUMMER = record;
  const PointerPair pointers = clearPointersBeyondPersons(table);
  // An output program reads a marriage's partners soon after it; a person's parents it reads
  // far less often than the persons are read, so asking for them costs more than it saves.
  if (wideKeepings > 0 && table == kRelations)
    prefetchRecords(kPersons, std::array{pointers.first, pointers.second});
  tableOf(table).PRIVACYNIVEAU = privacyLevelOf(table, flags, pointers);
}

void prefetchRecords(int table, std::span<const RecordNumber> records) {
  if (!isTable(table) || tableOf(table).FILENUMMER <= 0) return;
  cacheOf(table).prefetch(tableOf(table).FILENUMMER, records);
}

void prefetchRecordPlaces(int table, std::span<const RecordNumber> records) {
  if (!isTable(table) || tableOf(table).FILENUMMER <= 0) return;
  cacheOf(table).prefetchEntries(tableOf(table).FILENUMMER, records);
}

void prefetchPrivacyLevels(std::span<const RecordNumber> persons) {
  if (!isTable(kPersons)) return;
  if (const PrivacyLevels* levels = privacyMemo().lastUsed(tableOf(kPersons).FILENUMMER))
    for (const RecordNumber person : persons) levels->prefetch(person);
}

bool keepingWide() {
  return wideKeepings > 0;
}

bool RecordGewist(int table) {
  if (!isTable(table)) return false;
  const std::string& record = bufferOf(table);
  return record.size() >= 4 &&
         std::all_of(record.begin(), record.end(), [](char c) { return c == kDeletedByte; });
}

bool recordNumberFits(int table, RecordNumber record) {
  const bool adding = record > tableOf(table).AANTALRECORDS;
  return !(table == kPersons && adding && !BESTAND.LONGPOINTERS && record > kHighestShortPointer);
}

RecordWrite RecordSchrijf(int table, RecordNumber record, Keeping keeping) {
  if (record < 1) base::fatal("RecordSchrijf", "RecordNr", std::to_string(record));
  if (!isTable(table)) return failed({0, "no such table"});
  if (!recordNumberFits(table, record)) return {WriteOutcome::BeyondShortPointers, {}};

  const std::size_t length = recordLengthOf(table);
  const std::string deleted(length, kDeletedByte);
  for (RecordNumber gap = tableOf(table).AANTALRECORDS + 1; gap < record; ++gap) {
    if (RecordWrite written = writeBytesAt(table, gap, deleted, kDeletedPair, keeping); !written)
      return written;
  }
  std::string& buffer = bufferOf(table);
  buffer.resize(length, ' ');
  if (RecordWrite written = writeBytesAt(table, record, buffer, indexPairOf(buffer, table), keeping);
      !written)
    return written;
  tableOf(table).RECORDNUMMER = record;
  return {};
}

RecordWrite RecordWissen(int table, RecordNumber record) {
  if (!isTable(table)) return failed({0, "no such table"});
  bufferOf(table).assign(recordLengthOf(table), kDeletedByte);
  return RecordSchrijf(table, record);
}

void RecordBewaar(int table, SaveMode mode, SavedRecord& saved) {
  if (!isTable(table)) return;
  TabelType& descriptor = tableOf(table);
  switch (mode) {
    case SaveMode::Save:
      saved = {bufferOf(table), descriptor.RECORDNUMMER, descriptor.HUIDIGRECORD, descriptor.PRIVACYNIVEAU};
      return;
    case SaveMode::RestoreAndKeep:
    case SaveMode::RestoreAndClear:
      if (mode == SaveMode::RestoreAndClear)
        bufferOf(table).swap(saved.bytes);
      else
        bufferOf(table) = saved.bytes;
      descriptor.RECORDNUMMER = saved.recordNumber;
      descriptor.HUIDIGRECORD = saved.currentRecord;
      descriptor.PRIVACYNIVEAU = saved.privacyLevel;
      if (mode == SaveMode::RestoreAndClear) saved = {};
      return;
  }
}

RecordGuard::RecordGuard(int table) : table_(table) {
  RecordBewaar(table_, SaveMode::Save, saved_);
}

RecordGuard::~RecordGuard() {
  RecordBewaar(table_, SaveMode::RestoreAndClear, saved_);
}

PointerPair bufferPointers(int table) {
  return isTable(table) ? pointersOf(bufferOf(table), table) : PointerPair{};
}

FreeRecords VrijRecordZoek(int table) {
  if (!isTable(table) || tableOf(table).AANTALRECORDS == 0) return {};
  const PointerIndex& index = pointerIndexOf(table);
  const RecordNumber limit = tableOf(table).AANTALRECORDS;
  return {index.firstFree(limit).value_or(0), index.freeCount(limit)};
}

}  // namespace tolbrix::engine
