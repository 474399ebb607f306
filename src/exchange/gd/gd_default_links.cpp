#include "exchange/gd/gd_default_links.h"

#include <algorithm>

namespace tolbrix::exchange::gd {

namespace {

constexpr int kLargestLinkedField = 255;  // a link is one byte per field

// The field number in its own table, or 0 when the look-up found none of that table.
int ownField(int looked, LinkTable table) {
  const int field = table == LinkTable::Persons ? looked : -looked;
  return field >= 1 && field <= kLargestLinkedField ? field : 0;
}

}  // namespace

std::vector<std::string> importDefaultLinks(std::span<const int> itemFields, int fieldCount,
                                            std::span<const int> excluded, LinkTable table) {
  std::vector<int> targetIndex(static_cast<std::size_t>(std::max(fieldCount, 0)) + 1, 0);
  int n = 0;
  for (int f = 1; f <= fieldCount; ++f)
    if (std::find(excluded.begin(), excluded.end(), f) == excluded.end()) targetIndex[f] = ++n;
  std::vector<std::string> links(static_cast<std::size_t>(n));
  for (std::size_t g = 0; g < itemFields.size(); ++g) {
    const int field = ownField(itemFields[g], table);
    if (field == 0 || field > fieldCount || targetIndex[field] == 0) continue;
    links[static_cast<std::size_t>(targetIndex[field] - 1)] += static_cast<char>(g + 1);
  }
  return links;
}

std::vector<std::string> exportStandardLinks(std::span<const int> itemFields, LinkTable table) {
  std::vector<std::string> links(itemFields.size());
  for (std::size_t g = 0; g < itemFields.size(); ++g)
    if (const int field = ownField(itemFields[g], table); field != 0)
      links[g] = std::string(1, static_cast<char>(field));
  return links;
}

}  // namespace tolbrix::exchange::gd
