// The page layout dialog's screen: the fields in the right panel, the page picture in the left
// one, and the walk of the cursor over the fields that are shown.
#include "output/dialogs/page_layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/text/numbers.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "output/destination/destination.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

using base::Key;
using F = LayoutField;

constexpr std::int32_t kWideDocumentJob = 102;
constexpr std::int32_t kWideMinimum = 80;
constexpr std::int32_t kMinimum = 40;
constexpr int kLabelColumn = 32;
constexpr int kTextEnd = 76;
constexpr int kPictureLeft = 7, kPictureRight = 23;
constexpr std::uint8_t kArrowRight = 16, kArrowLeft = 17, kArrowBoth = 18, kArrowUp = 24, kArrowDown = 25;
constexpr char kVertical = '\xB3', kHorizontal = '\xC4';

enum class Kind { Number, YesNo, Text, Confirm };

struct FieldShape {
  F field;
  int label;
  Kind kind;
  int width;     // digits of a number
  int unit = 0;  // text after a margin
};

constexpr std::array<FieldShape, kLayoutFields> kShapes{{
    {F::LeftMargin, txt::kLeftMarginLabel, Kind::Number, 3, txt::kColumnsUnit},
    {F::RightMargin, txt::kRightMarginLabel, Kind::Number, 3, txt::kColumnsUnit},
    {F::TopMargin, txt::kTopMarginLabel, Kind::Number, 3, txt::kLinesUnit},
    {F::BottomMargin, txt::kBottomMarginLabel, Kind::Number, 3, txt::kLinesUnit},
    {F::Endless, txt::kEndlessLabel, Kind::YesNo, 1},
    {F::FirstPage, txt::kFirstPageLabel, Kind::Number, 5},
    {F::LastPage, txt::kLastPageLabel, Kind::Number, 5},
    {F::Header, txt::kHeaderLabel, Kind::YesNo, 1},
    {F::HeaderText, txt::kHeaderTextLabel, Kind::Text, 0},
    {F::OwnFirstHeader, txt::kOwnHeaderLabel, Kind::YesNo, 1},
    {F::OwnFirstHeaderText, txt::kHeaderTextLabel, Kind::Text, 0},
    {F::Footer, txt::kFooterLabel, Kind::YesNo, 1},
    {F::FooterText, txt::kHeaderTextLabel, Kind::Text, 0},
    {F::OwnLastFooter, txt::kOwnFooterLabel, Kind::YesNo, 1},
    {F::OwnLastFooterText, txt::kHeaderTextLabel, Kind::Text, 0},
    {F::Distance, txt::kDistanceLabel, Kind::Number, 1},
    {F::Confirm, txt::kConfirmLayout, Kind::Confirm, 0},
}};

const FieldShape& shapeOf(F field) {
  return kShapes[static_cast<std::size_t>(field) - 1];
}

int rowOf(F field) {
  const int n = static_cast<int>(field);
  return n <= 7 ? n + 3 : n <= 16 ? n + 4 : n + 5;
}

std::string* textOf(F field) {
  switch (field) {
    case F::HeaderText:
      return &base::PAGINAKOPTEKST;
    case F::OwnFirstHeaderText:
      return &base::DOCUMENTKOPTEKST;
    case F::FooterText:
      return &base::PAGINAVOETTEKST;
    case F::OwnLastFooterText:
      return &base::DOCUMENTVOETTEKST;
    default:
      return nullptr;
  }
}

void clearArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
}

class LayoutScreen {
 public:
  explicit LayoutScreen(PageLayoutState& state) : state_(state) {
    for (const auto& shape : kShapes)
      if (shape.kind != Kind::Text && shape.kind != Kind::Confirm)
        labelWidth_ = std::max(labelWidth_, base::ProgTekst(shape.label).size());
  }

  // Runs the dialog; false after Esc.
  bool run(PageLayout& layout) {
    F cursor = F::Confirm;
    bool upward = false;
    bool redraw = true;
    for (;;) {
      state_.correct();
      if (toldOfMarginChange()) redraw = true;
      if (redraw)
        drawAll();
      else
        drawPicture(false);
      redraw = false;
      while (!state_.visible(cursor)) {
        state_.passHidden(cursor);
        cursor = step(cursor, upward);
      }
      const Key key = edit(cursor, redraw);
      if (base::isChar(key, base::kEsc)) return false;
      if (cursor == F::Confirm && base::isChar(key, base::kEnter)) {
        state_.confirm(layout);
        return true;
      }
      upward = base::isExtended(key, base::scan::kUp);
      const bool stay = base::isChar(key, '+') || base::isChar(key, '-') || redraw;
      if (!stay) cursor = step(cursor, upward);
    }
  }

 private:
  // Tells why a margin is not what was typed or stored; true when a notice was shown.
  bool toldOfMarginChange() {
    const std::optional<MarginNotice> notice = state_.takeNotice();
    if (!notice) return false;
    std::vector<std::string> lines = {base::ProgTekst(txt::kMarginsLeftNoRoom)};
    // A margin made to fit may leave the text only a line or a few columns: the user is told how many.
    if (notice->kind == MarginNotice::Kind::MadeToFit)
      lines = {base::ProgTekst(txt::kMarginLeavesTooLittle),
               base::ProgTekst(txt::kMarginMadeToFit) + std::to_string(notice->value),
               base::ProgTekst(notice->lines ? txt::kLinesLeftForText : txt::kColumnsLeftForText) +
                   std::to_string(notice->room)};
    lines.insert(lines.end(), {"", base::ProgTekst(txt::kPressAKey)});
    (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
    return true;
  }

  static F step(F field, bool upward) {
    int n = static_cast<int>(field) + (upward ? -1 : 1);
    if (n < 1) n = kLayoutFields;
    if (n > kLayoutFields) n = 1;
    return static_cast<F>(n);
  }

  std::string label(F field) const {
    std::string text = base::ProgTekst(shapeOf(field).label);
    const Kind kind = shapeOf(field).kind;
    if (kind != Kind::Text && text.size() < labelWidth_) text.append(labelWidth_ - text.size(), ' ');
    return text + " ";
  }

  int valueColumn(F field) const { return kLabelColumn + static_cast<int>(label(field).size()); }

  std::string shownValue(F field) const {
    const FieldShape& shape = shapeOf(field);
    if (shape.kind == Kind::YesNo) return state_.switchOn(field) ? base::JA : base::NEE;
    if (shape.kind == Kind::Text) return *textOf(field);
    const std::int32_t v = state_.value(field);
    const bool blank = (field == F::FirstPage && v == 0) || (field == F::LastPage && v >= kNoLastPage);
    return TekstRechts(blank ? std::string{} : std::to_string(v), shape.width);
  }

  void drawField(F field) {
    const int row = rowOf(field);
    base::PrintAt(row, kLabelColumn, std::string(kTextEnd - kLabelColumn + 1, ' '));
    if (!state_.visible(field)) return;
    if (field == F::Confirm) return drawConfirm(false);
    base::Kleur(0, base::Shade::Hotkey);
    base::PrintAt(row, kLabelColumn, label(field));
    base::normalColour();
    const FieldShape& shape = shapeOf(field);
    std::string value = shownValue(field);
    if (shape.kind == Kind::Text)
      value = value.substr(0, static_cast<std::size_t>(kTextEnd - valueColumn(field) + 1));
    base::PrintAt(row, valueColumn(field), value);
    if (shape.unit != 0)
      base::PrintAt(row, valueColumn(field) + shape.width + 2, base::ProgTekst(shape.unit));
  }

  void drawConfirm(bool onCursor) {
    const std::string text = " " + trimmedText(base::ProgTekst(txt::kConfirmLayout)) + " ";
    if (onCursor) base::inverseColour();
    base::PrintAt(rowOf(F::Confirm), 55 - static_cast<int>(text.size()) / 2, text);
    base::normalColour();
  }

  static std::string trimmedText(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
  }

  void drawAll() {
    clearArea();
    base::Kleur(base::kPairMessage);
    base::KaderTeken(3, 30, 23, 78, base::kFrameDouble);
    base::PrintAt(21, 30, std::string(1, '\xC7') + std::string(47, '\xC4') + '\xB6');
    for (int n = 1; n <= kLayoutFields; ++n) drawField(static_cast<F>(n));
    drawPicture(true);
  }

  // Edits the field; the key that ended it. redraw is set when a switch changed.
  Key edit(F field, bool& redraw) {
    const FieldShape& shape = shapeOf(field);
    base::Kleur(base::kPairMessage);
    if (shape.kind == Kind::Confirm) {
      drawConfirm(true);
      const Key key = base::ToetsLees();
      drawConfirm(false);
      return key;
    }
    const int row = rowOf(field);
    base::Positie(row, valueColumn(field));
    std::string value = shownValue(field);
    Key keys = " <0+72> <0+80> ";
    int flags = base::kEditInverse;
    int length = shape.width;
    std::string allowed;
    if (shape.kind == Kind::Number) {
      keys += "+ - ";
      flags |= base::kEditFirstKeyReplaces;
      allowed = "09";
    } else if (shape.kind == Kind::YesNo) {
      flags |= base::kEditCapitals | base::kEditFirstKeyReplaces;
      allowed = base::JA + base::JA + base::NEE + base::NEE;
    } else {
      length = kTextEnd - valueColumn(field) + 1;
      flags |= base::kEditScrolling;
    }
    base::InvoerRegel(value, flags, length, keys, allowed);
    apply(field, value, keys, redraw);
    drawField(field);
    return keys;
  }

  void apply(F field, const std::string& value, const Key& key, bool& redraw) {
    switch (shapeOf(field).kind) {
      case Kind::Number: {
        const Step step = base::isChar(key, '+')   ? Step::Plus
                          : base::isChar(key, '-') ? Step::Minus
                                                   : Step::Typed;
        if (step == Step::Typed && value.find_first_not_of(' ') == std::string::npos) {
          state_.setNumber(field, step, field == F::LastPage ? kNoLastPage : 0);
        } else {
          state_.setNumber(field, step, base::LVAL(value));
        }
        return;
      }
      case Kind::YesNo:
        if (value == base::JA || value == base::NEE) redraw = state_.setSwitch(field, value == base::JA);
        return;
      case Kind::Text:
        *textOf(field) = value;
        return;
      case Kind::Confirm:
        return;
    }
  }

  void put(int row, int column, std::uint8_t glyph) { base::ScreenCharPutAt(row, column, glyph); }

  void marginMark(int row, std::int32_t value) {
    base::PrintAt(row, 14, TekstRechts(std::to_string(value), 2) + " ");
    put(row, 17, kArrowBoth);
  }

  void drawPicture(bool whole) {
    const base::ColourGuard colour;
    base::Kleur(base::kPairScreen);
    base::PrintAt(4, 3, TekstCentreren(base::ProgTekst(txt::kPagePictureTitle), 25));
    base::Kleur(base::kPairMessage);
    if (whole) base::KaderTeken(6, 3, 21, 27, base::kFrameClear);
    const PageLayout& w = state_.working();
    if (state_.endless()) {
      base::KaderTeken(6, kPictureLeft, 21, kPictureRight, -101);
      for (const int column : {kPictureLeft, kPictureRight}) {
        base::PrintAt(6, column, std::string(1, kVertical));
        base::PrintAt(21, column, std::string(1, kVertical));
      }
    } else {
      int top = 6, bottom = 21;
      const std::string inner(static_cast<std::size_t>(kPictureRight - kPictureLeft + 1), ' ');
      if (w.KOPVOETKEUZE & (kPageHeader | kOwnFirstHeader)) {
        base::PrintAt(7, kPictureLeft, TekstCentreren(base::ProgTekst(txt::kPictureHeader), 17));
        top = 8;
      }
      if (w.KOPVOETKEUZE & (kPageFooter | kOwnLastFooter)) {
        base::PrintAt(20, kPictureLeft, TekstCentreren(base::ProgTekst(txt::kPictureFooter), 17));
        bottom = 19;
      }
      base::KaderTeken(top + 1, kPictureLeft, bottom - 1, kPictureRight, -1111);
      put(top + 2, 20, kArrowUp);
      for (int row = top + 3; row <= bottom - 3; ++row) base::PrintAt(row, 20, std::string(1, kVertical));
      put(bottom - 2, 20, kArrowDown);
      base::PrintAt(top + 7, 19, std::to_string(state_.usableLines()) + " ");
      marginMark(6, w.BOVENMARGE);
      if (top == 8) marginMark(8, state_.distance());
      if (bottom == 19) marginMark(19, state_.distance());
      marginMark(21, w.ONDERMARGE);
    }
    const int widthRow =
        (state_.endless() ? 6 : (w.KOPVOETKEUZE & (kPageHeader | kOwnFirstHeader) ? 8 : 6)) + 3;
    put(widthRow, 8, kArrowLeft);
    base::PrintAt(widthRow, 9, std::string(13, kHorizontal));
    put(widthRow, 22, kArrowRight);
    base::PrintAt(widthRow, 12, std::to_string(state_.usableWidth()) + std::string(1, kHorizontal));
    base::PrintAt(14, 4, TekstRechts(std::to_string(w.LINKERMARGE), 2));
    base::PrintAt(14, 25, TekstRechts(std::to_string(w.RECHTERMARGE), 2));
    for (const int column : {3, 24}) {
      put(15, column, kArrowLeft);
      base::PrintAt(15, column + 1, std::string(2, kHorizontal));
      put(15, column + 3, kArrowRight);
    }
  }

  PageLayoutState& state_;
  std::size_t labelWidth_ = 0;
};

}  // namespace

void PaginaIndeling(PageLayout& layout, bool pageRange) {
  const std::int32_t minimum = base::CHAINSTATUS == kWideDocumentJob ? kWideMinimum : kMinimum;
  PageLayoutState state(APPARAAT, pageRange, minimum);
  if (!state.shown()) {
    layout = withStoredTexts(state.working());
    return;
  }
  LayoutScreen screen(state);
  const bool confirmed = screen.run(layout);
  if (!confirmed) {
    layout.LINKERMARGE = -1;
    layout.EERSTEPAGINA = state.working().EERSTEPAGINA;
    layout.LAATSTEPAGINA = state.working().LAATSTEPAGINA;
  }
  clearArea();
}

bool pagedDestination() {
  return !APPARAAT.NAARSCHERM && APPARAAT.SOORT != DeviceKind::Viewer &&
         UITVOERAPPARAAT != Destination::Viewer;
}

bool pageLayoutAccepted(bool pageRange) {
  if (!pagedDestination()) return true;
  PaginaIndeling(PAGINAINDELING, pageRange);
  return PAGINAINDELING.LINKERMARGE != -1;
}

}  // namespace tolbrix::output
