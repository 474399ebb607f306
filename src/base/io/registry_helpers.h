// The program's five routines on the registry (registry.ini, platform/registry/registry.h).
// A missing key or value, or one of another type, reads as "" or 0. There is one view, so
// the 64-bit reader reads what the other does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace tolbrix::base {

using platform::RegistryRoot;

std::string RegLeesString(RegistryRoot root, std::string_view key, std::string_view name);
std::string RegLeesString64(RegistryRoot root, std::string_view key, std::string_view name);
std::uint32_t RegLeesDword(RegistryRoot root, std::string_view key, std::string_view name);
void RegSchrijfString(RegistryRoot root, std::string_view key, std::string_view name, std::string_view text);
void RegSchrijfDword(RegistryRoot root, std::string_view key, std::string_view name, std::uint32_t value);

}  // namespace tolbrix::base
