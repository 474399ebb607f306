#include "records/view/family_drawing.h"

#include <algorithm>
#include <optional>

#include "base/io/texts.h"
#include "base/ui/console_services.h"
#include "base/ui/screen.h"
#include "texts/tq_main.h"

namespace tolbrix::records::view {
namespace {

using base::Shade;

constexpr int kParentsScreenRow = 3;
constexpr int kArrowRow = 2, kConnectorRow = 4;
constexpr int kBoxTop = 5, kBoxBottom = 7;
constexpr int kLastPartnerRow = 9;
constexpr int kLeftCellColumn = 3, kRightCellColumn = 43;
constexpr int kLeftJoinColumn = 21, kRightJoinColumn = 60;
constexpr int kOtherMarkColumn = 41;

namespace glyph {
constexpr char kUpArrow = 24, kDownArrow = 25;
constexpr char kVertical = '\xB3', kRightTee = '\xB4', kUpperRight = '\xBF', kLowerLeft = '\xC0';
constexpr char kUpTee = '\xC1', kDownTee = '\xC2', kLeftTee = '\xC3', kHorizontal = '\xC4';
constexpr char kCross = '\xC5', kLowerRight = '\xD9', kUpperLeft = '\xDA';
}  // namespace glyph

void colour(Shade shade) {
  base::Kleur(0, shade);
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

int cellColumnOf(int column) {
  return column == kLeft ? kLeftCellColumn : kRightCellColumn;
}

int frameColumnOf(int column) {
  return column == kLeft ? kFamilyTop : kLastColumn;
}

char firstOf(const std::string& text) {
  return text.empty() ? ' ' : text.front();
}

// The characters of row 4 between the parents and the main person's box.
struct ParentLine {
  int column;
  std::string text;
};
std::optional<ParentLine> parentLine(bool father, bool mother, int side) {
  const auto run = [](char from, int n, char to) { return from + std::string(n, glyph::kHorizontal) + to; };
  if (father && mother)
    return side == kLeft ? ParentLine{kLeftJoinColumn, run(glyph::kUpperLeft, 18, glyph::kLowerRight)}
                         : ParentLine{kMarkColumn, run(glyph::kLowerLeft, 19, glyph::kUpperRight)};
  if (father)
    return side == kLeft ? ParentLine{kLeftJoinColumn, std::string(1, glyph::kVertical)}
                         : ParentLine{kLeftJoinColumn, run(glyph::kLowerLeft, 38, glyph::kUpperRight)};
  if (mother)
    return side == kLeft ? ParentLine{kLeftJoinColumn, run(glyph::kUpperLeft, 38, glyph::kLowerRight)}
                         : ParentLine{kRightJoinColumn, std::string(1, glyph::kVertical)};
  return std::nullopt;
}

struct ChosenRun {
  int first = 0;  // child numbers, 0 when the chosen partner has no child
  int last = 0;
};
ChosenRun chosenRun(const ViewState& view) {
  ChosenRun run;
  for (int i = 1; i <= view.childCount(); ++i) {
    if (view.child(i).partner != view.chosenPartner) continue;
    if (run.first == 0) run.first = i;
    run.last = i;
  }
  return run;
}

// One character of the connector over child i at screen column p; `second` for the character
// after the child's own.
char connectorCharacter(const ViewState& view, const ChosenRun& run, int i, int p, bool second) {
  using namespace glyph;
  const auto beforeRun = [p] { return p > kMarkColumn ? kHorizontal : p == kMarkColumn ? kLowerLeft : ' '; };
  const auto afterRun = [p] { return p < kMarkColumn ? kHorizontal : p == kMarkColumn ? kLowerRight : ' '; };
  const auto insideRun = [p] { return p == kMarkColumn ? kUpTee : kHorizontal; };
  if (run.first == 0) return ' ';
  if (i < run.first) return beforeRun();
  if (i > run.last) return afterRun();
  if (second) return i < run.last ? insideRun() : afterRun();
  if (i == run.first) {
    if (p < kMarkColumn) return kUpperLeft;
    if (p > kMarkColumn) return i < run.last ? kDownTee : kUpperRight;
    return i < run.last ? kLeftTee : kVertical;
  }
  if (i == run.last) return p < kMarkColumn ? kDownTee : p > kMarkColumn ? kUpperRight : kRightTee;
  if (view.child(i).partner == view.chosenPartner) return p == kMarkColumn ? kCross : kDownTee;
  return insideRun();
}

int childScreenColumn(const ViewState& view, int child) {
  return 2 * child + firstChildColumn(view) - 2;
}

void chooseChild(ViewState& view, const ChosenRun& run) {
  for (int i = 1; i <= view.childCount(); ++i)
    if (view.child(i).person == view.childToSelect && view.child(i).partner == view.chosenPartner)
      view.selectedChild = i;
  if (run.first == 0) return;
  if (view.selectedChild == 0) {
    view.selectedChild = run.first;
    for (int i = run.first; i <= run.last; ++i)
      if (view.child(i).descendants > 0) {
        view.selectedChild = i;
        break;
      }
  }
  view.childToSelect = view.child(view.selectedChild).person;
}

}  // namespace

void PartnerVensterZetten(ViewState& view) {
  const int start = std::max(0, view.chosenPartner - kVisiblePartners);
  view.windowStart = {0, 0, 0};
  view.windowStart[static_cast<std::size_t>(kMarks + 1)] = start;
  view.windowStart[static_cast<std::size_t>(view.partnerColumn() + 1)] = start;
}

int screenRowOf(const ViewState& view, int row, int column) {
  return row == kParentsRow ? kParentsScreenRow : row + 4 - view.windowOf(column);
}

std::string childConnector(const ViewState& view) {
  const ChosenRun run = chosenRun(view);
  std::string line;
  for (int i = 1; i <= view.childCount(); ++i) {
    const int p = childScreenColumn(view, i);
    line += connectorCharacter(view, run, i, p, false);
    line += connectorCharacter(view, run, i, p + 1, true);
  }
  return line;
}

void PersoonCelTekenen(const ViewState& view, int row, int column) {
  if (column == kMarks) {
    base::normalColour();
    return;
  }
  base::Positie(screenRowOf(view, row, column), cellColumnOf(column));
  const RecordNumber cell = view.grid.record(row, column);
  if (row > view.partnerCount() + 1 && row != kMainRow) {
    base::normalColour();
    base::Print(std::string(kCellWidth, ' '));
  } else if (cell == kUnrecorded) {
    base::Print(std::string(17, ' ') + "?" + std::string(18, ' '));
  } else if (cell == 0) {
    base::normalColour();
    base::Print(std::string(kCellWidth, ' '));
  } else {
    base::Print(padded(view.grid.at(row, column).text, kCellWidth));
  }
  base::normalColour();
}

void HuwelijkMerkTekenen(const ViewState& view, int row) {
  const bool chosen = row == kParentsRow || view.chosenPartner == row - 1;
  const int screenRow = screenRowOf(view, row, kMarks);
  base::Positie(screenRow, chosen ? kMarkColumn : kOtherMarkColumn);
  const RecordNumber mark = row <= view.partnerCount() + 1 ? view.grid.record(row, kMarks) : 0;
  if (mark == kUnrecorded) {
    base::Print(std::string(1, firstOf(base::ProgTekst(txt::kNoMarriageRecordMark))));
  } else if (mark == 0) {
    base::normalColour();
    base::Print(" ");
  } else if (row == kParentsRow) {
    base::Print(std::string(1, firstOf(view.parentsMark)));
  } else {
    const auto k = static_cast<std::size_t>(row - 2);
    base::Print(std::string(1, k < view.marriageMarks.size() ? view.marriageMarks[k] : ' '));
  }
  base::normalColour();
  if (row > kParentsRow) base::PrintAt(screenRow, chosen ? kOtherMarkColumn : kMarkColumn, " ");
}

void KindMerkTekenen(const ViewState& view, int child) {
  const int column = childScreenColumn(view, child);
  const auto mark = [&view](int n) {
    const auto k = static_cast<std::size_t>(n - 1);
    return std::string(1, k < view.childMarks.size() ? view.childMarks[k] : ' ');
  };
  base::PrintAt(kChildMarkRow, column, mark(2 * child - 1));
  base::normalColour();
  if (column + 1 < kLastColumn) base::Print(mark(2 * child));
  const std::int32_t descendants = view.child(child).descendants;
  base::Positie(kDescendantRow, column);
  if (descendants > 0)
    base::ScreenCharPut(static_cast<std::uint8_t>(glyph::kDownArrow));
  else
    base::Print(std::string(1, descendants < 0 ? firstOf(base::ProgTekst(txt::kCivilMarriageMark)) : ' '));
}

void CursorCelTekenen(ViewState& view) {
  if (view.focus.row > kChildRow) {
    if (view.focus.column != kMarks)
      PersoonCelTekenen(view, view.focus.row, view.focus.column);
    else
      HuwelijkMerkTekenen(view, view.focus.row);
  } else if (view.focus.column >= 1 && view.focus.column <= view.childCount()) {
    view.selectedChild = view.focus.column;
    KindMerkTekenen(view, view.focus.column);
  }
  base::normalColour();
}

void OudersTekenen(const ViewState& view) {
  const struct {
    int column;
    int firstBit;
    int firstArrow;
    int secondBit;
    int secondArrow;
  } parents[] = {{kLeft, kFathersFather, 14, kFathersMother, 28},
                 {kRight, kMothersFather, 53, kMothersMother, 67}};
  for (const auto& parent : parents) {
    colour(Shade::Hotkey);
    PersoonCelTekenen(view, kParentsRow, parent.column);
    for (const auto& [bit, arrowColumn] :
         {std::pair{parent.firstBit, parent.firstArrow}, std::pair{parent.secondBit, parent.secondArrow}})
      base::ScreenCharPutAt(kArrowRow, arrowColumn,
                            static_cast<std::uint8_t>((view.grandparents & bit) ? glyph::kUpArrow : ' '));
  }
  base::normalColour();
  HuwelijkMerkTekenen(view, kParentsRow);
  const bool father = view.father() > 0, mother = view.mother() > 0;
  if (const auto line = parentLine(father, mother, view.side))
    base::PrintAt(kConnectorRow, line->column, line->text);
  colour(Shade::Hotkey);
  PersoonCelTekenen(view, kMainRow, view.side);
  const int left = view.side == kLeft ? 2 : 42;
  base::KaderTeken(kBoxTop, left, kBoxBottom, left + 37, -base::kFrameSingle);
  if (father || mother)
    base::PrintAt(kBoxTop, view.side == kLeft ? kLeftJoinColumn : kRightJoinColumn,
                  std::string(1, glyph::kUpTee));
}

void PartnersTekenen(ViewState& view) {
  const int column = view.partnerColumn();
  const int top = view.windowOf(column) + 2;
  for (int row = top; row < top + kVisiblePartners; ++row) {
    const Shade shade = view.chosenPartner == row - 1 ? Shade::Hotkey : Shade::Normal;
    colour(shade);
    HuwelijkMerkTekenen(view, row);
    colour(shade);
    PersoonCelTekenen(view, row, column);
    const int screenRow = screenRowOf(view, row, column);
    if (row == top)
      base::ScreenCharPutAt(screenRow, frameColumnOf(column),
                            static_cast<std::uint8_t>(row > kMainRow ? glyph::kUpArrow : ' '));
    if (row == top + kVisiblePartners - 1)
      base::ScreenCharPutAt(
          screenRow, frameColumnOf(column),
          static_cast<std::uint8_t>(row < view.partnerCount() + 1 ? glyph::kDownArrow : ' '));
  }
  view.childrenDrawnOf = view.chosenPartner;
  KinderenTekenen(view);
}

void KinderenTekenen(ViewState& view) {
  base::KaderTeken(kChildConnectorRow, 2, kDescendantRow, kLastColumn, base::kFrameClear);
  view.selectedChild = 0;
  if (view.children.empty()) return;
  if (view.childCount() > kMostChildrenShown) view.children.resize(kMostChildrenShown);
  const ChosenRun run = chosenRun(view);
  chooseChild(view, run);
  if (run.first != 0)
    for (int row = view.chosenPartner + 6 - view.windowOf(kMarks); row <= kLastPartnerRow; ++row)
      base::PrintAt(row, kMarkColumn, std::string(1, glyph::kVertical));
  base::PrintAt(kChildConnectorRow, firstChildColumn(view), childConnector(view));
  if (view.selectedChild == 0) view.selectedChild = 1;
  for (int i = 1; i <= view.childCount(); ++i) {
    colour(view.child(i).partner == view.chosenPartner ? Shade::Hotkey : Shade::Normal);
    KindMerkTekenen(view, i);
  }
  base::normalColour();
}

}  // namespace tolbrix::records::view
