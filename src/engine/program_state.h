// PROGRAMMASTATUS, the program's state word. The start-up sets it from the switches, and the
// programs that only read set and clear the read-only bit around their work; the engine reads
// it to open a genealogy read-only and to keep its sort files out of the genealogy's folder.
#pragma once

#include <cstdint>

namespace tolbrix::engine {

enum ProgramState : std::int32_t {
  kStartedThroughStartup = 0x1,
  kLogoWaitPending = 0x2,         // the logo is shown and its wait is still to come
  kGenealogiesReadOnly = 0x4,     // genealogies are now opened read-only
  kReadOnlySwitch = 0x8,          // the read-only switch was given (sets kGenealogiesReadOnly too)
  kStartedByPrintUtility = 0x20,  // started by the Windows print utility
};

inline std::int32_t PROGRAMMASTATUS = 0;

inline bool programState(ProgramState bit) {
  return (PROGRAMMASTATUS & bit) != 0;
}

}  // namespace tolbrix::engine
