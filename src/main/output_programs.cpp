#include "main/output_programs.h"

#include "base/io/file_services.h"
#include "output/destination/destination.h"
#include "print/print_module.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::main {
namespace {

ReportLanguageRunner runner;

print::OutputProgramRunner::Run runOf(std::int32_t result) {
  using Run = print::OutputProgramRunner::Run;
  if (result == vtx::kRestartSelection) return Run::AnotherPass;
  return result == 0 ? Run::Done : Run::Stopped;
}

std::int32_t passOption(bool repeatedPass) {
  return repeatedPass ? vtx::kMarkSecondPass : 0;
}

// The current record alone, as a selection of one.
struct OneRecord final : vtx::SelectionSource {
  explicit OneRecord(std::int32_t chosen) : number(chosen) {}
  std::int32_t record(std::int32_t) override { return number; }
  std::int32_t flags(std::int32_t) override { return 0; }
  std::int32_t number;
};

}  // namespace

print::OutputProgramRunner::Made ReportLanguageRunner::make(const std::string& source) {
  output::INDEXUITVOER = false;
  switch (vtx::VTXmake(source)) {
    case vtx::kProgramReady:
      output::INDEXUITVOER = vtx::generatesIndex();
      return Made::Ready;
    case vtx::kCompiledUnusableEsc:
      return Made::SourceMissingLeft;
    case vtx::kCompiledUnusableKey:
      return Made::SourceMissing;
    default:
      return Made::NotCompiled;
  }
}

void ReportLanguageRunner::runInit() {
  vtx::VTXrunInit(0);
}

print::OutputProgramRunner::Run ReportLanguageRunner::runSelection(int table, std::int32_t count,
                                                                   bool repeatedPass) {
  return runOf(vtx::VTXselectieRun(0, table, count, vtx::kFromSortIndex | passOption(repeatedPass)));
}

print::OutputProgramRunner::Run ReportLanguageRunner::runRecord(int table, std::int32_t record,
                                                                bool repeatedPass) {
  OneRecord selection(record);
  return runOf(vtx::VTXselectieRun(selection, table, 1, passOption(repeatedPass)));
}

void ReportLanguageRunner::close() {
  vtx::OpenProgram& program = vtx::PROGRAM;
  // A run that stored settings in its compiled file must not make it look newer than its sources.
  if (program.BINFILENR != 0 && program.BINSCHRIJFBAAR)
    (void)base::BestandNrDatumSet(program.BINFILENR, program.BINDATUM, true);
  vtx::BINprogrammaSluit();
}

void wireOutputPrograms() {
  print::setOutputProgramRunner(&runner);
  print::setCompilerPresent([] { return true; });
}

}  // namespace tolbrix::main
