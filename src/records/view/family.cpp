#include "records/view/family.h"

#include <algorithm>

#include "base/text/letter_case.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "records/view/family_drawing.h"
#include "records/view/info_lines.h"

namespace tolbrix::records::view {
namespace {

using engine::kPersons;
using engine::kRelations;

constexpr unsigned kShownText = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr unsigned kSortedAndDescribed = engine::kEitherPointer | engine::kSortByDate | engine::kDescribe;
constexpr unsigned kPairSortedAndDescribed = engine::kExactPair | engine::kSortByDate | engine::kDescribe;
constexpr std::int16_t kSurnameOnly = static_cast<std::int16_t>(0xFF50);
constexpr std::int16_t kNameReplacements = engine::kPersonReplacements | engine::kRelationReplacements;
constexpr std::int16_t kShortGivenNames = engine::kFirstGivenNameOnly | engine::kGivenNameInitials;

std::string fieldTextOf(int table, std::int32_t field) {
  if (field == 0) return {};
  return engine::fieldText(engine::VeldInhoudGet(table, field, kShownText).text);
}

std::int32_t pointerOf(std::int32_t field) {
  return field == 0 ? 0 : engine::VeldInhoudGet(kPersons, field).number;
}

std::string cellTextOf(RecordNumber person) {
  engine::RecordLees(kPersons, person);
  return CelTekstMaken();
}

// The other pointer of a pair that holds the person: a marriage's partner, a child's other
// parent; kUnrecorded when that pointer is empty or the pair does not hold the person.
RecordNumber otherOf(engine::PointerPair pair, RecordNumber person) {
  RecordNumber other = 0;
  if (pair.first == person)
    other = pair.second;
  else if (pair.second == person)
    other = pair.first;
  return other == 0 ? kUnrecorded : other;
}

void loadMarriages(ViewState& view) {
  const engine::Relatives found = engine::RelatieZoek(kRelations, view.person, 0, kSortedAndDescribed);
  view.marriages = found.records;
  view.marriageMarks = found.letters;
  for (const RecordNumber marriage : view.marriages) {
    const RecordNumber partner = otherOf(engine::IndexFileGet(kRelations, marriage), view.person);
    view.partners.push_back({partner, marriage});
    const bool chosen =
        view.partnerHint != kHintFromMarriage ? partner == view.partnerHint : marriage == view.marriage;
    if (chosen) view.chosenPartner = view.partnerCount();
  }
}

int partnerIndexOf(const ViewState& view, RecordNumber person) {
  const auto found = std::find_if(view.partners.begin(), view.partners.end(),
                                  [person](const Partner& p) { return p.person == person; });
  return found == view.partners.end() ? 0 : static_cast<int>(found - view.partners.begin()) + 1;
}

void loadChildren(ViewState& view) {
  const engine::Relatives found = engine::RelatieZoek(kPersons, view.person, 0, kSortedAndDescribed);
  view.childMarks = found.letters;
  for (const RecordNumber child : found.records) {
    const RecordNumber other = otherOf(engine::IndexFileGet(kPersons, child), view.person);
    int partner = partnerIndexOf(view, other);
    if (partner == 0) {
      view.partners.push_back({other, kUnrecorded});
      partner = view.partnerCount();
      if (other == view.partnerHint) view.chosenPartner = partner;
    }
    view.children.push_back({child, partner, 0});
  }
}

void fillPartnerRows(ViewState& view) {
  for (int k = 1; k <= view.partnerCount(); ++k) {
    const Partner& partner = view.partner(k);
    view.grid.at(k + 1, kMarks).record = partner.marriage;
    Cell& cell = view.grid.at(k + 1, view.partnerColumn());
    cell.record = partner.person;
    cell.text = cellTextOf(partner.person);
  }
}

std::int32_t descendantMark(RecordNumber child) {
  const auto grandchildren = engine::RelatieZoek(kPersons, child, 0, engine::kEitherPointer).records.size();
  if (grandchildren > 0) return static_cast<std::int32_t>(grandchildren);
  return engine::RelatieZoek(kRelations, child, 0, engine::kEitherPointer).records.empty() ? 0 : -1;
}

}  // namespace

void startFamily(ViewState& view) {
  view.grid.recreate(kFirstGridRows);
  view.shownPerson = view.shownMarriage = -2;
}

std::string sexLetterOfBuffer() {
  const std::string sex = base::UPCASE(fieldTextOf(kPersons, engine::BESTAND.VELDGESLACHT));
  const bool letter = sex == std::string(1, engine::BESTAND.KARAKTERMAN) ||
                      sex == std::string(1, engine::BESTAND.KARAKTERVROUW);
  return letter ? sex : std::string();
}

std::string NaamTekstMaken() {
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~kNameReplacements);
  if (!INFOREGELS.nameExpression.empty()) return infoText(INFOREGELS.nameExpression, kPersons);
  return fieldTextOf(kPersons, engine::BESTAND.VELDVOORNAAM) + " " +
         fieldTextOf(kPersons, engine::BESTAND.VELDACHTERNAAM);
}

std::string CelTekstMaken() {
  const std::int16_t saved = engine::WEERGAVEOPTIES;
  const engine::ScopedDisplayOptions restore(saved);
  std::string text = NaamTekstMaken();
  for (const std::int16_t shorter :
       {kShortGivenNames, static_cast<std::int16_t>(engine::kGivenNameInitials)}) {
    if (text.size() <= kCellWidth) break;
    engine::WEERGAVEOPTIES = static_cast<std::int16_t>(saved | shorter);
    text = NaamTekstMaken();
  }
  if (text.size() > kCellWidth) return text.substr(text.size() - kCellWidth);
  return std::string((kCellWidth - text.size()) / 2, ' ') + text;
}

void OudersLaden(ViewState& view) {
  engine::RecordLees(kPersons, view.person);
  view.sex = sexLetterOfBuffer();
  view.side = view.sex == std::string(1, engine::BESTAND.KARAKTERVROUW) ? kRight : kLeft;
  view.grid.at(kMainRow, view.side) = {view.person, CelTekstMaken()};
  {
    const engine::ScopedDisplayOptions surnameOnly(
        static_cast<std::int16_t>(engine::WEERGAVEOPTIES & kSurnameOnly));
    view.surname = fieldTextOf(kPersons, engine::BESTAND.VELDACHTERNAAM);
  }
  const RecordNumber father = pointerOf(engine::BESTAND.VELDVADER);
  const RecordNumber mother = pointerOf(engine::BESTAND.VELDMOEDER);
  view.grandparents = 0;
  const struct {
    RecordNumber parent;
    int column;
    int fathersBit;
    int mothersBit;
  } parents[] = {{father, kLeft, kFathersFather, kFathersMother},
                 {mother, kRight, kMothersFather, kMothersMother}};
  for (const auto& [parent, column, fathersBit, mothersBit] : parents) {
    engine::RecordLees(kPersons, parent);
    view.grid.at(kParentsRow, column) = {parent, CelTekstMaken()};
    if (pointerOf(engine::BESTAND.VELDVADER) != 0) view.grandparents |= fathersBit;
    if (pointerOf(engine::BESTAND.VELDMOEDER) != 0) view.grandparents |= mothersBit;
  }
  view.grid.at(kParentsRow, kMarks).record = 0;
  view.parentsMark.clear();
  if (father > 0 || mother > 0) {
    const engine::Relatives found =
        engine::RelatieZoek(kRelations, std::max(father, 0), std::max(mother, 0), kPairSortedAndDescribed);
    view.grid.at(kParentsRow, kMarks).record = found.records.empty() ? kUnrecorded : found.records.front();
    view.parentsMark = found.letters;
  }
}

void PartnersKinderenLaden(ViewState& view) {
  view.marriages.clear();
  view.marriageMarks.clear();
  view.partners.clear();
  view.children.clear();
  view.childMarks.clear();
  view.chosenPartner = 1;
  if (view.hasSexLetter()) {
    loadMarriages(view);
    loadChildren(view);
  }
  if (view.partners.empty()) {
    view.children.clear();
    view.chosenPartner = 0;
    view.childrenDrawnOf = 0;
  }
  if (view.grid.rows() < view.partnerCount() + 4) {
    view.grid.recreate(view.partnerCount() + 4);
    OudersLaden(view);
  }
  fillPartnerRows(view);
  PartnerVensterZetten(view);
  for (Child& child : view.children) child.descendants = descendantMark(child.person);
}

}  // namespace tolbrix::records::view
