// Which field of the open genealogy holds a GEDCOM tag path: what ties a freely named field to
// a genealogical meaning, such as the place of birth for the web site and the fan chart.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::engine {

// The field whose tag text (upper-cased) contains the path: i for person field i, -i for
// relation field i, 0 when none. Person fields come first, each table in definition order.
// The path is compared as given, so callers pass upper case.
std::int32_t KolomZoek(std::string_view tagPath);

}  // namespace tolbrix::engine
