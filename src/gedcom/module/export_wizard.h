// The screens before every GEDCOM export: the output file, the user's own submitter data, the
// tag paths and options, privacy, the character set and the confirmation. Esc goes one screen
// back and, on the first, cancels; what was chosen on the way stays chosen.
#pragma once

#include <optional>
#include <string>

#include "gedcom/text/character_sets.h"

namespace tolbrix::gedcom {

struct ExportWizardChoice {
  CharacterSet characterSet = CharacterSet::Utf8;
  int lineWidth = 72;
  std::string version;
};

// Nothing when the user cancelled; GEDCOMBESTANDSNAAM holds the file field either way.
std::optional<ExportWizardChoice> GEDCOMuitvoerWizard();

}  // namespace tolbrix::gedcom
