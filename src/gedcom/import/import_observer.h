// What the passes of an import tell the run around them, and what they ask of it. The passes
// draw nothing: the run shows their progress and their messages, and asks the user whether a
// pass that was interrupted is to stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolbrix::gedcom {

class ImportObserver {
 public:
  virtual ~ImportObserver() = default;

  // The pass has read up to `position` of `total` bytes; `count` is the record number reached.
  virtual void progress(std::size_t position, std::size_t total, std::int32_t count) = 0;
  // A line for the progress log, and so for the import's report.
  virtual void log(const std::string& line) = 0;
  // A message that deserves the user's ear, when the options want a beep.
  virtual void beep() = 0;
  // Asked before each line: true when the user pressed Esc and chose to stop the import.
  virtual bool stopRequested() = 0;
};

}  // namespace tolbrix::gedcom
