#include "check/person_rules.h"

#include <array>

#include "base/text/letter_case.h"
#include "check/comparisons.h"
#include "texts/tq_check.h"

namespace tolbrix::check {
namespace {

constexpr int kBirthDay = kBirth, kBaptismDay = kBaptism, kDeathDay = kDeath, kBurialDay = kBurial,
              kExtraDay = kExtraPersonDate;
constexpr int kPersonDates[] = {kBirthDay, kBaptismDay, kDeathDay, kBurialDay, kExtraDay};
// The marriage dates in the order in which most rules take them.
constexpr int kMarriageDates[] = {kCivil, kChurch, kFirstExtra, kSecondExtra, kDivorce};

template <std::size_t N>
constexpr std::array<Comparison, 2 * N> withImpreciseFallback(const std::array<Comparison, N>& rows,
                                                              DateOf precise, DateOf fallback,
                                                              Subject whose) {
  std::array<Comparison, 2 * N> all{};
  for (std::size_t i = 0; i < N; ++i) {
    all[i] = rows[i];
    Comparison again = rows[i];
    if (again.first.who == precise.who && again.first.date == precise.date) again.first = fallback;
    if (again.second.who == precise.who && again.second.date == precise.date) again.second = fallback;
    all[N + i] = again.whenBirthImprecise(whose);
  }
  return all;
}

// The person's own dates.

constexpr std::array<Comparison, 3> kBornAfterEnd = {
    after(own(kBirthDay), own(kDeathDay), txt::kAfterDeath),
    after(own(kBirthDay), own(kBurialDay), txt::kAfterBurial),
    after(own(kBirthDay), own(kExtraDay), txt::kAfterExtraPersonDate),
};
constexpr std::array<Comparison, 6> kStartAfterEnd = {
    kBornAfterEnd[0],
    kBornAfterEnd[1],
    kBornAfterEnd[2],
    after(own(kBaptismDay), own(kDeathDay), txt::kAfterDeath),
    after(own(kBaptismDay), own(kBurialDay), txt::kAfterBurial),
    after(own(kBaptismDay), own(kExtraDay), txt::kAfterExtraPersonDate),
};
constexpr Comparison kBornAfterBaptism[] = {after(own(kBirthDay), own(kBaptismDay), txt::kAfterBaptism)};
constexpr Comparison kDiedAfterBurial[] = {
    after(own(kDeathDay), own(kBurialDay), txt::kAfterBurial),
    after(own(kDeathDay), own(kExtraDay), txt::kAfterExtraPersonDate),
};
constexpr Comparison kExtraAfterBurial[] = {after(own(kExtraDay), own(kBurialDay), txt::kAfterBurial)};
constexpr Comparison kEndOnStart[] = {
    sameDay(own(kDeathDay), own(kBirthDay), txt::kOnOwnBirth),
    sameDay(own(kDeathDay), own(kBaptismDay), txt::kOnOwnBaptism),
    sameDay(own(kBurialDay), own(kBirthDay), txt::kOnOwnBirth),
    sameDay(own(kBurialDay), own(kBaptismDay), txt::kOnOwnBaptism),
    sameDay(own(kExtraDay), own(kBirthDay), txt::kOnOwnBirth),
    sameDay(own(kExtraDay), own(kBaptismDay), txt::kOnOwnBaptism),
};
constexpr Comparison kBaptisedLate[] = {
    after(own(kBaptismDay), own(kBirthDay), txt::kBaptisedTooLate).plusLimit(kBaptismDelay)};
constexpr Comparison kBuriedLate[] = {
    after(own(kBurialDay), own(kDeathDay), txt::kBuriedTooLate).plusLimit(kBurialDelay),
    after(own(kExtraDay), own(kDeathDay), txt::kBuriedTooLate).plusLimit(kBurialDelay),
};
constexpr Comparison kLivedLong[] = {
    after(own(kDeathDay), own(kBirthDay), -1).plusLimit(kDeathMaximum),
    after(own(kDeathDay), own(kBaptismDay), -1).plusLimit(kDeathMaximum),
    after(own(kBurialDay), own(kBirthDay), -1).plusLimit(kDeathMaximum),
    after(own(kBurialDay), own(kBaptismDay), -1).plusLimit(kDeathMaximum),
    after(own(kExtraDay), own(kBirthDay), -1).plusLimit(kDeathMaximum),
    after(own(kExtraDay), own(kBaptismDay), -1).plusLimit(kDeathMaximum),
};
constexpr std::array<Comparison, 6> diedYoung(AgeLimit limit, int text) {
  return withImpreciseFallback(
      std::array<Comparison, 3>{before(own(kDeathDay), own(kBirthDay), text).plusLimit(limit),
                                before(own(kBurialDay), own(kBirthDay), text).plusLimit(limit),
                                before(own(kExtraDay), own(kBirthDay), text).plusLimit(limit)},
      own(kBirthDay), own(kBaptismDay), Subject::Person);
}
constexpr auto kWomanDiedYoung = diedYoung(kWomanMinimum, txt::kWomanDiedTooYoung);
constexpr auto kManDiedYoung = diedYoung(kManMinimum, txt::kManDiedTooYoung);

constexpr RuleGroup kOwnGroups[] = {
    {kCheckChronology, GroupKind::Chain, kStartAfterEnd},
    {kCheckChronology, GroupKind::Separate, kBornAfterBaptism},
    {kCheckChronology, GroupKind::Chain, kDiedAfterBurial},
    {kCheckChronology, GroupKind::Separate, kExtraAfterBurial},
    {kCheckChronology, GroupKind::Separate, kEndOnStart, kHasFamily},
    {kCheckAgeLimits, GroupKind::Separate, kBaptisedLate},
    {kCheckAgeLimits, GroupKind::Chain, kBuriedLate},
    {kCheckAgeLimits, GroupKind::Chain, kLivedLong, kAlways, Wording::LifeSpan},
    {kCheckAgeLimits, GroupKind::Chain, kWomanDiedYoung, kHasFamily | kFemale},
    {kCheckAgeLimits, GroupKind::Chain, kManDiedYoung, kHasFamily | kNotFemale},
};

// The dates against a parent's. The father and the mother differ only in their words, in the
// nine months after a father's death, and in their limits.

struct ParentWords {
  Subject parent;
  int beforeBirth, beforeBaptism, onBirth, onBaptism;
  int afterDeath, afterBurial, afterExtra;
  Offset afterDeathOffset;
  AgeLimit youngest;
  int tooYoung;
  AgeLimit oldest;
  int tooOld;
  int onDeath, onBurial, onExtra;
};
constexpr ParentWords kFatherWords = {Subject::Father,
                                      txt::kBeforeFathersBirth,
                                      txt::kBeforeFathersBaptism,
                                      txt::kOnFathersBirth,
                                      txt::kOnFathersBaptism,
                                      txt::kLongAfterFathersDeath,
                                      txt::kLongAfterFathersBurial,
                                      txt::kLongAfterFathersExtraDate,
                                      Offset::NineMonths,
                                      kManMinimum,
                                      txt::kFatherTooYoung,
                                      kFatherMaximum,
                                      txt::kFatherTooOld,
                                      txt::kOnFathersDeath,
                                      txt::kOnFathersBurial,
                                      txt::kOnFathersExtraDate};
constexpr ParentWords kMotherWords = {Subject::Mother,
                                      txt::kBeforeMothersBirth,
                                      txt::kBeforeMothersBaptism,
                                      txt::kOnMothersBirth,
                                      txt::kOnMothersBaptism,
                                      txt::kAfterMothersDeath,
                                      txt::kAfterMothersBurial,
                                      txt::kAfterMothersExtraDate,
                                      Offset::None,
                                      kWomanMinimum,
                                      txt::kMotherTooYoung,
                                      kMotherMaximum,
                                      txt::kMotherTooOld,
                                      txt::kOnMothersDeath,
                                      txt::kOnMothersBurial,
                                      txt::kOnMothersExtraDate};

constexpr DateOf parents(const ParentWords& w, int date) {
  return {w.parent, date};
}

template <const ParentWords& W>
struct ParentRules {
  static constexpr auto bornBefore = withImpreciseFallback(
      std::array<Comparison, 2>{before(own(kBirthDay), parents(W, kBirthDay), W.beforeBirth),
                                before(own(kBaptismDay), parents(W, kBirthDay), W.beforeBirth)},
      parents(W, kBirthDay), parents(W, kBaptismDay), W.parent);
  static constexpr auto bornBeforeWords = [] {
    auto rows = bornBefore;
    for (std::size_t i = 2; i < rows.size(); ++i) rows[i].text = W.beforeBaptism;
    return rows;
  }();
  static constexpr Comparison startsOnStart[] = {
      sameDay(own(kBirthDay), parents(W, kBirthDay), W.onBirth),
      sameDay(own(kBirthDay), parents(W, kBaptismDay), W.onBaptism),
      sameDay(own(kBaptismDay), parents(W, kBirthDay), W.onBirth),
      sameDay(own(kBaptismDay), parents(W, kBaptismDay), W.onBaptism),
  };
  static constexpr auto endedBefore = [] {
    auto rows = withImpreciseFallback(
        std::array<Comparison, 3>{before(own(kDeathDay), parents(W, kBirthDay), W.beforeBirth),
                                  before(own(kBurialDay), parents(W, kBirthDay), W.beforeBirth),
                                  before(own(kExtraDay), parents(W, kBirthDay), W.beforeBirth)},
        parents(W, kBirthDay), parents(W, kBaptismDay), W.parent);
    for (std::size_t i = 3; i < rows.size(); ++i) rows[i].text = W.beforeBaptism;
    return rows;
  }();
  static constexpr Comparison endsOnStart[] = {
      sameDay(own(kDeathDay), parents(W, kBirthDay), W.onBirth),
      sameDay(own(kDeathDay), parents(W, kBaptismDay), W.onBaptism),
      sameDay(own(kBurialDay), parents(W, kBirthDay), W.onBirth),
      sameDay(own(kBurialDay), parents(W, kBaptismDay), W.onBaptism),
      sameDay(own(kExtraDay), parents(W, kBirthDay), W.onBirth),
      sameDay(own(kExtraDay), parents(W, kBaptismDay), W.onBaptism),
  };
  static constexpr auto bornAfterEnd = withImpreciseFallback(
      std::array<Comparison, 3>{
          after(own(kBirthDay), parents(W, kDeathDay), W.afterDeath).plus(W.afterDeathOffset),
          after(own(kBirthDay), parents(W, kBurialDay), W.afterBurial).plus(W.afterDeathOffset),
          after(own(kBirthDay), parents(W, kExtraDay), W.afterExtra).plus(W.afterDeathOffset)},
      own(kBirthDay), own(kBaptismDay), Subject::Person);
  static constexpr auto parentTooYoung = withImpreciseFallback(
      std::array<Comparison, 2>{
          before(own(kBirthDay), parents(W, kBirthDay), W.tooYoung).plusLimit(W.youngest),
          before(own(kBaptismDay), parents(W, kBirthDay), W.tooYoung).plusLimit(W.youngest)},
      parents(W, kBirthDay), parents(W, kBaptismDay), W.parent);
  static constexpr std::array<Comparison, 4> parentTooOld = {
      after(own(kBirthDay), parents(W, kBirthDay), W.tooOld).plusLimit(W.oldest),
      after(own(kBirthDay), parents(W, kBaptismDay), W.tooOld).plusLimit(W.oldest),
      after(own(kBaptismDay), parents(W, kBirthDay), W.tooOld)
          .plusLimit(W.oldest)
          .whenBirthImprecise(Subject::Person),
      after(own(kBaptismDay), parents(W, kBaptismDay), W.tooOld)
          .plusLimit(W.oldest)
          .whenBirthImprecise(Subject::Person),
  };
  static constexpr auto onParentsEnd = [] {
    std::array<Comparison, 15> rows{};
    std::size_t i = 0;
    for (const int date : kPersonDates) {
      rows[i++] = sameDay(own(date), parents(W, kDeathDay), W.onDeath);
      rows[i++] = sameDay(own(date), parents(W, kBurialDay), W.onBurial);
      rows[i++] = sameDay(own(date), parents(W, kExtraDay), W.onExtra);
    }
    return rows;
  }();
  static constexpr RuleGroup groups[] = {
      {kCheckChronology, GroupKind::Chain, bornBeforeWords},
      {kCheckChronology, GroupKind::Separate, startsOnStart},
      {kCheckChronology, GroupKind::Chain, endedBefore},
      {kCheckChronology, GroupKind::Separate, endsOnStart},
      {kCheckChronology, GroupKind::Chain, bornAfterEnd},
      {kCheckChronology, GroupKind::Chain, parentTooYoung},
      {kCheckChronology, GroupKind::Chain, parentTooOld},
      {kCheckAgeLimits, GroupKind::Separate, onParentsEnd},
  };
};

// The person's marriages.

constexpr auto kBornAfterMarriage = withImpreciseFallback(
    std::array<Comparison, 5>{
        after(own(kBirthDay), marriage(kCivil), txt::kAfterCivilMarriage),
        after(own(kBirthDay), marriage(kChurch), txt::kAfterChurchWedding),
        after(own(kBirthDay), marriage(kFirstExtra), txt::kAfterFirstExtraMarriageDate),
        after(own(kBirthDay), marriage(kSecondExtra), txt::kAfterSecondExtraMarriageDate),
        after(own(kBirthDay), marriage(kDivorce), txt::kAfterDivorce)},
    own(kBirthDay), own(kBaptismDay), Subject::Person);
constexpr auto kMarriedAfterEnd = [] {
  std::array<Comparison, 15> rows{};
  std::size_t i = 0;
  for (const int date : kMarriageDates) {
    rows[i++] = after(marriage(date), own(kDeathDay), txt::kAfterDeath);
    rows[i++] = after(marriage(date), own(kBurialDay), txt::kAfterBurial);
    rows[i++] = after(marriage(date), own(kExtraDay), txt::kAfterExtraPersonDate);
  }
  return rows;
}();
constexpr Comparison kFirstExtraLate[] = {
    after(marriage(kFirstExtra), marriage(kSecondExtra), txt::kAfterSecondExtraMarriageDate),
    after(marriage(kFirstExtra), marriage(kCivil), txt::kAfterCivilMarriage),
    after(marriage(kFirstExtra), marriage(kChurch), txt::kAfterChurchWedding),
    after(marriage(kFirstExtra), marriage(kDivorce), txt::kAfterDivorce),
};
constexpr Comparison kSecondExtraLate[] = {
    after(marriage(kSecondExtra), marriage(kCivil), txt::kAfterCivilMarriage),
    after(marriage(kSecondExtra), marriage(kChurch), txt::kAfterChurchWedding),
    after(marriage(kSecondExtra), marriage(kDivorce), txt::kAfterDivorce),
};
constexpr Comparison kWeddingsLate[] = {
    after(marriage(kCivil), marriage(kChurch), txt::kAfterChurchWedding),
    after(marriage(kCivil), marriage(kDivorce), txt::kAfterDivorce),
    after(marriage(kChurch), marriage(kDivorce), txt::kAfterDivorce),
};
// Chains 6 and 7 take the marriage dates in different orders.
constexpr int kOrderAgainstFather[] = {kCivil, kChurch, kDivorce, kSecondExtra, kFirstExtra};
constexpr int kOrderAgainstMother[] = {kCivil, kChurch, kSecondExtra, kFirstExtra, kDivorce};
constexpr std::array<Comparison, 10> marriedBeforeParentsBirth(const int (&order)[5], const ParentWords& w) {
  std::array<Comparison, 10> rows{};
  for (std::size_t i = 0; i < 5; ++i) {
    rows[i] = before(marriage(order[i]), parents(w, kBirthDay), w.beforeBirth);
    rows[5 + i] =
        before(marriage(order[i]), parents(w, kBaptismDay), w.beforeBaptism).whenBirthImprecise(w.parent);
  }
  return rows;
}
constexpr auto kMarriedBeforeFathersBirth = marriedBeforeParentsBirth(kOrderAgainstFather, kFatherWords);
constexpr auto kMarriedBeforeMothersBirth = marriedBeforeParentsBirth(kOrderAgainstMother, kMotherWords);
constexpr std::array<Comparison, 10> marriedOnParentsStart(const ParentWords& w) {
  std::array<Comparison, 10> rows{};
  std::size_t i = 0;
  for (const int date : kMarriageDates) {
    rows[i++] = sameDay(marriage(date), parents(w, kBirthDay), w.onBirth);
    rows[i++] = sameDay(marriage(date), parents(w, kBaptismDay), w.onBaptism);
  }
  return rows;
}
constexpr auto kMarriedOnFathersStart = marriedOnParentsStart(kFatherWords);
constexpr auto kMarriedOnMothersStart = marriedOnParentsStart(kMotherWords);
constexpr Comparison kStartOnMarriage[] = {
    sameDay(own(kBirthDay), marriage(kCivil), txt::kOnCivilMarriage),
    sameDay(own(kBirthDay), marriage(kChurch), txt::kOnChurchWedding),
    sameDay(own(kBaptismDay), marriage(kCivil), txt::kOnCivilMarriage),
    sameDay(own(kBaptismDay), marriage(kChurch), txt::kOnChurchWedding),
    sameDay(own(kBirthDay), marriage(kFirstExtra), txt::kOnFirstExtraMarriageDate),
    sameDay(own(kBaptismDay), marriage(kFirstExtra), txt::kOnFirstExtraMarriageDate),
    sameDay(own(kBirthDay), marriage(kSecondExtra), txt::kOnSecondExtraMarriageDate),
    sameDay(own(kBaptismDay), marriage(kSecondExtra), txt::kOnSecondExtraMarriageDate),
    sameDay(own(kBirthDay), marriage(kDivorce), txt::kOnDivorce),
    sameDay(own(kBaptismDay), marriage(kDivorce), txt::kOnDivorce),
};
constexpr std::array<Comparison, 10> marriedYoung(AgeLimit limit, int text) {
  std::array<Comparison, 10> rows{};
  for (std::size_t i = 0; i < 5; ++i) {
    rows[i] = before(marriage(kMarriageDates[i]), own(kBirthDay), text).plusLimit(limit);
    rows[5 + i] = before(marriage(kMarriageDates[i]), own(kBaptismDay), text)
                      .plusLimit(limit)
                      .whenBirthImprecise(Subject::Person);
  }
  return rows;
}
constexpr auto kWomanMarriedYoung = marriedYoung(kWomanMinimum, txt::kWomanMarriedTooYoung);
constexpr auto kManMarriedYoung = marriedYoung(kManMinimum, txt::kManMarriedTooYoung);
constexpr auto kMarriedOld = [] {
  std::array<Comparison, 10> rows{};
  std::size_t i = 0;
  for (const int date : kMarriageDates) {
    rows[i++] = after(marriage(date), own(kBirthDay), txt::kMarriedTooOld).plusLimit(kMarriageMaximum);
    rows[i++] = after(marriage(date), own(kBaptismDay), txt::kMarriedTooOld).plusLimit(kMarriageMaximum);
  }
  return rows;
}();
// The ends of a life on the day of a marriage date, with the words of each date.
struct DayWords {
  int date;
  int text;
};
template <std::size_t N>
constexpr auto endsOnDays(const DayWords (&pairs)[N], Subject whose) {
  std::array<Comparison, 3 * N> rows{};
  std::size_t i = 0;
  for (const DayWords& pair : pairs)
    for (const int end : {kDeathDay, kBurialDay, kExtraDay})
      rows[i++] = sameDay({Subject::Person, end}, {whose, pair.date}, pair.text);
  return rows;
}
constexpr DayWords kMarriageDays[] = {{kFirstExtra, txt::kOnFirstExtraMarriageDate},
                                      {kSecondExtra, txt::kOnSecondExtraMarriageDate},
                                      {kDivorce, txt::kOnDivorce}};
constexpr auto kEndsOnLaterMarriageDays = endsOnDays(kMarriageDays, Subject::Marriage);
constexpr Comparison kEndsOnWedding[] = {
    sameDay(own(kDeathDay), marriage(kCivil), txt::kOnCivilMarriage),
    sameDay(own(kDeathDay), marriage(kChurch), txt::kOnChurchWedding),
    sameDay(own(kBurialDay), marriage(kCivil), txt::kOnCivilMarriage),
    sameDay(own(kBurialDay), marriage(kChurch), txt::kOnChurchWedding),
    sameDay(own(kExtraDay), marriage(kCivil), txt::kOnCivilMarriage),
    sameDay(own(kExtraDay), marriage(kChurch), txt::kOnChurchWedding),
};
constexpr std::array<Comparison, 15> marriedOnParentsEnd(const ParentWords& w) {
  std::array<Comparison, 15> rows{};
  std::size_t i = 0;
  for (const int date : kMarriageDates) {
    rows[i++] = sameDay(marriage(date), parents(w, kDeathDay), w.onDeath);
    rows[i++] = sameDay(marriage(date), parents(w, kBurialDay), w.onBurial);
    rows[i++] = sameDay(marriage(date), parents(w, kExtraDay), w.onExtra);
  }
  return rows;
}
constexpr auto kMarriedOnFathersEnd = marriedOnParentsEnd(kFatherWords);
constexpr auto kMarriedOnMothersEnd = marriedOnParentsEnd(kMotherWords);

constexpr RuleGroup kMarriageGroups[] = {
    {kCheckChronology, GroupKind::Chain, kBornAfterMarriage},
    {kCheckChronology, GroupKind::Chain, kMarriedAfterEnd},
    {kCheckChronology, GroupKind::Chain, kFirstExtraLate},
    {kCheckChronology, GroupKind::Chain, kSecondExtraLate},
    {kCheckChronology, GroupKind::Chain, kWeddingsLate},
    {kCheckChronology, GroupKind::Chain, kMarriedBeforeFathersBirth, kFatherKnown},
    {kCheckChronology, GroupKind::Separate, kMarriedOnFathersStart, kFatherKnown},
    {kCheckChronology, GroupKind::Chain, kMarriedBeforeMothersBirth, kMotherKnown},
    {kCheckChronology, GroupKind::Separate, kMarriedOnMothersStart, kMotherKnown},
    {kCheckChronology, GroupKind::Separate, kStartOnMarriage},
    {kCheckAgeLimits, GroupKind::Chain, kWomanMarriedYoung, kFemale},
    {kCheckAgeLimits, GroupKind::Chain, kManMarriedYoung, kNotFemale},
    {kCheckAgeLimits, GroupKind::Chain, kMarriedOld},
    {kCheckAgeLimits, GroupKind::Separate, kEndsOnWedding},
    {kCheckAgeLimits, GroupKind::Separate, kEndsOnLaterMarriageDays},
    {kCheckAgeLimits, GroupKind::Separate, kMarriedOnFathersEnd, kFatherKnown},
    {kCheckAgeLimits, GroupKind::Separate, kMarriedOnMothersEnd, kMotherKnown},
};

// The parents' marriage.

constexpr Comparison kBornBeforeWedding[] = {
    before(own(kBirthDay), marriage(kCivil), txt::kBeforeParentsCivilMarriage),
    before(own(kBirthDay), marriage(kChurch), txt::kBeforeParentsChurchWedding),
    before(own(kBaptismDay), marriage(kCivil), txt::kBeforeParentsCivilMarriage),
    before(own(kBaptismDay), marriage(kChurch), txt::kBeforeParentsChurchWedding),
};
constexpr Comparison kBornBeforeFirstExtra[] = {
    before(own(kBirthDay), marriage(kFirstExtra), txt::kBeforeParentsFirstExtra),
    before(own(kBaptismDay), marriage(kFirstExtra), txt::kBeforeParentsFirstExtra),
};
constexpr Comparison kBornBeforeSecondExtra[] = {
    before(own(kBirthDay), marriage(kSecondExtra), txt::kBeforeParentsSecondExtra),
    before(own(kBaptismDay), marriage(kSecondExtra), txt::kBeforeParentsSecondExtra),
};
constexpr Comparison kBornAfterDivorce[] = {
    after(own(kBirthDay), marriage(kDivorce), txt::kAfterParentsDivorce),
    after(own(kBaptismDay), marriage(kDivorce), txt::kAfterParentsDivorce)
        .whenBirthImprecise(Subject::Person),
};
constexpr Comparison kEndedBeforeWedding[] = {
    before(own(kDeathDay), marriage(kCivil), txt::kDiedBeforeParentsCivilMarriage),
    before(own(kDeathDay), marriage(kChurch), txt::kDiedBeforeParentsChurchWedding),
    before(own(kBurialDay), marriage(kCivil), txt::kDiedBeforeParentsCivilMarriage),
    before(own(kBurialDay), marriage(kChurch), txt::kDiedBeforeParentsChurchWedding),
    before(own(kExtraDay), marriage(kCivil), txt::kDiedBeforeParentsCivilMarriage),
    before(own(kExtraDay), marriage(kChurch), txt::kDiedBeforeParentsChurchWedding),
};
constexpr Comparison kEndedBeforeFirstExtra[] = {
    before(own(kDeathDay), marriage(kFirstExtra), txt::kBeforeParentsFirstExtra),
    before(own(kBurialDay), marriage(kFirstExtra), txt::kBeforeParentsFirstExtra),
    before(own(kExtraDay), marriage(kFirstExtra), txt::kBeforeParentsFirstExtra),
};
constexpr Comparison kEndedBeforeSecondExtra[] = {
    before(own(kDeathDay), marriage(kSecondExtra), txt::kBeforeParentsSecondExtra),
    before(own(kBurialDay), marriage(kSecondExtra), txt::kBeforeParentsSecondExtra),
    before(own(kExtraDay), marriage(kSecondExtra), txt::kBeforeParentsSecondExtra),
};
constexpr Comparison kBornSoonAfterWedding[] = {
    withinNineMonthsAfter(own(kBirthDay), marriage(kCivil), txt::kSoonAfterParentsCivilMarriage),
    withinNineMonthsAfter(own(kBirthDay), marriage(kChurch), txt::kSoonAfterParentsChurchWedding),
    withinNineMonthsAfter(own(kBaptismDay), marriage(kCivil), txt::kSoonAfterParentsCivilMarriage)
        .whenBirthImprecise(Subject::Person),
    withinNineMonthsAfter(own(kBaptismDay), marriage(kChurch), txt::kSoonAfterParentsChurchWedding)
        .whenBirthImprecise(Subject::Person),
};
constexpr Comparison kStartOnParentsWedding[] = {
    sameDay(own(kBirthDay), marriage(kCivil), txt::kOnParentsCivilMarriage),
    sameDay(own(kBirthDay), marriage(kChurch), txt::kOnParentsChurchWedding),
    sameDay(own(kBaptismDay), marriage(kCivil), txt::kOnParentsCivilMarriage),
    sameDay(own(kBaptismDay), marriage(kChurch), txt::kOnParentsChurchWedding),
    sameDay(own(kBirthDay), marriage(kFirstExtra), txt::kOnParentsFirstExtra),
    sameDay(own(kBaptismDay), marriage(kFirstExtra), txt::kOnParentsFirstExtra),
    sameDay(own(kBirthDay), marriage(kSecondExtra), txt::kOnParentsSecondExtra),
    sameDay(own(kBaptismDay), marriage(kSecondExtra), txt::kOnParentsSecondExtra),
    sameDay(own(kBirthDay), marriage(kDivorce), txt::kOnParentsDivorce),
    sameDay(own(kBaptismDay), marriage(kDivorce), txt::kOnParentsDivorce),
    sameDay(own(kDeathDay), marriage(kCivil), txt::kOnParentsCivilMarriage),
    sameDay(own(kDeathDay), marriage(kChurch), txt::kOnParentsChurchWedding),
    sameDay(own(kBurialDay), marriage(kCivil), txt::kOnParentsCivilMarriage),
    sameDay(own(kBurialDay), marriage(kChurch), txt::kOnParentsChurchWedding),
    sameDay(own(kExtraDay), marriage(kCivil), txt::kOnParentsCivilMarriage),
    sameDay(own(kExtraDay), marriage(kChurch), txt::kOnParentsChurchWedding),
};
constexpr DayWords kParentsMarriageDays[] = {{kFirstExtra, txt::kOnParentsFirstExtra},
                                             {kSecondExtra, txt::kOnParentsSecondExtra},
                                             {kDivorce, txt::kOnParentsDivorce}};
constexpr auto kEndsOnParentsLaterDays = endsOnDays(kParentsMarriageDays, Subject::Marriage);

constexpr RuleGroup kParentsMarriageGroups[] = {
    {kCheckChronology, GroupKind::Chain, kBornBeforeWedding},
    {kCheckChronology, GroupKind::Chain, kBornBeforeFirstExtra},
    {kCheckChronology, GroupKind::Chain, kBornBeforeSecondExtra},
    {kCheckChronology, GroupKind::Chain, kBornAfterDivorce},
    {kCheckChronology, GroupKind::Chain, kEndedBeforeWedding},
    {kCheckChronology, GroupKind::Chain, kEndedBeforeFirstExtra},
    {kCheckChronology, GroupKind::Chain, kEndedBeforeSecondExtra},
    {kCheckAgeLimits, GroupKind::Chain, kBornSoonAfterWedding},
    {kCheckAgeLimits, GroupKind::Separate, kStartOnParentsWedding},
    {kCheckAgeLimits, GroupKind::Separate, kEndsOnParentsLaterDays},
};

constexpr Comparison kBornSoonAfterSibling =
    withinNineMonthsAfter(own(kBirthDay), others(kBirthDay), txt::kSoonAfterSiblingsBirth);

bool on(const CheckSettings& settings, std::int32_t options) {
  return (settings.options & options) != 0;
}

std::string letter(char c) {
  return std::string(1, c);
}

std::string number(Record record) {
  return std::to_string(record);
}

unsigned conditionsOf(const PersonFacts& p, const CheckSettings& settings) {
  unsigned conditions = p.sex == letter(settings.female) ? kFemale : kNotFemale;
  if (!p.marriages.empty() || p.children > 0) conditions |= kHasFamily;
  if (p.father > 0) conditions |= kFatherKnown;
  if (p.mother > 0) conditions |= kMotherKnown;
  return conditions;
}

Subjects subjectsOf(const PersonFacts& p) {
  return {&p.dates, p.fatherFacts ? &p.fatherFacts->dates : nullptr,
          p.motherFacts ? &p.motherFacts->dates : nullptr};
}

void ownFindings(const PersonFacts& p, const CheckSettings& s, Findings& findings) {
  if (on(s, kCheckIsolated) && p.father == 0 && p.mother == 0 && p.marriages.empty() && p.children == 0)
    findings.emplace_back(txt::kIsolatedPerson);
  const auto notValid = [&](const std::string& field) {
    findings.emplace_back(txt::kFieldNotValid, field, txt::kFieldNotValidEnd);
  };
  if (on(s, kCheckNames)) {
    if (p.givenNames.empty()) notValid(s.givenNamesField);
    if (p.surname.empty()) notValid(s.surnameField);
  }
  if (on(s, kCheckSex) && p.sex != letter(s.male) && p.sex != letter(s.female)) notValid(s.sexField);
  if (on(s, kCheckDateForms | kCheckIncompleteDates)) {
    const Findings dates = dateFieldFindings(p.dateFields, s);
    findings.insert(findings.end(), dates.begin(), dates.end());
  }
  applyGroups(kOwnGroups, subjectsOf(p), conditionsOf(p, s), s, findings);
}

void parentFindings(const PersonFacts& p, const CheckSettings& s, Findings& findings) {
  const Subjects subjects = subjectsOf(p);
  if (p.father > 0 && p.fatherFacts) {
    if (on(s, kCheckSex) && base::UPCASE(p.fatherFacts->sex) != letter(s.male))
      findings.emplace_back(txt::kFatherNotMale);
    applyGroups(ParentRules<kFatherWords>::groups, subjects, kAlways, s, findings);
  }
  if (p.mother > 0 && p.motherFacts) {
    if (on(s, kCheckSex) && base::UPCASE(p.motherFacts->sex) != letter(s.female))
      findings.emplace_back(txt::kMotherNotFemale);
    applyGroups(ParentRules<kMotherWords>::groups, subjects, kAlways, s, findings);
  }
}

void marriageFindingsOf(const PersonFacts& p, const MarriageFacts& m, const CheckSettings& s,
                        Findings& findings) {
  if (on(s, kCheckMarriagePartners)) {
    if (m.husband == 0)
      findings.emplace_back(txt::kMarriageWithoutHusband, number(m.record), txt::kMarriageWithoutHusbandEnd);
    if (m.wife == 0)
      findings.emplace_back(txt::kMarriageWithoutWife, number(m.record), txt::kMarriageWithoutWifeEnd);
  }
  if (on(s, kCheckSex)) {
    if (m.wife == p.record && p.sex != letter(s.female))
      findings.emplace_back(txt::kSexDoesNotFitRole, number(m.record), txt::kSexDoesNotFitRole + 1);
    if (m.husband == p.record && p.sex != letter(s.male))
      findings.emplace_back(txt::kSexDoesNotFitRole, number(m.record), txt::kSexDoesNotFitRole + 1);
  }
  Subjects subjects = subjectsOf(p);
  subjects.marriage = &m.dates;
  applyGroups(kMarriageGroups, subjects, conditionsOf(p, s), s, findings);
}

bool completeDate(std::string_view text, const CheckSettings& s) {
  return base::DatumFormaatTest(text, s.reading.layout) != base::kNoWeekday;
}

// A brother or sister whose birth or baptism as stored is the person's birth or baptism as shown.
void sameDateFindings(const PersonFacts& p, const CheckSettings& s, Findings& findings) {
  const std::string birth = p.dates[kBirth].text();
  const std::string baptism = p.dates[kBaptism].text();
  if (!completeDate(birth, s) && !completeDate(baptism, s)) return;
  const auto shares = [&](std::string_view date) {
    return (date == birth || date == baptism) && completeDate(date, s);
  };
  for (const SiblingFacts& sibling : p.siblings)
    if (sibling.record != p.record && (shares(sibling.birthText) || shares(sibling.baptismText)))
      findings.emplace_back(txt::kSameDateAsSibling, number(sibling.record), txt::kSameDateAsSibling + 1);
}

void siblingFindings(const PersonFacts& p, const CheckSettings& s, Findings& findings) {
  if (on(s, kCheckAgeLimits)) sameDateFindings(p, s, findings);
  if (on(s, kCheckChronology)) {
    // Only the range of the other's birth is compared; its text is written from the sibling.
    Dates other;
    Subjects subjects{&p.dates};
    subjects.other = &other;
    for (const SiblingFacts& sibling : p.siblingsByBirth) {
      if (sibling.record == p.record) continue;
      other[kBirth].range = sibling.birth.range;
      if (holds(kBornSoonAfterSibling, subjects, s))
        findings.emplace_back(txt::kAboutBirth, p.dates[kBirth].shown(), txt::kSoonAfterSiblingsBirth,
                              sibling.birth.shown(), txt::kSoonAfterSiblingsBirth + 1);
    }
  }
}

void familyFindings(const PersonFacts& p, const CheckSettings& s, Findings& findings) {
  if (p.father == 0 && p.mother == 0) {
    if (on(s, kCheckWithoutParents)) findings.emplace_back(txt::kWithoutParents);
    return;
  }
  if (p.parentsMarriages.empty() && on(s, kCheckParentsMarriage))
    findings.emplace_back(txt::kParentsWithoutMarriage);
  for (const MarriageFacts& m : p.parentsMarriages) {
    Subjects subjects{&p.dates};
    subjects.marriage = &m.dates;
    applyGroups(kParentsMarriageGroups, subjects, kAlways, s, findings);
  }
  siblingFindings(p, s, findings);
}

}  // namespace

Findings dateFieldFindings(const std::vector<DateField>& fields, const CheckSettings& settings) {
  Findings findings;
  for (const DateField& field : fields) {
    const auto shown = [&field] { return "(" + withoutTrailingBlanks(field.text) + ")"; };
    // A complete date, or none, is a form that the check reads, so only the others are looked at again.
    const bool complete = IsVolledigeDatum(field.text, settings.reading.layout);
    if (on(settings, kCheckIncompleteDates) && !complete) {
      findings.emplace_back(txt::kIncompleteDateInField, std::string(field.name), txt::kIncompleteDateValue,
                            shown(), txt::kIncompleteDate);
      continue;
    }
    if (!on(settings, kCheckDateForms)) continue;
    if (!complete && !DatumSyntaxGeldig(field.text, settings.reading))
      findings.emplace_back(txt::kDateFormInField, std::string(field.name), txt::kDateFormInFieldValue,
                            shown(), txt::kDateFormUnknown);
    else if (base::DatumGeldig(field.text, settings.reading.layout) > settings.today)
      findings.emplace_back(txt::kDateInField, std::string(field.name), txt::kDateInFieldValue, shown(),
                            txt::kDateAfterToday);
  }
  return findings;
}

Findings personFindings(const PersonFacts& person, const CheckSettings& settings) {
  Findings findings;
  ownFindings(person, settings, findings);
  if (on(settings, kCheckSex | kCheckChronology | kCheckAgeLimits))
    parentFindings(person, settings, findings);
  if (on(settings, kCheckSex | kCheckChronology | kCheckMarriagePartners | kCheckAgeLimits))
    for (const MarriageFacts& m : person.marriages) marriageFindingsOf(person, m, settings, findings);
  if (on(settings, kCheckChronology | kCheckParentsMarriage | kCheckWithoutParents | kCheckAgeLimits))
    familyFindings(person, settings, findings);
  return findings;
}

}  // namespace tolbrix::check
