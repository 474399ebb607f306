// The three lists that the surname submission looks places, provinces and countries up in. A list
// is a table of fixed records behind a 36-byte header and 36-byte field descriptors; beside it a
// ".PIX" holds its record numbers in key order, so that a run need not sort it again. A list is
// loaded whole, once a run, with its order; a ".PIX" that is missing, stale, of the wrong length or
// pointing outside the list is built anew.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/list_format.h"

namespace tolbrix::utils {

struct LoadedList {
  bool exists = false;
  ListHeader header;
  std::vector<std::string> records;     // whole records, deletion flag first
  std::vector<std::int16_t> positions;  // entry p - 1: the record number at sorted position p

  int size() const { return static_cast<int>(positions.size()); }
  // The record at a sorted position from 1; "" outside the list.
  const std::string& atPosition(int position) const;
  // The record without its flag, its fields joined by one blank.
  std::string displayLine(int position) const;
};

// The list file with its order, its ".PIX" rebuilt when it does not fit.
LoadedList PixIndexLaden(const std::string& listName, const std::string& pixName);

struct ListMatch {
  int count = 0;     // records that match; 1 at most when counting was not asked
  int position = 0;  // the first match, or where the key would stand; 0 for a missing list
  std::string record;
};
// The records whose first length characters (cut before a "(") equal the key, case-blind for a-z.
ListMatch LijstRecordZoek(const LoadedList& list, std::string_view key, int length, bool countMatches);

}  // namespace tolbrix::utils
