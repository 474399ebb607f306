// Small steps that the main program's screens share: a cleared screen in the plain colour,
// the beep that the settings allow, and a table's living records.
#pragma once

#include <cstdint>

#include "base/io/sysinfo.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/model.h"

namespace tolbrix::main {

inline void clearScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

inline void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

// The records of table t that are not deleted; 0 for a table that does not exist.
inline std::int32_t livingRecords(int table) {
  if (table < 1 || table > engine::kTableCount) return 0;
  const auto& tabel = engine::TABEL[static_cast<std::size_t>(table)];
  return tabel.AANTALRECORDS - tabel.AANTALGEWIST;
}

}  // namespace tolbrix::main
