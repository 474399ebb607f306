// ModuleStart calls a module by name as an ordinary routine. The modules register themselves at
// start; an unknown name is a programming error that ends the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tolbrix::base {

// The module that runs now; every module entry sets its name and number (1 is the start-up).
struct ProgramInfo {
  std::string MODULENAAM = "TOLBRIX";
  std::int32_t MODULENUMMER = 1;
  std::int32_t MODULESTATUS = 0;
  std::int32_t SCHERMNUMMER = 0;
};
extern ProgramInfo PROGRAMMAINFO;

// The job handed to a module: its mode or job number (0 for none), a record and a file name.
// The caller sets them, calls ModuleStart and sets CHAINSTATUS back to 0.
extern std::int32_t CHAINSTATUS;
extern std::int32_t CHAINRECORDNUMMER;
extern std::string CHAINFILE;

using ModuleEntry = std::function<void()>;
void registerModule(std::string name, ModuleEntry entry);
// An empty name starts the main menu's module.
inline constexpr std::string_view kMainModule = "TQ-MAIN";
void ModuleStart(std::string_view name);

}  // namespace tolbrix::base
