#include "transfer/side.h"

#include <utility>

#include "engine/tables/table_files.h"

namespace tolbrix::transfer {

namespace {

void exchange(Side& side) {
  std::swap(engine::CURRENT_GENEALOGY, side.genealogy);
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
