#include "exchange/gd/gd_items.h"

#include <cctype>

namespace tolbrix::exchange::gd {

namespace {

using P = PersonField;
using R = RelationField;
constexpr auto f(P field) {
  return static_cast<std::uint8_t>(field);
}
constexpr auto f(R field) {
  return static_cast<std::uint8_t>(field);
}

constexpr Item text(std::uint8_t field) {
  return {ItemKind::Text, field, 0, 0, 0};
}
constexpr Item place(std::uint8_t field, std::uint8_t partner) {
  return {ItemKind::PlaceText, field, partner, 0, 0};
}
constexpr Item code(std::uint8_t field, std::uint8_t partner) {
  return {ItemKind::PlaceCode, field, partner, 0, 0};
}
constexpr Item first(std::uint8_t pair) {
  return {ItemKind::FirstDate, 0, 0, pair, 0};
}
constexpr Item second(std::uint8_t pair) {
  return {ItemKind::SecondDate, 0, 0, pair, 0};
}
constexpr Item remark(std::int16_t kind) {
  return {ItemKind::Remark, 0, 0, 0, kind};
}

constexpr Item kPersonItems[] = {
    text(f(P::NameText1)),
    text(f(P::NameText2)),
    place(f(P::Place1), 4),
    code(f(P::Place1), 3),
    first(0),
    place(f(P::Place2), 7),
    code(f(P::Place2), 6),
    second(0),
    place(f(P::Place3), 10),
    code(f(P::Place3), 9),
    first(1),
    place(f(P::Place4), 13),
    code(f(P::Place4), 12),
    second(1),
    text(f(P::ShortText)),
    text(f(P::LongText)),
    {ItemKind::Sex, f(P::Sex), 0, 0, 0},
    remark(1),
    remark(2),
    remark(4),
    remark(8),
    remark(16),
    remark(32),
    remark(128),
    remark(256),
    remark(512),
    remark(1024),
    remark(64),
    remark(2048),
    remark(4096),
};

constexpr Item kRelationItems[] = {
    place(f(R::Place0), 2),
    code(f(R::Place0), 1),
    first(1),
    place(f(R::Place1), 5),
    code(f(R::Place1), 4),
    first(0),
    text(f(R::ShortText2)),
    place(f(R::Place2), 9),
    code(f(R::Place2), 8),
    second(0),
    text(f(R::ShortText1)),
    remark(-1),
    remark(-2),
    remark(-4),
    remark(-8),
    remark(-16),
    remark(-32),
    remark(-64),
    remark(-128),
    remark(-256),
};

constexpr auto kNone = DatePairFields::kNone;
constexpr DatePairFields kPersonPairs[] = {
    {f(P::DayMonth1), f(P::Year1), f(P::DayMonth2), f(P::Year2), f(P::Qualifier1)},
    {f(P::DayMonth3), f(P::Year3), f(P::DayMonth4), f(P::Year4), f(P::Qualifier2)},
};
// Pair 1 is the marriage's lone date 0, which has no qualifier and no second date.
constexpr DatePairFields kRelationPairs[] = {
    {f(R::DayMonth1), f(R::Year1), f(R::DayMonth2), f(R::Year2), f(R::Qualifier1)},
    {f(R::DayMonth0), f(R::Year0), kNone, kNone, kNone},
};

constexpr char kGdMale = 'M';
constexpr char kGdFemale = 'V';
constexpr char kGdUnknown = 'O';

}  // namespace

std::span<const Item> personItems() {
  return kPersonItems;
}
std::span<const Item> relationItems() {
  return kRelationItems;
}
std::span<const DatePairFields> personDatePairs() {
  return kPersonPairs;
}
std::span<const DatePairFields> relationDatePairs() {
  return kRelationPairs;
}

std::string sexText(char gdLetter, char male, char female) {
  switch (std::toupper(static_cast<unsigned char>(gdLetter))) {
    case kGdMale:
      return std::string(1, male);
    case kGdFemale:
    case 'F':
      return std::string(1, female);
    case kGdUnknown:
    case 'U':
    case 'X':
      return "?";
    default:
      return "";
  }
}

char sexLetter(std::string_view text, char male, char female) {
  const std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return ' ';
  const char c = text[at];
  if (c == male) return kGdMale;
  if (c == female) return kGdFemale;
  if (c == '?' || c == 'X') return kGdUnknown;
  return ' ';
}

}  // namespace tolbrix::exchange::gd
