#include "engine/model.h"

namespace tolbrix::engine {

Genealogy CURRENT_GENEALOGY;

}  // namespace tolbrix::engine
