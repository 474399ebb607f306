// RecordVerwijder: deleting one person or marriage after the user confirmed it, with every link
// to a deleted person cleared and the record taken out of the sort indexes.
#include <algorithm>
#include <string>
#include <vector>

#include "base/io/texts.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/tables/table_files.h"
#include "expr/eval/evaluation.h"
#include "pickers/record_sheet.h"
#include "records/screens.h"
#include "records/view/linking.h"
#include "records/view/record_writes.h"
#include "records/view/sort_upkeep.h"
#include "texts/tq_main.h"

namespace tolbrix::records {
namespace {

using engine::kPersons;
using engine::kRelations;

constexpr int kDescriptionWidth = 68;
constexpr unsigned kNameText = engine::kReadMemoText | engine::kWithoutMemoEnd | engine::kUnmasked;
constexpr int kAnswerFlags = base::kEditCapitals;

// What the window says of the record, and the relatives whose links go with it.
struct Description {
  std::string first;
  std::string second;
  std::vector<std::int32_t> children;
  std::vector<std::int32_t> marriages;
  bool hasRelatives() const { return !children.empty() || !marriages.empty(); }
};

std::string nameOfBuffer() {
  const auto field = [](std::int32_t number) {
    return number == 0 ? std::string()
                       : engine::fieldText(engine::VeldInhoudGet(kPersons, number, kNameText).text);
  };
  return field(engine::BESTAND.VELDACHTERNAAM) + ", " + field(engine::BESTAND.VELDVOORNAAM);
}

std::string partnerLine(std::string_view prefix, std::int32_t field) {
  const std::int32_t partner = view::pointerIn(kRelations, field);
  if (partner == 0) return {};
  const engine::RecordGuard keep(kPersons);
  engine::RecordLees(kPersons, partner);
  return std::string(prefix) + nameOfBuffer();
}

std::vector<std::int32_t> eachOnce(std::vector<std::int32_t> records) {
  records.erase(std::unique(records.begin(), records.end()), records.end());
  return records;
}

Description describe(int table, std::int32_t record) {
  Description description;
  if (!engine::isFullGenealogy(engine::BESTAND)) {
    description.first = expr::RecordTekst(table, record, kDescriptionWidth);
  } else if (table == kPersons) {
    description.first = nameOfBuffer();
    description.children = eachOnce(engine::RelatieZoek(kPersons, record, 0, engine::kEitherPointer).records);
    description.marriages =
        eachOnce(engine::RelatieZoek(kRelations, record, 0, engine::kEitherPointer).records);
  } else {
    description.first = partnerLine("  ", engine::BESTAND.VELDMAN);
    description.second = partnerLine("x ", engine::BESTAND.VELDVROUW);
  }
  return description;
}

std::string cut(const std::string& text) {
  return text.substr(0, std::min<std::size_t>(text.size(), kDescriptionWidth));
}

// Asks in the window; true for the yes letter confirmed with Enter.
bool confirmed(int table, std::int32_t record, const Description& description) {
  const base::ScreenGuard under(6, 4, 18, 76);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(7, 5, 17, 75, base::kFrameDouble);
  base::PrintAt(9, 7,
                base::ProgTekst(txt::kDeleteQuestion) + engine::TabelNaam(table, 1, engine::kNameInSentence) +
                    " :  " + std::to_string(record));
  base::PrintAt(10, 7, cut(description.first));
  base::PrintAt(11, 7, cut(description.second));
  if (description.hasRelatives()) {
    const int warnings[] = {txt::kDeleteRelativesFirst, txt::kDeleteRelativesSecond,
                            txt::kDeleteRelativesThird};
    for (int line = 0; line < 3; ++line) base::PrintAt(12 + line, 7, base::ProgTekst(warnings[line]));
  }
  base::PrintAt(16, 7, engine::TabelNaam(table, 1, 0) + " " + base::ProgTekst(txt::kDeleteConfirm));
  std::string answer(1, base::noLetter());
  int flags = kAnswerFlags;
  int length = 1;
  base::Key keys;
  base::InvoerRegel(answer, flags, length, keys,
                    std::string{base::yesLetter(), base::yesLetter(), base::noLetter(), base::noLetter()});
  return base::isChar(keys, base::kEnter) && answer == std::string(1, base::yesLetter());
}

void clearPointerTo(int table, std::int32_t field, std::int32_t record) {
  if (field != 0 && view::pointerIn(table, field) == record) view::setPointer(table, field, 0);
}

// Every child and marriage that points at the deleted person points at nobody.
void unlink(std::int32_t person, const Description& description) {
  const struct {
    int table;
    const std::vector<std::int32_t>& records;
    std::int32_t first;
    std::int32_t second;
  } links[] = {{kPersons, description.children, engine::BESTAND.VELDVADER, engine::BESTAND.VELDMOEDER},
               {kRelations, description.marriages, engine::BESTAND.VELDMAN, engine::BESTAND.VELDVROUW}};
  for (const auto& link : links)
    for (const std::int32_t record : link.records) {
      engine::RecordLees(link.table, record);
      clearPointerTo(link.table, link.first, person);
      clearPointerTo(link.table, link.second, person);
      (void)view::writeBuffer(link.table, record, view::Stamp::Unchanged);
    }
}

}  // namespace

void RecordVerwijder(std::int32_t table, std::int32_t record, std::int32_t flags) {
  if (table != kPersons && table != kRelations) return;
  if (!view::isLivingRecord(table, record)) return;
  engine::RecordLees(table, record);
  const Description description = describe(table, record);
  const bool silent = (flags & kDeleteWithoutQuestion) != 0;
  if (!silent && !confirmed(table, record, description)) return;
  // The links go before the person: a program stopped halfway leaves a person with fewer
  // relatives, never a relative who points at a deleted person.
  if (table == kPersons) unlink(record, description);
  if (const engine::RecordWrite wiped = engine::RecordWissen(table, record); !wiped) {
    (void)base::showMessage({base::ProgTekst(txt::kRecordNotWritten), wiped.error.message});
    return;
  }
  ++engine::TABEL[static_cast<std::size_t>(table)].AANTALGEWIST;
  // A deletion of many marked records is handed to the disk once, by its caller.
  if (!silent) (void)view::flushChange();
  view::removeFromSortIndexes(table, record, description.marriages);
  pickers::BLADOPSCHERM = 0;
}

}  // namespace tolbrix::records
