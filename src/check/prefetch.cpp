#include "check/prefetch.h"

namespace tolbrix::check {

void prefetch(const void* place) {
  __builtin_prefetch(place);
}

}  // namespace tolbrix::check
