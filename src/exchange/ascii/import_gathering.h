// The records that an import gets at scattered places, as the persons of a file in name order
// whose numbers are kept, are gathered here and handed on in rising record order, so that the
// table's file is written from its front to its end rather than at a random place per record.
// The places are split into windows of as many records as the bound of memory holds: the first
// window is gathered in memory, each later one in a work file of its own, its records packed and
// appended as they come, and read back whole when its turn comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/result.h"

namespace tolbrix::exchange::ascii {

class GatheredRecords {
 public:
  // More windows than this and the work files would crowd the open files: the caller writes
  // each record as it comes instead.
  static constexpr std::size_t kMostWindows = 32;

  // For places 1 to `highest` of records of `length` bytes, within about `bound` bytes of memory;
  // the work files are named `workFiles` followed by the window's number and ".TMP". Null when
  // the places need more than kMostWindows windows.
  static std::unique_ptr<GatheredRecords> open(std::size_t length, std::int32_t highest, std::size_t bound,
                                               std::string workFiles);
  ~GatheredRecords();
  GatheredRecords(const GatheredRecords&) = delete;
  GatheredRecords& operator=(const GatheredRecords&) = delete;

  // `bytes` has the record's length; a place outside 1 to `highest` is not taken.
  [[nodiscard]] platform::Status add(std::int32_t place, std::string_view bytes);

  // Hands on each place added, once and in rising order, with the bytes added for it last.
  using Writer = std::function<void(std::int32_t place, std::string_view bytes)>;
  [[nodiscard]] platform::Status handOn(const Writer& write);

 private:
  GatheredRecords(std::size_t length, std::int32_t highest, std::int32_t window, std::string workFiles);
  struct WorkFile {
    std::string name;
    platform::File file;
  };
  std::size_t windowOf(std::int32_t place) const;
  std::int32_t firstOf(std::size_t window) const;
  // The bytes of a place of the window in hand, marked as added; empty outside it.
  std::span<char> slotOf(std::int32_t place);
  void place(std::int32_t place, std::string_view bytes);
  [[nodiscard]] platform::Status readBack(WorkFile& work);
  void handOnWindow(const Writer& write) const;
  void clearWindow(std::size_t window);

  std::size_t length_;
  std::int32_t highest_;
  std::int32_t window_;  // places a window
  std::string workFiles_;
  std::vector<char> bytes_;                      // the window in hand, place by place
  std::vector<bool> present_;                    // which places of it were added
  std::int32_t first_ = 1;                       // the window in hand's first place
  std::vector<std::unique_ptr<WorkFile>> work_;  // by window; the first has none
  std::string entry_;                            // the work files' entry being made
};

// The table's record buffer, padded to the table's record length, gathered at `place`.
[[nodiscard]] platform::Status gatherBuffer(GatheredRecords& gathered, int table, std::int32_t place);
// Writes what was gathered into the table's file in record order, without keeping the records in
// memory; `done` is told each place and whether it was written.
[[nodiscard]] platform::Status writeInRecordOrder(
    GatheredRecords& gathered, int table, const std::function<void(std::int32_t place, bool written)>& done);
std::size_t recordLengthOf(int table);

}  // namespace tolbrix::exchange::ascii
