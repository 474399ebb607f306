// The blocks of a chart filled from the open genealogy: the records are read into the table
// buffers and the definition's block lines worked out for them. Both reports' charts use these,
// and the record sheet that the picker shows.
#pragma once

#include <cstdint>
#include <vector>

#include "reports/charts/chart_drawing.h"

namespace tolbrix::reports {

// A person's block, with `relation` (0 for none) in the relation buffer for its values.
Grid genealogyPersonBlock(const BlokSchema& schema, std::int32_t person, bool repeated,
                          std::int32_t relation);
Grid genealogyRelationBlock(const BlokSchema& schema, std::int32_t relation);

// The relations of a couple in either order, and all relations of one person, in record order.
std::vector<std::int32_t> genealogyRelationsOfPair(std::int32_t a, std::int32_t b);
std::vector<std::int32_t> genealogyRelationsOf(std::int32_t person);

// The record sheet of a person, or of a relation given negated, on the cleared screen.
void showRecordSheet(std::int32_t record);

}  // namespace tolbrix::reports
