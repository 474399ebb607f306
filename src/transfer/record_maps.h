// The record-number maps of a transfer: which source records are copied and under which number.
// The export takes the persons of the current sort index and every relation with a copied
// partner; the import appends or keeps every live record, or looks each source person up among
// the target's persons by its duplicate key and lets a decision say whether it is the same
// person. Candidates, couples and new numbers are found through hash tables, so that a large
// genealogy costs its records and not their square, and the candidates' table holds numbers
// only, so that it stays small at a million persons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/record_conversion.h"
#include "transfer/transfer_run.h"

namespace tolbrix::transfer {

// The persons of the export in the order of the source's sort index, each record once.
void exportPersonMap(TransferRun& run, const std::vector<std::int32_t>& sortedPersons);
// The relations of the export: those with at least one copied partner, in record order.
void exportRelationMap(TransferRun& run, const std::vector<engine::PointerPair>& couples);

// Counts of the import's summary.
struct ImportCounts {
  std::int32_t identical = 0;  // AANTALIDENTIEK
  std::int32_t merged = 0;     // AANTALSAMENGEVOEGD
  std::int32_t added = 0;      // AANTALNIEUW
  std::int32_t existing = 0;   // AANTALBESTAAND: live target persons before the run
  std::int32_t newRelations = 0;
  bool somethingToCopy() const { return merged != 0 || added != 0 || newRelations != 0; }
};

// One source person read for the person map: whether it is deleted and its duplicate key.
struct SourcePerson {
  bool deleted = false;
  std::string_view key;  // empty: never looked up
};

// The person map without the duplicate search: each live source person is appended, or keeps
// its number behind the target's persons.
void straightPersonMap(TransferRun& run, const std::vector<bool>& deleted, std::int32_t targetPersons,
                       ImportCounts& counts);

// What the duplicate search asks of the one who decides.
struct DuplicateCandidate {
  std::int32_t sourcePerson = 0;
  std::int32_t candidate = 0;                              // the target person number
  bool existingTarget = false;                             // BESTAANDDOEL: in the target before the run
  const std::vector<Comparison>* sourceSide = nullptr;     // by target field
  const std::vector<Comparison>* candidateSide = nullptr;  // by target field
};
enum class Decision { Same, Different, Stop };

struct DuplicateSearch {
  bool alsoWithinSource = false;   // OOKBINNENBRON
  bool askOnDifference = false;    // VERSCHILVRAGEN
  std::int32_t targetPersons = 0;  // DOELPERSONEN
  // The key views stay valid for the whole search.
  std::function<SourcePerson(std::int32_t)> sourcePerson;
  std::function<std::string_view(std::int32_t)> targetKey;  // empty for a deleted target person
  std::function<std::vector<Comparison>(std::int32_t)> sourceComparison;
  std::function<std::vector<Comparison>(std::int32_t)> targetComparison;
  std::function<Decision(const DuplicateCandidate&)> decide;
  std::function<bool()> stopRequested;  // Esc between persons
  // Told ahead which source persons and target persons will be compared, so that their values
  // can be read together; optional.
  std::function<void(const std::vector<std::int32_t>& sources, const std::vector<std::int32_t>& targets)>
      prefetch;
};

// The person map with the duplicate search; false when the user stopped it.
[[nodiscard]] bool duplicatePersonMap(TransferRun& run, std::int32_t sourcePersons,
                                      const DuplicateSearch& search, ImportCounts& counts);

// Whether two persons differ in any target field.
bool personsDiffer(const std::vector<Comparison>& a, const std::vector<Comparison>& b, int fieldCount);

// The relation map of the import: a relation between persons that the target has already is
// looked up there by its couple, and one repeated in the source by the earlier one.
void importRelationMap(
    TransferRun& run, const std::vector<engine::PointerPair>& sourceCouples,
    const std::function<std::vector<engine::RecordNumber>(engine::PointerPair)>& targetWithPair,
    bool alsoWithinSource, std::int32_t targetPersons, std::int32_t targetRelations, ImportCounts& counts);

}  // namespace tolbrix::transfer
