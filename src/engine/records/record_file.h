// A table's data file: fixed-length records numbered from 1, without a header; a deleted record
// is all bytes 255. Each table has one record buffer, TABELRECORD, which these routines fill
// from the file, write back, and save and restore for the routines that borrow it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/relations/pointer_index.h"
#include "platform/result.h"

namespace tolbrix::engine {

// The buffer becomes an empty record: pointers and numbers zero, everything else blank.
void RecordNieuw(int table);

enum RecordReadFlags : unsigned {
  kReadWithPrivacy = 0,
  kSkipPrivacyLevel = 1,  // leave the privacy level at 0, so that working one out does not recurse
  // The record is read once by a walk through the table in record order (a list over everyone):
  // one that is not kept in memory comes from a long read of those after it, and none of them is
  // kept, so that the walk leaves the records kept for the jobs after it where they are.
  kPassingThrough = 2,
};
// Reads record n into the buffer; a number outside the file gives an empty record. A pointer
// beyond the persons is shown as 0, the file unchanged. Nothing happens for table 0 or a data
// file that is not open.
void RecordLeesVlag(int table, RecordNumber record, unsigned flags);
void RecordLees(int table, RecordNumber record);
// RecordLees for a job whose fields are read under the privacy limit in force: a limit that
// hides nothing needs no privacy level, which for a relation means reading both partners.
void readUnderPrivacyLimit(int table, RecordNumber record);

// Asks memory for the kept records that are about to be read, such as the children of a list,
// so that their reads do not each wait for it in turn. Nothing a read gives changes.
void prefetchRecords(int table, std::span<const RecordNumber> records);
// The same for where the kept records lie alone, a step before their bytes are asked for (see
// prefetchWalkAhead), and for the persons' privacy levels under the settings used last.
void prefetchRecordPlaces(int table, std::span<const RecordNumber> records);
void prefetchPrivacyLevels(std::span<const RecordNumber> persons);

// Forgets the records kept in memory for a table, whose data file is opened or closed.
void forgetCachedRecords(int table);

bool RecordGewist(int table);
// The two pointers of the buffered record as numbers: father and mother, or husband and wife.
PointerPair bufferPointers(int table);

enum class WriteOutcome {
  Written,
  // A person beyond 32767 in a genealogy with 2-byte pointers: nothing is written, since
  // no pointer could name that person.
  BeyondShortPointers,
  Failed,
};
struct [[nodiscard]] RecordWrite {
  WriteOutcome outcome = WriteOutcome::Written;
  platform::Error error;  // what failed on which file, with Failed
  explicit operator bool() const { return outcome == WriteOutcome::Written; }
};

// Writes the buffer as record n (1 or more) and its pointer pair; a record beyond the end is
// preceded by deleted ones up to it.
RecordWrite RecordSchrijf(int table, RecordNumber record);
// Writes record n as deleted. The deleted count is the callers' to keep.
RecordWrite RecordWissen(int table, RecordNumber record);
// After a save that did not reach the disk, the table goes back to what its files hold: the
// data and index files lose whatever the save added beyond record `kept`, and the records and
// pairs kept in memory are read again from the files.
void forgetUnwrittenRecords(int table, RecordNumber kept);
// Whether a record may be added at number n (see BeyondShortPointers).
bool recordNumberFits(int table, RecordNumber record);

// A copy of a table's buffer and the state that goes with it.
struct SavedRecord {
  std::string bytes;
  std::int32_t recordNumber = 0;
  std::int32_t currentRecord = 0;
  std::int32_t privacyLevel = 0;
};
enum class SaveMode { Save = 1, RestoreAndClear = 2, RestoreAndKeep = 3 };
void RecordBewaar(int table, SaveMode mode, SavedRecord& saved);

// Puts a table's buffer back as it was when the guard was made.
class RecordGuard {
 public:
  explicit RecordGuard(int table);
  ~RecordGuard();
  RecordGuard(const RecordGuard&) = delete;
  RecordGuard& operator=(const RecordGuard&) = delete;

 private:
  int table_;
  SavedRecord saved_;
};

// While a job reads the persons of a selection with the relatives around each, at random places
// (an output program, and the web site put together from what it wrote), the persons read are
// kept in memory up to a wider bound, which holds those of a genealogy of a million; without it
// such a job reads most relatives from the file again. A job over most of the persons has them
// read into memory at its start, in long reads in record order, rather than one at a time
// wherever it jumps. What was kept is let go when the outermost guard ends, so that the memory
// goes back with the job.
class WideRecordKeeping {
 public:
  explicit WideRecordKeeping(bool everyPerson);
  ~WideRecordKeeping();
  WideRecordKeeping(const WideRecordKeeping&) = delete;
  WideRecordKeeping& operator=(const WideRecordKeeping&) = delete;
};

// Whether a WideRecordKeeping guard is alive.
bool keepingWide();

// Whether a walk over `listed` records of the table goes over most of them (a quarter or more),
// so that reading them all in at its start, in long reads, pays.
bool coversMostOf(int table, std::int32_t listed);

// Whether the persons' records, as they stand, fit in those kept in memory under the usual
// bound: then a job that walks them all more than once finds them there without a wider one.
bool personsFitUsualKeeping();

// The deleted records of a table: the first, and how many.
struct FreeRecords {
  RecordNumber first = 0;  // 0 when there is none
  std::int32_t count = 0;
};
FreeRecords VrijRecordZoek(int table);

}  // namespace tolbrix::engine
