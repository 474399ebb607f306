// TQ-UTILS, the utilities module: its job number picks the surname list, the submission, the
// person list or the column export; on the way out every table of the genealogy is closed.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::utils {

inline constexpr std::string_view kUtilsModuleName = "TQ-UTILS";
inline constexpr std::int32_t kUtilsModuleNumber = 7;

enum UtilityJob : std::int32_t {
  kSurnameListJob = 1,
  kSubmissionJob = 2,
  kPersonListJob = 3,
  kColumnExportJob = 4,
};

void UtilsModule();

}  // namespace tolbrix::utils
