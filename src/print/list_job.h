// The record-list job of the print module: a table's records (its current selection in the
// current order, or the current record) printed as a column list of a list definition or by an
// output program, after a menu of the form, the list or program, the record set, the numbering
// and the output language; then the destination menu, the page layout and the run, as often as
// the user sends the list elsewhere.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::print {

// The jobs: 1 and 3 persons, 2 and 4 marriages, 301 to 309 the output program in CHAINFILE for
// table job - 300.
constexpr std::int32_t kFirstListJob = 1;
constexpr std::int32_t kLastListJob = 4;
constexpr std::int32_t kFirstNamedProgramJob = 301;
constexpr std::int32_t kLastNamedProgramJob = 309;

enum class OutputForm : std::int32_t { ScreenImage = 1, OutputProgram = 2, ListDefinition = 3 };

// The catalogue of a form's programs or lists for a table: TQ-VTX-<table>.CAT or TQ-LST-<table>.CAT.
std::string formCatalogue(OutputForm form, int table);

// The job; table is the job's table.
void LijstUitvoer(int table);

// Adds the list jobs to the print module.
void registerListJobs();

}  // namespace tolbrix::print
