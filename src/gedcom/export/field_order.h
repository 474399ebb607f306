// The order in which the export writes the fields of every person and every family: the lines
// that open a record first (name, sex, number; husband, wife, number), then the other fields
// grouped so that fields sharing the first tags of their paths share their superior lines, then
// the family links. An entry is a field, the event line of a date field, or a link group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::gedcom {

// An entry of a field order.
inline constexpr std::int32_t kEventEntry = 0x4000;  // added to a date field's number
inline constexpr std::int32_t kParentLinks = -1;     // INDI FAMC, or FAM CHIL in a family
inline constexpr std::int32_t kSpouseLinks = -2;     // INDI FAMS

inline bool isEventEntry(std::int32_t entry) {
  return entry > 0 && (entry & kEventEntry) != 0;
}
inline std::int32_t fieldOfEntry(std::int32_t entry) {
  return entry & ~kEventEntry;
}

// One field as the order sees it: its number in its table, its type and its export path (the
// tag text before the first "/").
struct OrderField {
  std::int32_t number = 0;
  std::int32_t type = 0;
  std::string path;
};

// The roles that take the front places.
struct OrderRoles {
  std::int32_t surname = 0;  // persons only
  std::int32_t sex = 0;      // persons only
};

std::vector<std::int32_t> personFieldOrder(const std::vector<OrderField>& fields, const OrderRoles& roles);
std::vector<std::int32_t> familyFieldOrder(const std::vector<OrderField>& fields);

// The export path of a field of the open genealogy: its tag text up to the first "/".
std::string exportPath(int table, std::int32_t field);
// The fields of a table of the open genealogy, as the order needs them.
std::vector<OrderField> orderFieldsOf(int table);

}  // namespace tolbrix::gedcom
