// Place numbers of GD records: a place record's number, marked as uncertain ("verm. " before the
// text) by 10000 or as doubtful (" ?" after it) by 20000; and the export's sorted index of the
// places written so far, which stores each distinct place once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/gd/gd_records.h"

namespace tolbrix::exchange::gd {

inline constexpr std::int32_t kUncertainMark = 10000;
inline constexpr std::int32_t kDoubtfulMark = 20000;
inline constexpr std::int32_t kLargestPlaceRecord = 10000;
inline constexpr std::string_view kUncertainPrefix = "verm. ";
inline constexpr std::string_view kDoubtfulSuffix = " ?";

struct PlaceReference {
  std::int32_t record = 0;  // 0: no place
  std::string_view prefix;
  std::string_view suffix;
};

// The place record and mark that a place number names; record 0 when it names none of 2..count+1.
PlaceReference placeReference(std::int32_t placeNumber, std::int32_t placeCount);

struct PlaceText {
  std::string text;
  std::string code;
};
// The texts of a place record with its mark.
PlaceText placeText(const PlaceRecord& record, const PlaceReference& reference);

// A place text with its mark taken off, as the export stores it.
struct MarkedPlace {
  std::string name;
  std::int32_t mark = 0;
};
MarkedPlace splitMark(std::string_view text);
// "Leiden (ZH)" as written when both place items fill one field: the name and the code.
PlaceText splitCode(std::string_view text);

// The places of one export, kept sorted by name and code. New places receive the next record
// number; once the last number that a mark leaves free is taken, a new place has none.
class PlaceIndex {
 public:
  using WritePlace = std::function<void(std::int32_t record, const PlaceRecord&)>;
  explicit PlaceIndex(WritePlace write) : write_(std::move(write)) {}

  // The record of the place, written when it is new; nullopt when there is no room for it.
  std::optional<std::int32_t> recordOf(std::string_view name, std::string_view code);
  // The number of the last place record written (1: only the header).
  std::int32_t lastRecord() const { return static_cast<std::int32_t>(keys_.size()) + 1; }

 private:
  struct Entry {
    std::string key;
    std::int32_t record;
  };
  WritePlace write_;
  std::vector<Entry> keys_;
};

// The place number to store for a place text and code: 0 when there is no place or no room.
struct PlaceNumber {
  std::int16_t number = 0;
  bool refused = false;  // a new place that found no record number left
};
PlaceNumber placeNumber(PlaceIndex& index, std::string_view text, std::string_view code);

}  // namespace tolbrix::exchange::gd
