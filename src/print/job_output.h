// The print module's jobs open their output through the output floor's helpers.
#pragma once

#include "output/destination/chosen_output.h"

namespace tolbrix::print {

using output::openChosenOutput;
using output::releaseScreenOutput;

}  // namespace tolbrix::print
