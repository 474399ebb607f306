// What the swap arrays and swap files share: their work files in the temp folder, the way
// their diagnostics print a number, and what happens when one of them cannot grow.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files/mapped_file.h"
#include "platform/result.h"

namespace tolbrix::base {

// Creates the work file at a drive path, or empties one that an earlier run left there.
platform::Result<platform::MappedFile> createWorkFile(std::string_view dosPath);
bool workFileExists(std::string_view dosPath);

// A work file that cannot grow, because the disk is full, stops the job that was using it. The
// job unwinds to the menu that started it, which says so and goes on; the program never ends
// for it. The work files are the job's own, so nothing of the genealogy is lost with them.
class WorkFileFull : public std::runtime_error {
 public:
  explicit WorkFileFull(std::string dosPath);
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// The swap arrays and swap files that are open when a job starts; when the job is stopped,
// those it opened itself are closed and their files deleted, so that a stopped job holds no
// slot and leaves no work file behind.
class WorkFilesOfAJob {
 public:
  WorkFilesOfAJob();
  void closeThoseOpenedSince() const;

 private:
  std::array<bool, 32> arrays_{};
  std::array<bool, 16> swapFiles_{};
};

// A number as the console prints it: a blank before a value of 0 or more, else its minus sign.
inline std::string consoleNumber(std::int64_t value) {
  return (value >= 0 ? " " : "") + std::to_string(value);
}

}  // namespace tolbrix::base
