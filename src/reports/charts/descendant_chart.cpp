#include "reports/charts/descendant_chart.h"

#include <algorithm>

namespace tolbrix::reports {
namespace {

namespace cell = descendants::cell;
using descendants::Row;
using descendants::TreeCell;

constexpr char kBlank = ' ';

// Pieces of a junction word.
enum Junction : int {
  kUpLater = 1,
  kUp = 2,
  kIntoLaterBlock = 4,
  kIntoBlock = 8,
  kDownLater = 16,
  kDown = 32,
  kFromParent = 128,
};

bool has(std::uint16_t word, std::uint16_t bits) {
  return (word & bits) != 0;
}
bool hasChild(std::uint16_t word) {
  return has(word, cell::kChildBits);
}
bool hasLine(std::uint16_t word) {
  return has(word, cell::kLineBits);
}
bool onlyChild(std::uint16_t word) {
  return (word & 15) == 5;
}
// The children follow from this row: 32 alone from the person, 32 with 64 from a couple.
std::uint16_t childrenSide(std::uint16_t word) {
  return word & (cell::kChildrenFollow | cell::kCouple);
}
constexpr std::uint16_t kFromPerson = cell::kChildrenFollow;
constexpr std::uint16_t kFromCouple = cell::kChildrenFollow | cell::kCouple;

struct JointRow {
  std::initializer_list<int> words;
  int base, perDirection;  // position = base + perDirection * direction
};
const JointRow kJoints[] = {
    {{34}, 1, 0},
    {{145, 146, 161, 162}, -3, 5},
    {{144, 160}, -5, 8},
    {{6, 9, 10}, -2, 6},
    {{133, 134, 137, 138}, 5, 0},
    {{148, 152, 164, 168}, 6, 0},
    {{22, 25, 26, 37, 38, 41, 42}, 12, -5},
    {{132, 136}, 8, 0},
    {{149, 150, 153, 154, 165, 166, 169, 170}, 9, 0},
    {{129, 130}, 16, -6},
    {{24, 36, 40}, 19, -8},
    {{5, 17, 18, 20, 21}, 12, 0},
};

// A chart whose generations run downward turns every piece a quarter.
int turned(int position) {
  switch (position) {
    case kVertical:
      return kHorizontal;
    case kHorizontal:
      return kVertical;
    case kUpDownLeft:
      return kUpLeftRight;
    case kUpLeftRight:
      return kUpDownLeft;
    case kDownLeft:
      return kUpRight;
    case kUpRight:
      return kDownLeft;
    case kDownLeftRight:
      return kUpDownRight;
    case kUpDownRight:
      return kDownLeftRight;
    case kLaterVertical:
      return kLaterHorizontal;
    default:
      return position;
  }
}

Grid blankLines(int height, int width) {
  return Grid(static_cast<std::size_t>(height),
              std::string(static_cast<std::size_t>(std::max(width, 0)), kBlank));
}

}  // namespace

int KruispuntTeken(int junction, ChartDirection direction, bool across) {
  const int o = static_cast<int>(direction);
  for (const JointRow& row : kJoints)
    if (std::find(row.words.begin(), row.words.end(), junction) != row.words.end()) {
      const int position = row.base + row.perDirection * o;
      return across ? position : turned(position);
    }
  return 0;
}

DescendantChart::DescendantChart(const descendants::DescendantTree& tree, const BlokSchema& schema,
                                 DescendantChartSource& source, ChartDirection direction, int pageLength,
                                 int pageWidth)
    : tree_(tree),
      schema_(schema),
      source_(source),
      direction_(direction),
      across_(isAcross(schema.SCHEMASOORT)),
      generations_(std::max(1, tree.deepestGeneration())),
      layout_(layoutOf(schema, TreeKind::Descendants, tree.height(), generations_, pageLength, pageWidth)) {}

void DescendantChart::setPageSize(int pageLength, int pageWidth) {
  layout_.pageLength = std::max(1, pageLength);
  layout_.pageWidth = std::max(1, pageWidth);
}

// A page that ends exactly on a cell's edge still shows the connector of the cell beyond it.
void DescendantChart::widenWindow(CellWindow& window) const {
  if (layout_.pageWidth % layout_.cell.width != 0) return;
  if (direction_ == ChartDirection::FromRoot)
    window.firstColumn = std::max(1, window.firstColumn - 1);
  else
    window.lastColumn = std::min(layout_.cellColumns, window.lastColumn + 1);
}

DescendantChart::GridPlace DescendantChart::placeOf(int cellRow, int cellColumn) const {
  int generation = across_ ? cellColumn : cellRow;
  const Row row = across_ ? cellRow : cellColumn;
  if (direction_ != ChartDirection::FromRoot) generation = generations_ - generation + 1;
  if (generation < 1 || generation > generations_ || row < 1 || row > tree_.height()) return {};
  return {generation, row};
}

DescendantChart::Neighbours DescendantChart::neighboursOf(int g, Row r) const {
  Neighbours n;
  n.self = tree_.at(g, r);
  if (g > 1) {
    const TreeCell left = tree_.at(g - 1, r);
    if (left.person != 0) n.left = left.flags;
    if (r > 1) {
      const TreeCell diagonal = tree_.at(g - 1, r - 1);
      if (diagonal.person != 0) n.diagonal = diagonal.flags;
    }
  }
  if (r > 1) n.up = tree_.at(g, r - 1).flags;
  n.down = tree_.at(g, r + 1).flags;
  return n;
}

// The couple's marriage that the top partner's cell shows, with HUWELIJKSNUMMER set for it.
RecordNumber DescendantChart::marriageOf(const Neighbours& n, int g, Row r) {
  HUWELIJKSNUMMER.clear();
  if (n.self.marriageNumber() == 0) return 0;
  const bool top = has(n.self.flags, cell::kCouple);
  const TreeCell upper = top ? n.self : tree_.at(g, r - 1);
  const TreeCell lower = top ? tree_.at(g, r + 1) : n.self;
  if (has(upper.flags, cell::kCouple) && has(upper.flags, cell::kSeveralFamilies))
    HUWELIJKSNUMMER = std::to_string(upper.marriageNumber());
  const std::vector<RecordNumber> pair = source_.relationsOfPair(upper.person, lower.person);
  if (pair.size() <= 1) return pair.empty() ? 0 : pair.front();
  const RecordNumber descendant = hasChild(upper.flags) ? upper.person : lower.person;
  const std::vector<RecordNumber> own = source_.relationsOf(descendant);
  const int k = HUWELIJKSNUMMER.empty() ? 0 : std::stoi(HUWELIJKSNUMMER);
  if (k >= 1 && k <= static_cast<int>(own.size())) {
    const RecordNumber kth = own[static_cast<std::size_t>(k - 1)];
    if (std::find(pair.begin(), pair.end(), kth) != pair.end()) return kth;
  }
  const bool bothRepeated = has(upper.flags, cell::kRepeated) && has(lower.flags, cell::kRepeated);
  return bothRepeated ? pair[1] : pair.front();
}

void DescendantChart::drawChildLines(Grid& body, const Neighbours& n) const {
  const BlokVorm& person = schema_.PERSOONBLOK;
  const BlokVorm& relation = schema_.RELATIEBLOK;
  const int h = person.BLOKHOOGTE, w = person.BLOKBREEDTE;
  const int rows = static_cast<int>(body.size());
  const int width = across_ ? w : w + relation.BLOKBREEDTE;
  const bool fromRoot = direction_ == ChartDirection::FromRoot;
  const std::uint16_t self = n.self.flags;
  if (hasChild(self)) {
    const std::int32_t options = schema_.LIJNOPTIES | (has(self, cell::kLaterFamily) ? kLaterFamily : 0);
    if (across_)
      GridLijnTeken(body, rows, width, person.HRIJ, fromRoot ? person.HLINKS : person.HRECHTS,
                    fromRoot ? Travel::FromLeft : Travel::FromRight, options, schema_.LIJNTEKENS);
    else
      GridLijnTeken(body, rows, width, fromRoot ? person.VBOVEN : person.VONDER, person.VKOLOM,
                    fromRoot ? Travel::FromTop : Travel::FromBottom, options, schema_.LIJNTEKENS);
  }
  const std::uint16_t side = childrenSide(self);
  if (side != kFromPerson && side != kFromCouple) return;
  const bool couple = side == kFromCouple;
  int row = 0, column = 0;
  Travel travel = Travel::FromLeft;
  if (across_) {
    row = couple ? h + relation.HRIJ : person.HRIJ;
    column = couple ? (fromRoot ? relation.HRECHTS : relation.HLINKS)
                    : (fromRoot ? person.HRECHTS : person.HLINKS);
    travel = fromRoot ? Travel::FromRight : Travel::FromLeft;
  } else {
    row =
        couple ? (fromRoot ? relation.VONDER : relation.VBOVEN) : (fromRoot ? person.VONDER : person.VBOVEN);
    column = couple ? w + relation.VKOLOM : person.VKOLOM;
    travel = fromRoot ? Travel::FromBottom : Travel::FromTop;
  }
  GridLijnTeken(body, rows, width, row, column, travel, schema_.LIJNOPTIES, schema_.LIJNTEKENS);
}

std::string DescendantChart::connector(const Neighbours& n) const {
  const std::uint16_t self = n.self.flags, left = n.left, up = n.up, down = n.down;
  int j1 = 0;
  if (childrenSide(left) == kFromPerson) j1 += kFromParent;
  if (hasChild(self)) j1 += has(self, cell::kLaterFamily) ? kIntoLaterBlock : kIntoBlock;
  if (hasLine(down)) {
    if (hasLine(self))
      j1 += has(down, cell::kSiblingLine) && has(self, cell::kSiblingLine) ? kDown
            : childrenSide(left) == kFromCouple                            ? kDown
                                                                           : kDownLater;
  } else if (childrenSide(left) == kFromCouple && (hasChild(self) || has(self, cell::kSiblingLine))) {
    j1 += kDown;
  }
  if (hasLine(up) && hasLine(self))
    j1 += has(up, cell::kSiblingLine) && has(self, cell::kSiblingLine) ? kUp : kUpLater;
  if (j1 == kIntoBlock && onlyChild(self) && has(n.diagonal, cell::kChildrenFollow)) j1 += kUp;
  if (j1 == kFromParent && onlyChild(down)) j1 += kDown;

  int j2 = 0;
  if (childrenSide(left) == kFromCouple) j2 += kFromParent;
  if (hasLine(down) && hasLine(self))
    j2 += has(down, cell::kSiblingLine) && has(self, cell::kSiblingLine) ? kDown : kDownLater;
  if (hasLine(up)) {
    if (hasLine(self)) j2 += has(up, cell::kSiblingLine) && has(self, cell::kSiblingLine) ? kUp : kUpLater;
  } else if (hasChild(self)) {
    j2 += kUp;
  }
  if (j2 == kFromParent && onlyChild(down)) j2 += kDown;
  if (j2 == 0 && onlyChild(down) && has(left, cell::kChildrenFollow)) j2 = kUp + kDown;

  const BlokVorm& person = schema_.PERSOONBLOK;
  const BlokVorm& relation = schema_.RELATIEBLOK;
  const int length = across_ ? layout_.cell.height : layout_.cell.width;
  const int a = across_ ? person.HRIJ : person.VKOLOM;
  const int b = across_ ? person.BLOKHOOGTE + relation.HRIJ : person.BLOKBREEDTE + relation.VKOLOM;
  const int straight = across_ ? kVertical : kHorizontal;
  const int later = across_ ? kLaterVertical : kLaterHorizontal;
  const auto piece = [&](int position) { return position == 0 ? kBlank : schema_.piece(position); };
  const auto upPiece = [&](int j) { return piece(j & kUp ? straight : j & kUpLater ? later : 0); };
  const auto downPiece = [&](int j) { return piece(j & kDown ? straight : j & kDownLater ? later : 0); };
  const auto joint = [&](int j) { return piece(KruispuntTeken(j, direction_, across_)); };
  std::string line(static_cast<std::size_t>(length), kBlank);
  for (int place = 1; place <= length; ++place) {
    char c = kBlank;
    if (place < a)
      c = upPiece(j1);
    else if (place == a)
      c = joint(j1);
    else if (place < b)
      c = downPiece(j1);
    else if (place == b)
      c = joint(j2);
    else
      c = downPiece(j2);
    line[static_cast<std::size_t>(place - 1)] = c;
  }
  return line;
}

Grid DescendantChart::cell(int g, Row r) {
  const BlokVorm& person = schema_.PERSOONBLOK;
  const BlokVorm& relation = schema_.RELATIEBLOK;
  const int h = person.BLOKHOOGTE, w = person.BLOKBREEDTE;
  const int H = relation.BLOKHOOGTE, W = relation.BLOKBREEDTE;
  const Neighbours n = neighboursOf(g, r);
  Grid body = across_ ? blankLines(h + H, w) : blankLines(h, w + W);
  if (n.self.person != 0) {
    Grid personLines;
    Grid marriageLines = blankLines(H, W);
    if (source_.folded(n.self.person)) {
      personLines = Grid(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), kShade));
    } else {
      RecordNumber marriage = marriageOf(n, g, r);
      personLines = source_.personBlock(n.self.person, has(n.self.flags, cell::kRepeated), marriage);
      if (!has(n.self.flags, cell::kCouple) && n.self.marriageNumber() != 0) marriage = 0;
      if (marriage != 0) marriageLines = source_.relationBlock(marriage);
    }
    personLines.resize(static_cast<std::size_t>(h));
    marriageLines.resize(static_cast<std::size_t>(H));
    for (int line = 0; line < h; ++line) {
      std::string& target = body[static_cast<std::size_t>(line)];
      target = fittedValue(personLines[static_cast<std::size_t>(line)], w);
      if (!across_) target += fittedValue(marriageLines[static_cast<std::size_t>(line)], W);
    }
    if (across_)
      for (int line = 0; line < H; ++line)
        body[static_cast<std::size_t>(h + line)] =
            fittedValue(marriageLines[static_cast<std::size_t>(line)], w);
    drawChildLines(body, n);
  }
  const std::string joints = connector(n);
  const bool first = direction_ == ChartDirection::FromRoot;
  if (across_) {
    for (std::size_t line = 0; line < body.size(); ++line) {
      const char c = line < joints.size() ? joints[line] : kBlank;
      body[line] = first ? c + body[line] : body[line] + c;
    }
  } else if (first) {
    body.insert(body.begin(), joints);
  } else {
    body.push_back(joints);
  }
  return body;
}

RowLines DescendantChart::cellRow(int cellRow, const CellWindow& window) {
  const int height = layout_.cell.height, width = layout_.cell.width;
  const int firstColumn = across_ ? 1 : window.firstColumn;
  const int lastColumn = across_ ? layout_.cellColumns : window.lastColumn;
  RowLines row{Grid(static_cast<std::size_t>(height)), (firstColumn - 1) * width};
  const std::string blankCell(static_cast<std::size_t>(width), kBlank);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const GridPlace place = placeOf(cellRow, c);
    const bool drawn = c >= window.firstColumn && c <= window.lastColumn && place.generation != 0;
    const Grid lines =
        drawn ? cell(place.generation, place.row) : Grid(static_cast<std::size_t>(height), blankCell);
    for (int d = 0; d < height; ++d) {
      const auto at = static_cast<std::size_t>(d);
      row.lines[at] += fittedValue(at < lines.size() ? lines[at] : std::string{}, width);
    }
  }
  return row;
}

RecordNumber DescendantChart::PersoonOpPositie(int cellRow, int cellColumn, int lineInCell, int placeInCell) {
  const GridPlace place = placeOf(cellRow, cellColumn);
  if (place.generation == 0) return 0;
  const TreeCell self = tree_.at(place.generation, place.row);
  if (self.person == 0) return 0;
  const bool inRelation =
      across_ ? lineInCell > schema_.PERSOONBLOK.BLOKHOOGTE : placeInCell > schema_.PERSOONBLOK.BLOKBREEDTE;
  if (inRelation && has(self.flags, cell::kCouple) && self.marriageNumber() != 0) {
    const std::vector<RecordNumber> pair =
        source_.relationsOfPair(self.person, tree_.at(place.generation, place.row + 1).person);
    if (!pair.empty()) return -pair.front();
  }
  return self.person;
}

}  // namespace tolbrix::reports
