#include "config/charts/chart_editor.h"

#include <algorithm>
#include <cctype>

#include "base/io/texts.h"
#include "base/text/numbers.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "config/charts/block_editor.h"
#include "config/charts/chart_layout.h"
#include "config/charts/item_form.h"
#include "config/common/screen_support.h"
#include "reports/charts/chart_definition.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {
namespace {

using base::Key;
using reports::BLOKSCHEMA;

constexpr int kAncestorReport = 3;
constexpr int kLastItem = 7;
constexpr int kLabelColumn = 3;

std::string text(int number) {
  return base::ProgTekst(number);
}

struct SizeItem {
  int* value;
  int most;
};

class ChartEditorScreen {
 public:
  explicit ChartEditorScreen(bool ancestor) : ancestor_(ancestor) {}
  void run();

 private:
  bool across() const { return reports::isAcross(BLOKSCHEMA.SCHEMASOORT); }
  void handle(ItemForm& form, Key& key);
  void sizeItem(int item, bool drawing, Key& key);
  void lineItem(bool drawing, Key& key);
  void blockItem(int item, Key& key);
  std::optional<SizeItem> sizeOf(int item);
  int sizeLabel(int item) const;
  [[nodiscard]] bool askCopy();

  bool ancestor_;
  base::SavedScreen screen_ = base::SchermBewaar(1, 1, 25, base::kScreenColumns);
};

std::optional<SizeItem> ChartEditorScreen::sizeOf(int item) {
  auto& person = BLOKSCHEMA.PERSOONBLOK;
  auto& relation = BLOKSCHEMA.RELATIEBLOK;
  const SizeItem width{&person.BLOKBREEDTE, kMostBlockWidth}, height{&person.BLOKHOOGTE, kMostBlockHeight};
  switch (item) {
    case 1:
      return across() ? width : height;
    case 2:
      return across() ? height : width;
    case 3:
      if (ancestor_) return std::nullopt;
      return across() ? SizeItem{&relation.BLOKHOOGTE, kMostBlockHeight}
                      : SizeItem{&relation.BLOKBREEDTE, kMostBlockWidth};
    default:
      return std::nullopt;
  }
}

int ChartEditorScreen::sizeLabel(int item) const {
  switch (item) {
    case 1:
      return across() ? txt::kChartBlockWidth : txt::kChartBlockHeight;
    case 2:
      if (across()) return ancestor_ ? txt::kChartBlockHeight : txt::kChartPersonHeight;
      return ancestor_ ? txt::kChartBlockWidth : txt::kChartPersonWidth;
    default:
      return across() ? txt::kChartRelationHeight : txt::kChartRelationWidth;
  }
}

void ChartEditorScreen::run() {
  ItemForm form(kLastItem);
  Key key;
  while (true) {
    key.clear();
    handle(form, key);
    if (!form.next(form.drawing() ? base::charKey(base::kEnter) : key)) return;
  }
}

void ChartEditorScreen::handle(ItemForm& form, Key& key) {
  const int item = form.item();
  switch (item) {
    case 0:
      base::SchermHerstel(0, 0, screen_);
      keyHelp(25, text(txt::kBlockKeys));
      base::Kleur(base::kPairScreen);
      base::PrintAt(
          4, kLabelColumn,
          text(txt::kChartKindLabel) + text(across() ? txt::kChartKindAcross : txt::kChartKindDown));
      return;
    case 1:
    case 2:
    case 3:
      if (item == 3 && ancestor_) {
        key = form.passOver();
        return;
      }
      sizeItem(item, form.drawing(), key);
      return;
    case 4:
      lineItem(form.drawing(), key);
      return;
    default: {
      constexpr int kLabels[] = {txt::kChartPersonTemplate1, txt::kChartPersonTemplate2,
                                 txt::kChartRelationTemplate};
      const int row = 16 + 2 * (item - 5);
      const std::string label = text(kLabels[item - 5]);
      base::Kleur(base::kPairScreen);
      base::PrintAt(row, kLabelColumn, label);
      if (form.drawing()) return;
      base::Kleur(base::kPairScreen, base::Shade::Inverse);
      base::PrintAt(row, kLabelColumn, label);
      key = base::ToetsLees();
      base::Kleur(base::kPairScreen);
      base::PrintAt(row, kLabelColumn, label);
      if (!base::isChar(key, base::kEnter)) return;
      blockItem(item, key);
      form.redrawAfterThisItem(0, item);
      key.clear();
    }
  }
}

void ChartEditorScreen::sizeItem(int item, bool drawing, Key& key) {
  const SizeItem size = *sizeOf(item);
  const int row = 5 + 2 * item;
  base::Kleur(base::kPairScreen);
  base::PrintAt(row, kLabelColumn, text(sizeLabel(item)));
  std::string value = std::to_string(*size.value);
  value = value.size() >= 2 ? value.substr(value.size() - 2) : " " + value;
  int flags = drawing ? base::kEditShowOnly : base::kEditInverse | base::kEditFirstKeyReplaces;
  int length = 2;
  key = " <0+72> <0+80> ";
  base::InvoerRegel(value, flags, length, key, "  09");
  if (drawing) return;
  const int typed = base::IVAL(value);
  if (typed == *size.value) return;
  const int kept = std::clamp(typed, 1, size.most);
  *size.value = kept;
  BlokMatenBijwerken(BLOKSCHEMA, ancestor_);
  if (kept != typed) {
    beepIfEnabled();
    key.clear();
  }
}

void ChartEditorScreen::lineItem(bool drawing, Key& key) {
  const char yes = base::yesLetter(), no = base::noLetter();
  base::Kleur(base::kPairScreen);
  base::PrintAt(13, kLabelColumn, text(txt::kChartLinesQuestion1));
  base::PrintAt(14, kLabelColumn, text(txt::kChartLinesQuestion2));
  std::string answer(1, BLOKSCHEMA.LIJNTEKENS == kDoubleLines ? yes : no);
  int flags = drawing ? base::kEditShowOnly : base::kEditInverse | base::kEditCapitals;
  int length = 1;
  key = yesNoKeys() + "<0+72> <0+80> ";
  const int column = base::terminal().cursorColumn();
  base::InvoerRegel(answer, flags, length, key, yesNoAllowed());
  if (drawing) return;
  const auto said = yesNoAnswer(key);
  if (!said) return;
  BLOKSCHEMA.LIJNTEKENS = *said ? kDoubleLines : kSingleLines;
  base::PrintAt(14, column, std::string(1, *said ? yes : no));
  key = base::charKey(base::kEnter);
}

bool ChartEditorScreen::askCopy() {
  base::Kleur(base::kPairScreen);
  base::PrintAt(18, kLabelColumn, text(txt::kChartCopyTemplate));
  std::string answer(1, base::noLetter());
  int flags = base::kEditInverse | base::kEditCapitals;
  int length = 1;
  Key keys;
  base::InvoerRegel(answer, flags, length, keys, yesNoAllowed());
  return base::isChar(keys, base::kEnter) && base::capitalOf(answer.front()) == base::yesLetter();
}

void ChartEditorScreen::blockItem(int item, Key&) {
  auto& person = BLOKSCHEMA.PERSOONBLOK;
  if (item == 6 && askCopy()) person.VARIANTEN[1] = person.VARIANTEN[0];
  if (item == 7)
    BlokEditor(ancestor_ ? kAncestorRelation : kDescendantRelation, BLOKSCHEMA.RELATIEBLOK, 0);
  else
    BlokEditor(ancestor_ ? kAncestorPerson : kDescendantPerson, person, item - 5);
}

}  // namespace

void BlokDefinitieEditor(int report, std::string& text) {
  reports::BlokDefinitieLees(text);
  if (text.empty()) return;
  ChartEditorScreen(report == kAncestorReport).run();
  text = reports::DefinitieRecord(BLOKSCHEMA);
}

}  // namespace tolbrix::config
