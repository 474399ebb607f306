// The descendant report's block chart of a built tree, shown or printed once; the report
// builds again and calls it again while BOOMSTATUS asks for it.
#include <bitset>

#include "base/io/sysinfo.h"
#include "base/ui/modules.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "reports/charts/block_chart_job.h"
#include "reports/charts/descendant_chart.h"
#include "reports/charts/genealogy_blocks.h"

namespace tolbrix::reports {
namespace {

class GenealogyDescendantBlocks final : public DescendantChartSource {
 public:
  explicit GenealogyDescendantBlocks(const BlokSchema& schema) : schema_(schema) {}
  bool folded(RecordNumber person) override { return INKLAPLIJST.contains(person); }
  std::vector<RecordNumber> relationsOfPair(RecordNumber a, RecordNumber b) override {
    return genealogyRelationsOfPair(a, b);
  }
  std::vector<RecordNumber> relationsOf(RecordNumber person) override { return genealogyRelationsOf(person); }
  Grid personBlock(RecordNumber person, bool repeated, RecordNumber relation) override {
    return genealogyPersonBlock(schema_, person, repeated, relation);
  }
  Grid relationBlock(RecordNumber relation) override { return genealogyRelationBlock(schema_, relation); }

 private:
  const BlokSchema& schema_;
};

// The flag word as "?" shows it: bit 14 down to bit 0 in groups.
std::string flagDigits(std::uint16_t flags) {
  const std::string bits = std::bitset<15>(flags).to_string();
  return bits.substr(0, 3) + " " + bits.substr(3, 4) + " " + bits.substr(7, 4) + " " + bits.substr(11, 4) +
         "   ";
}

class ViewedDescendants final : public ViewedChart {
 public:
  ViewedDescendants(DescendantChart& chart, const descendants::DescendantTree& tree, ChartDirection direction,
                    bool across)
      : chart_(chart), tree_(tree), direction_(direction), across_(across) {}
  ChartCells& cells() override { return chart_; }
  std::int32_t PersoonOpPositie(ChartCell cell) override {
    return chart_.PersoonOpPositie(cell.row, cell.column, cell.line, cell.place);
  }
  std::int32_t root() const override { return base::CHAINRECORDNUMMER; }
  PagePosition firstPage(const ChartLayout& layout) const override {
    return startPage(layout, across_, direction_ != ChartDirection::FromRoot, tree_.firstRow());
  }
  void showRecord(std::int32_t record) override { showRecordSheet(record); }
  std::string cellDetails(ChartCell cell) override {
    const auto place = chart_.placeOf(cell.row, cell.column);
    const descendants::TreeCell found = tree_.at(place.generation, place.row);
    return "Persoon = " + std::to_string(found.person) + "  Rij = " + std::to_string(place.row) +
           "  Kol = " + std::to_string(place.generation) + "  status = 0" + flagDigits(found.flags);
  }

 private:
  DescendantChart& chart_;
  const descendants::DescendantTree& tree_;
  ChartDirection direction_;
  bool across_;
};

}  // namespace

void drawDescendantBlockChart(const descendants::DescendantTree& tree, const ChartTitle& title,
                              int direction) {
  const BlokSchema schema = BLOKSCHEMA;
  BOOMSTATUS = TreeState::Built;
  // Drawing reads every block's records; the report's buffers come back as they were.
  const engine::RecordGuard keepPerson(engine::kPersons);
  const engine::RecordGuard keepRelation(engine::kRelations);
  const auto running = direction == 2 ? ChartDirection::TowardsRoot : ChartDirection::FromRoot;
  GenealogyDescendantBlocks blocks(schema);
  DescendantChart chart(tree, schema, blocks, running, screenChartLength(), kScreenChartWidth);
  ViewedDescendants viewed(chart, tree, running, isAcross(schema.SCHEMASOORT));
  BlokSchemaMaak(viewed, title);
  HUWELIJKSNUMMER.clear();
}

}  // namespace tolbrix::reports
