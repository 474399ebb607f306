// The copy of a transfer as the user sees it: a bar per table while the records move, and the
// target's sort indexes cleared afterwards, so that they are built again when it next opens.
#pragma once

#include "transfer/transfer_run.h"

namespace tolbrix::transfer {

[[nodiscard]] CopyOutcome copyShowingProgress(TransferRun& run);

}  // namespace tolbrix::transfer
