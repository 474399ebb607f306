// The definitions of a transfer's genealogies: reading one into the genealogy the engine works
// on, telling whether it can be worked with, and the reference file that names the definition a
// new genealogy shares.
#pragma once

#include <string>

namespace tolbrix::transfer {

// Reads a definition into the current genealogy; false when the reader refused it.
bool readDefinition(const std::string& file);
// The current genealogy has a definition file and a persons' table with fields and a screen.
bool usableDefinition();
// Writes stem.DEF as a reference to the definition file; false when it could not be written.
[[nodiscard]] bool writeReference(const std::string& stem, const std::string& definition);

}  // namespace tolbrix::transfer
