// Record pointers as they are stored: signed little-endian integers of 2 bytes, or of 4 when
// the genealogy has long pointers. A 2-byte pointer holds record numbers up to 32767 only.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/model.h"

namespace tolbrix::engine {

constexpr std::int32_t kHighestShortPointer = 32767;

inline bool isTable(int table) {
  return table >= 1 && table <= kTableCount;
}

inline int pointerWidth() {
  return BESTAND.LONGPOINTERS ? 4 : 2;
}

// The integer whose bytes lie at `at` in the machine's own order.
template <typename Integer>
Integer storedInteger(const char* at) {
  Integer value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The value of the pointer at a 0-based byte offset; nothing when it does not lie wholly
// inside the bytes. Every record read looks at its pointers, so this is kept at hand.
inline std::optional<std::int32_t> readPointer(std::string_view bytes, std::size_t offset, int width) {
  const auto length = static_cast<std::size_t>(width);
  if (offset > bytes.size() || bytes.size() - offset < length) return std::nullopt;
  if constexpr (std::endian::native == std::endian::little) {
    if (width == 2) return storedInteger<std::int16_t>(bytes.data() + offset);
    if (width == 4) return storedInteger<std::int32_t>(bytes.data() + offset);
  }
  std::uint32_t value = 0;
  for (std::size_t i = length; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  if (width == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}
// Writes the pointer, or nothing when it would not lie wholly inside the bytes. A 2-byte
// pointer keeps the low 16 bits.
void writePointer(std::string& bytes, std::size_t offset, int width, std::int32_t value);

// The two fields that a table's records point with: father and mother for persons, husband
// and wife for relations; 0 for a field that the definition does not name.
struct PointerFields {
  std::int32_t first = 0;
  std::int32_t second = 0;
};
PointerFields pointerFieldsOf(int table);

// The 0-based offset of a field in its record, when the field and its bytes lie inside it.
inline std::optional<std::size_t> fieldOffset(int table, std::int32_t field, std::size_t recordLength) {
  const std::vector<MenuItemType>& fields = fieldsOf(table);
  if (field < 1 || static_cast<std::size_t>(field) >= fields.size()) return std::nullopt;
  const std::int32_t position = fields[static_cast<std::size_t>(field)].RECORDPOSITIE;
  if (position < 1 || static_cast<std::size_t>(position) > recordLength) return std::nullopt;
  return static_cast<std::size_t>(position - 1);
}

}  // namespace tolbrix::engine
