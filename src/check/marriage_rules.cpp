#include "check/marriage_rules.h"

#include "check/person_rules.h"
#include "texts/tq_check.h"

namespace tolbrix::check {

Findings marriageFindings(const MarriageRecordFacts& m, const CheckSettings& s,
                          const MarriageDuplicates* duplicates, const TextOf& text, bool withRanges) {
  Findings findings;
  if ((s.options & kCheckMarriagesWithoutPartners) != 0 && m.husband == 0 && m.wife == 0)
    findings.emplace_back(txt::kMarriageWithoutPartners, std::to_string(m.record),
                          txt::kMarriageWithoutPartnersEnd);
  if ((s.options & kCheckSex) != 0) {
    if (m.husband > 0 && m.husbandSex != std::string(1, s.male)) findings.emplace_back(txt::kHusbandNotMale);
    if (m.wife > 0 && m.wifeSex != std::string(1, s.female)) findings.emplace_back(txt::kWifeNotFemale);
  }
  if ((s.options & kCheckDuplicates) != 0 && duplicates != nullptr) {
    const MarriageEntry self{m.record, m.civil, m.church};
    for (const MarriageEntry* other : duplicates->matches(m.coupleKey, self)) {
      if (withRanges) {
        findings.push_back(Finding::line(MarriageDuplicates::debugLine(self)));
        findings.push_back(Finding::line(MarriageDuplicates::debugLine(*other)));
      }
      findings.push_back(MarriageDuplicates::finding(self, *other, text));
    }
  }
  if ((s.options & (kCheckDateForms | kCheckIncompleteDates)) != 0) {
    const Findings dates = dateFieldFindings(m.dateFields, s);
    findings.insert(findings.end(), dates.begin(), dates.end());
  }
  return findings;
}

}  // namespace tolbrix::check
