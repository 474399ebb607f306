// BlokEditor: one template of one block of a block-chart definition on a full screen: its lines,
// its fields and its connection lines, with a preview of the block that can show a record of
// the open genealogy. Every change goes straight into the chart settings.
#pragma once

#include "reports/charts/chart_definition.h"

namespace tolbrix::config {

// Which block of which report is edited.
enum BlockRole : int {
  kAncestorPerson = 256,
  kDescendantPerson = 512,
  kAncestorRelation = 1024,
  kDescendantRelation = 2048,
};

void BlokEditor(BlockRole role, reports::BlokVorm& block, int variant);

}  // namespace tolbrix::config
