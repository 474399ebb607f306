// What the swap arrays and swap files share: their work files in the temp folder, and the way
// their diagnostics print a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/mapped_file.h"
#include "platform/result.h"

namespace tolbrix::base {

// Creates the work file at a drive path, or empties one that an earlier run left there.
platform::Result<platform::MappedFile> createWorkFile(std::string_view dosPath);
bool workFileExists(std::string_view dosPath);

// A number as the console prints it: a blank before a value of 0 or more, else its minus sign.
inline std::string consoleNumber(std::int64_t value) {
  return (value >= 0 ? " " : "") + std::to_string(value);
}

}  // namespace tolbrix::base
