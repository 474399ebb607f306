#include "base/io/process_services.h"

#include "platform/process/command_line.h"

namespace tolbrix::base {

std::string CommandLineArgs() {
  return platform::argumentLine();
}

}  // namespace tolbrix::base
