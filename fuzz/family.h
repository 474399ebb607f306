// The small family on disk of the evaluator's tests, made once for a whole fuzzing run, and the
// choice of the records in the buffers by one byte of the input.
#pragma once

#include <cstdint>
#include <iterator>

#include "../tests/expr/eval/family_fixture.h"

namespace tolbrix::fuzzing {

class Family final : public expr::testing::FamilyGenealogy {
 public:
  void TestBody() override {}

  // Reads a person, and a marriage, of the family into the buffers.
  static void readChosen(std::uint8_t choice) {
    const auto persons = static_cast<int>(std::size(expr::testing::kFamily));
    const auto marriages = static_cast<int>(std::size(expr::testing::kMarriages));
    engine::RecordLees(engine::kPersons, choice % persons + 1);
    engine::RecordLees(engine::kRelations, (choice >> 4) % marriages + 1);
  }
};

}  // namespace tolbrix::fuzzing
