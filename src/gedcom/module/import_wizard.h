// The screens before every GEDCOM import: the file, the target genealogy with its definition,
// the settings (when to link fields, the import options) and the confirmation.
#pragma once

#include "exchange/import_target.h"

namespace tolbrix::gedcom {

// The dialogue's texts of the target, shared with the run that may delete the target again.
const exchange::TargetTexts& importTargetTexts();

// True to go ahead: GEDCOMBESTANDSNAAM names an existing file, the target's definition is read
// and STAMFILE names it. False when the user left; no target remains chosen then.
bool GEDCOMinvoerWizard(exchange::ImportTarget& target);

}  // namespace tolbrix::gedcom
