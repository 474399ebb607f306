// The numbering option that SET NROPTION sets in each kind of job, the values it takes, and
// what a stored configuration keeps of it: the record lists have one, the ancestor and the
// descendant reports another, and a program tells them apart by an offset of 100 or 200.
#pragma once

#include <cstdint>

#include "base/io/sysinfo.h"
#include "base/ui/modules.h"

namespace tolbrix::vtx {

struct NumberingOption {
  std::int32_t firstJob, lastJob;
  std::int32_t offset;
  std::int32_t base::SysInfo::*option;
  bool (*accepted)(std::int32_t);
  bool stored;  // a stored configuration brings it back
};
inline constexpr NumberingOption kNumberingOptions[] = {
    {1, 4, 0, &base::SysInfo::BLDNRKEUZE, [](std::int32_t n) { return n == 1 || n == 2 || n == 5 || n == 6; },
     false},
    {6, 7, 100, &base::SysInfo::KWNRKEUZE, [](std::int32_t n) { return n >= 1 && n <= 6; }, true},
    {8, 9, 200, &base::SysInfo::PARNRKEUZE, [](std::int32_t n) { return n >= 1 && n <= 6; }, true},
};

// The numbering option of the running job; nothing in a job without one.
inline const NumberingOption* numberingOfThisJob() {
  for (const NumberingOption& job : kNumberingOptions)
    if (base::CHAINSTATUS >= job.firstJob && base::CHAINSTATUS <= job.lastJob) return &job;
  return nullptr;
}

}  // namespace tolbrix::vtx
