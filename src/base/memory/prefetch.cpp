#include "base/memory/prefetch.h"

namespace tolbrix::base {

void prefetch(const void* place) {
  __builtin_prefetch(place);
}

}  // namespace tolbrix::base
