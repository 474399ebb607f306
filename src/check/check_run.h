// The two walks of a check run: over the persons and over the marriages of the working set,
// with the progress bar, the Esc key and the stop question, writing each finding into the
// running log, which is the report.
#pragma once

#include <string>

#include "check/facts.h"
#include "check/genealogy_facts.h"

namespace tolbrix::check {

enum class RunEnd { Done, Stopped };

// The record's number first, then the finding's texts and values; a line of its own as it is.
std::string findingLine(const std::string& head, const Finding& finding);

// The question whether to stop, after Esc; true on yes.
bool StoppenVraag();

// barColumn is where the table's progress bar starts on its row (5 for persons, 6 for marriages).
// Both walks of a run read through one GenealogyFacts, which keeps what it has read.
RunEnd ControleerPersonen(const GenealogyFacts& facts, const CheckSettings& settings, int barColumn);
RunEnd ControleerHuwelijken(const GenealogyFacts& facts, const CheckSettings& settings, int barColumn);

}  // namespace tolbrix::check
