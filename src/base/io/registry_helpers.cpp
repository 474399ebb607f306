#include "base/io/registry_helpers.h"

namespace tolbrix::base {

std::string RegLeesString(RegistryRoot root, std::string_view key, std::string_view name) {
  return platform::Registry().readString(root, key, name).value_or("");
}

std::string RegLeesString64(RegistryRoot root, std::string_view key, std::string_view name) {
  return RegLeesString(root, key, name);
}

std::uint32_t RegLeesDword(RegistryRoot root, std::string_view key, std::string_view name) {
  return platform::Registry().readNumber(root, key, name).value_or(0);
}

// The callers treat a value that could not be written as one that is not set, so a failed
// write is not reported further.
void RegSchrijfString(RegistryRoot root, std::string_view key, std::string_view name, std::string_view text) {
  (void)platform::Registry().writeString(root, key, name, text);
}

void RegSchrijfDword(RegistryRoot root, std::string_view key, std::string_view name, std::uint32_t value) {
  (void)platform::Registry().writeNumber(root, key, name, value);
}

}  // namespace tolbrix::base
