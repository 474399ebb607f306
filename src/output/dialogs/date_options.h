// The date options screen: the user edits the date template of output (DATUMOPTIES) while
// today's date, written with it, shows the effect. Its explanation is a block of language texts.
#pragma once

#include <string>

namespace tolbrix::output {

// Today's date in the open genealogy's date format, as written with template.
std::string dateExample(const std::string& dateTemplate);

void DatumOptiesScherm();

}  // namespace tolbrix::output
