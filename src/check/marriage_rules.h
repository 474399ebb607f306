// The checks of one marriage record: a marriage with neither partner, partners whose sex
// letter does not fit their role, a couple entered twice, and the marriage's date fields.
#pragma once

#include <span>

#include "check/duplicates.h"
#include "check/facts.h"

namespace tolbrix::check {

// same holds the listed marriages that may be this one, as the duplicate search found them;
// withRanges adds the debugging lines in front of each duplicate.
Findings marriageFindings(const MarriageRecordFacts& marriage, const CheckSettings& settings,
                          std::span<const MarriageDuplicates::Pair> same, const TextOf& text,
                          bool withRanges);

}  // namespace tolbrix::check
