// The checks of one marriage record: a marriage with neither partner, partners whose sex
// letter does not fit their role, a couple entered twice, and the marriage's date fields.
#pragma once

#include "check/duplicates.h"
#include "check/facts.h"

namespace tolbrix::check {

// duplicates is the table of every listed marriage when the duplicate check runs, else null;
// withRanges adds the debugging lines in front of each duplicate.
Findings marriageFindings(const MarriageRecordFacts& marriage, const CheckSettings& settings,
                          const MarriageDuplicates* duplicates, const TextOf& text, bool withRanges);

}  // namespace tolbrix::check
