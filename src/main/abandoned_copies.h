// A program killed while it replaced a file whole leaves its hidden copy beside the file. A
// normal start takes such copies away wherever the program writes files of its own.
#pragma once

namespace tolbrix::main {

// The installation with every folder below it (settings, catalogues, exports, sites, work
// files), and the folder of each genealogy in the catalogue.
void removeAbandonedCopiesOfEndedPrograms();

}  // namespace tolbrix::main
