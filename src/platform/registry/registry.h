// The registry of the programs is the file registry.ini beside the installation (drive C:):
// strings and 32-bit numbers under keys and value names that compare without case. Every write
// takes the file's lock and replaces the file whole, so readers see one state or the next.
// Texts are code page 1252, stored as UTF-8. Its format: docs/formats/registry.ini.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

class Registry {
 public:
  // The registry of the installation, or one at another place (tests).
  Registry();
  explicit Registry(std::filesystem::path file);

  // Empty when the key or value is missing or holds another type.
  std::optional<std::string> readString(RegistryRoot root, std::string_view key, std::string_view name) const;
  std::optional<std::uint32_t> readNumber(RegistryRoot root, std::string_view key,
                                          std::string_view name) const;

  // Creates the key when it is missing.
  Status writeString(RegistryRoot root, std::string_view key, std::string_view name, std::string_view text);
  Status writeNumber(RegistryRoot root, std::string_view key, std::string_view name, std::uint32_t value);

 private:
  Status write(RegistryRoot root, std::string_view key, std::string_view name, const std::string& stored);
  std::optional<std::string> stored(RegistryRoot root, std::string_view key, std::string_view name) const;

  std::filesystem::path file_;
};

}  // namespace tolbrix::platform
