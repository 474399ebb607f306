#include "exchange/gd/gd_screens.h"

#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/field_line.h"
#include "exchange/linking_screen.h"
#include "exchange/module_entry.h"
#include "texts/tq_gd.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::gd {

void tellFailure(int first, std::string_view what) {
  exchange::tellFailure(first, what, txt::kPressAKey, base::kMessageBeep | base::kMessageCentred);
}

void drawDialogueWindow(int top, int bottom, int title, int ruleRow) {
  constexpr int kLeft = 5, kRight = 76;
  base::Kleur(base::kPairMessage);
  base::VensterTeken(top, kLeft, bottom, kRight, base::kFrameDouble, base::ProgTekst(title),
                     base::kTitleInverse | base::kTitlePadded);
  std::string rule(1, static_cast<char>(199));
  rule.append(kRight - kLeft - 1, static_cast<char>(196)).push_back(static_cast<char>(182));
  base::PrintAt(ruleRow, kLeft, rule);
}

void drawButton(int row, int text, bool selected) {
  const std::string label = base::ProgTekst(text);
  if (selected) base::inverseColour();
  base::PrintAt(row, 39 - static_cast<int>(label.size()) / 2, " " + label + " ");
  base::Kleur(base::kPairMessage);
}

void drawRunWindow(int title, int keys, int style) {
  base::Kleur(base::kPairScreen);
  base::VensterTeken(3, 3, 7, 78, style, base::ProgTekst(title), base::kTitleInverse | base::kTitlePadded);
  writeKeyRow(keys);
}

void TableBars::draw() {
  constexpr int kNameColumn = 5;
  for (const int table : {engine::kPersons, engine::kRelations}) {
    const std::string name = engine::TabelNaam(table, 2, engine::kNamePadded) + " ";
    base::PrintAt(table + 4, kNameColumn, name);
    columns_[static_cast<std::size_t>(table)] = kNameColumn + static_cast<int>(name.size());
    start(table);
  }
  start(engine::kPersons);
}

void TableBars::start(int table) const {
  constexpr int kBarEnd = 77;
  const int column = columns_[static_cast<std::size_t>(table)];
  if (column > 0) base::Voortgangsbalk(table + 4, column, kBarEnd - column, 0, 0, base::kBarStart);
}

std::string recordLabel(std::int32_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() > width) digits.erase(0, digits.size() - width);
  return std::string(width - digits.size(), ' ') + digits;
}

ItemSide personSide() {
  return {engine::kPersons, kPersonItemCount, txt::kGdPersonItem1 - 1};
}

ItemSide relationSide() {
  return {engine::kRelations, kRelationItemCount, txt::kGdRelationItem1 - 1};
}

std::vector<int> offeredFields(int table) {
  const auto& b = engine::BESTAND;
  std::vector<int> fields;
  for (int f = 1; f <= engine::layoutOf(table).fieldCount; ++f) {
    const int role = table == engine::kRelations ? -f : f;
    const bool apart = table == engine::kRelations
                           ? role == b.VELDRELATIERECORD || role == b.VELDMAN || role == b.VELDVROUW
                           : role == b.VELDPERSOONRECORD || role == b.VELDVADER || role == b.VELDMOEDER;
    if (!apart) fields.push_back(f);
  }
  return fields;
}

LinkList fieldList(int table, const std::vector<int>& fields) {
  LinkList list;
  list.path = engine::STAMFILE;
  list.title = " " + base::ProgTekst(txt::kTargetFieldsHeading);
  for (const int f : fields)
    list.lines.push_back(" " + VeldTypeRegel(f, engine::fieldsOf(table)[static_cast<std::size_t>(f)]));
  return list;
}

LinkList itemList(const ItemSide& side, std::string_view file) {
  LinkList list;
  const auto dot = file.find_last_of('.');
  const auto slash = file.find_last_of('\\');
  list.path = std::string(dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                              ? file.substr(0, dot)
                              : file);
  list.title = base::ProgTekst(txt::kGdItemsTitle);
  for (int g = 1; g <= side.count; ++g) list.lines.push_back(" " + base::ProgTekst(side.nameTexts + g));
  return list;
}

bool linkedOnScreen(const LinkList& left, const LinkList& right, FieldLinks& links, int heading) {
  clearWorkArea();
  base::PrintAt(3, 3, base::ProgTekst(heading));
  base::PrintAt(4, 3, base::ProgTekst(txt::kGdLinkHelp1));
  base::PrintAt(5, 3, base::ProgTekst(txt::kGdLinkHelp2));
  writeKeyRow(txt::kGdLinkKeys);
  const LinkingResult result = KoppelScherm(left, right, links);
  clearWorkArea();
  return result != LinkingResult::Left;
}

std::vector<int> namedFields(int first, int count) {
  std::vector<int> fields;
  for (int g = 1; g <= count; ++g) {
    const std::string name = engine::fieldText(base::ProgTekst(first + g));
    fields.push_back(name.empty() ? 0 : engine::VeldNummer(name));
  }
  return fields;
}

ImportDateWords importDateWords() {
  return {base::ProgTekst(txt::kGdWordAbout), base::ProgTekst(txt::kGdWordBefore),
          base::ProgTekst(txt::kGdWordAfter), base::ProgTekst(txt::kGdWordRange)};
}

ExportDateWords exportDateWords() {
  ExportDateWords words;
  for (int i = 0; i < 4; ++i) {
    words.words[static_cast<std::size_t>(i)] = base::ProgTekst(txt::kGdExportWordAbout + i);
    words.letters[static_cast<std::size_t>(i)] = base::ProgTekst(txt::kGdExportLetterAbout + i);
  }
  return words;
}

}  // namespace tolbrix::exchange::gd
