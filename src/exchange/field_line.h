// The one-line description of a field that the linking lists show (number, kind and name), and
// the sets of work files of one name in the temp folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/model.h"

namespace tolbrix::exchange {

// VeldTypeRegel: " 7 Text    30 Place of birth": the number in two columns, an 11-column kind
// and the name, at most 34 characters, so that the last column of a 35-column list stays free.
std::string VeldTypeRegel(int number, const engine::MenuItemType& field);

// TempFilesWissen: deletes NAME.* in the temp folder (only the name's last component counts;
// a name of more than 8 characters or with a dot deletes nothing). Files that are read-only or
// in use stay.
void TempFilesWissen(std::string_view name);
// TempFilesAanwezig: whether any NAME.* lies in the temp folder.
bool TempFilesAanwezig(std::string_view name);

}  // namespace tolbrix::exchange
