// What every exchange module does on its way in and out: name the open genealogy's files, and
// close the genealogy before an import so that its target can be opened on its own.
#pragma once

#include <string>

namespace tolbrix::exchange {

// The open genealogy's path without extension, completed with the language folder.
std::string openGenealogyStem();

// GenealogieSluiten: every table, the memo cache and the genealogy's name let go.
void GenealogieSluiten();

}  // namespace tolbrix::exchange
