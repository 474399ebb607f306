// Where the floors meet. What a lower floor declares for the floors above it (the evaluator's
// host, the engine's screen, the definition reader's hooks, the record layer's field access,
// the sort keys and the catalogue screens) is filled in here, once, at start-up.
#pragma once

#include <optional>
#include <string>

#include "base/ui/screen.h"
#include "engine/engine_screen.h"
#include "expr/eval/host.h"

namespace tolbrix::main {

// The engine's messages and progress windows drawn with the screen toolkit.
class ToolkitEngineScreen final : public engine::EngineScreen {
 public:
  void progressStart(std::string_view title, std::string_view subject) override;
  void progressStep(std::int64_t done, std::int64_t total) override;
  void progressEnd() override;
  void fileProblem(std::string_view message, std::string_view file) override;

 private:
  base::SavedScreen saved_;  // the screen under the window, while it stands
};

// The evaluator's view of the main program: the running module and job, and the output that
// the print module is writing (none outside it).
class MainExpressionHost final : public expr::ExpressionHost {
 public:
  const expr::OutputState& output() const override;
  const expr::ProgramInfo& program() const override;
  std::string chooseField(int table, std::string_view title) override;
  std::string blockText() const override;
  std::string crossReference(std::int32_t record, expr::CrossReference kind, int option) override;

 private:
  mutable expr::ProgramInfo live_;
  mutable expr::OutputState output_;
};

// The compiled display text of a table, or nothing when it does not compile or names a field
// that the definition lacks.
std::optional<std::string> compiledShowText(const std::string& source);

// Fills every join; called once, before the first module runs.
void wireFloors();

}  // namespace tolbrix::main
