// A program killed while it replaced a file whole leaves its hidden copy beside the file. A
// normal start takes such copies away wherever the program writes files of its own.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::main {

// The installation with every folder below it (settings, catalogues, exports, sites, work
// files), and the folder of each genealogy in the catalogue. The drive paths of the files whose
// half-written copies went; the files themselves are as they were before the broken-off write.
std::vector<std::string> removeAbandonedCopiesOfEndedPrograms();

}  // namespace tolbrix::main
