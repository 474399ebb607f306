#include "check/duplicates.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "base/text/letter_case.h"
#include "check/comparisons.h"
#include "texts/tq_check.h"

namespace tolbrix::check {
namespace {

// Below this many persons of one name, comparing each with all is as quick as an index.
constexpr std::size_t kIndexedGroup = 32;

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

Dates datesOf(const DateRanges& ranges) {
  Dates dates;
  for (std::size_t i = 0; i < kDatesPerRecord; ++i) dates[i].range = ranges[i];
  return dates;
}

bool datesAgree(const DateRanges& a, const DateRanges& b) {
  for (std::size_t i = 0; i < kDatesPerRecord; ++i)
    if (!overlap(a[i], b[i])) return false;
  const Dates own = datesOf(a), other = datesOf(b);
  Subjects subjects{&own};
  subjects.other = &other;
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

}  // namespace

DateRanges rangesOf(const Dates& dates) {
  DateRanges ranges;
  for (std::size_t i = 0; i < kDatesPerRecord; ++i) ranges[i] = dates[i].range;
  return ranges;
}

std::string personKey(std::string_view sex, std::string_view surname, std::string_view givenNames) {
  std::string key;
  key.reserve(sex.size() + surname.size() + givenNames.size());
  key.append(sex).append(surname).append(givenNames);
  return base::UPCASE(key);
}

void PersonDuplicates::add(const std::string& key, PersonEntry entry) {
  byDate_.clear();
  table_.add(key, std::move(entry));
}

template <typename Found>
void PersonDuplicates::matchesIn(Group group, const DateIndex& index, const PersonEntry& a,
                                 const ParentName& parentName, const Found& found) {
  for (const std::uint32_t position : candidates(group, index, a)) {
    const PersonEntry& b = group[position].entry;
    if (b.record == a.record || !datesAgree(a.dates, b.dates)) continue;
    if (parentsAgree(a.father, b.father, parentName) && parentsAgree(a.mother, b.mother, parentName))
      found(b);
  }
}

std::vector<const PersonEntry*> PersonDuplicates::matches(const std::string& key, const PersonEntry& a,
                                                          const ParentName& parentName) const {
  std::vector<const PersonEntry*> found;
  if (key.empty()) return found;
  const Group group = table_.groupOf(a.record, key);
  if (group.empty()) return found;
  static const DateIndex kNoIndex;
  matchesIn(group, group.size() < kIndexedGroup ? kNoIndex : byDate(group), a, parentName,
            [&found](const PersonEntry& b) { found.push_back(&b); });
  return found;
}

std::optional<std::vector<PersonDuplicates::Pair>> PersonDuplicates::allMatches(
    const ParentName& parentName, const SearchStopped& stopped) const {
  std::vector<Pair> pairs;
  std::size_t done = 0;
  for (std::size_t g = 0; g < table_.groups(); ++g) {
    const Group group = table_.groupAt(g);
    const DateIndex index = group.size() < kIndexedGroup ? DateIndex() : indexOf(group);
    for (const Table::Slot& slot : group) {
      if (stopped(done++)) return std::nullopt;
      const PersonEntry& a = slot.entry;
      matchesIn(group, index, a, parentName, [&](const PersonEntry& b) { pairs.push_back({a, b}); });
    }
  }
  // Within a group each a's records b come in record order already.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& x, const Pair& y) { return x.a.record < y.a.record; });
  return pairs;
}

PersonDuplicates::DateIndex PersonDuplicates::indexOf(Group group) {
  DateIndex index;
  std::vector<DateRange> ranges(group.size());
  for (std::size_t date = 0; date < kDatesPerRecord; ++date) {
    for (std::size_t i = 0; i < ranges.size(); ++i) ranges[i] = group[i].entry.dates[date];
    index.emplace_back(ranges);
  }
  return index;
}

const PersonDuplicates::DateIndex& PersonDuplicates::byDate(Group group) const {
  auto [index, fresh] = byDate_.try_emplace(table_.positionOf(group));
  if (fresh) index->second = indexOf(group);
  return index->second;
}

std::vector<std::uint32_t> PersonDuplicates::candidates(Group group, const DateIndex& index,
                                                        const PersonEntry& a) {
  std::vector<std::uint32_t> positions;
  const auto everyone = [&] {
    positions.resize(group.size());
    std::iota(positions.begin(), positions.end(), 0U);
    return positions;
  };
  if (index.empty()) return everyone();
  // The date of a's that leaves the fewest to compare; without any date, everyone.
  std::size_t best = kDatesPerRecord, fewest = group.size();
  for (std::size_t date = 0; date < kDatesPerRecord; ++date) {
    const DateRange own = a.dates[date];
    if (own.empty()) continue;
    if (const std::size_t cost = index[date].cost(own); cost < fewest) {
      best = date;
      fewest = cost;
    }
  }
  if (best == kDatesPerRecord) return everyone();
  index[best].collect(a.dates[best], positions);
  std::sort(positions.begin(), positions.end());
  return positions;
}

Finding PersonDuplicates::finding(const PersonEntry& a, const PersonEntry& b, const TextOf& text) {
  const auto period = [](const DateRanges& d) {
    return PeriodeTekst(d[kBirth].from, d[kBaptism].from, d[kDeath].to, d[kBurial].to,
                        d[kExtraPersonDate].to);
  };
  const std::string periodA = period(a.dates), periodB = period(b.dates);
  const std::string number = text(txt::kSamePersonNumber), between = text(txt::kSamePersonOtherPeriod);
  std::string x = periodA + (periodA.empty() ? leftTrimmed(number) : number) + std::to_string(b.record);
  x += (periodB.empty() ? leftTrimmed(between) : between) + periodB;
  return Finding(txt::kSamePersonAs, x, txt::kSamePersonOtherPeriod + 1);
}

std::string PersonDuplicates::debugLine(const DateRanges& d) {
  return "*" + span(d[kBirth]) + " ~" + span(d[kBaptism]) + " +" + span(d[kDeath]) + " " + kDebugBurialMark +
         span(d[kBurial]) + " c" + span(d[kExtraPersonDate]);
}

std::string coupleKey(const std::string& husband, const std::string& wife) {
  return base::UPCASE(husband + wife);
}

void MarriageDuplicates::add(const std::string& key, MarriageEntry entry) {
  table_.add(key, entry);
}

template <typename Found>
void MarriageDuplicates::matchesIn(Group group, const MarriageEntry& a, const Found& found) {
  for (const auto& slot : group) {
    const MarriageEntry& b = slot.entry;
    if (b.record != a.record && overlap(a.civil, b.civil) && overlap(a.church, b.church)) found(b);
  }
}

std::vector<const MarriageEntry*> MarriageDuplicates::matches(const std::string& key,
                                                              const MarriageEntry& a) const {
  std::vector<const MarriageEntry*> found;
  matchesIn(table_.groupOf(a.record, key), a, [&found](const MarriageEntry& b) { found.push_back(&b); });
  return found;
}

std::optional<std::vector<MarriageDuplicates::Pair>> MarriageDuplicates::allMatches(
    const SearchStopped& stopped) const {
  std::vector<Pair> pairs;
  std::size_t done = 0;
  for (std::size_t g = 0; g < table_.groups(); ++g) {
    const Group group = table_.groupAt(g);
    for (const Table::Slot& slot : group) {
      if (stopped(done++)) return std::nullopt;
      matchesIn(group, slot.entry, [&](const MarriageEntry& b) { pairs.push_back({slot.entry, b}); });
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& x, const Pair& y) { return x.a.record < y.a.record; });
  return pairs;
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
