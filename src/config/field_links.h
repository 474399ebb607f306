// Field definitions name one another by number (the replacement field and the head of a
// replacement chain). These keep those links pointing at the same fields when fields are
// removed, moved or inserted.
#pragma once

#include "engine/model.h"

namespace tolbrix::config {

// Removes field n; the later fields move one number down. Links to n become 0.
void removeField(engine::TableLayout& layout, int n);
// Removes field n by giving its number to the last field.
void removeFieldByLast(engine::TableLayout& layout, int n);
// Inserts a field as number n; n and the later fields move one number up.
void insertField(engine::TableLayout& layout, int n, const engine::MenuItemType& field);

}  // namespace tolbrix::config
