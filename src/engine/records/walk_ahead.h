// Asking memory ahead for the relatives of the persons that a walk takes next.
#pragma once

#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

// A job that walks the persons under WideRecordKeeping says which two it takes after the one at
// hand. The relatives that an output program reads with a person lie at random places among all
// the persons, so the walk asks memory for where the relatives of the one after next lie, and
// for the bytes of those of the next, whose places were asked for a step before: neither ask
// then waits for the other. A hint alone: nothing a read gives changes.
void prefetchWalkAhead(int table, RecordNumber next, RecordNumber afterNext);

}  // namespace tolbrix::engine
