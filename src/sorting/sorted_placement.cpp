#include "sorting/sorted_placement.h"

#include <cstdlib>

#include "engine/model.h"
#include "engine/sortindex/sort_index.h"

namespace tolbrix::sorting {
namespace {

engine::SortKeyOf keyFunction(int table, const KeyExpression& expression) {
  return [table, &expression](std::int32_t record) {
    return ExpressieSorteerSleutel(table, record, expression);
  };
}

std::int32_t recordOrderPlace(int table, std::int32_t record) {
  const std::int32_t count = engine::TABEL.at(static_cast<std::size_t>(table)).SORTAANTAL;
  std::int32_t place = 1;
  while (place <= count && engine::TQsortIndexGet(table, place) < record) ++place;
  return place;
}

}  // namespace

std::int32_t SortIndexZoek(std::string& key, const KeyExpression& expression, int table, std::int32_t low,
                           std::int32_t high, std::int32_t record, std::int32_t hint, std::int32_t flags) {
  if ((flags & kKeyFromRecord) != 0) key = ExpressieSorteerSleutel(table, record, expression);
  return engine::SortIndexZoek(key, keyFunction(table, expression),
                               engine::SortSearch{table, low, high, record, hint});
}

void SortIndexInvoegen(int table, std::int32_t record, const KeyExpression& expression) {
  const bool marked = record < 0;
  const std::int32_t number = std::abs(record);
  std::int32_t place = 0;
  if (expression.empty()) {
    place = recordOrderPlace(table, number);
  } else {
    std::string key = ExpressieSorteerSleutel(table, number, expression);
    const std::int32_t count = engine::TABEL.at(static_cast<std::size_t>(table)).SORTAANTAL;
    place = SortIndexZoek(key, expression, table, 1, count + 1, 0, 0, 0);
  }
  engine::IndexBlokKopie(table, place, 0, static_cast<int>(engine::BlockMove::Up));
  engine::TQsortIndexPut(table, place, marked ? -number : number);
}

}  // namespace tolbrix::sorting
