// The search tool's settings file TQZOEK.INI. The main program records there which genealogy
// its search files belong to, so both read and write it through the same base routines.
#pragma once

#include "base/io/profile_file.h"

namespace tolbrix::search {

using base::IniLezen;
using base::IniSchrijven;
using base::ProfileFile;

}  // namespace tolbrix::search
