// The records of one data file kept in memory between reads. A record is kept without the runs
// of blanks that pad its text fields (a person of a few names and dates is mostly blanks), so
// that several times as many records fit in the same bytes as whole copies would take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"
#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

// A record in its kept form: a sequence of pieces, each a count of bytes as they stand, those
// bytes, and a count of blanks left out; the pieces together give the record's length. A count
// below 255 is one byte; a larger one is the byte 255 and the count in two bytes, little-endian.
// A run of blanks is left out only where it is eight or longer, which saves more than the counts
// of its piece take, so that only the last piece can make the kept form longer than the record.
inline constexpr std::size_t kLongestCompactedRecord = 0xFFFF - 4;
// The most bytes that the kept form of a record of this length takes: the last piece's counts.
constexpr std::size_t compactedBound(std::size_t length) {
  return length + 4;
}
// Writes the kept form of a record (at most kLongestCompactedRecord bytes) at `out`, which has
// room for compactedBound(record.size()) bytes; returns how many it took.
std::size_t compactRecord(std::string_view record, char* out);
// Gives back the record of `length` bytes whose kept form is `compacted`.
void expandRecord(std::string_view compacted, std::size_t length, char* out);
// Whether `record` is the record whose kept form is `compacted`.
bool isCompactedForm(std::string_view compacted, std::string_view record);

// The records are written one after another into a ring of bytes of a fixed bound, so that the
// newest ones stay and the oldest give way; a table by record number says where each lies, and
// an entry whose bytes the ring has since passed over again counts as gone.
class KeptRecords {
 public:
  explicit KeptRecords(std::size_t bound) : bound_(bound) {}

  // Keeps a copy of record n in place of any kept before; all records kept have one length, and
  // a record of another length forgets them. A record that the bound has no room for is not kept.
  // A record may be kept with a mark, which the first copy of it clears and reports.
  void keep(RecordNumber record, std::string_view bytes, bool marked = false);
  // Puts the kept record n into `into`; false when it is not kept or has another length.
  struct Copied {
    bool found = false;
    bool wasMarked = false;
  };
  Copied copy(RecordNumber record, std::size_t length, std::string& into);
  bool holds(RecordNumber record) const { return at(record).has_value(); }
  // The bytes that may still be kept before the oldest records start to give way.
  std::size_t room() const { return written_ >= bound_ ? 0 : static_cast<std::size_t>(bound_ - written_); }
  // Whether record n is kept with exactly these bytes.
  bool holds(RecordNumber record, std::string_view bytes) const;
  void forget(RecordNumber record);
  // Makes room in the table of places for records up to n, which are about to be kept.
  void expect(RecordNumber records);
  // Asks memory for the kept bytes of these records, which copies are about to want: a job that
  // knows the next few records it reads (the children of a list, the partners of a marriage) lets
  // their waits overlap with each other and with its work.
  void prefetch(std::span<const RecordNumber> records) const;
  // Asks memory for the entries alone, which say where the bytes lie: a job that knows its
  // records well ahead asks for the entries first and for the bytes a step later, when the
  // entries are there, so that neither ask waits.
  void prefetchEntries(std::span<const RecordNumber> records) const;

 private:
  struct Place {
    std::uint64_t start;
    std::size_t size;
    bool marked;
  };
  std::optional<Place> at(RecordNumber record) const;
  std::uint64_t& entryOf(RecordNumber record);

  std::size_t bound_;
  std::size_t length_ = 0;
  struct GiveBack {
    std::size_t bytes;
    void operator()(char* ring) const;
  };
  // bound_ bytes in large pages, taken from the system as they are written: the copies look at
  // random places of a ring of tens of megabytes, each through its page's entry.
  std::unique_ptr<char[], GiveBack> ring_{nullptr, GiveBack{0}};
  std::uint64_t written_ = 0;  // bytes written into the ring since it was made
  // By record number - 1: start, size, mark; 0 for none. In large pages once it is large, as
  // every copy looks at it in a random place (8 MB at a million persons) before the ring.
  base::LargePagedVector<std::uint64_t> entries_;
};

}  // namespace tolbrix::engine
