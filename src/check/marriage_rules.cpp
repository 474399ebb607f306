#include "check/marriage_rules.h"

#include "check/person_rules.h"
#include "texts/tq_check.h"

namespace tolbrix::check {

Findings marriageFindings(const MarriageRecordFacts& m, const CheckSettings& s,
                          std::span<const MarriageDuplicates::Pair> same, const TextOf& text,
                          bool withRanges) {
  Findings findings;
  if ((s.options & kCheckMarriagesWithoutPartners) != 0 && m.husband == 0 && m.wife == 0)
    findings.emplace_back(txt::kMarriageWithoutPartners, std::to_string(m.record),
                          txt::kMarriageWithoutPartnersEnd);
  if ((s.options & kCheckSex) != 0) {
    if (m.husband > 0 && m.husbandSex != std::string(1, s.male)) findings.emplace_back(txt::kHusbandNotMale);
    if (m.wife > 0 && m.wifeSex != std::string(1, s.female)) findings.emplace_back(txt::kWifeNotFemale);
  }
  if ((s.options & kCheckDuplicates) != 0) {
    for (const MarriageDuplicates::Pair& pair : same) {
      if (withRanges) {
        findings.push_back(Finding::line(MarriageDuplicates::debugLine(pair.a)));
        findings.push_back(Finding::line(MarriageDuplicates::debugLine(pair.b)));
      }
      findings.push_back(MarriageDuplicates::finding(pair.a, pair.b, text));
    }
  }
  if ((s.options & (kCheckDateForms | kCheckIncompleteDates)) != 0) {
    const Findings dates = dateFieldFindings(m.dateFields, s);
    findings.insert(findings.end(), dates.begin(), dates.end());
  }
  return findings;
}

}  // namespace tolbrix::check
