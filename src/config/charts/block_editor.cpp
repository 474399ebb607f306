#include "config/charts/block_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/io/texts.h"
#include "base/text/display_codes.h"
#include "base/text/numbers.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "config/charts/chart_layout.h"
#include "config/charts/item_form.h"
#include "config/common/screen_support.h"
#include "config/lists/box_line_editor.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "pickers/field_chooser.h"
#include "reports/charts/chart_drawing.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {
namespace {

using base::Key;
namespace scan = base::scan;
using reports::BlokRegel;
using reports::Grid;

enum PreviewMode : int {
  kPlain = 1,
  kTemplateCharacters = 2,
  kFieldMarkers = 4,
  kEntryLine = 8,
  kExitLine = 16,
  kRecord = 32,
};

constexpr int kPanelTop = 16, kPanelBottom = 24, kHelpRow = 25, kLabelColumn = 3, kAnswerColumn = 25;
constexpr int kMostRecordNumber = 30000;
constexpr char kShade = reports::kShade;
constexpr char kFieldMarker = '.', kCurrentMarker = '#';
constexpr std::size_t kExpressionLength = reports::kExpressionLength;
const std::string kPointKeys = " <0+72> <0+80> <0+75> <0+77> ";

std::string text(int number) {
  return base::ProgTekst(number);
}
std::string fitted(std::string s, int width) {
  s.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return s;
}
std::string withoutTrailingBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The field takes the code and the kind of its expression when it compiles.
bool compileField(BlokRegel& field) {
  auto compiled = compileValue(withoutTrailingBlanks(field.EXPRESSIE));
  if (!compiled) return false;
  field.EXPRESSIESOORT = compiled->number ? reports::ValueKind::Number : reports::ValueKind::Text;
  field.code = std::move(compiled->code);
  return true;
}

class BlockEditorScreen {
 public:
  BlockEditorScreen(BlockRole role, reports::BlokVorm& block, int variant)
      : role_(role), block_(block), variant_(block.VARIANTEN[static_cast<std::size_t>(variant)]) {
    variant_.SJABLOON.resize(static_cast<std::size_t>(height()));
    for (auto& line : variant_.SJABLOON) line = fitted(line, width());
    copy_ = variant_.SJABLOON;
  }
  void run();

 private:
  int width() const { return block_.BLOKBREEDTE; }
  int height() const { return block_.BLOKHOOGTE; }
  int top() const { return 9 - height() / 2; }
  int left() const { return 41 - width() / 2; }
  bool across() const { return reports::isAcross(reports::BLOKSCHEMA.SCHEMASOORT); }
  bool personBlock() const { return role_ == kAncestorPerson || role_ == kDescendantPerson; }
  bool hasLines() const { return role_ != kAncestorRelation; }
  int table() const { return personBlock() ? engine::kPersons : engine::kRelations; }
  char piece(int n) const { return reports::BLOKSCHEMA.piece(n); }
  std::vector<BlokRegel>& fields() { return variant_.BLOKREGELS; }
  int& entryRow() { return across() ? block_.HRIJ : block_.VBOVEN; }
  int& entryColumn() { return across() ? block_.HLINKS : block_.VKOLOM; }
  int& exitRow() { return across() ? block_.HRIJ : block_.VONDER; }
  int& exitColumn() { return across() ? block_.HRECHTS : block_.VKOLOM; }

  // The preview.
  void beginPreview();
  void preview(int modes);
  void showLines(const Grid& lines, int fromColumn, bool shadeBefore, bool shadeAfter);
  bool recordPreview();
  void entryLine();
  void exitLine();

  // The form's items.
  void handle(ItemForm& form, Key& key);
  void editTemplate();
  void recordItem(bool drawing, Key& key);
  void editLines();
  void pointItem(bool entry, bool drawing, Key& key);
  void answerItem(int item, bool drawing, Key& key);
  void panelFrame(int help);

  // The field list.
  void editFields();
  void markField(int index, char marker);
  void unmarkField(int index);
  void fieldItem(ItemForm& form, Key& key);
  void placeItem(bool drawing, Key& key);
  void lengthItem(bool drawing, Key& key);
  void expressionItem(bool drawing, Key& key);
  void actOnFieldList(const Key& key);
  void moveLoop();
  void chooseFieldName(std::uint8_t scanCode, int cursor);
  [[nodiscard]] bool expressionAccepted();

  BlockRole role_;
  reports::BlokVorm& block_;
  reports::BlokVariant& variant_;
  Grid copy_;
  int recordNumber_ = 0;
  std::optional<int> previewed_;
  int currentField_ = 0;
  int expressionCursor_ = 1;
  std::string rememberedExpression_;
  bool redrawPending_ = false;
};

void BlockEditorScreen::panelFrame(int help) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(kPanelTop, 1, kPanelBottom, base::kScreenColumns, base::kFrameDouble);
  keyHelp(kHelpRow, text(help));
}

void BlockEditorScreen::beginPreview() {
  base::Kleur(base::kPairScreen);
  for (int row = 2; row <= 15; ++row) base::PrintAt(row, 1, std::string(base::kScreenColumns, kShade));
  preview(kPlain);
}

void BlockEditorScreen::showLines(const Grid& lines, int fromColumn, bool shadeBefore, bool shadeAfter) {
  for (int i = 0; i < height(); ++i) {
    std::string row = fitted(lines[static_cast<std::size_t>(i)], width());
    base::PrintAt(
        top() + i, fromColumn,
        (shadeBefore ? std::string(1, kShade) : "") + row + (shadeAfter ? std::string(1, kShade) : ""));
  }
}

void BlockEditorScreen::preview(int modes) {
  const std::string border(static_cast<std::size_t>(width() + 2), kShade);
  if (modes & kPlain) {
    base::PrintAt(top() - 1, left() - 1, border);
    showLines(variant_.SJABLOON, left() - 1, true, true);
    base::PrintAt(top() + height(), left() - 1, border);
  }
  if (modes & kTemplateCharacters)
    for (int i = 0; i < height(); ++i)
      for (int c = 0; c < width(); ++c) {
        const char ch = variant_.SJABLOON[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
        if (ch != ' ') base::PrintAt(top() + i, left() + c, std::string(1, ch));
      }
  if (modes & kFieldMarkers)
    for (int i = 0; i < static_cast<int>(fields().size()); ++i) markField(i, kFieldMarker);
  if (modes & kRecord) recordPreview();
  if ((modes & kEntryLine) && hasLines()) entryLine();
  if ((modes & kExitLine) && hasLines()) exitLine();
}

bool BlockEditorScreen::recordPreview() {
  if (engine::FILESOPEN == engine::kTableNotOpened) {
    beepIfEnabled();
    return false;
  }
  const int count = engine::TABEL[static_cast<std::size_t>(table())].AANTALRECORDS;
  if (recordNumber_ < 1 || recordNumber_ > count) {
    recordNumber_ = std::clamp(recordNumber_, 1, std::max(count, 1));
    return false;
  }
  const engine::RecordGuard keep(table());
  engine::RecordLees(table(), recordNumber_);
  const int pointer = personBlock() ? engine::BESTAND.VELDVADER : engine::BESTAND.VELDMAN;
  if (engine::VeldInhoudGet(table(), pointer).number == -1) {
    beepIfEnabled();
    return false;
  }
  copy_.assign(static_cast<std::size_t>(height()), std::string());
  reports::BlokRegelsVul(copy_,
                         personBlock() ? reports::BlockContext::Person : reports::BlockContext::Relation,
                         height(), width(), variant_);
  for (auto& line : copy_) base::CodesVerwijderen(line);
  showLines(copy_, left() - 1, true, true);
  previewed_ = recordNumber_;
  return true;
}

void BlockEditorScreen::entryLine() {
  const auto& lines = reports::BLOKSCHEMA.LIJNTEKENS;
  const int options = reports::BLOKSCHEMA.LIJNOPTIES;
  if (across()) {
    reports::GridLijnTeken(copy_, height(), width(), entryRow(), entryColumn(), reports::Travel::FromLeft,
                           options, lines);
    showLines(copy_, left() - 1, true, false);
    for (int row = entryRow(); row <= height(); ++row)
      base::PrintAt(top() + row - 1, left() - 1,
                    std::string(1, piece(row == entryRow() ? reports::kDownRight : reports::kVertical)));
  } else {
    reports::GridLijnTeken(copy_, height(), width(), entryRow(), entryColumn(), reports::Travel::FromTop,
                           options, lines);
    showLines(copy_, left(), false, false);
    base::PrintAt(
        top() - 1, left(),
        std::string(static_cast<std::size_t>(std::max(entryColumn() - 1, 0)), piece(reports::kHorizontal)) +
            piece(reports::kDownLeft) + kShade);
  }
}

void BlockEditorScreen::exitLine() {
  const auto& lines = reports::BLOKSCHEMA.LIJNTEKENS;
  const int options = reports::BLOKSCHEMA.LIJNOPTIES;
  if (across()) {
    reports::GridLijnTeken(copy_, height(), width(), exitRow(), exitColumn(), reports::Travel::FromRight,
                           options, lines);
    showLines(copy_, left(), false, true);
    for (int row = 1; row <= exitRow(); ++row)
      base::PrintAt(top() + row - 1, left() + width(),
                    std::string(1, piece(row == exitRow() ? reports::kUpLeft : reports::kVertical)));
  } else {
    reports::GridLijnTeken(copy_, height(), width(), exitRow(), exitColumn(), reports::Travel::FromBottom,
                           options, lines);
    showLines(copy_, left(), false, false);
    base::PrintAt(top() + height(), left() + exitColumn() - 2,
                  std::string(1, kShade) + piece(reports::kUpRight) +
                      std::string(static_cast<std::size_t>(std::max(width() - exitColumn(), 0)),
                                  piece(reports::kHorizontal)));
  }
}

void BlockEditorScreen::run() {
  ItemForm form(4);
  Key key;
  while (true) {
    key.clear();
    handle(form, key);
    if (!form.next(form.drawing() ? base::charKey(base::kEnter) : key)) break;
  }
}

void BlockEditorScreen::handle(ItemForm& form, Key& key) {
  const int item = form.item();
  const bool drawing = form.drawing();
  const int labelRow = 15 + 2 * item;
  const auto label = [&](int number, bool inverse) {
    base::Kleur(base::kPairScreen, inverse ? base::Shade::Inverse : base::Shade::Normal);
    base::PrintAt(labelRow, kLabelColumn, text(number));
    base::Kleur(base::kPairScreen);
  };
  switch (item) {
    case 0:
      base::Kleur(base::kPairScreen);
      base::KaderTeken(2, 1, 25, base::kScreenColumns, base::kFrameClear);
      beginPreview();
      panelFrame(txt::kBlockKeys);
      return;
    case 4:
      recordItem(drawing, key);
      return;
    default: {
      if (item == 3 && !hasLines()) {
        key = form.passOver();
        return;
      }
      constexpr int kLabels[] = {0, txt::kBlockTemplateItem, txt::kBlockFieldsItem, txt::kBlockLinesItem};
      label(kLabels[item], false);
      if (drawing) return;
      base::Kleur(base::kPairMessage);
      if (item == 1) preview(kTemplateCharacters);
      if (item == 2) preview(kFieldMarkers);
      if (item == 3) {
        copy_ = variant_.SJABLOON;
        preview(kEntryLine | kExitLine);
      }
      label(kLabels[item], true);
      key = base::ToetsLees();
      label(kLabels[item], false);
      base::Kleur(base::kPairScreen);
      preview(kPlain);
      if (!base::isChar(key, base::kEnter)) return;
      if (item == 1) editTemplate();
      if (item == 2) editFields();
      if (item == 3) editLines();
      form.redrawAfterThisItem(item == 3 ? 1 : 0, item);
      key.clear();
      return;
    }
  }
}

void BlockEditorScreen::recordItem(bool drawing, Key& key) {
  const auto previewIfChanged = [&] {
    if (previewed_ != recordNumber_) preview(kRecord | kEntryLine | kExitLine);
  };
  base::Kleur(base::kPairScreen);
  base::PrintAt(23, kLabelColumn, text(txt::kBlockRecordItem) + " ");
  const int column = base::terminal().cursorColumn();
  if (drawing) {
    previewIfChanged();
    base::PrintAt(23, column, fitted(std::to_string(recordNumber_), 5));
    return;
  }
  keyHelp(kHelpRow, text(txt::kBlockRecordKeys));
  while (true) {
    previewIfChanged();
    std::string value = std::to_string(recordNumber_);
    base::Positie(23, column);
    int flags = base::kEditInverse | base::kEditFirstKeyReplaces;
    int length = 5;
    key = " <0+72> <0+80> <0+73> <0+81> ";
    base::InvoerRegel(value, flags, length, key, "  09");
    recordNumber_ = std::min(static_cast<int>(base::LVAL(value)), kMostRecordNumber);
    if (base::isExtended(key, scan::kPageDown)) ++recordNumber_;
    if (base::isExtended(key, scan::kPageUp)) --recordNumber_;
    const bool stays = base::isChar(key, base::kEnter) || base::isExtended(key, scan::kPageUp) ||
                       base::isExtended(key, scan::kPageDown);
    if (!stays) break;
  }
  preview(kPlain);
  previewed_.reset();
  keyHelp(kHelpRow, text(txt::kBlockKeys));
}

void BlockEditorScreen::editTemplate() {
  keyHelp(kHelpRow, " " + text(txt::kBlockLineKeys));
  int line = 1, cursor = 1;
  while (true) {
    std::string& edited = variant_.SJABLOON[static_cast<std::size_t>(line - 1)];
    base::Kleur(base::kPairMessage);
    base::Positie(top() + line - 1, left());
    int flags = base::kEditCursorInLength;
    int position = width() | (cursor << 8);
    Key key = " <0+72> <0+80> ";
    FunctieToetsBalk(edited, flags, position, key, "");
    edited = fitted(edited, width());
    cursor = (position >> 8) & 0xFF;
    base::Kleur(base::kPairScreen);
    preview(kPlain);
    if (base::isChar(key, base::kEsc)) return;
    if (base::isExtended(key, scan::kUp))
      line = line == 1 ? height() : line - 1;
    else if (base::isExtended(key, scan::kDown) || base::isChar(key, base::kEnter))
      line = line == height() ? 1 : line + 1;
  }
}

void BlockEditorScreen::editLines() {
  ItemForm form(6);
  Key key;
  const auto clearOtherMargin = [&](int item) {
    if (across()) return;
    base::Kleur(base::kPairScreen);
    base::PrintAt(item <= 3 ? top() + height() : top() - 1, left(),
                  std::string(static_cast<std::size_t>(width()), kShade));
  };
  while (true) {
    key.clear();
    const int item = form.item();
    if (item == 0) {
      panelFrame(txt::kBlockLineKeys);
    } else if (item == 1 || item == 4) {
      pointItem(item == 1, form.drawing(), key);
    } else {
      answerItem(item, form.drawing(), key);
    }
    if (!form.next(form.drawing() ? base::charKey(base::kEnter) : key)) break;
    if (!form.drawing()) clearOtherMargin(form.item());
  }
  panelFrame(txt::kBlockKeys);
  clearRow(kHelpRow);
}

void BlockEditorScreen::pointItem(bool entry, bool drawing, Key& key) {
  const int row = entry ? 17 : 21;
  base::Kleur(base::kPairScreen);
  base::PrintAt(row, kLabelColumn,
                text(across() ? (entry ? txt::kBlockEntryColumn : txt::kBlockExitColumn)
                              : (entry ? txt::kBlockEntryRow : txt::kBlockExitRow)));
  if (drawing) return;
  const int line = entry ? kEntryLine : kExitLine;
  preview(kRecord | line);
  base::Kleur(base::kPairScreen, base::Shade::Inverse);
  base::PrintAt(row, kAnswerColumn, text(txt::kBlockPlace));
  base::Kleur(base::kPairScreen);
  key = base::ToetsLees();
  if (!base::isChar(key, base::kEnter)) {
    base::PrintAt(row, kAnswerColumn, std::string(50, ' '));
    return;
  }
  base::PrintAt(row, kAnswerColumn, text(txt::kBlockMoving));
  int& pointRow = entry ? entryRow() : exitRow();
  int& pointColumn = entry ? entryColumn() : exitColumn();
  while (true) {
    preview(kRecord | line);
    base::Kleur(base::kPairMessage);
    const char under =
        copy_[static_cast<std::size_t>(pointRow - 1)][static_cast<std::size_t>(pointColumn - 1)];
    base::PrintAt(top() + pointRow - 1, left() + pointColumn - 1, std::string(1, under));
    base::Kleur(base::kPairScreen);
    const Key move = base::ToetsLees();
    if (base::isChar(move, base::kEnter) || base::isChar(move, base::kEsc)) break;
    BlockPoint point{pointRow, pointColumn};
    if (movePoint(point, base::scanOf(move), height(), width())) {
      pointRow = point.row;
      pointColumn = point.column;
      copy_ = variant_.SJABLOON;
    }
  }
  base::PrintAt(row, kAnswerColumn, std::string(50, ' '));
  copy_ = variant_.SJABLOON;
  preview(kPlain | kEntryLine | kExitLine | kRecord);
}

void BlockEditorScreen::answerItem(int item, bool drawing, Key& key) {
  // Items 2 and 5 ask whether a line stops at the first character it meets, 3 and 6 whether it
  // is joined into the character where it ends.
  const bool entry = item <= 3;
  const bool stopQuestion = item == 2 || item == 5;
  const int bit = stopQuestion ? (entry ? reports::kPassFromStart : reports::kPassFromEnd)
                               : (entry ? reports::kJoinFromStart : reports::kJoinFromEnd);
  auto& options = reports::BLOKSCHEMA.LIJNOPTIES;
  const bool set = (options & bit) != 0;
  const char yes = base::yesLetter(), no = base::noLetter();
  const bool yesShown = stopQuestion ? !set : set;
  const int row = item + 15 + (entry ? 0 : 1);
  base::Kleur(base::kPairScreen);
  base::PrintAt(row, kAnswerColumn, text(stopQuestion ? txt::kBlockLineStops : txt::kBlockLineJoins));
  std::string answer(1, yesShown ? yes : no);
  int flags = drawing ? base::kEditShowOnly : base::kEditInverse | base::kEditCapitals;
  if (!drawing) preview(kRecord | (entry ? kEntryLine : kExitLine));
  int length = 1;
  key = yesNoKeys() + "<0+72> <0+80> ";
  base::InvoerRegel(answer, flags, length, key, yesNoAllowed());
  if (drawing) return;
  const auto said = yesNoAnswer(key);
  if (!said) return;
  const bool setBit = stopQuestion ? !*said : *said;
  options = setBit ? options | bit : options & ~bit;
  base::PrintAt(row, base::terminal().cursorColumn() - 1, std::string(1, *said ? yes : no));
  copy_ = variant_.SJABLOON;
  key = base::charKey(base::kEnter);
}

void BlockEditorScreen::markField(int index, char marker) {
  const BlokRegel& field = fields()[static_cast<std::size_t>(index)];
  base::PrintAt(top() + field.POSRIJ - 1, left() + field.POSKOLOM - 1,
                std::string(static_cast<std::size_t>(std::max(field.WAARDEBREEDTE, 1)), marker));
}

void BlockEditorScreen::unmarkField(int index) {
  const BlokRegel& field = fields()[static_cast<std::size_t>(index)];
  const std::string& line = variant_.SJABLOON[static_cast<std::size_t>(field.POSRIJ - 1)];
  const auto from = static_cast<std::size_t>(field.POSKOLOM - 1);
  base::Kleur(base::kPairScreen);
  base::PrintAt(top() + field.POSRIJ - 1, left() + field.POSKOLOM - 1,
                line.substr(from, static_cast<std::size_t>(std::max(field.WAARDEBREEDTE, 1))));
}

void BlockEditorScreen::editFields() {
  ItemForm form(3);
  currentField_ = 0;
  expressionCursor_ = 1;
  rememberedExpression_ = fields().empty() ? std::string() : fields().front().EXPRESSIE;
  Key key;
  while (true) {
    if (!form.drawing() && !fields().empty()) {
      base::Kleur(base::kPairMessage);
      markField(currentField_, kCurrentMarker);
      base::Kleur(base::kPairScreen);
    }
    key.clear();
    redrawPending_ = false;
    fieldItem(form, key);
    if (form.drawing()) {
      form.next(key);
      continue;
    }
    const bool leaving = base::isChar(key, base::kEsc);
    if (leaving && !expressionAccepted()) continue;
    if (!form.next(key)) break;
    if (redrawPending_) form.redraw(0, form.item());
  }
  preview(kPlain);
}

void BlockEditorScreen::fieldItem(ItemForm& form, Key& key) {
  const bool drawing = form.drawing();
  switch (form.item()) {
    case 0:
      panelFrame(txt::kBlockKeys);
      base::PrintAt(17, kLabelColumn, text(txt::kBlockFieldsTitle));
      clearRow(kHelpRow);
      preview(kFieldMarkers);
      return;
    case 1:
      placeItem(drawing, key);
      break;
    case 2:
      lengthItem(drawing, key);
      break;
    default:
      expressionItem(drawing, key);
      break;
  }
  if (!drawing) actOnFieldList(key);
}

void BlockEditorScreen::placeItem(bool drawing, Key& key) {
  base::PrintAt(17, kLabelColumn, text(txt::kBlockPlace));
  if (drawing) return;
  keyHelp(kHelpRow, text(txt::kBlockFieldPlaceKeys));
  base::Kleur(base::kPairScreen, base::Shade::Inverse);
  base::PrintAt(17, kLabelColumn, text(txt::kBlockPlace));
  base::Kleur(base::kPairScreen);
  // With no fields the first key makes one.
  key = fields().empty() ? base::extendedKey(scan::kInsert) : base::ToetsLees();
  base::PrintAt(17, kLabelColumn, text(txt::kBlockPlace));
  if (base::isChar(key, base::kEnter) && !fields().empty()) {
    base::Print("   " + text(txt::kBlockMoving));
    moveLoop();
    redrawPending_ = true;
  }
}

void BlockEditorScreen::lengthItem(bool drawing, Key& key) {
  base::PrintAt(19, kLabelColumn, text(txt::kBlockFieldLength));
  const bool none = fields().empty();
  std::string value =
      none ? std::string() : std::to_string(fields()[static_cast<std::size_t>(currentField_)].WAARDEBREEDTE);
  if (value.size() > 2) value = value.substr(value.size() - 2);
  if (!drawing) keyHelp(kHelpRow, text(txt::kBlockFieldLengthKeys));
  int flags = drawing ? base::kEditShowOnly : base::kEditInverse | base::kEditFirstKeyReplaces;
  int length = 2;
  key = " <0+72> <0+80> <0+73> <0+81> ";
  base::InvoerRegel(value, flags, length, key, "  09");
  if (drawing || none) return;
  BlokRegel& field = fields()[static_cast<std::size_t>(currentField_)];
  const int typed = base::IVAL(value);
  if (typed == field.WAARDEBREEDTE) return;
  unmarkField(currentField_);
  field.WAARDEBREEDTE = std::min(typed, width() - field.POSKOLOM + 1);
  key.clear();
}

void BlockEditorScreen::expressionItem(bool drawing, Key& key) {
  base::PrintAt(21, kLabelColumn, text(txt::kBlockFieldExpression));
  if (!drawing)
    keyHelp(kHelpRow,
            text(personBlock() ? txt::kBlockPersonExpressionKeys : txt::kBlockRelationExpressionKeys));
  const bool none = fields().empty();
  std::string value =
      none ? std::string()
           : withoutTrailingBlanks(fields()[static_cast<std::size_t>(currentField_)].EXPRESSIE);
  base::Positie(22, kLabelColumn);
  int flags = (drawing ? base::kEditShowOnly : base::kEditInverse) | base::kEditCursorInLength;
  int position = static_cast<int>(kExpressionLength) | (expressionCursor_ << 8);
  key = " <0+72> <0+80> <0+73> <0+81> <0+59> <0+84> <0+104> ";
  base::InvoerRegel(value, flags, position, key);
  const int cursor = (position >> 8) & 0xFF;
  if (!none) fields()[static_cast<std::size_t>(currentField_)].EXPRESSIE = value.substr(0, kExpressionLength);
  expressionCursor_ = std::clamp(cursor, 1, static_cast<int>(kExpressionLength));
  if (drawing) return;
  const std::uint8_t code = base::scanOf(key);
  const bool nameKey = code == scan::kF1 || code == scan::kShiftF1 || code == scan::kAltF1;
  if (nameKey && !none && cursor <= static_cast<int>(kExpressionLength)) {
    chooseFieldName(code, cursor);
    key.clear();
    return;
  }
  if (!redrawPending_ && !expressionAccepted()) key.clear();
}

// What the key that ended an item does to the list: another field, a new one, one less.
void BlockEditorScreen::actOnFieldList(const Key& key) {
  const int count = static_cast<int>(fields().size());
  const auto makeCurrent = [&](int index) {
    if (count > 0 && currentField_ < count) markField(currentField_, kFieldMarker);
    currentField_ = index;
    rememberedExpression_ =
        fields().empty() ? std::string() : fields()[static_cast<std::size_t>(index)].EXPRESSIE;
    redrawPending_ = true;
  };
  if (base::isExtended(key, scan::kPageUp) && count > 0 && expressionAccepted()) {
    makeCurrent(currentField_ == 0 ? count - 1 : currentField_ - 1);
  } else if (base::isExtended(key, scan::kPageDown) && count > 0 && expressionAccepted()) {
    makeCurrent(currentField_ >= count - 1 ? 0 : currentField_ + 1);
  } else if (base::isExtended(key, scan::kInsert)) {
    if (count > 0) unmarkField(currentField_);
    if (insertField(variant_, count == 0 ? 0 : currentField_))
      makeCurrent(count == 0 ? 0 : currentField_);
    else
      beepIfEnabled();
  } else if (base::isExtended(key, scan::kDelete) && count > 0) {
    unmarkField(currentField_);
    const int before = currentField_;
    deleteField(variant_, currentField_);
    if (currentField_ != before && !fields().empty())
      rememberedExpression_ = fields()[static_cast<std::size_t>(currentField_)].EXPRESSIE;
    redrawPending_ = true;
  }
}

void BlockEditorScreen::moveLoop() {
  while (true) {
    sortFields(variant_, currentField_);
    base::Kleur(base::kPairMessage);
    markField(currentField_, kFieldMarker);
    base::Kleur(base::kPairScreen);
    const Key key = base::ToetsLees();
    if (base::isChar(key, base::kEnter) || base::isChar(key, base::kEsc)) {
      markField(currentField_, kFieldMarker);
      return;
    }
    unmarkField(currentField_);
    (void)moveField(fields()[static_cast<std::size_t>(currentField_)], base::scanOf(key), height(), width());
  }
}

void BlockEditorScreen::chooseFieldName(std::uint8_t scanCode, int cursor) {
  const bool ownFields = personBlock() || scanCode == scan::kF1;
  base::Kleur(base::kPairMessage);
  int chosen = 0;
  const int choiceTable = ownFields ? table() : engine::kPersons;
  std::string name =
      pickers::VeldKeuze(engine::fieldsOf(choiceTable), engine::layoutOf(choiceTable).fieldCount,
                         text(txt::kListChooseField), chosen, 0);
  base::Kleur(base::kPairScreen);
  std::string& expression = fields()[static_cast<std::size_t>(currentField_)].EXPRESSIE;
  if (!name.empty()) {
    if (scanCode == scan::kShiftF1)
      name = (personBlock() ? engine::FUNKTIE.VADER : engine::FUNKTIE.MAN) + name;
    if (scanCode == scan::kAltF1)
      name = (personBlock() ? engine::FUNKTIE.MOEDER : engine::FUNKTIE.VROUW) + name;
    expression = fitted(expression, static_cast<int>(kExpressionLength));
    expression.replace(static_cast<std::size_t>(cursor - 1), name.size(), name);
    expression = withoutTrailingBlanks(expression.substr(0, kExpressionLength));
    cursor += static_cast<int>(name.size());
    if (cursor > static_cast<int>(kExpressionLength)) cursor = static_cast<int>(expression.size()) + 1;
  }
  expressionCursor_ = std::min(cursor, static_cast<int>(kExpressionLength));
  redrawPending_ = true;
}

// An expression that was changed must compile before the field editor lets go of it; one
// that was put back as it was needs no check.
bool BlockEditorScreen::expressionAccepted() {
  if (fields().empty()) return true;
  BlokRegel& field = fields()[static_cast<std::size_t>(currentField_)];
  if (withoutTrailingBlanks(field.EXPRESSIE) == withoutTrailingBlanks(rememberedExpression_)) return true;
  if (compileField(field)) return true;
  beepIfEnabled();
  waitingMessage(
      10, 5, 75,
      {text(txt::kListExpressionWrong), text(txt::kListExpressionMend), text(txt::kListExpressionKept)});
  return false;
}

}  // namespace

void BlokEditor(BlockRole role, reports::BlokVorm& block, int variant) {
  BlockEditorScreen(role, block, variant).run();
}

}  // namespace tolbrix::config
