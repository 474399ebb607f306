// The block chart of an ancestor table: every position is a row of cells, every generation a
// column. A person's block stands in the column of his generation and his parents' marriage in
// the next one, from which the lines run up to the father and down to the mother; a line
// between a parent and his child passes the rows in between in the connector column of the
// parent's generation.
#pragma once

#include <algorithm>

#include "reports/ancestors/ancestor_table.h"
#include "reports/charts/chart_drawing.h"
#include "reports/charts/chart_pages.h"

namespace tolbrix::reports {

// What the chart reads of the genealogy: relatives, folds and the blocks of records.
class AncestorChartSource {
 public:
  virtual ~AncestorChartSource() = default;
  virtual Parents parentsOf(RecordNumber person) = 0;
  virtual bool folded(RecordNumber person) = 0;
  // The first relation of a couple; 0 when they have none.
  virtual RecordNumber relationOf(Parents couple) = 0;
  // A person's block (h lines of w), with `relation` in the relation buffer for its values.
  virtual Grid personBlock(RecordNumber person, bool repeated, RecordNumber relation) = 0;
  virtual Grid relationBlock(RecordNumber relation) = 0;
};

class AncestorChart final : public ChartCells {
 public:
  // repeatsInFull: repeated occurrences are drawn with their ancestors (VERLIESKEUZE 2).
  AncestorChart(const AncestorTable& table, const BlokSchema& schema, AncestorChartSource& source,
                bool repeatsInFull, int pageLength, int pageWidth);

  RowLines cellRow(int cellRow, const CellWindow& window) override;
  const ChartLayout& layout() const override { return layout_; }
  void setPageSize(int pageLength, int pageWidth) override {
    layout_.pageLength = std::max(1, pageLength);
    layout_.pageWidth = std::max(1, pageWidth);
  }
  int generations() const { return generations_; }

  // The record under a chart cell, as the picker sees it: a person, a relation (negated) or 0.
  RecordNumber PersoonOpPositie(int cellRow, int cellColumn);

 private:
  Grid personCell(Position p, const Occurrence& o);
  Grid marriageCell(const Occurrence& o);
  std::string connectorOf(Position p, const Occurrence& o) const;
  bool parentsShown(const Occurrence& o, Parents parents) const;
  Parents unfolded(Parents parents);

  const AncestorTable& table_;
  const BlokSchema& schema_;
  AncestorChartSource& source_;
  bool repeatsInFull_;
  int generations_;
  ChartLayout layout_;
};

}  // namespace tolbrix::reports
