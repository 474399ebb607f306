#include "records/view/sort_upkeep.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "sorting/sort_key.h"
#include "sorting/sorted_placement.h"
#include "texts/tq_main.h"

namespace tolbrix::records::view {
namespace {

using engine::kPersons;
using engine::kRelations;
using sorting::KeyExpression;

constexpr int kWorkIndex = 9;

engine::TabelType& tabel(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)];
}

std::string& definitionOf(int table, int index) {
  return engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)];
}

std::optional<KeyExpression> keyOf(int table, int index) {
  sorting::KeyEvaluator* evaluator = sorting::keyEvaluator();
  if (evaluator == nullptr) return std::nullopt;
  return evaluator->compile(table, definitionOf(table, index));
}

// An entry of the open index: where it stands and whether it was marked.
struct Entry {
  std::int32_t position = 0;  // 0 when the record is not in the index
  bool marked = false;
};
Entry entryOf(int table, std::int32_t record) {
  const std::int32_t position = engine::SortIndexPositie(table, -record);
  if (position == 0) return {};
  (void)engine::TQsortIndexGet(table, position);
  return {position, tabel(table).SORTGEMARKEERD};
}

void putEntry(int table, std::int32_t position, std::int32_t record, bool marked) {
  engine::TQsortIndexPut(table, position, marked ? -record : record);
}

void removeEntry(int table, std::int32_t position) {
  engine::IndexBlokKopie(table, position + 1, 0, static_cast<int>(engine::BlockMove::Down));
}

// Moves the record's entry from p to the place f that the search found for it.
void moveEntry(int table, std::int32_t record, Entry from, std::int32_t found) {
  const std::int32_t p = from.position;
  const std::int32_t d = found - p;
  if (d == 0 || d == 1) return;
  if (d > 0) {
    engine::IndexBlokKopie(table, p + 1, found - 1, static_cast<int>(engine::BlockMove::Down));
    putEntry(table, found - 1, record, from.marked);
  } else {
    engine::IndexBlokKopie(table, found, p - 1, static_cast<int>(engine::BlockMove::Up));
    putEntry(table, found, record, from.marked);
  }
}

std::int32_t searchPlace(int table, std::int32_t record, const KeyExpression& key, std::int32_t hint) {
  std::string wanted;
  return sorting::SortIndexZoek(wanted, key, table, 1, tabel(table).SORTAANTAL, record, hint,
                                sorting::kKeyFromRecord);
}

// Runs `work` on every existing sort index of the table that opens as the current one, then
// makes the index current again that was. The work index is deleted first.
void forEachSortIndex(int table, const std::function<void(int index)>& work) {
  if (const std::string work9 = engine::SortIndexNaam(table, kWorkIndex); base::BestandBestaat(work9))
    (void)base::WissenBestand(work9);
  const int current = tabel(table).HUIDIGEINDEX;
  for (int index = 1; index < kWorkIndex; ++index) {
    if (!base::BestandBestaat(engine::SortIndexNaam(table, index))) continue;
    engine::SortIndexOpenen(table, index);
    if (tabel(table).HUIDIGEINDEX == index) work(index);
  }
  if (current != 0) engine::SortIndexOpenen(table, current);
}

void placeOwn(int table, std::int32_t record, Placement placement, int index) {
  const std::optional<KeyExpression> key = keyOf(table, index);
  Entry entry = entryOf(table, record);
  if (!key || key->empty()) {
    definitionOf(table, index) = base::ProgTekst(txt::kRecordNumberOrder);
    if (entry.position == 0) putEntry(table, tabel(table).SORTAANTAL + 1, record, false);
    return;
  }
  if (entry.position == 0) {
    entry.position =
        placement == Placement::New && tabel(table).AANTALRECORDS == 1 ? 1 : tabel(table).SORTAANTAL + 1;
    putEntry(table, entry.position, record, false);
  }
  moveEntry(table, record, entry, searchPlace(table, record, *key, entry.position));
}

// The marriages of the person, each once.
std::vector<std::int32_t> marriagesOf(std::int32_t person) {
  std::vector<std::int32_t> found =
      engine::RelatieZoek(kRelations, person, 0, engine::kEitherPointer).records;
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// Moves the marriages to the places of their keys in every relation index that has a key.
void placeMarriages(const std::vector<std::int32_t>& marriages) {
  if (marriages.empty() || engine::BESTAND.AANTALTABELLEN < kRelations) return;
  forEachSortIndex(kRelations, [&marriages](int index) {
    if (definitionOf(kRelations, index).empty()) return;
    const std::optional<KeyExpression> key = keyOf(kRelations, index);
    if (!key || key->empty()) return;
    if (marriages.size() == 1) {
      const Entry entry = entryOf(kRelations, marriages.front());
      if (entry.position != 0)
        moveEntry(kRelations, marriages.front(), entry,
                  searchPlace(kRelations, marriages.front(), *key, entry.position));
      return;
    }
    // All are taken out first, since the search needs every other entry in order.
    std::vector<std::int32_t> taken;
    for (const std::int32_t marriage : marriages) {
      const Entry entry = entryOf(kRelations, marriage);
      if (entry.position == 0) continue;
      removeEntry(kRelations, entry.position);
      taken.push_back(entry.marked ? -marriage : marriage);
    }
    for (const std::int32_t marriage : taken) sorting::SortIndexInvoegen(kRelations, marriage, *key);
  });
}

}  // namespace

void placeInSortIndexes(int table, std::int32_t record, Placement placement) {
  const engine::RecordGuard keepPersons(kPersons);
  const engine::RecordGuard keepRelations(kRelations);
  forEachSortIndex(table, [&](int index) { placeOwn(table, record, placement, index); });
  if (table == kPersons) placeMarriages(marriagesOf(record));
}

void removeFromSortIndexes(int table, std::int32_t record, const std::vector<std::int32_t>& marriages) {
  forEachSortIndex(table, [table, record](int index) {
    const Entry entry = entryOf(table, record);
    if (entry.position == 0) return;
    if (entry.marked) {
      std::int32_t& count = engine::CURRENT_GENEALOGY
                                .markCount[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)];
      count = std::max(count - 1, 0);
      if (count == 0)
        engine::CURRENT_GENEALOGY.mark[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)]
            .clear();
    }
    removeEntry(table, entry.position);
  });
  if (table == kPersons) placeMarriages(marriages);
}

}  // namespace tolbrix::records::view
