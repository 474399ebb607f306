// The report of a check: the head of each finding, the list of chosen checks in the report's
// head, and the comparison with the previous report that keeps only what is new. Every finding
// starts with its record number; heading lines never start with a digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/facts.h"

namespace tolbrix::check {

// before + the record number right-aligned in six places + after. A longer number is kept
// whole: cutting it would name another record.
std::string recordHead(std::string_view before, Record record, std::string_view after);

// The name of a check in the report: its option label before any ":", without hotkey markers.
std::string checkName(std::string_view label);

// The lines of "label name, name, ...": a line is broken before a name that would reach
// column 77, and the next line starts below the first name.
std::vector<std::string> checkListLines(std::string_view label, const std::vector<std::string>& names);

// The number at the start of a line (after blanks), 0 when there is none.
std::int32_t recordKey(std::string_view line);

// The section headings by which findings are grouped: persons, marriages, general remarks.
struct SectionHeadings {
  std::string persons, marriages, general;
};

// Every line of the new report except the findings that the previous report had already, word
// for word, under the same record in the same section.
std::vector<std::string> onlyNew(const std::vector<std::string>& current,
                                 const std::vector<std::string>& previous, const SectionHeadings& headings);

}  // namespace tolbrix::check
