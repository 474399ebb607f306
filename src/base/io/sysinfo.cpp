#include "base/io/sysinfo.h"

namespace tolbrix::base {

SysInfo SYSINFO;

}  // namespace tolbrix::base
