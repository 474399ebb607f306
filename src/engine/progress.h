// How a long job of the engine tells how far it is. The engine draws nothing: the screen that
// starts the job passes a Progress that draws the bar; a job without a screen passes a quiet one.
#pragma once

#include <cstdint>

namespace tolbrix::engine {

class Progress {
 public:
  virtual ~Progress() = default;
  // A part of the job begins (for an index rebuild: a table).
  virtual void begin(int /*part*/) {}
  virtual void advance(std::int64_t /*done*/, std::int64_t /*total*/) {}
  // A part could not be done; the job goes on with the next.
  virtual void skipped(int /*part*/) {}
};

}  // namespace tolbrix::engine
