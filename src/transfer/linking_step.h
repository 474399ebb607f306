// The field-linking step of a transfer: when the definitions are the same the user may still
// link the fields by hand; when they differ the automatic links are shown on the two-list
// linking screen, for persons and then for marriages, with fixed values for target fields.
#pragma once

#include "exchange/field_links.h"
#include "transfer/transfer_run.h"

namespace tolbrix::transfer {

enum class LinkingMode { Export, Import, Silent };

// VeldenKoppelen: false when the user went back.
[[nodiscard]] bool VeldenKoppelen(TransferRun& run, LinkingMode mode);

// The links as the linking screen holds them, and back.
exchange::FieldLinks screenLinks(const TableLinks& links);
void takeScreenLinks(const exchange::FieldLinks& screen, TableLinks& links);

}  // namespace tolbrix::transfer
