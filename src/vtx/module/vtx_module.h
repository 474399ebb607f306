// The module of the output programs: it compiles every source of a folder anew (the print
// module's job "compile all"), or makes one named program ready to run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::vtx {

inline constexpr std::string_view kVtxModuleName = "TQ-VTX";
inline constexpr int kVtxModuleNumber = 12;

// The module's entry, which ModuleStart calls.
void VtxModule();

// The folder of a "compile all" mask: its part before the first "\*", with the "\".
std::string maskFolder(std::string_view mask);

// Whether compiling all goes on after one source: not after the user left a compile, or its
// fault report, with Esc, nor when Esc waits in the keyboard afterwards.
bool compileAllGoesOn(bool compileLeftWithEsc, bool escWaiting);

}  // namespace tolbrix::vtx
