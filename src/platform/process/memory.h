// The memory that the program holds. A job over a large genealogy frees far more than the
// allocator gives back to the system on its own: the freed blocks stay with the program, and
// every job after it would start from the largest one before.
#pragma once

namespace tolbrix::platform {

// Gives the memory that is free within the program back to the system.
void giveBackFreeMemory();

}  // namespace tolbrix::platform
