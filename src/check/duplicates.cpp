#include "check/duplicates.h"

#include <algorithm>
#include <cstdio>

#include "base/text/letter_case.h"
#include "check/comparisons.h"
#include "texts/tq_check.h"

namespace tolbrix::check {
namespace {

constexpr char kDebugBurialMark = static_cast<char>(239);
constexpr char kDebugChurchMark = static_cast<char>(247);

// A pair whose dates show that they cannot be one person: one born after the other's end, or
// more than 120 years apart. A is the person under check, B the other record.
constexpr Comparison lifeBeyond(DateOf a, DateOf b) {
  return after(a, b, -1);
}
constexpr Comparison longBefore(DateOf a, DateOf b) {
  return before(a, b, -1).plus(Offset::HundredTwentyYears).onFirst();
}
constexpr Comparison kNotTheSamePerson[] = {
    lifeBeyond(own(kBirth), others(kDeath)),
    lifeBeyond(own(kBirth), others(kBurial)),
    lifeBeyond(own(kBirth), others(kExtraPersonDate)),
    lifeBeyond(own(kBaptism), others(kDeath)),
    lifeBeyond(own(kBaptism), others(kBurial)),
    lifeBeyond(own(kBaptism), others(kExtraPersonDate)),
    lifeBeyond(own(kBirth), others(kBaptism)),
    lifeBeyond(own(kDeath), others(kBurial)),
    lifeBeyond(own(kDeath), others(kExtraPersonDate)),
    lifeBeyond(others(kBirth), own(kDeath)),
    lifeBeyond(others(kBirth), own(kBurial)),
    lifeBeyond(others(kBirth), own(kExtraPersonDate)),
    lifeBeyond(others(kBaptism), own(kDeath)),
    lifeBeyond(others(kBaptism), own(kBurial)),
    lifeBeyond(others(kBaptism), own(kExtraPersonDate)),
    lifeBeyond(others(kBirth), own(kBaptism)),
    lifeBeyond(others(kDeath), own(kBurial)),
    lifeBeyond(others(kDeath), own(kExtraPersonDate)),
    longBefore(own(kBirth), others(kDeath)),
    longBefore(own(kBirth), others(kBurial)),
    longBefore(own(kBirth), others(kExtraPersonDate)),
    longBefore(own(kBaptism), others(kDeath)),
    longBefore(own(kBaptism), others(kBurial)),
    longBefore(own(kBaptism), others(kExtraPersonDate)),
    longBefore(own(kBirth), others(kBirth)),
    longBefore(own(kBirth), others(kBaptism)),
    longBefore(own(kBaptism), others(kBirth)),
    longBefore(own(kBaptism), others(kBaptism)),
    longBefore(others(kBirth), own(kDeath)),
    longBefore(others(kBirth), own(kBurial)),
    longBefore(others(kBirth), own(kExtraPersonDate)),
    longBefore(others(kBaptism), own(kDeath)),
    longBefore(others(kBaptism), own(kBurial)),
    longBefore(others(kBaptism), own(kExtraPersonDate)),
    longBefore(others(kBirth), own(kBirth)),
    longBefore(others(kBirth), own(kBaptism)),
    longBefore(others(kBaptism), own(kBirth)),
    longBefore(others(kBaptism), own(kBaptism)),
};

bool datesAgree(const Dates& a, const Dates& b) {
  for (std::size_t i = 0; i < kDatesPerRecord; ++i)
    if (!overlap(a[i].range, b[i].range)) return false;
  Subjects subjects{&a};
  subjects.other = &b;
  const CheckSettings unused;
  return std::none_of(std::begin(kNotTheSamePerson), std::end(kNotTheSamePerson),
                      [&](const Comparison& row) { return holds(row, subjects, unused); });
}

bool parentsAgree(Record a, Record b, const ParentName& parentName) {
  return a <= 0 || b <= 0 || a == b || parentName(a) == parentName(b);
}

std::string leftTrimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string eightDigits(std::int32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08d", value);
  return digits;
}

std::string span(DateRange range) {
  return eightDigits(range.from) + "-" + eightDigits(range.to);
}

template <typename Entry>
void insertInRecordOrder(std::vector<Entry>& entries, Entry entry) {
  const auto at = std::upper_bound(entries.begin(), entries.end(), entry.record,
                                   [](Record r, const Entry& e) { return r < e.record; });
  entries.insert(at, std::move(entry));
}

}  // namespace

std::string personKey(const std::string& sex, const std::string& surname, const std::string& givenNames) {
  return base::UPCASE(sex + surname + givenNames);
}

void PersonDuplicates::add(const std::string& key, PersonEntry entry) {
  auto& entries = byKey_[key];
  if (entries.empty() || entries.back().record < entry.record)
    entries.push_back(std::move(entry));
  else
    insertInRecordOrder(entries, std::move(entry));
}

std::vector<const PersonEntry*> PersonDuplicates::matches(const std::string& key, const PersonEntry& a,
                                                          const ParentName& parentName) const {
  std::vector<const PersonEntry*> found;
  if (key.empty()) return found;
  const auto group = byKey_.find(key);
  if (group == byKey_.end()) return found;
  for (const PersonEntry& b : group->second) {
    if (b.record == a.record || !datesAgree(a.dates, b.dates)) continue;
    if (parentsAgree(a.father, b.father, parentName) && parentsAgree(a.mother, b.mother, parentName))
      found.push_back(&b);
  }
  return found;
}

Finding PersonDuplicates::finding(const PersonEntry& a, const PersonEntry& b, const TextOf& text) {
  const auto period = [](const Dates& d) {
    return PeriodeTekst(d[kBirth].range.from, d[kBaptism].range.from, d[kDeath].range.to, d[kBurial].range.to,
                        d[kExtraPersonDate].range.to);
  };
  const std::string periodA = period(a.dates), periodB = period(b.dates);
  const std::string number = text(txt::kSamePersonNumber), between = text(txt::kSamePersonOtherPeriod);
  std::string x = periodA + (periodA.empty() ? leftTrimmed(number) : number) + std::to_string(b.record);
  x += (periodB.empty() ? leftTrimmed(between) : between) + periodB;
  return Finding(txt::kSamePersonAs, x, txt::kSamePersonOtherPeriod + 1);
}

std::string PersonDuplicates::debugLine(const Dates& d) {
  return "*" + span(d[kBirth].range) + " ~" + span(d[kBaptism].range) + " +" + span(d[kDeath].range) + " " +
         kDebugBurialMark + span(d[kBurial].range) + " c" + span(d[kExtraPersonDate].range);
}

std::string coupleKey(const std::string& husband, const std::string& wife) {
  return base::UPCASE(husband + wife);
}

void MarriageDuplicates::add(const std::string& key, MarriageEntry entry) {
  auto& entries = byKey_[key];
  if (entries.empty() || entries.back().record < entry.record)
    entries.push_back(entry);
  else
    insertInRecordOrder(entries, entry);
}

std::vector<const MarriageEntry*> MarriageDuplicates::matches(const std::string& key,
                                                              const MarriageEntry& a) const {
  std::vector<const MarriageEntry*> found;
  const auto group = byKey_.find(key);
  if (group == byKey_.end()) return found;
  for (const MarriageEntry& b : group->second)
    if (b.record != a.record && overlap(a.civil, b.civil) && overlap(a.church, b.church)) found.push_back(&b);
  return found;
}

Finding MarriageDuplicates::finding(const MarriageEntry& a, const MarriageEntry& b, const TextOf& text) {
  const std::string periodA = PeriodeTekst(a.civil.from, a.church.from);
  const std::string periodB = PeriodeTekst(b.civil.from, b.church.from);
  const std::string number = text(txt::kSameMarriageNumber), between = text(txt::kSameMarriageNumber + 1);
  const std::string x = periodA + (periodA.empty() ? leftTrimmed(number) : number) +
                        std::to_string(b.record) + (periodB.empty() ? leftTrimmed(between) : between) +
                        periodB;
  return Finding(txt::kSameMarriageAs, x, txt::kSameMarriageNumber + 2);
}

std::string MarriageDuplicates::debugLine(const MarriageEntry& entry) {
  return "x" + span(entry.civil) + " " + kDebugChurchMark + span(entry.church);
}

}  // namespace tolbrix::check
