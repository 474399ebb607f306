// A walk in the order of a sort index through a genealogy larger than the records kept in
// memory would read the file again for nearly every record. A list in that order reads its
// records in the order of the file instead and puts what each gives in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"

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
// Places given in ascending place order, put in order of record and then of place, by the
// digits of their records rather than by compares.
std::vector<IndexPlace> inRecordOrder(std::vector<IndexPlace> places);

// The lines of one window of the sort index, kept end to end in the order they are made, each
// found by its place. They fill blocks of a fixed room, so that gathering them never copies what
// is there already and holds no more than their bytes and one block; the blocks are used again
// by the next window.
inline constexpr std::size_t kWindowBlockBytes = std::size_t{1} << 20;

class WindowLines {
 public:
  explicit WindowLines(std::size_t blockBytes = kWindowBlockBytes) : blockBytes_(blockBytes) {}
  // What a place takes besides its line's bytes: its entry, and the length before a line of
  // up to 127 bytes.
  static constexpr std::size_t kBytesAPlace = sizeof(std::uint64_t) + 1;
  void start(std::int32_t places);
  void put(std::int32_t place, std::string_view line);
  // The lines are mostly taken in the order of their places, each from a random place of the
  // blocks, so each at() asks memory for the line some places further on.
  std::string_view at(std::int32_t place) const;
  // The puts come in the order of the file, each to a random entry of a window that outgrows the
  // processor's caches: a walk asks memory for the entry of a put some records ahead.
  void prefetchEntry(std::int32_t place) const;

 private:
  // The entries outgrow the processor's cache of addresses as well, so they lie in large pages.
  // A place's entry: its block in the high bits and 1 + where its line starts in the block in
  // the low ones; 0 for a place without a line. Each line is preceded by its length, seven bits
  // a byte, the lowest first, with the high bit set on every byte but the last.
  static constexpr unsigned kStartBits = 40;
  static constexpr std::uint64_t kStartMask = (std::uint64_t{1} << kStartBits) - 1;
  void prefetchLine(std::size_t place) const;

  std::size_t blockBytes_;
  std::vector<std::string> blocks_;
  std::size_t blocksUsed_ = 0;
  base::LargePagedVector<std::uint64_t> entries_;
};

// How many records or places ahead of a put or an at() their memory is asked for.
inline constexpr std::size_t kAskedAhead = 16;

// Gathers the lines of the window of `places` places from `first` on into `lines`: lineOf is
// given each place's record as the index lists it, in the order of the file, reads it and makes
// its line (an optional text, or a view of one that lasts until the next call), or gives none to
// stop the walk, which then returns false.
template <typename LineOf>
bool gatherWindow(int table, std::int32_t first, std::int32_t places, WindowLines& lines, LineOf&& lineOf) {
  const std::vector<IndexPlace> inFileOrder = sortIndexInFileOrder(table, first, places);
  lines.start(places);
  for (std::size_t i = 0; i < inFileOrder.size(); ++i) {
    if (i + kAskedAhead < inFileOrder.size()) lines.prefetchEntry(inFileOrder[i + kAskedAhead].place - first);
    const auto line = lineOf(inFileOrder[i].record);
    if (!line) return false;
    lines.put(inFileOrder[i].place - first, *line);
  }
  return true;
}

// A list of more places than a window holds, made in one walk through the file all the same: the
// lines of the first window go to its WindowLines, those of each later window to a work file of
// its own in the order they are made, read back into the WindowLines when their window's turn
// comes. A walk for each window would read the whole file again for each. A spilled line is its
// place within its window and its length, four bytes each with the lowest byte first, then the
// line's bytes.
class SpilledWindows {
 public:
  // The windows of `windowPlaces` places over the table's whole sort index; window w from 1 on
  // spills to the file `stem` + w + ".TMP".
  SpilledWindows(int table, std::int32_t windowPlaces, std::string stem);
  ~SpilledWindows();
  SpilledWindows(const SpilledWindows&) = delete;
  SpilledWindows& operator=(const SpilledWindows&) = delete;

  std::int32_t windows() const { return windows_; }
  std::int32_t places(std::int32_t window) const;

  // Makes the line of every place, lineOf as for gatherWindow; false when lineOf stopped the
  // walk or a work file failed (failedFile() names it).
  template <typename LineOf>
  bool gather(LineOf&& lineOf);
  // The lines of the window, taken in turn from the first (which the walk leaves in place): false
  // when its work file could not be read back (failedFile() names it).
  [[nodiscard]] bool take(std::int32_t window);
  // The line of a place within the window taken last.
  std::string_view at(std::int32_t place) const { return lines_.at(place); }
  const std::string& failedFile() const { return failedFile_; }

 private:
  struct Spill {
    std::string name;
    int file = 0;
    std::string pending;
  };
  [[nodiscard]] bool spill(std::int32_t place, std::string_view line);
  [[nodiscard]] bool written(Spill& spill);
  [[nodiscard]] bool failed(const Spill& spill);

  int table_;
  std::int32_t windowPlaces_, count_, windows_;
  WindowLines lines_;
  std::vector<Spill> spills_;  // of window 1 on
  std::string failedFile_;
};

template <typename LineOf>
bool SpilledWindows::gather(LineOf&& lineOf) {
  const std::vector<IndexPlace> inFileOrder = sortIndexInFileOrder(table_);
  lines_.start(places(0));
  for (std::size_t i = 0; i < inFileOrder.size(); ++i) {
    if (i + kAskedAhead < inFileOrder.size()) lines_.prefetchEntry(inFileOrder[i + kAskedAhead].place);
    const auto line = lineOf(inFileOrder[i].record);
    if (!line) return false;
    const std::int32_t place = inFileOrder[i].place;
    if (place < windowPlaces_)
      lines_.put(place, *line);
    else if (!spill(place, *line))
      return false;
  }
  for (Spill& spill : spills_)
    if (!written(spill)) return false;
  return true;
}

}  // namespace tolbrix::sorting
