#include "check/comparisons.h"

#include <array>
#include <cstdlib>

#include "texts/tq_check.h"

namespace tolbrix::check {
namespace {

constexpr std::int32_t kImpreciseSpan = 30000;  // three years in date-value units

constexpr int kPersonDateLabels[] = {txt::kAboutBirth, txt::kAboutBaptism, txt::kAboutDeath,
                                     txt::kAboutBurial, txt::kAboutExtraPersonDate};
constexpr int kRelationDateLabels[] = {txt::kAboutCivilMarriage, txt::kAboutChurchWedding, txt::kAboutDivorce,
                                       txt::kAboutFirstExtraMarriageDate, txt::kAboutSecondExtraMarriageDate};

// Looked up by place rather than by a switch: the rows name their subjects in no order that the
// processor could foresee, and every row of a person looks at two of them.
const Dates* datesOf(Subject who, const Subjects& subjects) {
  const std::array<const Dates*, 6> bySubject{nullptr,         subjects.person,   subjects.father,
                                              subjects.mother, subjects.marriage, subjects.other};
  return bySubject[static_cast<std::size_t>(who)];
}

const DateFact& factOf(DateOf date, const Subjects& subjects) {
  static const DateFact kNoDate;
  const Dates* dates = datesOf(date.who, subjects);
  return dates == nullptr ? kNoDate : (*dates)[static_cast<std::size_t>(date.date)];
}

DateRange rangeOf(DateOf date, const Subjects& subjects) {
  const Dates* dates = datesOf(date.who, subjects);
  return dates == nullptr ? DateRange{} : (*dates)[static_cast<std::size_t>(date.date)].range;
}

int labelOf(DateOf date) {
  const auto index = static_cast<std::size_t>(date.date);
  return date.who == Subject::Marriage ? kRelationDateLabels[index] : kPersonDateLabels[index];
}

std::int32_t offsetOf(const Comparison& row, const CheckSettings& settings) {
  switch (row.offset) {
    case Offset::None:
      return 0;
    case Offset::NineMonths:
      return kNineMonths;
    case Offset::HundredTwentyYears:
      return kHundredTwentyYears;
    case Offset::Limit:
      return settings.limits[static_cast<std::size_t>(row.limit)];
  }
  return 0;
}

Finding findingOf(const Comparison& row, const Subjects& subjects, Wording wording) {
  if (wording == Wording::LifeSpan) {
    const Dates& p = *subjects.person;
    return Finding(txt::kLivedTooLong,
                   PeriodeTekst(p[kBirth].range.from, p[kBaptism].range.from, p[kDeath].range.to,
                                p[kBurial].range.to, p[kExtraPersonDate].range.to),
                   txt::kLivedTooLong + 1);
  }
  return Finding(labelOf(row.first), factOf(row.first, subjects).shown(), row.text,
                 factOf(row.second, subjects).shown(), row.text + 1);
}

// Which dates of the subjects are there, a bit for each date of each subject. Most rows name a
// date that the record lacks, and a row is false without both of its dates, so one look at the
// bits ends them.
class DatesThere {
 public:
  explicit DatesThere(const Subjects& subjects) {
    for (std::size_t who = 1; who < kSubjects; ++who) {
      const Dates* dates = datesOf(static_cast<Subject>(who), subjects);
      if (dates == nullptr) continue;
      for (std::size_t date = 0; date < kDatesPerRecord; ++date)
        if (!(*dates)[date].range.empty()) bits_ |= std::uint32_t{1} << (who * kDatesPerRecord + date);
    }
  }
  bool both(const Comparison& row) const { return has(row.first) && has(row.second); }

 private:
  static constexpr std::size_t kSubjects = 6;
  static_assert(kSubjects * kDatesPerRecord <= 32);
  bool has(DateOf date) const {
    const auto bit =
        static_cast<std::size_t>(date.who) * kDatesPerRecord + static_cast<std::size_t>(date.date);
    return ((bits_ >> bit) & 1U) != 0;
  }
  std::uint32_t bits_ = 0;
};

bool runs(const Comparison& row, const Subjects& subjects) {
  if (row.impreciseBirthOf == Subject::Nobody) return true;
  const Dates* dates = datesOf(row.impreciseBirthOf, subjects);
  return dates != nullptr && impreciseBirth(*dates);
}

}  // namespace

bool impreciseBirth(const Dates& dates) {
  const DateRange birth = dates[kBirth].range;
  return birth.from == 0 || birth.to == 0 || std::abs(birth.to - birth.from) >= kImpreciseSpan;
}

bool holds(const Comparison& row, const Subjects& subjects, const CheckSettings& settings) {
  // Every test is false with an empty range, so most rows end here.
  const DateRange a = rangeOf(row.first, subjects);
  if (a.empty()) return false;
  const DateRange b = rangeOf(row.second, subjects);
  if (b.empty()) return false;
  const std::int32_t offset = offsetOf(row, settings);
  const std::int32_t shiftA = row.offsetOnFirst ? offset : 0;
  const std::int32_t shiftB = row.offsetOnFirst ? 0 : offset;
  switch (row.relation) {
    case Relation::After:
      return DatumRelatieTest(a, shiftA, Test::After, b, shiftB);
    case Relation::Before:
      return DatumRelatieTest(a, shiftA, Test::Before, b, shiftB);
    case Relation::SameDay:
      return DatumRelatieTest(a, shiftA, Test::SameDay, b, shiftB);
    case Relation::WithinNineMonthsAfter:
      return DatumRelatieTest(a, Test::After, b) && DatumRelatieTest(a, 0, Test::Before, b, kNineMonths);
  }
  return false;
}

void applyGroups(std::span<const RuleGroup> groups, const Subjects& subjects, unsigned conditions,
                 const CheckSettings& settings, Findings& findings) {
  const DatesThere there(subjects);
  for (const RuleGroup& group : groups) {
    if ((settings.options & group.option) == 0 || (group.conditions & ~conditions) != 0) continue;
    for (const Comparison& row : group.rows) {
      if (!there.both(row) || !runs(row, subjects) || !holds(row, subjects, settings)) continue;
      findings.push_back(findingOf(row, subjects, group.wording));
      if (group.kind == GroupKind::Chain) break;
    }
  }
}

}  // namespace tolbrix::check
