// The record commands of the view: the action menu that enters and links relatives, editing,
// deleting and marking the record under the focus, its record sheet and its outside programs.
#include <algorithm>
#include <optional>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "pickers/record_sheet.h"
#include "records/outside_programs.h"
#include "records/screens.h"
#include "records/view/family.h"
#include "records/view/info_lines.h"
#include "records/view/linking.h"
#include "records/view/record_view.h"
#include "texts/tq_main.h"

namespace tolbrix::records::view {
namespace {

using engine::kPersons;
using engine::kRelations;
using After = RecordView::After;

constexpr int kMenuRow = 8, kMenuLeftColumn = 20, kMenuRightColumn = 60;
constexpr int kMenuFlags =
    base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuSaveScreen | base::kMenuTitleInverse;
constexpr std::int32_t kPickFromList = kListChoose;
constexpr int kMarkedOneByOneText = 436;
constexpr int kSheetFlags = pickers::kSheetShow;

// The ways RecordInvoer is asked to enter a record.
enum EntryMode : std::int32_t {
  kChangeWithForm = 0,
  kNewEmpty = 0x400,
  kNewPrepared = 0x700,
  kNewPreparedSexFixed = 0x704,
  kWriteWithoutForm = 0x800,
};

const engine::BestandType& bestand() {
  return engine::BESTAND;
}

std::string letter(char c) {
  return std::string(1, c);
}

void beep() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

bool entered(int table, RecordNumber record, std::int32_t mode) {
  std::int32_t written = 0;
  RecordInvoer(table, record, mode, written);
  return written != 0;
}

// A person chosen from the person list, starting at the table's current record; 0 for none.
RecordNumber pickPerson(int title, RecordNumber from) {
  if (from > 0) engine::TABEL[kPersons].HUIDIGRECORD = from;
  RecordNumber chosen = engine::TABEL[kPersons].HUIDIGRECORD;
  RecordKeuzeLijst(base::ProgTekst(title), kPersons, chosen, kPickFromList);
  return chosen;
}

std::string rawSexOf(RecordNumber person) {
  engine::RecordLees(kPersons, person);
  const std::int32_t field = bestand().VELDGESLACHT;
  if (field == 0) return {};
  return base::UPCASE(engine::fieldText(engine::VeldInhoudGet(kPersons, field, engine::kUnmasked).text));
}

// A notice window of consecutive texts; the key that closed it.
base::Key notice(int top, int bottom, int firstText, int lastText) {
  beep();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(top, 5, bottom, 75, base::kFrameDouble);
  for (int text = firstText; text <= lastText; ++text)
    base::PrintAt(top + 1 + text - firstText, 7, base::ProgTekst(text));
  const base::Key key = base::ToetsLees();
  base::Kleur(base::kPairScreen);
  return key;
}

// The codes of the action menu.
enum class Action {
  Father,
  LinkFather,
  Mother,
  LinkMother,
  ParentsMarriage,
  Partner,
  LinkPartner,
  Child,
  LinkChild,
  Marriage,
  CoupleMarriage,
  Person
};

struct MenuItem {
  Action action;
  int text;
};

}  // namespace

// The actions of the menu, each on the view's state; `start` is the main person as the command
// found it, to which the view returns afterwards.
class ActionRun {
 public:
  ActionRun(ViewState& view) : view_(view), start_(view.person), couple_(view.couple) {}

  std::vector<MenuItem> offered() const;
  // Runs the action; the main person the view shows afterwards.
  RecordNumber run(Action action);

 private:
  bool canHaveFather() const { return bestand().VELDVADER != 0 && view_.father() == 0; }
  bool canHaveMother() const { return bestand().VELDMOEDER != 0 && view_.mother() == 0; }
  bool canMarry() const { return view_.hasSexLetter() && bestand().VELDMAN != 0; }
  bool canHaveChild() const;
  bool mainOnLeft() const { return view_.side == kLeft; }
  RecordNumber& partnerPlace() { return mainOnLeft() ? couple_.woman : couple_.man; }
  char partnerLetter() const { return mainOnLeft() ? bestand().KARAKTERVROUW : bestand().KARAKTERMAN; }

  void newParent(bool father);
  void linkParent(bool father);
  void giveParent(bool father, RecordNumber parent);
  void parentsMarriage();
  void newMarriage();
  bool coupleMarriage(bool linkChildren);
  void newPartner();
  void linkPartner();
  bool completeMarriage();
  void newChild();
  void linkChild();
  RecordNumber newPerson();

  ViewState& view_;
  RecordNumber start_;
  Couple couple_;
};

bool ActionRun::canHaveChild() const {
  if (!view_.hasSexLetter() || bestand().VELDVADER == 0) return false;
  const RecordNumber partner = view_.grid.record(view_.chosenPartner + 1, view_.partnerColumn());
  const engine::RecordGuard keep(kPersons);
  const std::string sex = partner == 0 ? std::string() : rawSexOf(partner);
  return sex != view_.sex;
}

std::vector<MenuItem> ActionRun::offered() const {
  struct Offer {
    Action action;
    int text;
    bool offered;
    bool separatorAfter;
  };
  const bool parentKnown = view_.father() > 0 || view_.mother() > 0;
  const bool coupleKnown = couple_.man > 0 && couple_.woman > 0;
  const Offer offers[] = {
      {Action::Father, txt::kActionNewFather, canHaveFather(), false},
      {Action::LinkFather, txt::kActionLinkFather, canHaveFather(), false},
      {Action::Mother, txt::kActionNewMother, canHaveMother(), false},
      {Action::LinkMother, txt::kActionLinkMother, canHaveMother(), false},
      {Action::ParentsMarriage, txt::kActionParentsMarriage, parentKnown && view_.parentsMarriage() <= 0,
       true},
      {Action::Partner, txt::kActionNewPartner, canMarry(), false},
      {Action::LinkPartner, txt::kActionLinkPartner, canMarry(), true},
      {Action::Child, txt::kActionNewChild, canHaveChild(), false},
      {Action::LinkChild, txt::kActionLinkChild, canHaveChild(), true},
      {Action::Marriage, txt::kActionNewMarriage, canMarry(), false},
      {Action::CoupleMarriage, txt::kActionCoupleMarriage,
       canMarry() && couple_.marriage == 0 && (coupleKnown || view_.childCount() > 0), true},
      {Action::Person, txt::kActionNewPerson, true, false},
  };
  std::vector<MenuItem> items;
  const auto separate = [&items] {
    if (!items.empty() && items.back().text != 0) items.push_back({Action::Person, 0});
  };
  for (const Offer& offer : offers) {
    if (offer.offered && !base::ProgTekst(offer.text).empty()) items.push_back({offer.action, offer.text});
    if (offer.separatorAfter) separate();
  }
  return items;
}

RecordNumber ActionRun::run(Action action) {
  switch (action) {
    case Action::Father:
    case Action::Mother:
      newParent(action == Action::Father);
      break;
    case Action::LinkFather:
    case Action::LinkMother:
      linkParent(action == Action::LinkFather);
      break;
    case Action::ParentsMarriage:
      parentsMarriage();
      break;
    case Action::Marriage:
      newMarriage();
      break;
    case Action::CoupleMarriage:
      coupleMarriage(true);
      break;
    case Action::Partner:
      newPartner();
      break;
    case Action::LinkPartner:
      linkPartner();
      break;
    case Action::Child:
      newChild();
      break;
    case Action::LinkChild:
      linkChild();
      break;
    case Action::Person:
      return newPerson();
  }
  return start_;
}

void ActionRun::giveParent(bool father, RecordNumber parent) {
  view_.person = start_;
  engine::RecordLees(kPersons, start_);
  setPointer(kPersons, father ? bestand().VELDVADER : bestand().VELDMOEDER, parent);
  if (!PersoonSchrijf(view_)) return;
  if (view_.parentsMarriage() <= 0) return;
  view_.marriage = view_.parentsMarriage();
  engine::RecordLees(kRelations, view_.marriage);
  setPointer(kRelations, father ? bestand().VELDMAN : bestand().VELDVROUW, parent);
  (void)RelatieSchrijf(view_);
}

void ActionRun::newParent(bool father) {
  PersoonNieuw(view_);
  setText(kPersons, bestand().VELDGESLACHT, letter(father ? bestand().KARAKTERMAN : bestand().KARAKTERVROUW));
  if (father) setText(kPersons, bestand().VELDACHTERNAAM, view_.surname);
  const RecordNumber parent = view_.person;
  if (entered(kPersons, parent, kNewPreparedSexFixed)) giveParent(father, parent);
}

void ActionRun::linkParent(bool father) {
  const char wanted = father ? bestand().KARAKTERMAN : bestand().KARAKTERVROUW;
  RecordNumber from = 0;
  while (const RecordNumber chosen = pickPerson(father ? txt::kPickFather : txt::kPickMother, from)) {
    if (chosen != start_ && rawSexOf(chosen) == letter(wanted)) return giveParent(father, chosen);
    beep();
    from = chosen;
  }
}

void ActionRun::parentsMarriage() {
  RelatieNieuw(view_);
  if (view_.father() > 0) setPointer(kRelations, bestand().VELDMAN, view_.father());
  if (view_.mother() > 0) setPointer(kRelations, bestand().VELDVROUW, view_.mother());
  (void)entered(kRelations, view_.marriage, kNewPrepared);
}

void ActionRun::newMarriage() {
  RelatieNieuw(view_);
  setPointer(kRelations, mainOnLeft() ? bestand().VELDMAN : bestand().VELDVROUW, start_);
  (void)entered(kRelations, view_.marriage, kNewPrepared);
}

bool ActionRun::coupleMarriage(bool linkChildren) {
  RelatieNieuw(view_);
  if (couple_.man > 0) setPointer(kRelations, bestand().VELDMAN, couple_.man);
  if (couple_.woman > 0) setPointer(kRelations, bestand().VELDVROUW, couple_.woman);
  if (!entered(kRelations, view_.marriage, kNewPrepared)) return false;
  engine::RecordLees(kRelations, view_.marriage);
  const RecordNumber husband = pointerIn(kRelations, bestand().VELDMAN);
  const RecordNumber wife = pointerIn(kRelations, bestand().VELDVROUW);
  view_.person = start_;
  if (linkChildren) (void)OudersAanvullen(view_, husband, wife);
  return true;
}

// The chosen marriage gets the couple where it lacks them, and is written again through
// record entry so that its sort indexes follow; false when it needed nothing.
bool ActionRun::completeMarriage() {
  if (couple_.marriage <= 0) return false;
  view_.marriage = couple_.marriage;
  if (!PartnersAanvullen(view_, couple_)) {
    couple_.marriage = 0;
    return false;
  }
  (void)entered(kRelations, couple_.marriage, kWriteWithoutForm);
  return true;
}

void ActionRun::newPartner() {
  PersoonNieuw(view_);
  setText(kPersons, bestand().VELDGESLACHT, letter(partnerLetter()));
  const RecordNumber partner = view_.person;
  partnerPlace() = partner;
  view_.person = start_;
  if (!entered(kPersons, partner, kNewPreparedSexFixed)) return;
  view_.partnerHint = partner;
  completeMarriage();
  const bool childWritten = OudersAanvullen(view_, couple_.man, couple_.woman);
  if (childWritten || couple_.marriage != 0) return;
  (void)notice(10, 15, txt::kNoticeNoMarriageFirst, txt::kNoticeNoMarriageLast);
  coupleMarriage(true);
}

void ActionRun::linkPartner() {
  RecordNumber from = 0;
  RecordNumber chosen = 0;
  while ((chosen = pickPerson(txt::kPickPartner, from)) == start_) {
    beep();
    from = chosen;
  }
  if (chosen == 0) return;
  view_.partnerHint = chosen;
  partnerPlace() = chosen;
  const std::string sex = rawSexOf(chosen);
  view_.person = start_;
  if (sex.empty()) return;
  bool childWritten = false;
  const bool matched = sex == letter(partnerLetter());
  if (matched) {
    completeMarriage();
    childWritten = OudersAanvullen(view_, couple_.man, couple_.woman);
  } else {
    couple_.marriage = 0;
  }
  if (childWritten || couple_.marriage != 0) return;
  if (!matched) {
    if (base::isChar(notice(8, 17, txt::kNoticeSameSexFirst, txt::kNoticeSameSexLast), base::kEsc)) return;
  } else {
    (void)notice(10, 15, txt::kNoticeNoMarriageFirst, txt::kNoticeNoMarriageLast);
  }
  coupleMarriage(matched);
}

void ActionRun::newChild() {
  std::string surname;
  if (couple_.man > 0) {
    engine::RecordLees(kPersons, couple_.man);
    const engine::ScopedDisplayOptions surnameOnly(
        static_cast<std::int16_t>(engine::WEERGAVEOPTIES & kSurnameMask));
    surname = engine::fieldText(engine::VeldInhoudGet(kPersons, bestand().VELDACHTERNAAM, 5).text);
  }
  PersoonNieuw(view_);
  setPointer(kPersons, bestand().VELDVADER, couple_.man);
  setPointer(kPersons, bestand().VELDMOEDER, couple_.woman);
  setText(kPersons, bestand().VELDACHTERNAAM, surname);
  (void)entered(kPersons, view_.person, kNewPrepared);
}

void ActionRun::linkChild() {
  const RecordNumber chosen = pickPerson(txt::kPickChild, 0);
  if (chosen == 0) return;
  if (chosen == couple_.man || chosen == couple_.woman) return beep();
  engine::RecordLees(kPersons, chosen);
  const bool hasParents =
      pointerIn(kPersons, bestand().VELDVADER) != 0 || pointerIn(kPersons, bestand().VELDMOEDER) != 0;
  if (hasParents && base::askYesNo({base::ProgTekst(txt::kReplaceTheParents)}) != base::Answer::Yes) return;
  engine::RecordLees(kPersons, chosen);
  setPointer(kPersons, bestand().VELDVADER, couple_.man);
  setPointer(kPersons, bestand().VELDMOEDER, couple_.woman);
  view_.person = chosen;
  (void)PersoonSchrijf(view_);
}

RecordNumber ActionRun::newPerson() {
  PersoonNieuw(view_);
  const RecordNumber person = view_.person;
  return entered(kPersons, person, kNewEmpty) ? person : start_;
}

RecordView::After RecordView::actionMenu() {
  ActionRun actionRun(view_);
  const std::vector<MenuItem> items = actionRun.offered();
  std::vector<std::string> texts;
  for (const MenuItem& item : items)
    texts.push_back(item.text == 0 ? std::string() : base::ProgTekst(item.text));
  base::Kleur(base::kPairMessage);
  base::Key keys;
  int choice = 1;
  base::KeuzeMenu(kMenuRow, view_.side == kLeft ? kMenuLeftColumn : kMenuRightColumn, texts, 0, keys, choice,
                  base::ProgTekst(txt::kActionMenuTitle), kMenuFlags);
  base::Kleur(base::kPairScreen);
  view_.partnerHint = view_.side == kLeft ? view_.couple.woman : view_.couple.man;
  if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(items.size()) ||
      items[static_cast<std::size_t>(choice - 1)].text == 0)
    return After::Stay;
  pickers::BLADOPSCHERM = 0;
  {
    const engine::ScopedDisplayOptions cut(static_cast<std::int16_t>(engine::WEERGAVEOPTIES & kCommandMask));
    view_.person = actionRun.run(items[static_cast<std::size_t>(choice - 1)].action);
  }
  (void)engine::TabelFlush(kPersons);
  (void)engine::TabelFlush(kRelations);
  return After::Reload;
}

RecordView::After RecordView::recordSheet() {
  const Focused focused = focusedRecord(view_);
  if (focused.record <= 0) return After::Stay;
  const int screen = pickers::BLADOPSCHERM;
  {
    const base::ScreenGuard whole(1, 1, base::terminal().rows(), base::kScreenColumns);
    engine::RecordLees(focused.table, focused.record);
    (void)pickers::VulTabelBlad(focused.table, focused.record, base::ProgTekst(txt::kKeyToGoOn), kSheetFlags);
    base::SchermBreedte(base::kScreenColumns, base::SYSINFO.INITREGELS, 0);
  }
  pickers::BLADOPSCHERM = screen;
  return After::Stay;
}

RecordView::After RecordView::externalPrograms(int flags) {
  const Focused focused = focusedRecord(view_);
  if (focused.record > 0) engine::RecordLees(focused.table, focused.record);
  ShellMenu(focused.table, base::SYSINFO.INITREGELS, flags);
  base::Kleur(base::kPairScreen);
  pickers::BLADOPSCHERM = 0;
  return After::ReloadHere;
}

RecordView::After RecordView::edit() {
  const Focused focused = focusedRecord(view_);
  if (focused.record <= 0) return After::Stay;
  const RecordNumber start = view_.person;
  const base::SavedScreen screen = base::SchermBewaar(1, 1, base::terminal().rows(), base::kScreenColumns);
  const bool written = entered(focused.table, focused.record, kChangeWithForm);
  view_.person = start;
  (void)engine::TabelFlush(kPersons);
  (void)engine::TabelFlush(kRelations);
  if (!written) {
    base::SchermHerstel(0, 0, screen);
    return After::Stay;
  }
  if (focused.table == kPersons && view_.focus.row != kParentsRow) {
    const bool inChildren = view_.focus.row == kChildRow;
    PartnersKinderenLaden(view_);
    if (inChildren) {
      const auto found = std::find_if(view_.children.begin(), view_.children.end(),
                                      [&focused](const Child& c) { return c.person == focused.record; });
      if (view_.children.empty())
        view_.focus = {kMainRow, view_.side};
      else
        view_.focus.column =
            found == view_.children.end() ? 1 : static_cast<int>(found - view_.children.begin()) + 1;
    }
  }
  if (focused.table == kPersons)
    view_.partnerHint = view_.side == kLeft ? view_.couple.woman : view_.couple.man;
  if (focused.table == kRelations && view_.focus.row >= kMainRow) {
    PartnersKinderenLaden(view_);
    view_.marriage = focused.record;
    const auto found = std::find_if(view_.partners.begin(), view_.partners.end(),
                                    [&focused](const Partner& p) { return p.marriage == focused.record; });
    if (found == view_.partners.end()) {
      view_.focus = {kChildRow, 0};
    } else {
      view_.focus = {static_cast<int>(found - view_.partners.begin()) + 2, kMarks};
      view_.partnerHint = found->person;
    }
  }
  view_.shownPerson = view_.shownMarriage = -2;
  pickers::BLADOPSCHERM = 0;
  return After::ReloadHere;
}

RecordView::After RecordView::mark() {
  const Focused focused = focusedRecord(view_);
  if (focused.record <= 0) return After::Stay;
  auto& tabel = engine::TABEL[static_cast<std::size_t>(focused.table)];
  const std::int32_t position = tabel.SORTVOLGNR;
  if (position == 0 || engine::TQsortIndexGet(focused.table, position) != focused.record) return After::Stay;
  const bool marked = tabel.SORTGEMARKEERD;
  engine::TQsortIndexPut(focused.table, position, marked ? focused.record : -focused.record);
  const auto table = static_cast<std::size_t>(focused.table);
  const auto index = static_cast<std::size_t>(tabel.HUIDIGEINDEX);
  std::int32_t& count = engine::CURRENT_GENEALOGY.markCount[table][index];
  count = std::max(count + (marked ? -1 : 1), 0);
  engine::CURRENT_GENEALOGY.mark[table][index] =
      count > 0 ? base::ProgTekst(kMarkedOneByOneText) : std::string();
  if (focused.table == kPersons && view_.focus.row != kChildRow) {
    const engine::RecordGuard keep(kPersons);
    engine::RecordLees(kPersons, focused.record);
    view_.grid.at(view_.focus.row, view_.focus.column).text = CelTekstMaken();
  }
  engine::RecordLees(focused.table, focused.record);
  (void)InfoRegelsTekenen(focused.table, focused.record);
  return After::Stay;
}

RecordView::After RecordView::remove() {
  const Focused focused = focusedRecord(view_);
  if (focused.record <= 0) return After::Stay;
  pickers::BLADOPSCHERM = kRecordViewBackground;
  RecordVerwijder(focused.table, focused.record, 0);
  base::Kleur(base::kPairScreen);
  if (pickers::BLADOPSCHERM != 0) return After::Stay;
  if (focused.table != kPersons || focused.record != view_.person) return After::ReloadHere;
  const RecordNumber successor = nextMainPerson();
  if (successor > 0) return makeMain(successor, 0, kHintFromMarriage);
  view_.person = firstInSortOrder(kPersons);
  if (const RecordNumber marriage = firstInSortOrder(kRelations); marriage != 0) view_.marriage = marriage;
  return After::Leave;
}

}  // namespace tolbrix::records::view
