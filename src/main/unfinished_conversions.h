// At start-up: what conversions to another definition that were broken off left behind is put
// in order, and the user is told for each genealogy whether it is as before or now converted,
// and what it holds. A read-only start only names them.
#pragma once

namespace tolbrix::main {

void takeUpUnfinishedConversions();

}  // namespace tolbrix::main
