// The ancestor report's block chart: the table built from the genealogy, the blocks filled
// from its records, and the chart drawn again after a fold for as long as the user asks.
#include <algorithm>
#include <unordered_set>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "reports/ancestors/ancestor_runs.h"
#include "reports/charts/ancestor_chart.h"
#include "reports/charts/block_chart_job.h"
#include "reports/charts/genealogy_blocks.h"
#include "reports/report_output.h"
#include "reports/report_screens.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::reports {
namespace {

Parents parentsInGenealogy(RecordNumber person) {
  if (person <= 0) return {};
  const engine::PointerPair pair = engine::IndexFileGet(engine::kPersons, person);
  return {std::max(pair.first, 0), std::max(pair.second, 0)};
}

// The walk follows every parent that is not folded away and, when the report takes only the
// selected persons, lies in the selection.
class GenealogyAncestors final : public AncestorSource {
 public:
  GenealogyAncestors() {
    if (!restricted_) return;
    for (const RecordNumber n : sortIndexEntries()) selection_.insert(n);
  }
  Parents parentsOf(RecordNumber person) override { return parentsInGenealogy(person); }
  bool followed(RecordNumber parent) override {
    return !INKLAPLIJST.contains(parent) && (!restricted_ || selection_.contains(parent));
  }
  bool cancelRequested() override { return base::isChar(base::InkeyAlt(), base::kEsc); }

 private:
  bool restricted_ = base::SYSINFO.RAPPORTKEUZE == 2;
  std::unordered_set<RecordNumber> selection_;
};

class GenealogyBlocks final : public AncestorChartSource {
 public:
  explicit GenealogyBlocks(const BlokSchema& schema) : schema_(schema) {}

  Parents parentsOf(RecordNumber person) override { return parentsInGenealogy(person); }
  bool folded(RecordNumber person) override { return INKLAPLIJST.contains(person); }
  RecordNumber relationOf(Parents couple) override {
    const auto found = genealogyRelationsOfPair(couple.father, couple.mother);
    return found.empty() ? 0 : found.front();
  }
  Grid personBlock(RecordNumber person, bool repeated, RecordNumber relation) override {
    return genealogyPersonBlock(schema_, person, repeated, relation);
  }
  Grid relationBlock(RecordNumber relation) override { return genealogyRelationBlock(schema_, relation); }

 private:
  const BlokSchema& schema_;
};

class ViewedAncestors final : public ViewedChart {
 public:
  ViewedAncestors(AncestorChart& chart, RecordNumber root, Position rootPosition)
      : chart_(chart), root_(root), rootPosition_(rootPosition) {}
  PagePosition firstPage(const ChartLayout& layout) const override {
    return startPage(layout, true, false, rootPosition_);
  }
  ChartCells& cells() override { return chart_; }
  std::int32_t PersoonOpPositie(ChartCell cell) override {
    return chart_.PersoonOpPositie(cell.row, cell.column);
  }
  std::int32_t root() const override { return root_; }
  void showRecord(std::int32_t record) override { showRecordSheet(record); }

 private:
  AncestorChart& chart_;
  RecordNumber root_;
  Position rootPosition_;
};

// Sort index 9 holds the persons of the chart, as after every build of the report.
void writeChartSelection(const AncestorTable& table, bool ancestorLine, const std::string& head) {
  const bool ancestorOrder = base::SYSINFO.KWVOLGORDEKEUZE != 2;
  const bool oldestFirst = ancestorLine && base::SYSINFO.OUDNAARJONGSTAMREEKS == 1;
  std::vector<RecordNumber> main;
  std::string sortText = text(txt::kAncestorOrder);
  if (!ancestorOrder) main = mainIndexEntries(sortText);
  writeSelectionIndex(ancestorSelection(table, ancestorOrder, oldestFirst, main), sortText, head);
  openMainIndex();
}

AncestorRules rulesFromSettings(bool ancestorLine) {
  const auto& s = base::SYSINFO;
  AncestorRules rules;
  rules.root = base::CHAINRECORDNUMMER;
  rules.generations = std::clamp(s.KWGENERATIES, 1, kMostGenerations);
  rules.onceOnly = s.VERLIESKEUZE != 2;
  rules.repeatInFull = !ancestorLine && s.VERLIESKEUZE == 2;
  if (ancestorLine) rules.line = static_cast<LineChoice>(std::clamp(s.STAMREEKSLIJN, 1, 3));
  return rules;
}

}  // namespace

void drawAncestorBlockChart(const std::string& definitionFile, const ChartTitle& title, bool ancestorLine) {
  if (definitionFile.empty() || !readChartDefinition(base::PadCompleet(base::RUNPATH, definitionFile)))
    return;
  if (!isAcross(BLOKSCHEMA.SCHEMASOORT)) {
    (void)base::showMessage(
        {base::ProgTekst(txt::kChartDefinitionUnusable), base::ProgTekst(txt::kChartAncestorsAcross)});
    return;
  }
  const BlokSchema schema = BLOKSCHEMA;
  // Drawing reads every block's records; the report's buffers come back as they were.
  const engine::RecordGuard keepPerson(engine::kPersons);
  const engine::RecordGuard keepRelation(engine::kRelations);
  for (;;) {
    GenealogyAncestors walk;
    const BuildOutcome built = buildAncestorTable(rulesFromSettings(ancestorLine), walk);
    if (built.end == BuildEnd::Loop)
      (void)base::showMessage({text(txt::kLoopHint1), text(txt::kLoopHint2), text(txt::kLoopHint3)});
    if (built.end == BuildEnd::TooLarge)
      (void)base::showMessage({text(txt::kPositionLimit), text(txt::kPressAKey)});
    if (built.end != BuildEnd::Built) return;
    writeChartSelection(built.table, ancestorLine, title.head);
    BOOMSTATUS = TreeState::Built;
    GenealogyBlocks blocks(schema);
    AncestorChart chart(built.table, schema, blocks, !ancestorLine && base::SYSINFO.VERLIESKEUZE == 2,
                        screenChartLength(), kScreenChartWidth);
    ViewedAncestors viewed(chart, base::CHAINRECORDNUMMER, built.table.rootPosition());
    BlokSchemaMaak(viewed, title);
    if (BOOMSTATUS != TreeState::Rebuild) return;
  }
}

}  // namespace tolbrix::reports
