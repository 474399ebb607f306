// The block chart of a descendant tree. The tree's grid already says where every person stands
// (generation, row) and, in each cell's flag word, which lines pass; a text cell holds the
// person's block, the block of a couple's marriage beside or under it, the line into the block
// of a child, the line from a parent towards the children, and one connector column (or line)
// in which the lines between the generations meet in joints chosen from a fixed table.
#pragma once

#include <string>
#include <vector>

#include "reports/charts/chart_drawing.h"
#include "reports/charts/chart_pages.h"
#include "reports/descendants/descendant_tree.h"

namespace tolbrix::reports {

using RecordNumber = descendants::RecordNumber;

// HUWELIJKSNUMMER: which marriage of a person with several families the block in hand shows,
// as decimal text; "" when it does not apply. Block lines read it with "@".
inline std::string HUWELIJKSNUMMER;

// OUDNAARJONGKEUZE: whether the chart runs from the root (1) or towards it (2).
enum class ChartDirection : int { FromRoot = 1, TowardsRoot = 2 };

// What the chart reads of the genealogy.
class DescendantChartSource {
 public:
  virtual ~DescendantChartSource() = default;
  virtual bool folded(RecordNumber person) = 0;
  // The relations of a couple, and all relations of one person.
  virtual std::vector<RecordNumber> relationsOfPair(RecordNumber a, RecordNumber b) = 0;
  virtual std::vector<RecordNumber> relationsOf(RecordNumber person) = 0;
  // A person's block (h lines of w), with `relation` in the relation buffer for its values.
  virtual Grid personBlock(RecordNumber person, bool repeated, RecordNumber relation) = 0;
  virtual Grid relationBlock(RecordNumber relation) = 0;
};

// KruispuntTeken: the line-character position of a junction word, 0 for none.
int KruispuntTeken(int junction, ChartDirection direction, bool across);

class DescendantChart final : public ChartCells {
 public:
  DescendantChart(const descendants::DescendantTree& tree, const BlokSchema& schema,
                  DescendantChartSource& source, ChartDirection direction, int pageLength, int pageWidth);

  RowLines cellRow(int cellRow, const CellWindow& window) override;
  const ChartLayout& layout() const override { return layout_; }
  void setPageSize(int pageLength, int pageWidth) override;
  void widenWindow(CellWindow& window) const override;

  // The record under a chart cell: a person, a couple's relation (negated) or 0.
  RecordNumber PersoonOpPositie(int cellRow, int cellColumn, int lineInCell, int placeInCell);
  // The generation and grid row of a chart cell; generation 0 outside the chart.
  struct GridPlace {
    int generation = 0;
    descendants::Row row = 0;
  };
  GridPlace placeOf(int cellRow, int cellColumn) const;

 private:
  struct Neighbours {
    descendants::TreeCell self;
    std::uint16_t left = 0, up = 0, down = 0, diagonal = 0;
  };
  Neighbours neighboursOf(int generation, descendants::Row row) const;
  Grid cell(int generation, descendants::Row row);
  RecordNumber marriageOf(const Neighbours& n, int generation, descendants::Row row);
  void drawChildLines(Grid& body, const Neighbours& n) const;
  std::string connector(const Neighbours& n) const;

  const descendants::DescendantTree& tree_;
  const BlokSchema& schema_;
  DescendantChartSource& source_;
  ChartDirection direction_;
  bool across_;
  int generations_;
  ChartLayout layout_;
};

}  // namespace tolbrix::reports
