#include "reports/charts/ancestor_chart.h"

#include <algorithm>

namespace tolbrix::reports {
namespace {

constexpr char kBlank = ' ';

bool present(RecordNumber r) {
  return r > 0;
}

Grid blankLines(int height, int width) {
  return Grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), kBlank));
}

}  // namespace

AncestorChart::AncestorChart(const AncestorTable& table, const BlokSchema& schema,
                             AncestorChartSource& source, bool repeatsInFull, int pageLength, int pageWidth)
    : table_(table),
      schema_(schema),
      source_(source),
      repeatsInFull_(repeatsInFull),
      generations_(std::max(1, table.deepestGeneration())),
      layout_(layoutOf(schema, TreeKind::Ancestors, table.positions(), generations_, pageLength, pageWidth)) {
}

Parents AncestorChart::unfolded(Parents parents) {
  if (present(parents.father) && source_.folded(parents.father)) parents.father = 0;
  if (present(parents.mother) && source_.folded(parents.mother)) parents.mother = 0;
  return parents;
}

bool AncestorChart::parentsShown(const Occurrence& o, Parents parents) const {
  if (!present(parents.father) && !present(parents.mother)) return false;
  if (o.generation >= generations_) return false;
  if (o.repeated && !repeatsInFull_) return false;
  return table_.placed(parents.father) || table_.placed(parents.mother);
}

// One place per generation up to the row's own: the vertical line where a line between a
// parent in that generation and his child passes this row.
std::string AncestorChart::connectorOf(Position p, const Occurrence& o) const {
  std::string connector(static_cast<std::size_t>(o.generation), kBlank);
  Position a = p;
  for (int steps = 0; a != 0; ++steps) {
    const Position child = table_.at(a).child;
    if (child == 0) break;
    if (std::min(a, child) < p && p < std::max(a, child) && o.generation - steps >= 1)
      connector[static_cast<std::size_t>(o.generation - steps - 1)] = schema_.piece(kVertical);
    a = child;
  }
  return connector;
}

Grid AncestorChart::personCell(Position p, const Occurrence& o) {
  const BlokVorm& block = schema_.PERSOONBLOK;
  const int h = block.BLOKHOOGTE, w = block.BLOKBREEDTE;
  RecordNumber relation = 0;
  if (o.child != 0) relation = source_.relationOf(unfolded(source_.parentsOf(table_.at(o.child).person)));
  Grid lines;
  if (source_.folded(o.person)) {
    lines = Grid(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), kShade));
  } else {
    lines = source_.personBlock(o.person, o.repeated, relation);
    lines.resize(static_cast<std::size_t>(h));
    const Parents parents = unfolded(source_.parentsOf(o.person));
    if (parentsShown(o, parents))
      GridLijnTeken(lines, h, w, block.HRIJ, block.HRECHTS, Travel::FromRight, schema_.LIJNOPTIES,
                    schema_.LIJNTEKENS);
  }
  if (o.generation == 1) {
    for (auto& line : lines) line.insert(line.begin(), kBlank);
    return lines;
  }
  GridLijnTeken(lines, h, w, block.HRIJ, block.HLINKS, Travel::FromLeft, schema_.LIJNOPTIES,
                schema_.LIJNTEKENS);
  // A father stands above his child and his line runs down to the child's row; a mother's
  // comes up from it.
  const bool father = p < o.child;
  for (int row = 1; row <= h; ++row) {
    char c = kBlank;
    if (row == block.HRIJ)
      c = schema_.piece(father ? kDownRight : kUpRight);
    else if ((row > block.HRIJ) == father)
      c = schema_.piece(kVertical);
    lines[static_cast<std::size_t>(row - 1)].insert(0, 1, c);
  }
  return lines;
}

Grid AncestorChart::marriageCell(const Occurrence& o) {
  const int h = schema_.PERSOONBLOK.BLOKHOOGTE, w = schema_.PERSOONBLOK.BLOKBREEDTE;
  Grid lines = blankLines(h, w + 1);
  const Parents parents = source_.parentsOf(o.person);
  if (!parentsShown(o, parents)) return lines;
  const bool father = present(parents.father), mother = present(parents.mother);
  if (const RecordNumber relation = source_.relationOf(parents)) {
    const Grid block = source_.relationBlock(relation);
    for (int row = 0; row < h && row < static_cast<int>(block.size()); ++row)
      lines[static_cast<std::size_t>(row)] = kBlank + fittedValue(block[static_cast<std::size_t>(row)], w);
  }
  const int joint = schema_.RELATIEBLOK.HRIJ;
  const bool upward = father && !source_.folded(parents.father);
  const bool downward = mother && !source_.folded(parents.mother);
  for (int row = 1; row <= h; ++row) {
    char c = kBlank;
    if (row == joint)
      c = schema_.piece(father && mother ? kUpDownLeft : father ? kUpLeft : kDownLeft);
    else if (row < joint ? upward : downward)
      c = schema_.piece(kVertical);
    lines[static_cast<std::size_t>(row - 1)][0] = c;
  }
  return lines;
}

RowLines AncestorChart::cellRow(int cellRow, const CellWindow& window) {
  const int h = layout_.cell.height, cellWidth = layout_.cell.width;
  RowLines row{Grid(static_cast<std::size_t>(h)), 0};
  const std::string blankCell(static_cast<std::size_t>(cellWidth), kBlank);
  const bool inTable = cellRow >= 1 && cellRow <= table_.positions();
  const Occurrence none;
  const Occurrence& o = inTable ? table_.at(cellRow) : none;
  const std::string connector = inTable ? connectorOf(cellRow, o) : std::string{};
  // Cells are joined left to right, so that display codes in a block never shift a later cell.
  for (int c = 1; c <= layout_.cellColumns; ++c) {
    Grid cell;
    if (!inTable || c < window.firstColumn || c > window.lastColumn) {
      cell = Grid(static_cast<std::size_t>(h), blankCell);
    } else if (c == o.generation) {
      cell = personCell(cellRow, o);
    } else if (c == o.generation + 1) {
      cell = marriageCell(o);
    } else {
      const char through =
          c <= static_cast<int>(connector.size()) ? connector[static_cast<std::size_t>(c - 1)] : kBlank;
      cell = Grid(static_cast<std::size_t>(h),
                  through + std::string(static_cast<std::size_t>(cellWidth - 1), kBlank));
    }
    for (int d = 0; d < h; ++d) {
      const auto at = static_cast<std::size_t>(d);
      row.lines[at] += fittedValue(at < cell.size() ? cell[at] : std::string{}, cellWidth);
    }
  }
  return row;
}

RecordNumber AncestorChart::PersoonOpPositie(int cellRow, int cellColumn) {
  if (cellRow < 1 || cellRow > table_.positions() || cellColumn < 1 || cellColumn > generations_) return 0;
  const Occurrence& o = table_.at(cellRow);
  if (o.person <= 0) return 0;
  if (cellColumn == o.generation) return o.person;
  if (cellColumn != o.generation + 1) return 0;
  const RecordNumber relation = source_.relationOf(source_.parentsOf(o.person));
  return relation > 0 ? -relation : 0;
}

}  // namespace tolbrix::reports
