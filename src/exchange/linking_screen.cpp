#include "exchange/linking_screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/console_services.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange {
namespace {

namespace glyph {
constexpr char kDoubleLine = static_cast<char>(205), kDoubleUpright = static_cast<char>(186);
constexpr char kSingleLine = static_cast<char>(196), kSeveralLinks = static_cast<char>(175);
constexpr char kTopLeft = static_cast<char>(201), kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200), kBottomRight = static_cast<char>(188);
constexpr char kTeeDown = static_cast<char>(203), kTeeUp = static_cast<char>(202),
               kCross = static_cast<char>(206);
constexpr char kTeeRight = static_cast<char>(204), kTeeLeft = static_cast<char>(185);
constexpr std::uint8_t kArrowUp = 24, kArrowDown = 25;
}  // namespace glyph

constexpr int kLeftColumn = 3, kLastColumn = 78, kHintWidth = 76;
constexpr int kTextTop = 3, kTextLeft = 5, kTextBottom = 8, kTextRight = 75;
constexpr int kTextPromptRow = 5, kTextEditRow = 6, kTextColumn = 7, kTextLength = 65;
constexpr int kTextEditFlags = 4112;

void beep() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string fitted(std::string_view text, int width) {
  std::string line(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  line.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return line;
}

std::string lastComponent(std::string_view path) {
  const auto slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

class Board {
 public:
  Board(const LinkList& left, const LinkList& right, FieldLinks& links, const LinkingArea& area)
      : lists_{&left, &right}, links_(links), area_(area) {
    rightColumn_ = 79 - area.rightWidth;
    middle_ = static_cast<int>(std::nearbyint((area.leftWidth + 3 + rightColumn_ - 1) / 2.0));
    extraKey_ = " " + base::ToetsCodes(base::ProgTekst(txt::kLinkingExtraKey)) + " ";
  }

  LinkingResult run();

 private:
  const LinkList& list(Side s) const { return *lists_[s == Side::Left ? 0 : 1]; }
  int& current(Side s) { return current_[s == Side::Left ? 0 : 1]; }
  int count(Side s) const { return links_.count(s); }
  int column(Side s) const { return s == Side::Left ? kLeftColumn : rightColumn_; }
  int width(Side s) const { return s == Side::Left ? area_.leftWidth : area_.rightWidth; }
  int markColumn(Side s) const { return s == Side::Left ? area_.leftWidth + 3 : rightColumn_ - 1; }
  int rowOf(int item) const { return area_.top + (item - 1) % area_.rows; }
  int pageOf(int item) const { return (item + area_.rows - 1) / area_.rows; }
  int pages(Side s) const { return (count(s) - 1) / area_.rows + 1; }
  int hintRow() const { return area_.top + area_.rows; }

  void drawFrame();
  void drawTitles();
  std::string itemLine(Side s, int item) const;
  void drawItem(Side s, int item, int row, base::Shade shade);
  void drawMark(Side s, int item);
  void drawPage(Side s, bool linking);
  void drawHint(Side s, bool linking);
  void clearGap(bool keepMarksOf, Side marks);
  void clearList(Side s);
  void showLinks();
  void removeShownLinks();
  void drawCandidateConnector(Side originSide, int origin, int candidate);
  bool move(Side s, const base::Key& key);
  void linkFrom(Side originSide);
  void editText();

  std::array<const LinkList*, 2> lists_;
  FieldLinks& links_;
  LinkingArea area_;
  int rightColumn_ = 44, middle_ = 40;
  std::string extraKey_;
  Side active_ = Side::Left;
  std::array<int, 2> current_{1, 1};
  int pageDrawn_ = 0;
  bool pageDrawnOfActive_ = false;
};

void Board::drawFrame() {
  const int top = area_.top;
  const auto half = [](int w) { return w / 2; };
  if (!list(Side::Left).path.empty()) {
    base::Kleur(base::kPairScreen, base::Shade::Hotkey);
    for (const Side s : {Side::Left, Side::Right}) {
      const std::string name = lastComponent(list(s).path);
      const int start = half(width(s)) + column(s) - static_cast<int>(name.size()) / 2;
      base::PrintAt(top - 4, std::max(start, 1), name);
    }
  }
  base::Kleur(base::kPairScreen);
  const std::string& leftHeader = list(Side::Left).header;
  const std::string& rightHeader = list(Side::Right).header;
  const bool both = !leftHeader.empty() && !rightHeader.empty();
  if (both) {
    const int length = half(area_.leftWidth) + half(area_.rightWidth) + (rightColumn_ - 3 - area_.leftWidth);
    base::PrintAt(top - 3, half(area_.leftWidth) + 3,
                  std::string(static_cast<std::size_t>(length), glyph::kDoubleLine));
  }
  const int leftStart = half(area_.leftWidth) + 3 - static_cast<int>(leftHeader.size()) / 2;
  base::PrintAt(top - 3, std::max(leftStart, kLeftColumn), leftHeader);
  const std::string arrow = both ? ">" : "";
  const int length = static_cast<int>(rightHeader.size() + arrow.size());
  int start = half(area_.rightWidth) + rightColumn_ - static_cast<int>(rightHeader.size()) / 2 -
              static_cast<int>(arrow.size());
  std::string shown = arrow + rightHeader;
  if (start + length - 1 > 79) {
    if (rightHeader.size() <= 50) {
      start = 80 - length;
    } else {
      shown =
          arrow + rightHeader.substr(rightHeader.size() - static_cast<std::size_t>(std::max(79 - start, 0)));
    }
  }
  base::PrintAt(top - 3, std::max(start, 1), shown);
  drawTitles();
}

void Board::drawTitles() {
  for (const Side s : {Side::Left, Side::Right}) {
    base::Kleur(s == active_ ? base::kPairMessage : base::kPairScreen);
    base::PrintAt(area_.top - 2, column(s), fitted(list(s).title, width(s)));
    base::PrintAt(area_.top - 1, column(s),
                  std::string(static_cast<std::size_t>(width(s)), glyph::kSingleLine));
  }
  base::Kleur(base::kPairScreen);
}

std::string Board::itemLine(Side s, int item) const {
  if (item < 1 || item > count(s)) return fitted({}, width(s));
  std::string line = fitted(list(s).lines[static_cast<std::size_t>(item - 1)], width(s));
  if (!line.empty() && links_.hasText(s, item) && links_.textAllowed(s, item)) line.back() = '*';
  return line;
}

void Board::drawItem(Side s, int item, int row, base::Shade shade) {
  base::Kleur(base::kPairMessage, shade);
  base::PrintAt(row, column(s), itemLine(s, item));
  base::Kleur(base::kPairScreen);
}

void Board::drawMark(Side s, int item) {
  char mark = ' ';
  if (item >= 1 && item <= count(s)) {
    const int n = links_.linkCount(s, item);
    mark = n == 0 ? ' ' : n == 1 ? '>' : glyph::kSeveralLinks;
  }
  base::Kleur(base::kPairScreen);
  base::PrintAt(rowOf(item), markColumn(s), std::string(1, mark));
}

void Board::clearGap(bool keepMarks, Side marks) {
  base::Kleur(base::kPairScreen);
  const int from = area_.leftWidth + 3, to = rightColumn_ - 1;
  for (int row = area_.top; row < area_.top + area_.rows; ++row)
    for (int c = from; c <= to; ++c)
      if (!keepMarks || c != markColumn(marks)) base::PrintAt(row, c, " ");
}

void Board::clearList(Side s) {
  base::Kleur(base::kPairScreen);
  for (int row = area_.top; row < area_.top + area_.rows; ++row)
    base::PrintAt(row, column(s), fitted({}, width(s)));
}

void Board::drawPage(Side s, bool linking) {
  const int page = pageOf(current(s));
  clearGap(false, s);
  if (!linking) clearList(otherSide(s));
  for (int item = (page - 1) * area_.rows + 1; item <= page * area_.rows; ++item) {
    drawItem(s, item, rowOf(item), base::Shade::Normal);
    drawMark(s, item);
  }
  drawHint(s, linking);
  pageDrawn_ = page;
  pageDrawnOfActive_ = true;
}

void Board::drawHint(Side s, bool linking) {
  base::Kleur(base::kPairScreen);
  base::PrintAt(hintRow(), kLeftColumn, std::string(kHintWidth, ' '));
  base::Positie(hintRow(), s == Side::Left ? 4 : rightColumn_ + 1);
  if (!linking) base::Print(s == Side::Left ? ">, " : "<, ");
  base::ScreenCharPut(glyph::kArrowUp);
  base::Print(", ");
  base::ScreenCharPut(glyph::kArrowDown);
  const int page = pageOf(current(s));
  if (page > 1) base::Print(", PgUp");
  if (page * area_.rows < count(s)) base::Print(", PgDn");
  if (linking) {
    base::Print(", Esc, Enter.");
    return;
  }
  base::Print(", F1.");
  const std::string indicator = " " + std::to_string(page) + "/" + std::to_string(pages(s));
  const int end = column(s) + width(s) - 1;
  const int start = std::max(base::terminal().cursorColumn(), end - static_cast<int>(indicator.size()) + 1);
  base::PrintAt(hintRow(), start, indicator);
}

void Board::showLinks() {
  const Side s = active_;
  const int item = current(s);
  const auto& partners = links_.linksOf(s, item);
  const int n = static_cast<int>(partners.size());
  const Side other = otherSide(s);
  const int ownRow = rowOf(item);
  if (n > 0) {
    const int r = (item - 1) % area_.rows + 1;
    int first = r - n / 2 + (n % 2 == 0 ? 1 : 0);
    first = std::max(first, 1);
    if (first + n - 1 > area_.rows) first = area_.rows - n + 1;
    first = std::max(first, 1);
    base::Kleur(base::kPairScreen);
    const int lineFrom = area_.leftWidth + 3, lineTo = rightColumn_ - 2;
    base::PrintAt(ownRow, lineFrom,
                  std::string(static_cast<std::size_t>(lineTo - lineFrom + 1), glyph::kDoubleLine));
    base::PrintAt(ownRow, rightColumn_ - 1, ">");
    for (int k = 0; k < n; ++k) {
      const int relative = first + k;
      if (relative > area_.rows) break;
      const int row = area_.top + relative - 1;
      drawItem(other, partners[static_cast<std::size_t>(k)], row, base::Shade::Normal);
      base::Kleur(base::kPairScreen);
      if (other == Side::Right) {
        base::PrintAt(row, rightColumn_ - 1, ">");
        if (lineTo > middle_)
          base::PrintAt(row, middle_ + 1,
                        std::string(static_cast<std::size_t>(lineTo - middle_), glyph::kDoubleLine));
      } else if (middle_ - 1 >= lineFrom) {
        base::PrintAt(row, lineFrom,
                      std::string(static_cast<std::size_t>(middle_ - lineFrom), glyph::kDoubleLine));
      }
      const bool firstOne = k == 0, lastOne = k == n - 1;
      char joint = 0;
      if (row == ownRow) {
        if (n > 1) joint = firstOne ? glyph::kTeeDown : lastOne ? glyph::kTeeUp : glyph::kCross;
      } else if (firstOne) {
        joint = other == Side::Right ? glyph::kTopLeft : glyph::kTopRight;
      } else if (lastOne) {
        joint = other == Side::Right ? glyph::kBottomLeft : glyph::kBottomRight;
      } else {
        joint = other == Side::Right ? glyph::kTeeRight : glyph::kTeeLeft;
      }
      if (joint != 0) base::PrintAt(row, middle_, std::string(1, joint));
    }
    current(other) = partners.front();
  }
  base::Kleur(base::kPairScreen);
  base::PrintAt(hintRow(), area_.leftWidth + 4, n == 0 ? "Enter" : n == 1 ? "Del  " : "     ");
}

void Board::removeShownLinks() {
  clearGap(true, active_);
  clearList(otherSide(active_));
}

bool Board::move(Side s, const base::Key& key) {
  int& item = current(s);
  switch (base::scanOf(key)) {
    case base::scan::kHome:
      item = 1;
      break;
    case base::scan::kUp:
      item = std::max(item - 1, 1);
      break;
    case base::scan::kPageUp:
      item = std::max(item - area_.rows, 1);
      break;
    case base::scan::kEnd:
      item = count(s);
      break;
    case base::scan::kDown:
      item = std::min(item + 1, count(s));
      break;
    case base::scan::kPageDown:
      item = std::min(item + area_.rows, count(s));
      break;
    default:
      return false;
  }
  return true;
}

void Board::drawCandidateConnector(Side originSide, int origin, int candidate) {
  const int leftRow = rowOf(originSide == Side::Left ? origin : candidate);
  const int rightRow = rowOf(originSide == Side::Left ? candidate : origin);
  base::Kleur(base::kPairScreen);
  const int lineFrom = area_.leftWidth + 3, lineTo = rightColumn_ - 2;
  if (middle_ - 1 >= lineFrom)
    base::PrintAt(leftRow, lineFrom,
                  std::string(static_cast<std::size_t>(middle_ - lineFrom), glyph::kDoubleLine));
  const char atLeft = leftRow == rightRow  ? glyph::kDoubleLine
                      : rightRow > leftRow ? glyph::kTopRight
                                           : glyph::kBottomRight;
  const char atRight = leftRow == rightRow  ? glyph::kDoubleLine
                       : rightRow > leftRow ? glyph::kBottomLeft
                                            : glyph::kTopLeft;
  base::PrintAt(leftRow, middle_, std::string(1, atLeft));
  for (int row = std::min(leftRow, rightRow) + 1; row < std::max(leftRow, rightRow); ++row)
    base::PrintAt(row, middle_, std::string(1, glyph::kDoubleUpright));
  base::PrintAt(rightRow, middle_, std::string(1, atRight));
  if (lineTo > middle_)
    base::PrintAt(rightRow, middle_ + 1,
                  std::string(static_cast<std::size_t>(lineTo - middle_), glyph::kDoubleLine));
  base::PrintAt(rightRow, rightColumn_ - 1, ">");
}

void Board::linkFrom(Side originSide) {
  const int origin = current(originSide);
  const Side candidates = otherSide(originSide);
  active_ = candidates;
  drawTitles();
  int drawnPage = 0;
  for (;;) {
    const int candidate = current(candidates);
    if (pageOf(candidate) != drawnPage) {
      drawPage(candidates, true);
      drawnPage = pageOf(candidate);
    }
    drawCandidateConnector(originSide, origin, candidate);
    drawItem(candidates, candidate, rowOf(candidate), base::Shade::Inverse);
    const base::Key key = base::ToetsLees();
    drawItem(candidates, candidate, rowOf(candidate), base::Shade::Normal);
    drawMark(candidates, candidate);
    if (base::isChar(key, base::kEsc)) break;
    if (base::isChar(key, base::kEnter)) {
      if (links_.link(originSide, origin, candidate)) break;
      beep();
      continue;
    }
    if (move(candidates, key) && current(candidates) != candidate) clearGap(true, candidates);
  }
  active_ = originSide;
  drawTitles();
  clearGap(false, originSide);
  clearList(candidates);
  pageDrawnOfActive_ = false;
}

void Board::editText() {
  const Side s = active_;
  const int item = current(s);
  if (!links_.textAllowed(s, item)) {
    beep();
    return;
  }
  const base::ScreenGuard keep(kTextTop, kTextLeft, kTextBottom, kTextRight);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kTextTop, kTextLeft, kTextBottom, kTextRight, base::kFrameDouble);
  base::PrintAt(kTextPromptRow, kTextColumn,
                base::ProgTekst(s == Side::Left ? txt::kLeftExtraTextPrompt : txt::kRightExtraTextPrompt));
  base::Positie(kTextEditRow, kTextColumn);
  std::string& text = links_.side(s).texts[static_cast<std::size_t>(item)];
  int flags = kTextEditFlags, length = kTextLength;
  base::Key keys;
  base::InvoerRegel(text, flags, length, keys);
  base::Kleur(base::kPairScreen);
}

LinkingResult Board::run() {
  drawFrame();
  for (;;) {
    const Side s = active_;
    const int item = current(s);
    if (!pageDrawnOfActive_ || pageOf(item) != pageDrawn_) drawPage(s, false);
    showLinks();
    drawItem(s, item, rowOf(item), base::Shade::Inverse);
    base::Key key = base::ToetsLees();
    if (base::isCharacter(key)) key = base::charKey(base::capitalOf(key[0]));
    drawItem(s, item, rowOf(item), base::Shade::Normal);
    drawMark(s, item);
    if ((links_.options() & kExtraKeyEnds) != 0 && base::keyListMatches(extraKey_, key))
      return LinkingResult::ExtraKey;
    if (base::isChar(key, base::kEsc)) return LinkingResult::Left;
    if (base::isExtended(key, base::scan::kF1)) return LinkingResult::Accepted;
    if (base::isChar(key, base::kEnter)) {
      if (links_.linkCount(s, item) == 0) {
        removeShownLinks();
        linkFrom(s);
      }
      continue;
    }
    switch (base::scanOf(key)) {
      case base::scan::kLeft:
      case base::scan::kRight: {
        const Side wanted = base::scanOf(key) == base::scan::kLeft ? Side::Left : Side::Right;
        if (wanted == s) break;
        active_ = wanted;
        pageDrawnOfActive_ = false;
        drawTitles();
        break;
      }
      case base::scan::kDelete:
        if (links_.unlink(s, item)) {
          removeShownLinks();
          drawMark(s, item);
        }
        break;
      case base::scan::kCtrlDelete:
        links_.clear();
        pageDrawnOfActive_ = false;
        break;
      case base::scan::kInsert:
        editText();
        break;
      default:
        if (move(s, key) && current(s) != item) removeShownLinks();
        break;
    }
  }
}

}  // namespace

LinkingResult KoppelScherm(const LinkList& left, const LinkList& right, FieldLinks& links,
                           const LinkingArea& area) {
  if (left.count() == 0 || right.count() == 0) return LinkingResult::Accepted;
  Board board(left, right, links, area);
  const LinkingResult result = board.run();
  links.dropDisallowedTexts();
  base::Kleur(base::kPairScreen);
  return result;
}

}  // namespace tolbrix::exchange
