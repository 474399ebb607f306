// What an output program or a list column may ask about a person while a job runs: whether he
// or his relatives are in the output, under which number and in which generation he stands.
// The descendant reports answer from their tree; every other job from the person table's
// current sort index, whose positions are mapped once and mapped again when the index changes.
#pragma once

#include <cstdint>
#include <string>

#include "expr/eval/host.h"

namespace tolbrix::reports {

// The pair of numbers written in a numbering style: the style of the first, a separator, the
// style of the second, each style R (Roman), A (digits) or L (letters).
std::string NummerStijl(std::int32_t first, std::int32_t second, const std::string& style);

// The letters of a number: a to z, then aa, ab, ...; "" for 0.
std::string numberLetters(std::int32_t n);

std::string VerwijzingZoek(std::int32_t record, expr::CrossReference type, int kind);

}  // namespace tolbrix::reports
