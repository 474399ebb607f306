#include "records/view/record_view.h"

#include <algorithm>
#include <cstdlib>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "pickers/record_sheet.h"
#include "records/history.h"
#include "records/screens.h"
#include "records/view/family.h"
#include "records/view/family_drawing.h"
#include "records/view/info_lines.h"
#include "records/view/linking.h"
#include "texts/tq_main.h"

namespace tolbrix::records {

std::int32_t RecordBeeld(std::int32_t& person, std::int32_t& marriage, std::int32_t flags) {
  view::RecordView recordView(person, marriage, flags);
  const std::int32_t result = recordView.run();
  person = recordView.person();
  marriage = recordView.marriage();
  return result;
}

}  // namespace tolbrix::records

namespace tolbrix::records::view {
namespace {

using engine::kPersons;
using engine::kRelations;
namespace scan = base::scan;

constexpr int kRecordViewScreen = 3;  // SCHERMNUMMER while the view runs
constexpr int kTitleFlags = base::kTitleFrameSingle | base::kTitleLowerAtCurrent;
constexpr int kSeparatorRow = 13;
constexpr int kHistoryForwardScan = 224;
constexpr int kNumberFieldFlags = base::kEditCursorAtEnd | base::kEditInverse | base::kEditPadded;
constexpr int kNumberFieldLength = 7;
constexpr int kSortIndexWhenNoneCurrent = 8;
constexpr int kRecordNumberPrompt = 555;  // shared with the record list, which defines it

const engine::TabelType& tabel(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)];
}

// The person the view starts on: the one asked for while it lives, else the first living one.
RecordNumber livingStart(RecordNumber person) {
  if (isLivingRecord(kPersons, person)) return person;
  if (const RecordNumber first = firstInSortOrder(kPersons); isLivingRecord(kPersons, first)) return first;
  for (RecordNumber record = 1; record <= tabel(kPersons).AANTALRECORDS; ++record)
    if (isLivingRecord(kPersons, record)) return record;
  return person;
}

void openSortIndexes() {
  for (const int table : {kRelations, kPersons}) {
    if (table > engine::BESTAND.AANTALTABELLEN || engine::sortIndexOpen(table)) continue;
    const int current = tabel(table).HUIDIGEINDEX;
    engine::SortIndexOpenen(table, current != 0 ? current : kSortIndexWhenNoneCurrent);
  }
}

enum class KeyKind { Text, Scan, Character, FunctionKey, Digit };
struct KeySpec {
  KeyKind kind;
  int value = 0;
};

int functionKeyNumber(const base::Key& key) {
  const int code = base::scanOf(key);
  if (code >= scan::kF1 && code <= scan::kF10) return code - scan::kF1 + 1;
  if (code == scan::kF11) return 11;
  if (code == scan::kF12) return 12;
  return 0;
}

}  // namespace

struct RecordView::Binding {
  KeySpec key;
  After (RecordView::*run)(const base::Key&);
};

RecordView::RecordView(RecordNumber person, RecordNumber marriage, std::int32_t flags)
    : readOnly_((flags & kViewReadOnly) != 0),
      historyTable_((flags & kViewOnMarriage) != 0 ? kRelations : kPersons) {
  base::PROGRAMMAINFO.SCHERMNUMMER = kRecordViewScreen;
  for (const Command command : {Command::Father, Command::Mother, Command::Children, Command::Sheet,
                                Command::Edit, Command::Partner, Command::External, Command::ExternalAgain,
                                Command::SortSearch, Command::Actions, Command::Delete, Command::Mark})
    keys_[static_cast<std::size_t>(static_cast<int>(command) - 700)] =
        base::ToetsCodes(base::ProgTekst(static_cast<int>(command)));
  if (!INFOREGELS.loaded || INFOREGELS.lines.empty()) InfoRegelsLaden();
  openSortIndexes();
  view_.person = livingStart(person);
  view_.marriage = marriage;
  view_.startOnMarriage = (flags & kViewOnMarriage) != 0;
  view_.focus.column = kChooseFocusAnew;
  view_.partnerHint = kHintFromMarriage;
}

std::int32_t RecordView::run() {
  while (true) {
    loadFamily();
    const After after = keyLoop();
    if (after == After::Leave) break;
    if (after == After::Reload) view_.focus.column = kChooseFocusAnew;
    if (view_.partnerHint == kHintFromMarriage) view_.partnerHint = kFirstMarriage;
  }
  base::PROGRAMMAINFO.SCHERMNUMMER = 0;
  return result_;
}

bool RecordView::matches(Command command, const base::Key& key) const {
  const std::string& decoded = keys_[static_cast<std::size_t>(static_cast<int>(command) - 700)];
  return !decoded.empty() && key == decoded;
}

void RecordView::beep() const {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void RecordView::drawBackground() {
  base::Kleur(base::kPairScreen);
  if (pickers::BLADOPSCHERM == kRecordViewBackground) return;
  base::SchermBreedte(base::kScreenColumns, base::SYSINFO.INITREGELS, 0);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  base::StatusRegel(base::ProgTekst(txt::kRecordViewTitle), kTitleFlags);
  base::PrintAt(kSeparatorRow, 1, "\xC3" + std::string(78, '\xC4') + "\xB4");
  shownHint_.clear();
  pickers::BLADOPSCHERM = kRecordViewBackground;
}

void RecordView::loadFamily() {
  drawBackground();
  view_.chosenPartner = 1;
  view_.selectedChild = 1;
  startFamily(view_);
  base::KaderTeken(kFamilyTop, 2, kFamilyBottom, kLastColumn, base::kFrameClear);
  (void)HistoryPush(historyTable_, Shown::View, view_.person);
  OudersLaden(view_);
  PartnersKinderenLaden(view_);
  placeFocus(view_);
  OudersTekenen(view_);
  PartnersTekenen(view_);
}

void RecordView::showHint() {
  const bool main = onMainPerson(view_);
  const auto text = readOnly_ ? (main ? txt::kViewHintMainReadOnly : txt::kViewHintOtherReadOnly)
                              : (main ? txt::kViewHintMain : txt::kViewHintOther);
  const std::string hint = base::ProgTekst(text);
  if (hint == shownHint_) return;
  const int row = base::SYSINFO.INITREGELS;
  base::PrintAt(row, 1, std::string(base::kScreenColumns, ' '));
  base::Positie(row, 2);
  base::TekstSneltoets(hint);
  shownHint_ = hint;
}

void RecordView::showFocusedInfo() {
  const Focused focused = focusedRecord(view_);
  const bool marriage = focused.table == kRelations;
  RecordNumber& shown = marriage ? view_.shownMarriage : view_.shownPerson;
  if (focused.record == shown && !(marriage && focused.record == 0)) return;
  if (focused.record > 0 || !marriage) engine::RecordLees(focused.table, focused.record);
  view_.shownPerson = view_.shownMarriage = 0;
  if (InfoRegelsTekenen(focused.table, focused.record)) shown = focused.record;
}

base::Key RecordView::readKey() {
  const base::ResizeEndsKeyWait fitsAtOnce;
  return base::ToetsLees();
}

RecordView::After RecordView::keyLoop() {
  while (true) {
    showHint();
    showFocusedInfo();
    if (followFocus(view_)) PartnersTekenen(view_);
    view_.couple = chosenCouple(view_);
    base::Kleur(0, base::Shade::Inverse);
    CursorCelTekenen(view_);
    base::Key key = readKey();
    if (key == base::screenResized()) {
      pickers::BLADOPSCHERM = 0;  // the background is drawn again in the rows left
      return After::ReloadHere;
    }
    base::Kleur(0, base::Shade::Hotkey);
    CursorCelTekenen(view_);
    if (base::isCharacter(key)) key = base::UPCASE(key);
    if (const After after = dispatch(key); after != After::Stay) return after;
  }
}

RecordView::After RecordView::dispatch(const base::Key& key) {
  using K = KeyKind;
  static constexpr Binding kBindings[] = {
      {{K::Character, base::kBackspace}, &RecordView::historyStep},
      {{K::Scan, kHistoryForwardScan}, &RecordView::historyStep},
      {{K::Scan, scan::kAltBackspace}, &RecordView::historyStep},
      {{K::Text, static_cast<int>(Command::Actions)}, &RecordView::actions},
      {{K::Scan, scan::kAltUp}, &RecordView::toGrandparents},
      {{K::Text, static_cast<int>(Command::Father)}, &RecordView::toParent},
      {{K::Text, static_cast<int>(Command::Mother)}, &RecordView::toParent},
      {{K::Text, static_cast<int>(Command::Children)}, &RecordView::intoChildren},
      {{K::Text, static_cast<int>(Command::Partner)}, &RecordView::toPartner},
      {{K::Text, static_cast<int>(Command::Sheet)}, &RecordView::recordCommand},
      {{K::Text, static_cast<int>(Command::External)}, &RecordView::recordCommand},
      {{K::Text, static_cast<int>(Command::ExternalAgain)}, &RecordView::recordCommand},
      {{K::Text, static_cast<int>(Command::Edit)}, &RecordView::recordCommand},
      {{K::Text, static_cast<int>(Command::Mark)}, &RecordView::recordCommand},
      {{K::Character, ' '}, &RecordView::recordCommand},
      {{K::Text, static_cast<int>(Command::Delete)}, &RecordView::recordCommand},
      {{K::Character, base::kEnter}, &RecordView::enter},
      {{K::Character, base::kEsc}, &RecordView::escape},
      {{K::Text, static_cast<int>(Command::SortSearch)}, &RecordView::sortSearch},
      {{K::Scan, scan::kUp}, &RecordView::arrow},
      {{K::Scan, scan::kDown}, &RecordView::arrow},
      {{K::Scan, scan::kLeft}, &RecordView::arrow},
      {{K::Scan, scan::kRight}, &RecordView::arrow},
      {{K::Scan, scan::kHome}, &RecordView::arrow},
      {{K::Scan, scan::kEnd}, &RecordView::arrow},
      {{K::Scan, scan::kPageUp}, &RecordView::sortStep},
      {{K::Scan, scan::kPageDown}, &RecordView::sortStep},
      {{K::Scan, scan::kAltLeft}, &RecordView::siblings},
      {{K::Scan, scan::kAltRight}, &RecordView::siblings},
      {{K::Scan, scan::kAltDown}, &RecordView::toChosenChild},
      {{K::Character, 'N'}, &RecordView::toChosenChild},
      {{K::Scan, scan::kCtrlLeft}, &RecordView::arrow},
      {{K::Scan, scan::kCtrlRight}, &RecordView::arrow},
      {{K::Scan, scan::kCtrlUp}, &RecordView::arrow},
      {{K::Scan, scan::kCtrlDown}, &RecordView::arrow},
      {{K::FunctionKey}, &RecordView::toNumberedChild},
      {{K::Digit}, &RecordView::goToNumber},
      {{K::Character, '+'}, &RecordView::numberStep},
      {{K::Character, '-'}, &RecordView::numberStep},
  };
  const auto hit = [this, &key](const KeySpec& spec) {
    switch (spec.kind) {
      case KeyKind::Text:
        return matches(static_cast<Command>(spec.value), key);
      case KeyKind::Scan:
        return base::isExtended(key, static_cast<std::uint8_t>(spec.value));
      case KeyKind::Character:
        return base::isChar(key, static_cast<char>(spec.value));
      case KeyKind::FunctionKey:
        return functionKeyNumber(key) > 0;
      case KeyKind::Digit:
        return base::isCharacter(key) && key[0] >= '0' && key[0] <= '9';
    }
    return false;
  };
  for (const Binding& binding : kBindings)
    if (hit(binding.key)) return (this->*binding.run)(key);
  return After::Stay;
}

RecordNumber RecordView::nextMainPerson() const {
  if (view_.partnerCount() > 0 && view_.partner(1).person > 0) return view_.partner(1).person;
  if (view_.father() > 0) return view_.father();
  if (view_.mother() > 0) return view_.mother();
  return view_.childCount() > 0 ? view_.child(1).person : 0;
}

RecordView::After RecordView::makeMain(RecordNumber person, RecordNumber childToSelect, RecordNumber hint) {
  view_.person = person;
  view_.childToSelect = childToSelect;
  view_.partnerHint = hint;
  return After::Reload;
}

RecordView::After RecordView::toMarriage(RecordNumber marriage) {
  const engine::PointerPair couple = engine::IndexFileGet(kRelations, marriage);
  view_.marriage = marriage;
  const RecordNumber main = couple.first > 0 ? couple.first : couple.second;
  const RecordNumber other = couple.first > 0 ? couple.second : 0;
  view_.startOnMarriage = true;
  return makeMain(main, 0, other > 0 ? other : kUnrecorded);
}

RecordView::After RecordView::historyStep(const base::Key& key) {
  const bool back = base::isChar(key, base::kBackspace);
  const RecordNumber record = back ? HistoryBack(historyTable_) : HistoryForward(historyTable_);
  if (record <= 0 || record > tabel(kPersons).AANTALRECORDS) return After::Stay;
  const Shown kind = HistoryKind(historyTable_);
  if (kind == Shown::ListChoice || kind == Shown::ListForm) {
    result_ = static_cast<std::int32_t>(kind);
    return After::Leave;
  }
  // A visit to a record deleted since is passed over.
  if (kind != Shown::View || !isLivingRecord(kPersons, record)) return After::Stay;
  return makeMain(record, 0, kHintFromMarriage);
}

RecordView::After RecordView::actions(const base::Key&) {
  return readOnly_ ? After::Stay : actionMenu();
}

RecordView::After RecordView::toGrandparents(const base::Key&) {
  const RecordNumber father = view_.father(), mother = view_.mother();
  const bool fathersLineEnds = (view_.grandparents & (kFathersFather | kFathersMother)) == 0;
  const bool mothersLineGoesOn = (view_.grandparents & (kMothersFather | kMothersMother)) != 0;
  const bool toMother = mother > 0 && (father <= 0 || (fathersLineEnds && mothersLineGoesOn));
  const RecordNumber parent = toMother ? mother : father;
  if (parent <= 0) return After::Stay;
  const RecordNumber other = toMother ? father : mother;
  return makeMain(parent, view_.person, other > 0 ? other : kUnrecorded);
}

RecordView::After RecordView::toParent(const base::Key& key) {
  const bool father = matches(Command::Father, key);
  const RecordNumber parent = father ? view_.father() : view_.mother();
  const RecordNumber other = father ? view_.mother() : view_.father();
  if (parent <= 0) return After::Stay;
  return makeMain(parent, view_.person, other > 0 ? other : kUnrecorded);
}

RecordView::After RecordView::intoChildren(const base::Key&) {
  if (view_.childCount() > 0 && view_.focus.row != kChildRow) {
    view_.columnBeforeChildren = view_.focus.column;
    view_.focus = {kChildRow, std::max(view_.selectedChild, 1)};
  }
  return After::Stay;
}

RecordView::After RecordView::toPartner(const base::Key&) {
  const RecordNumber partner = view_.side == kLeft ? view_.couple.woman : view_.couple.man;
  if (partner <= 0) return After::Stay;
  view_.marriage = 0;
  return makeMain(partner, 0, view_.person);
}

RecordView::After RecordView::recordCommand(const base::Key& key) {
  if (matches(Command::Sheet, key)) return recordSheet();
  if (matches(Command::External, key)) return externalPrograms(0);
  if (matches(Command::ExternalAgain, key)) return externalPrograms(1);
  if (matches(Command::Edit, key)) return readOnly_ ? After::Stay : edit();
  if (matches(Command::Delete, key)) return readOnly_ ? After::Stay : remove();
  if (keys_[static_cast<std::size_t>(static_cast<int>(Command::Mark) - 700)].empty()) return After::Stay;
  return mark();
}

RecordView::After RecordView::enter(const base::Key&) {
  const auto [row, column] = view_.focus;
  if (row == kChildRow) {
    if (column < 1 || column > view_.childCount()) return After::Stay;
    return makeMain(view_.child(column).person, 0, kHintFromMarriage);
  }
  if (column == kMarks) return After::Stay;
  const RecordNumber person = view_.grid.record(row, column);
  if (onMainPerson(view_)) {
    if (tabel(kPersons).SORTVOLGNR == 0) {
      beep();
      return After::Stay;
    }
    view_.marriage = view_.couple.marriage;
    base::KEYBUFFER.prepend(std::string(1, base::kEnter));
    return After::Leave;
  }
  if (person <= 0) return After::Stay;
  if (row == kParentsRow) {
    const RecordNumber other = view_.grid.record(kParentsRow, -column);
    return makeMain(person, view_.person, other != 0 ? other : kUnrecorded);
  }
  const RecordNumber hint = view_.grid.record(kMainRow, -column);
  return makeMain(person, view_.childToSelect, hint != 0 ? hint : kUnrecorded);
}

RecordView::After RecordView::escape(const base::Key&) {
  view_.marriage = view_.couple.marriage;
  return After::Leave;
}

RecordView::After RecordView::sortSearch(const base::Key&) {
  const Focused focused = focusedRecord(view_);
  if (focused.record > 0) engine::RecordLees(focused.table, focused.record);
  const auto table = static_cast<std::size_t>(focused.table);
  std::string definition =
      engine::CURRENT_GENEALOGY.sort[table][static_cast<std::size_t>(tabel(focused.table).HUIDIGEINDEX)];
  const std::int32_t position =
      SorteerSleutelZoek(definition, focused.table, tabel(focused.table).SORTAANTAL);
  base::Kleur(base::kPairScreen);
  pickers::BLADOPSCHERM = 0;
  if (position <= 0) return After::ReloadHere;
  const RecordNumber record = engine::TQsortIndexGet(focused.table, position);
  if (record <= 0) return After::ReloadHere;
  if (focused.table == kRelations) return toMarriage(record);
  return makeMain(record, 0, kHintFromMarriage);
}

RecordView::After RecordView::arrow(const base::Key& key) {
  static constexpr struct {
    std::uint8_t scan;
    Arrow arrow;
  } kArrows[] = {{scan::kUp, Arrow::Up},
                 {scan::kDown, Arrow::Down},
                 {scan::kLeft, Arrow::Left},
                 {scan::kRight, Arrow::Right},
                 {scan::kHome, Arrow::Home},
                 {scan::kEnd, Arrow::End},
                 {scan::kCtrlLeft, Arrow::CtrlLeft},
                 {scan::kCtrlRight, Arrow::CtrlRight},
                 {scan::kCtrlUp, Arrow::CtrlUp},
                 {scan::kCtrlDown, Arrow::CtrlDown}};
  for (const auto& [code, arrow] : kArrows)
    if (base::isExtended(key, code)) moveFocus(view_, arrow);
  return After::Stay;
}

RecordView::After RecordView::sortStepOver(int table, int direction) {
  const std::int32_t position = tabel(table).SORTVOLGNR;
  const std::int32_t count = tabel(table).SORTAANTAL;
  const bool possible = direction < 0 ? position > 1 && position <= count : position > 0 && position < count;
  if (!possible) {
    beep();
    return After::Stay;
  }
  const RecordNumber record = engine::TQsortIndexGet(table, position + direction);
  if (record <= 0) return After::Stay;
  if (table == kRelations) return toMarriage(record);
  return makeMain(record, 0, kHintFromMarriage);
}

RecordView::After RecordView::sortStep(const base::Key& key) {
  const int direction = base::isExtended(key, scan::kPageUp) ? -1 : 1;
  if (onMainPerson(view_)) return sortStepOver(kPersons, direction);
  if (!onMarriageRowMark(view_)) return After::Stay;
  if (view_.couple.marriage <= 0) {
    beep();
    return After::Stay;
  }
  return sortStepOver(kRelations, direction);
}

RecordView::After RecordView::siblings(const base::Key& key) {
  if (!onMainPerson(view_) || (view_.father() <= 0 && view_.mother() <= 0)) return After::Stay;
  const std::vector<RecordNumber> all = engine::RelatieZoek(kPersons, std::max(view_.father(), 0),
                                                            std::max(view_.mother(), 0), engine::kSortByDate)
                                            .records;
  const auto here = std::find(all.begin(), all.end(), view_.person);
  if (here == all.end()) return After::Stay;
  const bool previous = base::isExtended(key, scan::kAltLeft);
  if (previous ? here == all.begin() : here + 1 == all.end()) return After::Stay;
  return makeMain(previous ? *(here - 1) : *(here + 1), 0, kHintFromMarriage);
}

RecordView::After RecordView::toChosenChild(const base::Key&) {
  if (view_.childCount() == 0) return After::Stay;
  const int chosen = std::clamp(view_.selectedChild, 1, view_.childCount());
  return makeMain(view_.child(chosen).person, 0, kHintFromMarriage);
}

RecordView::After RecordView::toNumberedChild(const base::Key& key) {
  const int n = functionKeyNumber(key);
  if (n > view_.childCount()) return After::Stay;
  return makeMain(view_.child(n).person, 0, kHintFromMarriage);
}

RecordView::After RecordView::goToNumber(const base::Key& key) {
  const int row = base::SYSINFO.INITREGELS;
  std::string number = key;
  {
    const base::ScreenGuard bottom(row, 1, row, base::kScreenColumns);
    base::PrintAt(row, 1, std::string(base::kScreenColumns, ' '));
    base::PrintAt(row, 2, base::ProgTekst(kRecordNumberPrompt));
    int flags = kNumberFieldFlags;
    int length = kNumberFieldLength;
    base::Key keys;
    base::InvoerRegel(number, flags, length, keys, "09");
    if (base::isChar(keys, base::kEsc)) return After::Stay;
  }
  const RecordNumber record = std::atoi(number.c_str());
  const bool onMark = view_.focus.column == kMarks && view_.focus.row != kChildRow;
  const int table = onMark ? kRelations : kPersons;
  if (!isLivingRecord(table, record)) {
    beep();
    return After::Stay;
  }
  if (onMark) return toMarriage(record);
  return makeMain(record, 0, kHintFromMarriage);
}

RecordView::After RecordView::numberStep(const base::Key& key) {
  const int direction = base::isChar(key, '+') ? 1 : -1;
  int table = kPersons;
  RecordNumber from = view_.person;
  if (onMarriageRowMark(view_)) {
    table = kRelations;
    from = view_.couple.marriage;
  } else if (!onMainPerson(view_)) {
    return After::Stay;
  }
  const RecordNumber record = from + direction;
  if (from <= 0 || record < 1 || record > tabel(table).AANTALRECORDS) {
    beep();
    return After::Stay;
  }
  engine::RecordLees(table, record);
  if (engine::RecordGewist(table)) {
    beep();
    return After::Stay;
  }
  if (table == kRelations) return toMarriage(record);
  return makeMain(record, 0, kHintFromMarriage);
}

}  // namespace tolbrix::records::view
