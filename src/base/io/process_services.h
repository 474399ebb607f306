// The program's own command line and environment, as the routines of the base library give
// them to every module.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

// The command line without the program's own name, as the user typed it.
std::string CommandLineArgs();

// The value of an environment variable as the programs see it (environment.h); "" when unset.
std::string EnvironmentValue(std::string_view name);

}  // namespace tolbrix::base
