#include "platform/process/memory.h"

#include <malloc.h>

namespace tolbrix::platform {

void giveBackFreeMemory() {
  (void)malloc_trim(0);
}

}  // namespace tolbrix::platform
