// The questions of an import before the records move: merge or not, ask at every difference,
// list the dropped values, look for duplicates among the imported persons as well, and the
// fields that identify a person. Also the screen on which the user decides whether two persons
// with the same key are one.
#pragma once

#include <cstdint>
#include <vector>

#include "transfer/record_maps.h"
#include "transfer/side.h"

namespace tolbrix::transfer {

struct ImportOptions {
  bool sameDefinition = false;  // ZELFDEDEFINITIE
  std::int32_t targetPersons = 0;
  std::int32_t targetRelations = 0;
  bool merge = false;             // SAMENVOEGEN
  bool askOnDifference = false;   // VERSCHILVRAGEN
  bool listDropped = true;        // IMPORTOPTIE3: write the list of dropped values
  bool alsoWithinSource = false;  // OOKBINNENBRON
  bool keepNumbers = false;       // NUMMERSBEHOUDEN
  std::vector<int> keyFields;     // SLEUTELVELDEN
};

enum class OptionsOutcome { Done, Back, Stop };

// The questions as a sequence that Up walks back through; the answers that decide.
enum class Question { Merge, AskOnDifference, KeepNumbers, ListDropped, WithinSource, KeyFields, Done };
Question nextQuestion(Question asked, const ImportOptions& options);

// ImportOpties: Back after Up at the first question, Stop after Esc.
OptionsOutcome ImportOpties(ImportOptions& options, Side& target);

// DubbelVergelijk's screen: whether the source person and the candidate are one.
Decision DubbelVergelijk(const DuplicateCandidate& pair, const Side& source, const Side& target);

}  // namespace tolbrix::transfer
