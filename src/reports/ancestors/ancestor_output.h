// The ancestor report's output through an output program or a list definition: the build of the
// ancestor table for the chosen options, the ancestor selection, the run list and the runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/ancestors/ancestor_report.h"
#include "reports/ancestors/ancestor_table.h"
#include "reports/report_output.h"

namespace tolbrix::reports {

class AncestorOutput {
 public:
  using Prepared = FilePrepared;
  // Makes the chosen program ready, or reads and checks the chosen list definition.
  Prepared prepare(OutputForm form, const std::string& file);

  enum class Next { Output, Destination, Dialog };
  // After a destination was chosen: builds the table when the options changed, and checks
  // that the start number fits it.
  Next ready(AncestorJob job, RecordNumber root, std::uint64_t startNumber, const std::string& head);

  void run(OutputForm form);
  void leave();

 private:
  bool build();
  void writeSelection();
  void runProgram();

  AncestorJob job_ = AncestorJob::Pedigree;
  RecordNumber root_ = 0;
  std::uint64_t startNumber_ = 1;
  std::string head_, listText_;
  std::optional<AncestorRules> built_;
  AncestorTable table_;
  std::unordered_map<RecordNumber, std::vector<Position>> places_;
};

// The report while it runs, for what output programs ask about a person.
struct RunningAncestorReport {
  AncestorJob job = AncestorJob::Pedigree;
  const AncestorTable* table = nullptr;
  std::uint64_t startNumber = 1;
  Position current = 0;  // KWHUIDIGEPOSITIE: the occurrence being written
  // Every occurrence of each person, by generation and then by position.
  const std::unordered_map<RecordNumber, std::vector<Position>>* places = nullptr;
};
const RunningAncestorReport* runningAncestorReport();

}  // namespace tolbrix::reports
