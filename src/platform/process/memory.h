// The memory that the program holds. A job over a large genealogy frees far more than the
// allocator gives back to the system on its own: the freed blocks stay with the program, and
// every job after it would start from the largest one before.
#pragma once

#include <cstddef>
#include <optional>

namespace tolbrix::platform {

// Gives the memory that is free within the program back to the system.
void giveBackFreeMemory();

// What the system could still give the program, and what is left of the stack's limit, in
// kilobytes; nothing where the system does not say.
std::optional<std::size_t> availableMemoryKilobytes();
std::optional<std::size_t> freeStackKilobytes();

// A table of hundreds of megabytes looked at in random places costs the processor a walk
// through the page tables for nearly every look, since its cache of addresses covers only a
// few megabytes of small pages. Such a table is taken in large pages where the system gives
// them: its room starts on a large page, and the system is asked to back it with large pages.
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Room for `bytes` (more than 0), zero-filled and given back with giveBackLargePaged; null when
// the system has no room.
void* takeLargePaged(std::size_t bytes);
void giveBackLargePaged(void* room, std::size_t bytes);

}  // namespace tolbrix::platform
