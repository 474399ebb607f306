#include "reports/cross_reference.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/modules.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "reports/ancestors/ancestor_output.h"
#include "reports/ancestors/ancestor_runs.h"
#include "reports/descendants/descendant_report.h"
#include "texts/lng.h"
#include "texts/tq_print.h"

namespace tolbrix::reports {
namespace {

using descendants::RunningReport;
using descendants::TreeNumber;

constexpr int kFieldDisplay = 5;
constexpr int kListNumberFieldText = 499;
const std::string kIn = " -1", kOut = " 0";

// Positions in the current sort index; made on first use and made again once the index is
// another one or has been rewritten, so that a second run never reads the first run's places.
class PositionMap {
 public:
  std::int32_t positionOf(std::int32_t record) {
    refreshIfChanged();
    if (record < 0 || static_cast<std::size_t>(record) >= positions_.size()) return 0;
    return positions_[static_cast<std::size_t>(record)];
  }
  // Whether the record has a place: a site asks it of every person's relatives, at random
  // places, and a bit a record stays in the processor's caches where the places do not.
  bool isListed(std::int32_t record) {
    refreshIfChanged();
    if (record < 0 || static_cast<std::size_t>(record) >= positions_.size()) return false;
    const auto bit = static_cast<std::size_t>(record);
    return (listed_[bit / kBitsAWord] >> (bit % kBitsAWord) & 1) != 0;
  }

 private:
  struct Signature {
    std::int32_t index = -1, count = -1;
    const std::int32_t* entries = nullptr;
    std::int32_t first = 0, last = 0;
    bool operator==(const Signature&) const = default;
  };
  static Signature current() {
    const auto& persons = engine::TABEL[engine::kPersons];
    const auto& open = engine::CURRENT_GENEALOGY.openSortIndex[engine::kPersons].entries;
    return {persons.HUIDIGEINDEX, persons.SORTAANTAL, open.data(), open.empty() ? 0 : open.front(),
            open.empty() ? 0 : open.back()};
  }
  void refreshIfChanged() {
    const Signature now = current();
    if (now == signature_) return;
    signature_ = now;
    positions_.clear();
    for (std::int32_t p = 1; p <= now.count; ++p) {
      const auto record = static_cast<std::size_t>(std::abs(engine::TQsortIndexGet(engine::kPersons, p)));
      if (record >= positions_.size()) positions_.resize(record + 1, 0);
      if (positions_[record] == 0) positions_[record] = p;  // the first place of a record counts
    }
    listed_.assign((positions_.size() + kBitsAWord - 1) / kBitsAWord, 0);
    for (std::size_t record = 0; record < positions_.size(); ++record)
      if (positions_[record] > 0) listed_[record / kBitsAWord] |= std::uint64_t{1} << (record % kBitsAWord);
  }
  static constexpr std::size_t kBitsAWord = 64;
  Signature signature_;
  std::vector<std::int32_t> positions_;  // by record number; 0 for a record not in the index
  std::vector<std::uint64_t> listed_;    // a bit by record number: whether its position is above 0
};

PositionMap& positions() {
  static PositionMap map;
  return map;
}

std::string digits(std::int64_t n) {
  return std::to_string(n);
}

std::string positionText(std::int32_t record) {
  const std::int32_t p = positions().positionOf(record);
  return p > 0 ? digits(p) : std::string{};
}

std::string namedField(std::int32_t record, int nameText) {
  const int field = engine::VeldNummer(base::ProgTekst(nameText));
  if (field == 0) return {};
  const engine::RecordGuard keep(engine::kPersons);
  engine::RecordLees(engine::kPersons, record);
  return engine::VeldInhoudGet(engine::kPersons, field, kFieldDisplay).text;
}

// Whether the person is in the output: a descendant of the report, or listed in the index.
bool inOutput(std::int32_t record, const RunningReport* report) {
  if (record <= 0) return false;
  if (report) return report->tree->numberOf(record).descendant;
  return positions().isListed(record);
}

std::string status(std::int32_t record, int kind, const RunningReport* report) {
  auto parentsIn = [&] {
    const engine::PointerPair p = engine::IndexFileGet(engine::kPersons, record);
    return inOutput(p.first, report) || inOutput(p.second, report);
  };
  auto partnersIn = [&] {
    for (const std::int32_t r :
         engine::RelatieZoek(engine::kRelations, record, 0, engine::kEitherPointer).records) {
      const engine::PointerPair p = engine::IndexFileGet(engine::kRelations, r);
      if ((p.first != record && inOutput(p.first, report)) ||
          (p.second != record && inOutput(p.second, report)))
        return true;
    }
    return false;
  };
  auto childrenIn = [&] {
    for (const std::int32_t c :
         engine::RelatieZoek(engine::kPersons, record, 0, engine::kEitherPointer).records)
      if (inOutput(c, report)) return true;
    return false;
  };
  switch (kind) {
    case 0: {
      const int sum = (inOutput(record, report) ? 1 : 0) + (parentsIn() ? 2 : 0) + (partnersIn() ? 4 : 0) +
                      (childrenIn() ? 8 : 0);
      return " " + digits(sum);
    }
    case 1:
      return inOutput(record, report) ? kIn : kOut;
    case 2:
      return parentsIn() ? kIn : kOut;
    case 3:
      return partnersIn() ? kIn : kOut;
    case 4:
      return childrenIn() ? kIn : kOut;
    default:
      return kOut;
  }
}

std::string descendantNumber(std::int32_t record, int kind, const RunningReport& report) {
  const TreeNumber n = report.tree->numberOf(record);
  const bool known = n.generation > 0;
  switch (kind) {
    case 2:
      return known ? digits(record) : std::string{};
    case 3:
      return known ? NummerStijl(n.generation, n.sequence, base::ProgTekst(txt::kPersonNumberStyle))
                   : std::string{};
    case 4: {
      std::int32_t family = n.family;
      if (family == 1 && report.tree->familiesIn(n.generation) <= 1) family = 0;
      return known && family > 0 ? NummerStijl(n.generation, family, base::ProgTekst(txt::kFamilyNumberStyle))
                                 : std::string{};
    }
    case 5:
      return namedField(record, txt::kDescendantNumberField);
    case 6:
      return positionText(record);
    default:
      return {};
  }
}

std::string descendantReference(std::int32_t record, int kind, const RunningReport& report) {
  const TreeNumber n = report.tree->numberOf(record);
  const bool known = n.generation > 0;
  switch (kind) {
    case 2:
      return known ? digits(record) : std::string{};
    case 3:
      return known && n.sequence > 0 ? digits(n.sequence) : std::string{};
    case 4:
      return known && n.sequence > 0 ? digits(n.family) : std::string{};
    case 5:
      return namedField(record, txt::kDescendantNumberField);
    default:
      return {};
  }
}

std::string otherNumber(std::int32_t record, int kind) {
  switch (kind) {
    case 2:
      return digits(record);
    case 5:
      return namedField(record, kListNumberFieldText);
    case 6:
      return positionText(record);
    default:
      return {};
  }
}

bool ancestorJob(std::int32_t job) {
  return job == 6 || job == 7;
}

// The occurrence that a question about the person means: the one being written when it holds
// him, else his main one.
Position occurrenceOf(std::int32_t record, const RunningAncestorReport& report) {
  const AncestorTable& t = *report.table;
  if (report.current >= 1 && report.current <= t.positions() && t.at(report.current).person == record)
    return report.current;
  return t.mainPosition(record);
}

std::string ancestorNumber(const RunningAncestorReport& report, Position p, int kind) {
  return p == 0 ? std::string{} : ancestorNumberText(report.table->number(p, report.startNumber), kind == 4);
}

std::string ancestorAnswer(std::int32_t given, expr::CrossReference type, int kind,
                           const RunningAncestorReport& report) {
  const std::int32_t record = std::abs(given);
  const AncestorTable& t = *report.table;
  const Position main = t.mainPosition(record);
  const auto& s = base::SYSINFO;
  if (kind == 0) kind = s.KWNRKEUZE;
  switch (type) {
    case expr::CrossReference::kPresence:
      return main != 0 ? kIn : kOut;
    case expr::CrossReference::kNumber:
      if (kind == 2) return main != 0 ? digits(record) : std::string{};
      if (kind == 3 || kind == 4) return ancestorNumber(report, main, kind);
      if (kind == 5) return namedField(record, txt::kAncestorNumberField);
      if (kind == 6) return positionText(record);
      return {};
    case expr::CrossReference::kReference:
      if (kind == 2) return main != 0 ? digits(record) : std::string{};
      if (kind == 3 || kind == 4) return ancestorNumber(report, occurrenceOf(record, report), kind);
      if (kind == 5) return namedField(record, txt::kAncestorNumberField);
      return {};
    case expr::CrossReference::kGeneration: {
      if (main == 0) return "0";
      int g = t.at(main).generation;
      if (given < 0 && report.current >= 1 && report.current <= t.positions())
        g = t.at(report.current).generation;
      if (report.job == AncestorJob::Line && s.OUDNAARJONGSTAMREEKS == 1 && s.KWUITVOERVORM == 2)
        return digits(t.deepestGeneration() - g + 1);
      if (report.startNumber < 2'147'483'648ULL)
        for (std::uint64_t n = report.startNumber; n > 1; n /= 2) ++g;
      return digits(g);
    }
    case expr::CrossReference::kGenerations:
      return digits(t.deepestGeneration());
    case expr::CrossReference::kDuplicates: {
      if (kind != 3 && kind != 4) return {};
      const Position except = report.current != 0 ? report.current : main;
      std::vector<Position> others;
      if (const auto found = report.places->find(record); found != report.places->end())
        for (const Position p : found->second)
          if (p != except) others.push_back(p);
      std::string out;
      for (std::size_t i = 0; i < others.size(); ++i) {
        if (i > 0)
          out += base::ProgTekst(i + 1 == others.size() ? txt::kOtherNumbersBeforeLast
                                                        : txt::kOtherNumbersBetween);
        out += ancestorNumber(report, others[i], kind);
      }
      return out;
    }
  }
  return {};
}

}  // namespace

std::string numberLetters(std::int32_t n) {
  std::string letters;
  while (n > 0) {
    letters.insert(letters.begin(), static_cast<char>('a' + (n - 1) % 26));
    n = (n - 1) / 26;
  }
  return letters;
}

std::string NummerStijl(std::int32_t first, std::int32_t second, const std::string& style) {
  const std::size_t comma1 = style.find(',');
  const std::string one = base::UPCASE(style.substr(0, comma1));
  std::string separator, two;
  if (comma1 != std::string::npos) {
    const std::size_t comma2 = style.find(',', comma1 + 1);
    separator =
        style.substr(comma1 + 1, comma2 == std::string::npos ? std::string::npos : comma2 - comma1 - 1);
    if (comma2 != std::string::npos) two = base::UPCASE(style.substr(comma2 + 1));
  }
  std::string result;
  if (one == "R") result = base::RomeinsGetal(first);
  if (one == "A") result = digits(first);
  if (one == "L") result = numberLetters(first);
  if (two == "R" && second != 0) result += separator + base::RomeinsGetal(second);
  if (two == "A") result += separator + digits(second == 0 ? 1 : second);
  if (two == "L" && second != 0) result += separator + numberLetters(second);
  return result;
}

std::string VerwijzingZoek(std::int32_t given, expr::CrossReference type, int kind) {
  const std::int32_t job = base::CHAINSTATUS;
  const std::int32_t record = std::abs(given);
  const RunningReport* report = (job == 8 || job == 9) ? descendants::runningDescendantReport() : nullptr;
  const auto& s = base::SYSINFO;
  if (ancestorJob(job)) {
    if (const RunningAncestorReport* ancestors = runningAncestorReport())
      return ancestorAnswer(given, type, kind, *ancestors);
  }
  switch (type) {
    case expr::CrossReference::kPresence:
      if (ancestorJob(job)) return kOut;
      return status(record, kind, report);
    case expr::CrossReference::kNumber:
      if (ancestorJob(job)) return {};
      if (report) return descendantNumber(record, kind == 0 ? s.PARNRKEUZE : kind, *report);
      return otherNumber(record, kind == 0 ? (job == 0 ? 2 : s.BLDNRKEUZE) : kind);
    case expr::CrossReference::kReference:
      if (ancestorJob(job)) return {};
      if (report) return descendantReference(record, kind == 0 ? s.PARNRKEUZE : kind, *report);
      return digits(record);
    case expr::CrossReference::kGeneration:
      if (report) {
        const TreeNumber n = report->tree->numberOf(record);
        return n.generation > 0 ? digits(n.generation) : "0";
      }
      if (ancestorJob(job)) return "0";
      return positions().positionOf(record) > 0 ? "1" : "";
    case expr::CrossReference::kGenerations:
      return report ? digits(report->tree->deepestGeneration()) : "0";
    case expr::CrossReference::kDuplicates:
      return {};
  }
  return {};
}

}  // namespace tolbrix::reports
