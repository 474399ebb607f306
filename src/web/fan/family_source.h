// What a fan chart asks of a genealogy: a person's parents, what is known of a person and of a
// couple's marriage, and a couple's children. The chart reads nothing else, so that it draws
// from the engine's genealogy and, in tests, from a family held in memory alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "web/fan/chart_request.h"

namespace tolbrix::web::fan {

struct Parents {
  RecordNumber father = 0, mother = 0;  // 0 when not recorded
  bool any() const { return father > 0 || mother > 0; }
};

// Texts as the genealogy gives them, code page 437. Dates and places come without the
// replacement fields, so that a missing date is not filled in from another one.
struct PersonFacts {
  std::string givenNames, surname;
  std::string birthDate, birthPlace, baptismDate, baptismPlace;
  std::string deathDate, deathPlace, burialDate, burialPlace;
};

struct MarriageFacts {
  std::string civilDate, civilPlace, churchDate, churchPlace;
  std::string replacedChurchDate;  // the church date with the replacement fields in force
};

class FamilySource {
 public:
  virtual ~FamilySource() = default;
  virtual Parents parents(RecordNumber person) const = 0;
  virtual PersonFacts person(RecordNumber person) const = 0;
  // The first relation of the couple, if they have one.
  virtual std::optional<MarriageFacts> marriage(Parents couple) const = 0;
  // The persons whose father and mother are exactly the couple, in order of birth.
  virtual std::vector<RecordNumber> children(Parents couple) const = 0;
};

}  // namespace tolbrix::web::fan
