// The print module runs output programs through the report language's compiler and
// interpreter, which lie on a floor below it; this is where the two meet.
#pragma once

#include "print/program_jobs.h"

namespace tolbrix::main {

class ReportLanguageRunner final : public print::OutputProgramRunner {
 public:
  Made make(const std::string& source) override;
  void runInit() override;
  Run runSelection(int table, std::int32_t count, bool repeatedPass) override;
  Run runRecord(int table, std::int32_t record, bool repeatedPass) override;
  void close() override;
};

// Gives the print module its runner and its compiler module.
void wireOutputPrograms();

}  // namespace tolbrix::main
