// The two genealogies of a transfer. The engine works on one genealogy at a time, so each side
// keeps its whole genealogy object apart, and a Current guard swaps one side in for as long as
// the engine is to work on it. Because the whole object is exchanged, every field definition of
// both sides travels with it, however many fields either definition has.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model.h"

namespace tolbrix::transfer {

struct Side {
  engine::Genealogy genealogy;
  std::int32_t filesOpen = 0;  // FILESOPEN while the side is not current
  std::string stem;            // drive, folder and name without extension
  std::string definition;      // the definition file, right-trimmed

  const engine::BestandType& bestand() const { return genealogy.bestand; }
  const engine::TabelType& tabel(int table) const {
    return genealogy.tabel.at(static_cast<std::size_t>(table));
  }
  const engine::TableLayout& layout(int table) const {
    return genealogy.layout.at(static_cast<std::size_t>(table));
  }
  const engine::MenuItemType& field(int table, int number) const {
    return layout(table).fields.at(static_cast<std::size_t>(number));
  }
  int fieldCount(int table) const { return layout(table).fieldCount; }
  std::int32_t records(int table) const { return tabel(table).AANTALRECORDS; }
  bool hasTable(int table) const { return bestand().AANTALTABELLEN >= table && layout(table).fieldCount > 0; }
};

// Makes a side the genealogy that the engine works on, and puts the one before back when it
// goes. Guards nest: the innermost is undone first.
class Current {
 public:
  explicit Current(Side& side);
  ~Current();
  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 private:
  Side& side_;
};

// Takes the genealogy that is current now into a side (the engine is left with an empty one),
// and gives a side's genealogy back to the engine.
void takeCurrent(Side& side);
void giveBack(Side& side);

}  // namespace tolbrix::transfer
