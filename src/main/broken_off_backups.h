// What a restore or a backup that was broken off left, put right at start-up, and the user told
// what each was doing, whether it was finished or undone, and what the genealogy holds now.
#pragma once

namespace tolbrix::main {

void takeUpBrokenOffBackups();

}  // namespace tolbrix::main
