// A screen for the installer's log that keeps what it was shown.
#pragma once

#include <string>
#include <string_view>

#include "installer/tqit/log.h"

namespace tolbrix::tqit {

class Recorder : public LogScreen {
 public:
  void writeText(std::string_view text) override { shown += text; }
  void bringToFront(int) override {}
  void clear() override {}
  std::string shown;
};

}  // namespace tolbrix::tqit
