// The fan chart's view of the open genealogy: parents from the person table's index, persons and
// marriages read into the record buffers, and a couple's children from the engine's search.
#pragma once

#include "web/fan/family_source.h"

namespace tolbrix::web::fan {

class GenealogyFamily : public FamilySource {
 public:
  // Finds the place fields by their GEDCOM tags in the open genealogy's definition.
  GenealogyFamily();
  Parents parents(RecordNumber person) const override;
  PersonFacts person(RecordNumber person) const override;
  std::optional<MarriageFacts> marriage(Parents couple) const override;
  std::vector<RecordNumber> children(Parents couple) const override;

 private:
  int birthPlace_ = 0, baptismPlace_ = 0, deathPlace_ = 0, burialPlace_ = 0;
  int marriagePlace_ = 0, churchPlace_ = 0;
};

}  // namespace tolbrix::web::fan
