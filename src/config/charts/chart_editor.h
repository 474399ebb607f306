// BlokDefinitieEditor: the form of a block-chart definition: the sizes of its blocks, its line
// set and the way into the block editor for the three templates that the reports draw.
#pragma once

#include <string>

namespace tolbrix::config {

// report: 3 the ancestor report, any other value the descendant report. text: the definition
// in; out, the definition rebuilt from what the user left, or "" when it could not be read.
void BlokDefinitieEditor(int report, std::string& text);

}  // namespace tolbrix::config
