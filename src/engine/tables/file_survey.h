// What a genealogy's files hold, measured by their lengths against the definition and the index
// files, before anything opens them: records that are gone (a data file shorter than the pairs
// its index lists), a record or memo block cut off in the middle (a disk that filled, a job
// killed while writing), a file that is missing. The opening tells the user of each before it
// changes a byte. A data file that is merely read with the wrong definition looks cut short
// too; sampledPairsFitRecords tells the two apart.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::engine {

// The pointer pairs that an index file of that many bytes holds. 2-byte pairs are rounded to
// the nearest count, halves to the even one.
std::int64_t indexPairsHeld(std::uint64_t length, bool longPointers);

struct DataFileSurvey {
  int table = 0;
  std::string file;  // the data file's full name
  bool missing = false;
  std::int64_t wholeRecords = 0;
  std::uint64_t partBytes = 0;   // the bytes of a record cut off at its end
  std::int64_t pairsListed = 0;  // the pointer pairs of the table's index file
  std::uint64_t recordLength = 0;

  // A table holds fewer records than its index lists: those records are gone, not the index.
  bool recordsLost() const { return wholeRecords < pairsListed; }
  bool cutShort() const { return partBytes > 0; }
};

struct MemoFileSurvey {
  std::string file;
  bool missing = false;
  std::int64_t wholeBlocks = 0;
  std::uint64_t partBytes = 0;
  // The last whole block links on past the end: a note was cut off at a block's edge, as a disk
  // that fills leaves it, which the length alone does not show.
  bool chainRunsOn = false;
};

struct FileSurvey {
  std::vector<DataFileSurvey> tables;
  MemoFileSurvey memo;

  bool recordsLost() const;
  bool dataCutShort() const;
  // Records that may have notes but no memo file to hold them: all notes are gone.
  bool notesLost() const;
  bool memoCutShort() const { return memo.partBytes > 0 || memo.chainRunsOn; }
  // A memo file of no blocks beside records that may have notes: whether any is lost, only the
  // records can tell.
  bool memoEmpty() const;
  // Whether the notes of the records must be followed to know which are cut short or gone.
  bool notesToFollow() const { return memoCutShort() || memoEmpty(); }
  // A data file is missing beside the others of a genealogy that exists: its records are gone
  // even when its index file went with it.
  bool dataFileMissing() const;
  // Whether opening can say that no data is lost: every record and note the files should hold
  // is there.
  bool whole() const {
    return !recordsLost() && !dataCutShort() && !notesLost() && !memoCutShort() && !dataFileMissing();
  }
};

// Measures the files of the genealogy called baseName (folder and name, no extension) for the
// definition that is read. Reads their lengths and the last block of the memo file.
FileSurvey surveyFiles(std::string_view baseName);

// What the notes of an open table's records show of a memo file cut short: the records whose
// notes break off before their end, and the furthest block that any of them names.
struct NotesFollowed {
  std::vector<std::int32_t> cut;
  std::int64_t furthestBlock = 0;
};
// Reads every record and the chains of their notes.
NotesFollowed followNotes(int table);

// Keeps the bytes past the last whole record (or memo block) of each file cut short in a file of
// their own beside it, and then cuts the file back to its whole records: the part-record goes
// out of the way of the next record written, and nothing is thrown away. Then the memo file
// grows by empty blocks up to notesReach, the furthest block that the notes name, so that a note
// cut short ends where its text stops and a note written later is never joined to it. Gives the
// names of the files the parts went to; on failure the file that failed.
struct PartsAside {
  platform::Status status;
  std::string failedFile;
  bool notesNotEnded = false;  // the parts went aside; growing the memo file failed
  std::vector<std::string> keptIn;
};
[[nodiscard]] PartsAside setPartRecordsAside(const FileSurvey& survey, std::int64_t notesReach = 0);

// A name beside `path` that no file has (NAME.DEF gives NAME.D00, NAME.D01, ...); "" when all
// are taken.
std::string unusedNameBeside(std::string_view path, const std::function<bool(const std::string&)>& exists);

}  // namespace tolbrix::engine
