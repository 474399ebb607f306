// The key evaluator that sorting uses unless a test installs another: sort definitions
// compiled and evaluated by the expression language.
#pragma once

#include "sorting/sort_key.h"

namespace tolbrix::sorting {

KeyEvaluator& expressionKeys();

}  // namespace tolbrix::sorting
