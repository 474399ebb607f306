// The line conversion: one display-coded line of output turned into what the driver's document
// type needs, and written. The codes are read by the base library's one reader; what each type
// writes for them stands in the rules of line_converter.cpp, one row per type.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/conversion/document_type.h"
#include "output/destination/output_sink.h"
#include "output/driver/device_record.h"
#include "output/driver/translation.h"

namespace tolbrix::output {

// Flags of a line: a piece has no margin and no line end; without line start, no code 11.
enum LineFlag : int { kPiece = 1, kNoLineStart = 8 };

// What an index record needs to know of the person an index entry names.
struct IndexPerson {
  std::string givenNames;
  std::string birth;  // the year of a valid date, else the date text as read
  std::string death;
};
using IndexPersonLookup = std::function<IndexPerson(std::int32_t record)>;

// The HTML index output beside the main output; sink nullptr when it is closed.
struct IndexOutput {
  OutputSink* sink = nullptr;
  IndexPersonLookup person;
};

struct LineTarget {
  DeviceRecord& device;  // STIJLSTAND follows the styles switched on
  OutputSink& sink;
  TranslationTable& table;  // styles stack their own translations on it
  int leftMargin = 0;
  bool pageWritten = true;
  const IndexOutput* index = nullptr;  // none: entries are not written to an index
  // The type of the device's character set where the caller has it already; else looked up.
  std::optional<DocumentType> type;
};

// Converts and writes one line; false when a write was given up.
[[nodiscard]] bool DocumentTypeConversie(std::string_view text, int flags, LineTarget& target);

// The index record of one entry (HTML and CSS), with its 16-bit length in front.
std::string indexRecord(std::string_view main, std::string_view sub, std::int32_t record, std::int32_t page,
                        const IndexPerson& person);

}  // namespace tolbrix::output
