// The checks of one person: the person's own data, the dates against the parents, against each
// of the person's marriages, against the parents' marriage, and against brothers and sisters.
// Duplicates are found apart (duplicates.h), since they need every person at once.
#pragma once

#include "check/facts.h"

namespace tolbrix::check {

// The findings of the date fields of one record: incomplete, of an unknown form, or after today.
Findings dateFieldFindings(const std::vector<DateField>& fields, const CheckSettings& settings);

// Every finding of the person but the duplicates, in the order of the report.
Findings personFindings(const PersonFacts& person, const CheckSettings& settings);

}  // namespace tolbrix::check
