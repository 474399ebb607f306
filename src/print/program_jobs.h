// The program jobs: one compiled output program run over every record of a table's current
// selection, written to the screen, with no menu of its own. The report language lies on a
// floor of its own; it gives the print module its compiler and interpreter through
// OutputProgramRunner, and until it does a program job only beeps.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::print {

// What the report language does for a program job.
class OutputProgramRunner {
 public:
  virtual ~OutputProgramRunner() = default;
  // SourceMissing and SourceMissingLeft: a compiled file named directly cannot be used, and the
  // user answered its message with another key or with Esc.
  enum class Made { Ready, NotCompiled, SourceMissing, SourceMissingLeft };
  // Finds the compiled program of the source, compiling it when it is out of date, and opens it.
  virtual Made make(const std::string& source) = 0;
  // Resets the run state of the interpreter and of the paged writer.
  virtual void runInit() = 0;
  enum class Run { Done, AnotherPass, Stopped };
  // Runs the open program for the first count records of the table's current sort index.
  virtual Run runSelection(int table, std::int32_t count, bool repeatedPass) = 0;
  // Runs the open program for the one record.
  virtual Run runRecord(int table, std::int32_t record, bool repeatedPass) = 0;
  // Closes the open compiled program and frees what the interpreter holds.
  virtual void close() = 0;
};

void setOutputProgramRunner(OutputProgramRunner* runner);
OutputProgramRunner* outputProgramRunner();

// The job numbers: the selection command's 201 to 209 and 211 to 219, the main menu's 311 to 319.
constexpr std::int32_t kFirstSelectionProgramJob = 201;
constexpr std::int32_t kLastSelectionProgramJob = 219;
constexpr std::int32_t kFirstMenuProgramJob = 311;
constexpr std::int32_t kLastMenuProgramJob = 319;

// Runs CHAINFILE over the current selection of table (1 to 9).
void ProgrammaJobRun(int table);

}  // namespace tolbrix::print
