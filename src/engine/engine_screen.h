// The engine draws nothing. What it has to show a user while it works (a progress bar over a
// long job, a file that failed) goes through this interface, which the screen floor fills in;
// until it does, the engine works silently.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::engine {

class EngineScreen {
 public:
  virtual ~EngineScreen() = default;
  // A window with a title line and a subject followed by a progress bar.
  virtual void progressStart(std::string_view title, std::string_view subject) = 0;
  virtual void progressStep(std::int64_t done, std::int64_t total) = 0;
  virtual void progressEnd() = 0;
  // A message about a file that could not be opened, written or deleted.
  virtual void fileProblem(std::string_view message, std::string_view file) = 0;
};

// The screen in use; a silent one until setEngineScreen is called.
EngineScreen& engineScreen();
// nullptr goes back to the silent screen. The caller keeps the object alive while it is set.
void setEngineScreen(EngineScreen* screen);

}  // namespace tolbrix::engine
