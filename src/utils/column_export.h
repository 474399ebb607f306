// Utility 4: every person of the open genealogy as one line of chosen columns in a
// comma-separated file, headed by the columns' names.
#pragma once

namespace tolbrix::utils {

void KolomExport();
// The submitter code and the confirmation; false when the user left with Esc.
bool KolomExportDialoog();

}  // namespace tolbrix::utils
