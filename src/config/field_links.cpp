#include "config/field_links.h"

#include <functional>

namespace tolbrix::config {

namespace {

// Every link of every field passed through the renumbering given.
void relink(engine::TableLayout& layout, const std::function<int(int)>& renumber) {
  for (int i = 1; i <= layout.fieldCount; ++i) {
    auto& field = layout.fields[static_cast<std::size_t>(i)];
    if (field.VERVANGVELD > 0) field.VERVANGVELD = renumber(field.VERVANGVELD);
    if (field.VERVANGKETEN > 0) field.VERVANGKETEN = renumber(field.VERVANGKETEN);
  }
}

std::size_t at(int n) {
  return static_cast<std::size_t>(n);
}

}  // namespace

void removeField(engine::TableLayout& layout, int n) {
  if (n < 1 || n > layout.fieldCount) return;
  for (int i = n; i < layout.fieldCount; ++i) layout.fields[at(i)] = layout.fields[at(i + 1)];
  layout.fields[at(layout.fieldCount)] = engine::MenuItemType{};
  --layout.fieldCount;
  relink(layout, [n](int link) { return link == n ? 0 : link > n ? link - 1 : link; });
}

void removeFieldByLast(engine::TableLayout& layout, int n) {
  if (n < 1 || n > layout.fieldCount) return;
  const int last = layout.fieldCount;
  layout.fields[at(n)] = layout.fields[at(last)];
  layout.fields[at(last)] = engine::MenuItemType{};
  --layout.fieldCount;
  relink(layout, [n, last](int link) { return link == n ? 0 : link == last ? n : link; });
}

void insertField(engine::TableLayout& layout, int n, const engine::MenuItemType& field) {
  if (n < 1 || n > layout.fieldCount + 1) return;
  if (layout.fields.size() < at(layout.fieldCount) + 3) layout.fields.resize(at(layout.fieldCount) + 3);
  relink(layout, [n](int link) { return link >= n ? link + 1 : link; });
  for (int i = layout.fieldCount; i >= n; --i) layout.fields[at(i + 1)] = layout.fields[at(i)];
  layout.fields[at(n)] = field;
  ++layout.fieldCount;
}

}  // namespace tolbrix::config
