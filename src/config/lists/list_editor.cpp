#include "config/lists/list_editor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "base/io/texts.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "config/common/screen_support.h"
#include "config/lists/box_line_editor.h"
#include "config/lists/list_layout.h"
#include "expr/compiler.h"
#include "pickers/field_chooser.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {
namespace {

using base::Key;

enum Item : int {
  kScreenItem = 0,
  kTitleItem = 1,
  kFirstOptionItem = 2,
  kLastOptionItem = 8,
  kHeading1Item = 9,
  kHeading2Item = 10,
  kPatternItem = 11,
  kWidthItem = 12,
  kAlignmentItem = 13,
  kExpressionItem = 14,
  kItemsEnd = 15,
};

// The line editor's modes: only show, or edit in the inverse colour.
constexpr int kShowing = base::kEditShowOnly;
constexpr int kEditing = base::kEditInverse;
constexpr int kTitleLength = 60;
constexpr int kExpressionLength = 225;
constexpr int kTableTitleBase = 520;
constexpr int kExpressionHelpBase = txt::kListWidthKeys;  // + table: the expression's key help
constexpr int kAlignmentNameBase = txt::kListAlignLeft;
constexpr std::array<int, 4> kAlignmentLetters = {txt::kListAlignLeftLetter, txt::kListAlignLeftPaddedLetter,
                                                  txt::kListAlignCentredLetter, txt::kListAlignRightLetter};

constexpr std::string_view kNavigationKeys = " <0+72> <0+80> <9> <0+15> ";
constexpr std::string_view kWidthKeys = "- + <0+82> <0+83> ";
constexpr std::string_view kChooserKeys = "<0+59> <0+84> <0+104> ";

constexpr int kHelpRow = 24, kExpressionHelpRow = 25;
constexpr int kPanelTop = 12, kPanelBottom = 23;
constexpr int kHeadingRow = 14, kArrowRow = 17, kAlignmentRow = 18, kExpressionLabelRow = 19,
              kExpressionRow = 20;
constexpr int kCentreColumn = 41, kWidthColumn = 40, kFlagColumn = 50, kPanelText = 3;
constexpr char kArrowLeft = '\x11', kArrowRight = '\x10', kRule = '-';

std::string text(int number) {
  return base::ProgTekst(number);
}
char letter(int number) {
  const std::string t = text(number);
  return t.empty() ? ' ' : base::capitalOf(t.front());
}
bool isLetter(const Key& key, int number) {
  return base::isCharacter(key) && base::capitalOf(key.front()) == letter(number);
}
// A letter as key list entries, capital and small.
std::string letterKeys(char c) {
  const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string keys(1, c);
  keys += ' ';
  if (small != c) keys += std::string(1, small) + " ";
  return keys;
}

class ListEditorScreen {
 public:
  ListEditorScreen(ListLayout layout, std::vector<engine::MenuItemType>& fields, int fieldCount)
      : layout_(std::move(layout)), fields_(fields), fieldCount_(fieldCount) {
    remembered_ = layout_.column().expression;
  }
  output::ListDefinition run();

 private:
  void handle();
  void act();
  void startDisplayPass(int from);
  void endDisplayPass();
  bool showing() const { return (mode_ & kShowing) != 0; }

  void drawScreen();
  void drawPanel();

  void editTitle();
  void editOption(int bit);
  void editHeading(int line);
  void editPattern();
  void editWidth();
  void editAlignment();
  void editExpression();
  void chooseField(std::uint8_t scan, int cursor);
  void deleteColumn();
  void columnBecameCurrent() { remembered_ = layout_.column().expression; }
  std::string alignmentName() const {
    return text(kAlignmentNameBase + static_cast<int>(layout_.column().alignment()));
  }

  ListLayout layout_;
  std::vector<engine::MenuItemType>& fields_;
  int fieldCount_;
  ColumnPanel panel_;
  int item_ = kScreenItem;
  int lastItem_ = kItemsEnd;
  int mode_ = kShowing;
  int returnItem_ = kTitleItem;
  int expressionCursor_ = 1, returnExpressionCursor_ = 1;
  std::string remembered_;
  Key key_;
  bool done_ = false;
};

output::ListDefinition ListEditorScreen::run() {
  while (!done_) {
    key_ = std::string(kNavigationKeys);
    if (item_ >= kItemsEnd) {
      endDisplayPass();
      continue;
    }
    handle();
    if (showing()) key_ = base::charKey(base::kEnter);
    act();
  }
  return layout_.result();
}

void ListEditorScreen::startDisplayPass(int from) {
  returnItem_ = item_;
  returnExpressionCursor_ = expressionCursor_;
  mode_ = kShowing;
  item_ = from;
}

void ListEditorScreen::endDisplayPass() {
  lastItem_ = kItemsEnd - 1;
  mode_ = kEditing;
  key_.clear();
  item_ = returnItem_;
  expressionCursor_ = returnExpressionCursor_;
}

void ListEditorScreen::handle() {
  switch (item_) {
    case kScreenItem:
      drawScreen();
      break;
    case kTitleItem:
      editTitle();
      break;
    case kHeading1Item:
    case kHeading2Item:
      editHeading(item_ - kHeading1Item + 1);
      break;
    case kPatternItem:
      editPattern();
      break;
    case kWidthItem:
      editWidth();
      break;
    case kAlignmentItem:
      editAlignment();
      break;
    case kExpressionItem:
      editExpression();
      break;
    default:
      editOption(item_ - kFirstOptionItem);
      break;
  }
}

void ListEditorScreen::act() {
  const auto nextItem = [&] { return showing() || item_ < lastItem_ ? item_ + 1 : kTitleItem; };
  if (key_.empty()) return;
  if (base::isChar(key_, base::kEsc)) {
    done_ = true;
  } else if (base::isExtended(key_, base::scan::kUp)) {
    item_ = item_ <= kTitleItem ? lastItem_ : item_ - 1;
    if (item_ == kHeading2Item) drawPanel();
    expressionCursor_ = 1;
  } else if (base::isExtended(key_, base::scan::kDown) || base::isChar(key_, base::kEnter)) {
    item_ = nextItem();
    if (item_ == kWidthItem && !showing()) drawPanel();
    expressionCursor_ = 1;
  } else if (base::isChar(key_, base::kTab) || base::isExtended(key_, base::scan::kShiftTab)) {
    const bool moved = base::isChar(key_, base::kTab) ? layout_.next() : layout_.previous();
    if (moved) {
      columnBecameCurrent();
      drawPanel();
      startDisplayPass(kLastOptionItem);
    } else {
      expressionCursor_ = 1;
    }
  } else if (base::isExtended(key_, base::scan::kInsert)) {
    if (layout_.insertColumn()) drawPanel();
    expressionCursor_ = 1;
  } else if (base::isExtended(key_, base::scan::kDelete)) {
    deleteColumn();
    expressionCursor_ = 1;
  }
}

void ListEditorScreen::drawScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, 25, base::kScreenColumns, base::kFrameClear);
  base::KaderTeken(1, 1, 11, base::kScreenColumns, base::kFrameSidesAndBottomDouble);
  base::StatusRegel(text(kTableTitleBase + layout_.table()), 0);
  drawPanel();
  keyHelp(kHelpRow, text(txt::kListEditorKeys));
}

void ListEditorScreen::drawPanel() {
  const bool hashes = item_ == kPatternItem && !showing();
  panel_ = layout_.panel(hashes);
  const int k = panel_.currentWidth();
  int first = panel_.start + k / 2 - 37;
  int x = kPanelText;
  if (first < 1) {
    x = kPanelText + (1 - first);
    first = 1;
  }
  base::Kleur(base::kPairScreen);
  base::VensterTeken(kPanelTop, 1, kPanelBottom, base::kScreenColumns, base::kFrameDouble,
                     text(txt::kListColumnPanel) + std::to_string(layout_.currentNumber()),
                     base::kTitleInverse | base::kTitlePadded);
  const auto shown = [&](const std::string& line) {
    const auto from = static_cast<std::size_t>(first - 1);
    return from < line.size() ? line.substr(from, static_cast<std::size_t>(79 - x)) : std::string();
  };
  base::PrintAt(kHeadingRow, x, shown(panel_.headings1));
  base::PrintAt(kHeadingRow + 1, x, shown(panel_.headings2));
  base::PrintAt(kHeadingRow + 2, x, shown(panel_.values));
  if (k >= 5) {
    const std::string arrow =
        k > 76 ? std::string(76, kRule)
               : kArrowLeft + std::string(static_cast<std::size_t>(k - 2), kRule) + kArrowRight;
    base::PrintAt(kArrowRow, std::max(kPanelText, kCentreColumn - k / 2), arrow);
  }
  base::PrintAt(kArrowRow, kWidthColumn, (std::to_string(k) + "  ").substr(0, 2));
  base::PrintAt(kPanelTop, kPanelText,
                text(txt::kListTotalWidth) + std::to_string(panel_.totalWidth()) + " ");
  base::PrintAt(kAlignmentRow, kPanelText, text(txt::kListAlignmentLabel) + alignmentName());
  const bool stretches = (layout_.column().options & output::kTakesSpareWidth) != 0;
  base::PrintAt(kAlignmentRow, kFlagColumn,
                text(stretches ? txt::kListStretchesWidth : txt::kListFixedWidth));
  base::PrintAt(kExpressionLabelRow, kPanelText, text(txt::kListExpressionLabel));
  base::Positie(kExpressionRow, kPanelText);
  std::string expression = layout_.column().expression;
  int flags = base::kEditShowOnly;
  int length = kExpressionLength;
  Key keys;
  base::InvoerRegel(expression, flags, length, keys);
}

void ListEditorScreen::editTitle() {
  base::PrintAt(kTitleItem + 2, 3, text(txt::kListTitleLabel));
  int length = kTitleLength;
  base::InvoerRegel(layout_.title(), mode_, length, key_);
}

void ListEditorScreen::editOption(int bit) {
  const char yes = base::yesLetter(), no = base::noLetter();
  base::PrintAt(bit + kFirstOptionItem + 2, 3, text(txt::kListOptionTitle + bit));
  const int fieldColumn = base::terminal().cursorColumn();
  std::string value(1, layout_.option(bit) ? yes : no);
  int flags = mode_ | base::kEditCapitals | base::kEditPadded;
  int length = 1;
  key_ += yesNoKeys();
  base::InvoerRegel(value, flags, length, key_, yesNoAllowed());
  const auto answer = yesNoAnswer(key_);
  if (!answer) return;
  layout_.setOption(bit, *answer);
  // The answer stands behind the field's blank on its left, where the line editor drew it.
  base::PrintAt(bit + kFirstOptionItem + 2, fieldColumn + 1, std::string(1, *answer ? yes : no));
  // A letter answers and goes on to the next option; on the last one it stays, so that one
  // letter too many is not typed into the column below.
  const bool lastOption = bit + kFirstOptionItem == kLastOptionItem;
  key_ = lastOption ? Key() : base::charKey(base::kEnter);
}

void ListEditorScreen::editHeading(int line) {
  const auto& column = layout_.column();
  const int k = column.fullWidth();
  std::string heading = (line == 1 ? column.header1 : column.header2).substr(0, static_cast<std::size_t>(k));
  base::Positie(kHeadingRow + line - 1, kCentreColumn - k / 2);
  int position = k;
  FunctieToetsBalk(heading, mode_, position, key_, "");
  if (heading != (line == 1 ? column.header1 : column.header2)) {
    layout_.setHeading(line, heading);
    drawPanel();
  }
}

void ListEditorScreen::editPattern() {
  if (!showing()) drawPanel();
  const int k = layout_.column().fullWidth();
  const std::string shown = layout_.valuePattern();
  std::string pattern = shown;
  base::Positie(kHeadingRow + 2, kCentreColumn - k / 2);
  int position = k;
  FunctieToetsBalk(pattern, mode_, position, key_, "");
  if (pattern == shown) return;
  if (!layout_.applyValuePattern(pattern)) beepIfEnabled();
  drawPanel();
}

void ListEditorScreen::editWidth() {
  const int k = layout_.column().fullWidth();
  std::string value = std::to_string(k);
  if (!showing()) keyHelp(kHelpRow, text(txt::kListWidthKeys));
  base::Positie(kArrowRow, kWidthColumn);
  int flags = mode_ | base::kEditCapitals | base::kEditFirstKeyReplaces;
  int length = 2;
  key_ += std::string(kWidthKeys) + letterKeys(letter(txt::kListFixedLetter)) +
          letterKeys(letter(txt::kListStretchesLetter));
  base::InvoerRegel(value, flags, length, key_, "  09");
  if (showing()) return;
  keyHelp(kHelpRow, text(txt::kListEditorKeys));
  int n = base::IVAL(value);
  if (base::isChar(key_, '-')) --n;
  if (base::isChar(key_, '+')) ++n;
  if (isLetter(key_, txt::kListFixedLetter) || isLetter(key_, txt::kListStretchesLetter)) {
    layout_.setTakesSpareWidth(isLetter(key_, txt::kListStretchesLetter));
    drawPanel();
  }
  if (n == k) return;
  if (layout_.setFullWidth(n))
    drawPanel();
  else
    beepIfEnabled();
  key_.clear();
}

void ListEditorScreen::editAlignment() {
  if (!showing()) keyHelp(kHelpRow, text(txt::kListAlignmentKeys));
  base::PrintAt(kAlignmentRow, kPanelText, text(txt::kListAlignmentLabel));
  std::string name = alignmentName();
  int flags = mode_ | base::kEditCapitals;
  int length = static_cast<int>(name.size());
  key_ = std::string(base::kKeyListAll);
  base::InvoerRegel(name, flags, length, key_);
  if (showing()) return;
  keyHelp(kHelpRow, text(txt::kListEditorKeys));
  const int alignment = static_cast<int>(layout_.column().alignment());
  std::optional<int> chosen;
  if (base::isExtended(key_, base::scan::kLeft) && alignment > 0) chosen = alignment - 1;
  if (base::isExtended(key_, base::scan::kRight) && alignment < 3) chosen = alignment + 1;
  for (int a = 0; a < 4; ++a)
    if (isLetter(key_, kAlignmentLetters[static_cast<std::size_t>(a)])) chosen = a;
  if (chosen) layout_.setAlignment(static_cast<output::Alignment>(*chosen));
  const bool fixed = isLetter(key_, txt::kListFixedLetter),
             stretches = isLetter(key_, txt::kListStretchesLetter);
  if (fixed || stretches) layout_.setTakesSpareWidth(stretches);
  if (chosen || fixed || stretches) drawPanel();
}

void ListEditorScreen::editExpression() {
  if (!showing()) keyHelp(kExpressionHelpRow, text(kExpressionHelpBase + layout_.table()));
  std::string& expression = layout_.column().expression;
  base::Positie(kExpressionRow, kPanelText);
  int flags = mode_ | base::kEditCursorInLength;
  int position = kExpressionLength | (expressionCursor_ << 8);
  key_ += std::string(kChooserKeys);
  base::InvoerRegel(expression, flags, position, key_);
  const int cursor = (position >> 8) & 0xFF;
  const std::uint8_t scan = base::scanOf(key_);
  const bool chooser = scan == base::scan::kF1 || scan == base::scan::kShiftF1 || scan == base::scan::kAltF1;
  if (!showing() && chooser && cursor <= kExpressionLength) chooseField(scan, cursor);
  clearRow(kExpressionHelpRow);
  if (showing() || expression == remembered_ || compileValue(expression).has_value()) return;
  beepIfEnabled();
  waitingMessage(
      10, 5, 75,
      {text(txt::kListExpressionWrong), text(txt::kListExpressionMend), text(txt::kListExpressionKept)});
  key_.clear();
}

void ListEditorScreen::chooseField(std::uint8_t scan, int cursor) {
  const bool personList = layout_.table() == 1;
  const bool ownFields = personList || scan == base::scan::kF1;
  base::Kleur(base::kPairMessage);
  int chosen = 0;
  std::string name = ownFields
                         ? pickers::VeldKeuze(fields_, fieldCount_, text(txt::kListChooseField), chosen, 0)
                         : pickers::VeldKeuze(engine::fieldsOf(1), engine::layoutOf(1).fieldCount,
                                              text(txt::kListChooseField), chosen, 0);
  base::Kleur(base::kPairScreen);
  std::string& expression = layout_.column().expression;
  if (!name.empty()) {
    if (scan == base::scan::kShiftF1)
      name = (personList ? engine::FUNKTIE.VADER : engine::FUNKTIE.MAN) + name;
    if (scan == base::scan::kAltF1)
      name = (personList ? engine::FUNKTIE.MOEDER : engine::FUNKTIE.VROUW) + name;
    expression.append(name.size(), ' ');
    expression.replace(static_cast<std::size_t>(cursor - 1), name.size(), name);
    expression.erase(expression.find_last_not_of(' ') + 1);
    cursor = std::min(cursor + static_cast<int>(name.size()), static_cast<int>(expression.size()) + 1);
  }
  expressionCursor_ = cursor;
  startDisplayPass(kScreenItem);
  returnItem_ = kExpressionItem;
}

void ListEditorScreen::deleteColumn() {
  if (!layout_.canDelete()) return;
  beepIfEnabled();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(18, 3, 20, 78, base::kFrameDouble);
  base::PrintAt(19, 5, text(txt::kListDeleteColumn));
  std::string answer(1, base::noLetter());
  int flags = base::kEditCapitals | base::kEditInverse | base::kEditPadded;
  int length = 1;
  Key keys;
  base::InvoerRegel(answer, flags, length, keys, yesNoAllowed());
  base::Kleur(base::kPairScreen);
  if (base::isChar(keys, base::kEnter) && base::capitalOf(answer.front()) == base::yesLetter()) {
    const int before = layout_.currentNumber();
    layout_.deleteColumn();
    if (layout_.currentNumber() != before) columnBecameCurrent();
  }
  drawPanel();
}

}  // namespace

void LijstDefinitieEditor(int table, std::string& text, std::vector<engine::MenuItemType>& fields,
                          int fieldCount) {
  output::ListDefinition definition = output::parseListDefinition(text);
  if (definition.table != table) {
    beepIfEnabled();
    return;
  }
  ListEditorScreen screen(ListLayout(std::move(definition)), fields, fieldCount);
  text = output::formatListDefinition(screen.run());
}

}  // namespace tolbrix::config
