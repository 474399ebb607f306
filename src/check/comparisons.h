// The comparisons that the rules are made of: one date of someone against one date of someone
// else, with an offset or an age limit, as a row of a constant table. Rows come in groups that
// are a chain (the first true row reports and ends the group) or separate (every true row
// reports). A row of a chain may also wait for an imprecise birth: then it runs only when
// that birth is too vague to be compared alone, and the baptism is compared in its stead.
#pragma once

#include <cstdint>
#include <span>

#include "check/facts.h"

namespace tolbrix::check {

// Whose dates a row compares: the person under check, the parents, the marriage in question
// (the person's own or the parents'), and the other record of a pair (a duplicate, a sibling).
enum class Subject : std::uint8_t { Nobody, Person, Father, Mother, Marriage, Other };

struct DateOf {
  Subject who = Subject::Nobody;
  int date = 0;
};
constexpr DateOf own(int date) {
  return {Subject::Person, date};
}
constexpr DateOf fathers(int date) {
  return {Subject::Father, date};
}
constexpr DateOf mothers(int date) {
  return {Subject::Mother, date};
}
constexpr DateOf marriage(int date) {
  return {Subject::Marriage, date};
}
constexpr DateOf others(int date) {
  return {Subject::Other, date};
}

enum class Relation : std::uint8_t {
  After,                  // the first begins after the second ends
  Before,                 // the first ends before the second begins
  SameDay,                // both are the same single day
  WithinNineMonthsAfter,  // after the second, and before it plus nine months
};

// What is added to one of the two dates before they are compared.
enum class Offset : std::uint8_t { None, NineMonths, HundredTwentyYears, Limit };

struct Comparison {
  DateOf first;
  Relation relation = Relation::After;
  DateOf second;
  int text = -1;  // the finding's text b; b + 1 ends the line
  Offset offset = Offset::None;
  AgeLimit limit = kManMinimum;
  bool offsetOnFirst = false;
  Subject impreciseBirthOf = Subject::Nobody;

  constexpr Comparison plus(Offset added) const {
    Comparison c = *this;
    c.offset = added;
    return c;
  }
  constexpr Comparison plusLimit(AgeLimit added) const {
    Comparison c = *this;
    c.offset = Offset::Limit;
    c.limit = added;
    return c;
  }
  constexpr Comparison onFirst() const {
    Comparison c = *this;
    c.offsetOnFirst = true;
    return c;
  }
  constexpr Comparison whenBirthImprecise(Subject whose) const {
    Comparison c = *this;
    c.impreciseBirthOf = whose;
    return c;
  }
};

constexpr Comparison after(DateOf a, DateOf b, int text) {
  return {a, Relation::After, b, text};
}
constexpr Comparison before(DateOf a, DateOf b, int text) {
  return {a, Relation::Before, b, text};
}
constexpr Comparison sameDay(DateOf a, DateOf b, int text) {
  return {a, Relation::SameDay, b, text};
}
constexpr Comparison withinNineMonthsAfter(DateOf a, DateOf b, int text) {
  return {a, Relation::WithinNineMonthsAfter, b, text};
}

// When a group runs at all, besides its check option; every condition named must hold.
enum Condition : unsigned {
  kAlways = 0,
  kHasFamily = 1,  // the person has a marriage or a child
  kFemale = 2,     // the person's sex letter is the female one
  kNotFemale = 4,
  kFatherKnown = 8,
  kMotherKnown = 16,
};

enum class GroupKind : std::uint8_t { Chain, Separate };
// How a true row is written: the two dates, or the person's life span (texts 1330 and 1331).
enum class Wording : std::uint8_t { TwoDates, LifeSpan };

struct RuleGroup {
  std::int32_t option;
  GroupKind kind;
  std::span<const Comparison> rows;
  unsigned conditions = kAlways;
  Wording wording = Wording::TwoDates;
};

// The dates of each subject for one evaluation; a subject that is absent has none.
struct Subjects {
  const Dates* person = nullptr;
  const Dates* father = nullptr;
  const Dates* mother = nullptr;
  const Dates* marriage = nullptr;
  const Dates* other = nullptr;
};

// A birth range that says too little alone: an open end, or a span of three years or more.
bool impreciseBirth(const Dates& dates);

bool holds(const Comparison& row, const Subjects& subjects, const CheckSettings& settings);

// Runs the groups whose option is chosen and whose conditions hold, adding their findings.
void applyGroups(std::span<const RuleGroup> groups, const Subjects& subjects, unsigned conditions,
                 const CheckSettings& settings, Findings& findings);

}  // namespace tolbrix::check
