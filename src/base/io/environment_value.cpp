#include "base/io/process_services.h"
#include "platform/process/environment.h"

namespace tolbrix::base {

std::string EnvironmentValue(std::string_view name) {
  static const platform::Environment environment =
      platform::Environment::fromHost(platform::driveTableTranslator());
  return environment.valueOr(name);
}

}  // namespace tolbrix::base
