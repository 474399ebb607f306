// The GD items: the fields of the GD person record (items 1 to 30) and of the relation record
// (items 1 to 20) as the linking screens offer them, with the record field each stands for and
// how its text is made. The import and the export read the same tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "exchange/gd/gd_dates.h"
#include "exchange/gd/gd_places.h"
#include "exchange/gd/gd_records.h"

namespace tolbrix::exchange::gd {

enum class ItemKind : std::uint8_t { Text, PlaceText, PlaceCode, FirstDate, SecondDate, Sex, Remark };

// One date pair of a record: its two dates and their shared qualifier (none for a lone date).
struct DatePairFields {
  std::uint8_t dayMonthA, yearA, dayMonthB, yearB, qualifier;
  static constexpr std::uint8_t kNone = 0xFF;
};

struct Item {
  ItemKind kind;
  std::uint8_t field;    // the record field (a layout's Field as a number)
  std::uint8_t partner;  // places: the item of the same place's other half
  std::uint8_t pair;     // dates: the index of the date pair
  std::int16_t remarkKind;
};

inline constexpr std::int32_t kPersonItemTexts = 1499;    // item g is named by text 1499 + g
inline constexpr std::int32_t kRelationItemTexts = 1599;  // item g is named by text 1599 + g

std::span<const Item> personItems();    // index g - 1
std::span<const Item> relationItems();  // index g - 1
std::span<const DatePairFields> personDatePairs();
std::span<const DatePairFields> relationDatePairs();

// The kinds of remark that a person and a relation can have, by bit.
inline constexpr std::int16_t kPersonRemarkKinds[] = {1,   2,   4,   8,    16,   32,  64,
                                                      128, 256, 512, 1024, 2048, 4096};
inline constexpr std::int16_t kRelationRemarkKinds[] = {-1, -2, -4, -8, -16, -32, -64, -128, -256};

// The sex letter of a GD record as the genealogy writes it, and back.
std::string sexText(char gdLetter, char male, char female);
char sexLetter(std::string_view text, char male, char female);

}  // namespace tolbrix::exchange::gd
