#include "engine/engine_screen.h"

namespace tolbrix::engine {
namespace {

class SilentScreen final : public EngineScreen {
 public:
  void progressStart(std::string_view, std::string_view) override {}
  void progressStep(std::int64_t, std::int64_t) override {}
  void progressEnd() override {}
  void fileProblem(std::string_view, std::string_view) override {}
};

SilentScreen silent;
EngineScreen* current = &silent;

}  // namespace

EngineScreen& engineScreen() {
  return *current;
}

void setEngineScreen(EngineScreen* screen) {
  current = screen != nullptr ? screen : &silent;
}

}  // namespace tolbrix::engine
