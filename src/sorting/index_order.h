// A walk in the order of a sort index through a genealogy larger than the records kept in
// memory would read the file again for nearly every record. A list in that order reads its
// records in the order of the file instead and puts what each gives in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::sorting {

// The places of one window: its lines of about a hundred bytes take some 30 MB.
constexpr std::int32_t kWindowPlaces = 1 << 18;
// Each window reads the whole file once more, whose records at a million persons no longer fit
// in the records kept in memory. A list of lines no longer than `lineBytes` takes as many places
// a window as its lines fit in kWindowBytes, and at least kWindowPlaces: a list of a line a
// person over a million persons is gathered in one pass.
inline constexpr std::size_t kWindowBytes = std::size_t{128} << 20;
std::int32_t windowPlacesFor(std::size_t lineBytes);

// Every place of the table's sort index (0 for the first) with its record, in record order.
struct IndexPlace {
  std::int32_t record = 0;
  std::int32_t place = 0;
};
std::vector<IndexPlace> sortIndexInFileOrder(int table);
// The same for the `count` places from `first` on (cut at the end of the index): a list too
// large to hold whole is gathered window by window.
std::vector<IndexPlace> sortIndexInFileOrder(int table, std::int32_t first, std::int32_t count);
// Places given in ascending place order, put in order of record and then of place. Records
// within a few times the places' count of each other (every index of a genealogy) are counted
// into their order rather than sorted.
inline constexpr std::size_t kCountedRange = std::size_t{1} << 16;
std::vector<IndexPlace> inRecordOrder(std::vector<IndexPlace> places);

// The lines of one window of the sort index, kept end to end in the order they are made, each
// found by its place. They fill blocks of a fixed room, so that gathering them never copies what
// is there already and holds no more than their bytes and one block; the blocks are used again
// by the next window.
inline constexpr std::size_t kWindowBlockBytes = std::size_t{1} << 20;

class WindowLines {
 public:
  explicit WindowLines(std::size_t blockBytes = kWindowBlockBytes) : blockBytes_(blockBytes) {}
  // What a place takes besides its line's bytes.
  static constexpr std::size_t kBytesAPlace = 3 * sizeof(std::size_t);
  void start(std::int32_t places);
  void put(std::int32_t place, std::string_view line);
  std::string_view at(std::int32_t place) const;

 private:
  struct Span {
    std::size_t block = 0;
    std::size_t start = 0;
    std::size_t length = 0;
  };
  static_assert(sizeof(Span) == kBytesAPlace);
  std::size_t blockBytes_;
  std::vector<std::string> blocks_;
  std::size_t blocksUsed_ = 0;
  std::vector<Span> spans_;
};

}  // namespace tolbrix::sorting
