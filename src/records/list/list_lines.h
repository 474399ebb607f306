// What the record list prints on a line, apart from the screen: a record's line in the
// built-in columns or in a definition's columns, the column headers and closing lines, the
// status line and the help items. Lines fill columns 2 to 80; column 1 holds the mark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/list/list_definition.h"

namespace tolbrix::records {

inline constexpr int kLineColumns = 80;

// The pieces of a line in a definition's columns from the first column shown on, each padded
// to its column's full width when asked, cut where it would reach past column 80.
std::string columnsLine(const ListLayout& layout, const std::function<std::string(int column)>& pieceOf,
                        bool padded);

// The built-in line of a person and of a relation, from its field texts.
struct PersonLineFields {
  std::int32_t record = 0;
  std::string sex, surname, givenNames, birth, death;
  std::int32_t father = 0, mother = 0;
};
struct RelationLineFields {
  std::int32_t record = 0;
  std::string husband, wife;  // "surname, given names", or "" without a partner
  std::string civil, church;
};
std::string personLine(const PersonLineFields& fields);
std::string relationLine(const RelationLineFields& fields);
// "surname, given names" of the pieces, right-trimmed.
std::string nameOf(std::string_view surname, std::string_view givenNames);

// The status line on row 2: the living, selected and marked counts, and the page of pages
// at the right. Labels are the texts 591, 592, 593, 521 and 522.
struct StatusLabels {
  std::string living, selected, marked, page, of;
};
struct StatusCounts {
  std::int32_t selected = 0, living = 0, marked = 0, page = 1, pages = 1;
};
std::string statusLine(const StatusLabels& labels, const StatusCounts& counts);

// A help line's items: the texts of the numbers in the list, joined by ",", leaving out the
// empty ones and those that `dropped` names.
std::string helpItems(std::string_view numbers, const std::function<std::string(int)>& textOf,
                      const std::function<bool(int)>& dropped);

// The page of an entry, and the number of pages, for pages of size P.
inline std::int32_t pageOf(std::int32_t entry, std::int32_t pageSize) {
  return (entry - 1) / pageSize + 1;
}
inline std::int32_t pageCount(std::int32_t entries, std::int32_t pageSize) {
  return entries <= 0 ? 1 : (entries - 1) / pageSize + 1;
}

std::string rightTrimmed(std::string_view text);
std::string trimmed(std::string_view text);
std::string fitted(std::string_view text, std::size_t width);  // cut or padded with blanks

}  // namespace tolbrix::records

namespace tolbrix::records {
// Pieces set one after the other in print zones of the given width, wrapping at the line's end.
std::vector<std::string> inPrintZones(const std::vector<std::string>& pieces, int zone, int width);
}  // namespace tolbrix::records
