// The compression methods of the LHA format that TOLBRIX reads and writes, and the
// dimensions of the sliding-dictionary methods.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolbrix::archiver {

enum class Method { Stored, Lh5, Lh6 };

struct Dictionary {
  std::size_t size;       // bytes of history a match may reach into
  int positionCodes;      // symbols of the position code
  int positionCountBits;  // width of that code's count in a block header
};

inline constexpr std::string_view kStoredName = "-lh0-";
inline constexpr std::string_view kLh5Name = "-lh5-";
inline constexpr std::string_view kLh6Name = "-lh6-";
inline constexpr std::string_view kDirectoryName = "-lhd-";

std::optional<Method> methodFromName(std::string_view name);
std::string_view methodName(Method method);
Dictionary dictionaryOf(Method method);

}  // namespace tolbrix::archiver
