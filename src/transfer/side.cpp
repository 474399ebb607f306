#include "transfer/side.h"

#include <utility>

#include "engine/tables/table_files.h"

namespace tolbrix::transfer {

namespace {

// Member by member, so that every text and list changes hands without being copied or moved
// three times over: a transfer exchanges the two genealogies often. Every member of Genealogy
// stands here, and one added to it belongs here too.
void swapGenealogies(engine::Genealogy& a, engine::Genealogy& b) {
  using std::swap;
  swap(a.bestand, b.bestand);
  swap(a.tabel, b.tabel);
  swap(a.record, b.record);
  swap(a.layout, b.layout);
  swap(a.veldNaamIndex, b.veldNaamIndex);
  swap(a.tagReeks, b.tagReeks);
  swap(a.funktie, b.funktie);
  swap(a.listFile, b.listFile);
  swap(a.showText, b.showText);
  swap(a.selection, b.selection);
  swap(a.sort, b.sort);
  swap(a.mark, b.mark);
  swap(a.markCount, b.markCount);
  swap(a.pointers, b.pointers);
  swap(a.openSortIndex, b.openSortIndex);
  swap(a.memoCache, b.memoCache);
}

void exchange(Side& side) {
  swapGenealogies(engine::CURRENT_GENEALOGY, side.genealogy);
  std::swap(engine::FILESOPEN, side.filesOpen);
}

}  // namespace

Current::Current(Side& side) : side_(side) {
  exchange(side_);
}

Current::~Current() {
  exchange(side_);
}

void takeCurrent(Side& side) {
  side.genealogy = engine::Genealogy();
  side.filesOpen = engine::kTableNotOpened;
  exchange(side);
}

void giveBack(Side& side) {
  exchange(side);
  side.genealogy = engine::Genealogy();
  side.filesOpen = engine::kTableNotOpened;
}

}  // namespace tolbrix::transfer
