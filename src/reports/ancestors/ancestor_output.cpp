#include "reports/ancestors/ancestor_output.h"

#include <algorithm>
#include <unordered_set>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/sortindex/sort_index.h"
#include "output/destination/chosen_output.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/lists/list_definition_file.h"
#include "output/lists/list_printer.h"
#include "output/viewer/text_viewer.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "reports/ancestors/ancestor_runs.h"
#include "reports/report_output.h"
#include "reports/report_screens.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::reports {
namespace {

RunningAncestorReport running;
bool reportRunning = false;

// The parents of the open genealogy, as the walk asks for them.
class GenealogyParents final : public AncestorSource {
 public:
  GenealogyParents(std::unordered_set<RecordNumber> selection, bool restricted)
      : selection_(std::move(selection)), restricted_(restricted) {}
  Parents parentsOf(RecordNumber person) override {
    const engine::PointerPair p = engine::IndexFileGet(engine::kPersons, person);
    return {p.first, p.second};
  }
  bool followed(RecordNumber parent) override { return !restricted_ || selection_.contains(parent); }
  bool cancelRequested() override { return base::isChar(base::InkeyAlt(), base::kEsc); }

 private:
  std::unordered_set<RecordNumber> selection_;
  bool restricted_;
};

// A run list handed to the interpreter; the entry whose turn has come is the occurrence
// being written.
class AncestorRunSource final : public RunListSource<AncestorRunEntry> {
 public:
  using RunListSource::RunListSource;
  void entering(std::int32_t i) override { running.current = at(i).position; }
};

AncestorRules rulesOf(AncestorJob job, RecordNumber root) {
  const auto& s = base::SYSINFO;
  AncestorRules rules{.root = root,
                      .generations = std::clamp(s.KWGENERATIES, 1, kMostGenerations),
                      .onceOnly = s.VERLIESKEUZE != 2,
                      .repeatInFull = job == AncestorJob::Pedigree && s.VERLIESKEUZE == 2,
                      .line = {}};
  if (job == AncestorJob::Line) rules.line = static_cast<LineChoice>(std::clamp(s.STAMREEKSLIJN, 1, 3));
  return rules;
}

bool sameRules(const AncestorRules& a, const AncestorRules& b) {
  return a.root == b.root && a.generations == b.generations && a.onceOnly == b.onceOnly &&
         a.repeatInFull == b.repeatInFull && a.line == b.line;
}

void message(const std::vector<int>& lines) {
  const base::ScreenGuard keep(10, 5, 15, 75);
  beepIfEnabled();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  int row = 12;
  for (const int line : lines) base::PrintAt(row++, 7, text(line));
  (void)base::ToetsLees();
  base::Kleur(base::kPairScreen);
}

bool oldestFirst(AncestorJob job) {
  return job == AncestorJob::Line && base::SYSINFO.OUDNAARJONGSTAMREEKS == 1;
}

}  // namespace

const RunningAncestorReport* runningAncestorReport() {
  return reportRunning ? &running : nullptr;
}

AncestorOutput::Prepared AncestorOutput::prepare(OutputForm form, const std::string& file) {
  return prepareReportFile(form == OutputForm::Program, file, listText_);
}

bool AncestorOutput::build() {
  built_.reset();
  clearWorkArea();
  const AncestorRules rules = rulesOf(job_, root_);
  const bool restricted = base::SYSINFO.RAPPORTKEUZE == 2;
  std::unordered_set<RecordNumber> selection;
  if (restricted)
    for (const RecordNumber n : sortIndexEntries()) selection.insert(n);
  GenealogyParents parents(std::move(selection), restricted);
  BuildOutcome outcome = buildAncestorTable(rules, parents);
  switch (outcome.end) {
    case BuildEnd::Cancelled:
      return false;
    case BuildEnd::Loop:
      message({txt::kLoopHint1, txt::kLoopHint2, txt::kLoopHint3});
      return false;
    case BuildEnd::TooLarge:
      message({txt::kPositionLimit, txt::kPressAKey});
      return false;
    case BuildEnd::Built:
      break;
  }
  table_ = std::move(outcome.table);
  places_.clear();
  for (const Position p : table_.byGeneration(false)) places_[table_.at(p).person].push_back(p);
  writeSelection();
  openMainIndex();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(21, 3, 23, 78, base::kFrameDouble);
  base::PrintAt(22, 5,
                text(txt::kAncestorsFound) + " " + std::to_string(table_.personCount()) + " " +
                    trimmedText(text(txt::kAncestorsFoundKeys)));
  base::Kleur(base::kPairScreen);
  const base::Key key = base::ToetsLees();
  clearWorkArea();
  if (base::isChar(key, base::kEsc)) return false;
  built_ = rules;
  return true;
}

AncestorOutput::Next AncestorOutput::ready(AncestorJob job, RecordNumber root, std::uint64_t startNumber,
                                           const std::string& head) {
  job_ = job;
  root_ = root;
  startNumber_ = startNumber;
  head_ = head;
  if ((!built_ || !sameRules(*built_, rulesOf(job, root))) && !build()) return Next::Destination;
  const std::int32_t numbering = base::SYSINFO.KWNRKEUZE;
  if ((numbering == 3 || numbering == 4) && startNumber_ > highestRootNumber(table_.deepestGeneration())) {
    clearWorkArea();
    message({txt::kStartNumberTooLarge, txt::kStartNumberTooLarge2, txt::kPressAKey});
    return Next::Dialog;
  }
  return Next::Output;
}

// Sort index 9 of the persons becomes the ancestor selection, in the chosen order.
void AncestorOutput::writeSelection() {
  const bool ancestorOrder = base::SYSINFO.KWVOLGORDEKEUZE != 2;
  std::vector<RecordNumber> main;
  std::string sortText = text(txt::kAncestorOrder);
  if (!ancestorOrder) main = mainIndexEntries(sortText);
  writeSelectionIndex(ancestorSelection(table_, ancestorOrder, oldestFirst(job_), main), sortText, head_);
}

void AncestorOutput::runProgram() {
  if (!openReportOutput()) return;
  const engine::ScopedDatesInWords prose;
  writeSelection();
  const bool ancestorOrder = base::SYSINFO.KWVOLGORDEKEUZE != 2;
  runProgramPasses([&](std::int32_t options) {
    AncestorRunSource list(ancestorRunList(table_, ancestorOrder, oldestFirst(job_), sortIndexEntries()));
    return vtx::VTXselectieRun(list, engine::kPersons, list.count(), options);
  });
  running.current = 0;
  finishReportOutput();
  openMainIndex();
}

void AncestorOutput::run(OutputForm form) {
  running = {job_, &table_, startNumber_, 0, &places_};
  reportRunning = true;
  runReportOutput(root_, [&] {
    if (form == OutputForm::Program)
      runProgram();
    else
      printReportList(listText_, [this] { writeSelection(); });
  });
  reportRunning = false;
}

void AncestorOutput::leave() {
  vtx::BINprogrammaSluit();
  reportRunning = false;
}

}  // namespace tolbrix::reports
