#include "check/families.h"

#include <algorithm>
#include <cstring>

#include "base/memory/prefetch.h"
#include "base/memory/rising_keys.h"

namespace tolbrix::check {
namespace {

struct Filed {
  Couple couple;
  Record record = 0;
};

// The records 1 to last that have a couple, by couple and then in record order. They are filed
// in record order, so ordering them by the second partner and then, keeping that order, by the
// first gives the order of the couples with each couple's records in record order.
std::vector<Filed> filedByCouple(Record last, const Families::CoupleOf& coupleOf) {
  std::vector<Filed> filed;
  filed.reserve(static_cast<std::size_t>(std::max(last, 0)));
  for (Record record = 1; record <= last; ++record)
    if (const Couple couple = coupleOf(record); couple.anyone()) filed.push_back({couple, record});
  if (filed.empty()) return filed;
  for (Record Couple::*partner : {&Couple::second, &Couple::first}) {
    const auto [lowest, highest] = std::minmax_element(
        filed.begin(), filed.end(),
        [partner](const Filed& a, const Filed& b) { return a.couple.*partner < b.couple.*partner; });
    const std::int64_t floor = lowest->couple.*partner;
    const auto rise = [partner, floor](const Filed& f) {
      return static_cast<std::uint64_t>(f.couple.*partner - floor);
    };
    base::sortByRisingKey(std::span(filed), base::bitsOf(rise(*highest)), rise);
  }
  return filed;
}

}  // namespace

bool Families::ShortText::keep(std::string_view text) {
  if (text.size() > kMost) {
    length_ = kElsewhere;
    return false;
  }
  length_ = static_cast<std::uint8_t>(text.size());
  std::memcpy(bytes_.data(), text.data(), text.size());
  return true;
}

void Families::clear() {
  heads_.clear();
  children_.clear();
  marriages_.clear();
  familyOf_.clear();
}

bool Families::file(Record lastPerson, const CoupleOf& parentsOf, Record lastMarriage,
                    const CoupleOf& partnersOf, const ChildFacts& factsOf) {
  clear();
  fileChildren(lastPerson, parentsOf);
  // The children's facts come in record order, each into the next place of its family.
  children_.resize(heads_.back().firstChild);
  std::vector<std::uint32_t> next(heads_.size());
  for (std::size_t f = 0; f < heads_.size(); ++f) next[f] = heads_[f].firstChild;
  // The places that the children a few records on will take lie anywhere among them all: each
  // is asked for ahead, its family's next place a step before.
  const auto familyAt = [&](Record record) {
    return record <= lastPerson ? familyOf_[static_cast<std::size_t>(record)] : kNoFamily;
  };
  constexpr Record kAhead = 8;
  for (Record record = 1; record <= lastPerson; ++record) {
    if (const std::uint32_t soon = familyAt(record + 2 * kAhead); soon != kNoFamily)
      base::prefetch(&next[soon]);
    if (const std::uint32_t soon = familyAt(record + kAhead); soon != kNoFamily)
      base::prefetch(&children_[next[soon]]);
    const std::uint32_t family = familyOf_[static_cast<std::size_t>(record)];
    if (family == kNoFamily) continue;
    Child& child = children_[next[family]++];
    child.record = record;
    if (factsOf(child)) {
      clear();
      return false;
    }
  }
  fileMarriages(lastMarriage, partnersOf);
  return true;
}

// Each family's head, and the family of each child; the list by couple is let go before the
// children's facts take their room.
void Families::fileChildren(Record last, const CoupleOf& parentsOf) {
  const std::vector<Filed> filed = filedByCouple(last, parentsOf);
  familyOf_.assign(static_cast<std::size_t>(std::max(last, 0)) + 1, kNoFamily);
  std::size_t couples = 0;
  for (std::size_t i = 0; i < filed.size(); ++i) couples += i == 0 || filed[i].couple != filed[i - 1].couple;
  heads_.reserve(couples + 1);
  for (std::size_t i = 0; i < filed.size(); ++i) {
    if (i == 0 || filed[i].couple != filed[i - 1].couple)
      heads_.push_back({filed[i].couple, static_cast<std::uint32_t>(i), 0});
    familyOf_[static_cast<std::size_t>(filed[i].record)] = static_cast<std::uint32_t>(heads_.size() - 1);
  }
  heads_.push_back({{}, static_cast<std::uint32_t>(filed.size()), 0});
}

// Each marriage goes to the family of its couple; a couple without children has none.
void Families::fileMarriages(Record last, const CoupleOf& partnersOf) {
  const std::vector<Filed> filed = filedByCouple(last, partnersOf);
  marriages_.reserve(filed.size());
  std::size_t at = 0;
  for (std::size_t f = 0; f + 1 < heads_.size(); ++f) {
    const Couple couple = heads_[f].couple;
    while (at < filed.size() && filed[at].couple < couple) ++at;
    heads_[f].firstMarriage = static_cast<std::uint32_t>(marriages_.size());
    for (; at < filed.size() && filed[at].couple == couple; ++at) marriages_.push_back(filed[at].record);
  }
  heads_.back().firstMarriage = static_cast<std::uint32_t>(marriages_.size());
}

const Families::Head* Families::headOf(Record person) const {
  const auto at = static_cast<std::size_t>(person);
  if (person <= 0 || at >= familyOf_.size() || familyOf_[at] == kNoFamily) return nullptr;
  return &heads_[familyOf_[at]];
}

std::optional<Families::Family> Families::of(Record person, Couple parents) const {
  const Head* head = headOf(person);
  if (head == nullptr || head->couple != parents) return std::nullopt;
  const Head& end = head[1];
  return Family{{children_.data() + head->firstChild, children_.data() + end.firstChild},
                {marriages_.data() + head->firstMarriage, marriages_.data() + end.firstMarriage}};
}

void Families::prefetchHead(Record person) const {
  const auto at = static_cast<std::size_t>(person);
  if (person > 0 && at < familyOf_.size() && familyOf_[at] != kNoFamily)
    base::prefetch(&heads_[familyOf_[at]]);
}

void Families::prefetchFamily(Record person) const {
  const Head* head = headOf(person);
  if (head == nullptr) return;
  for (std::uint32_t child = head->firstChild; child < head[1].firstChild; ++child)
    base::prefetch(&children_[child]);
  if (head->firstMarriage < marriages_.size()) base::prefetch(&marriages_[head->firstMarriage]);
}

std::span<const Record> Families::marriagesOf(Record person) const {
  const Head* head = headOf(person);
  if (head == nullptr) return {};
  return {marriages_.data() + head->firstMarriage, marriages_.data() + head[1].firstMarriage};
}

}  // namespace tolbrix::check
