// Record pointers as they are stored: signed little-endian integers of 2 bytes, or of 4 when
// the genealogy has long pointers. A 2-byte pointer holds record numbers up to 32767 only.
#pragma once

#include <cstdint>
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

// The value of the pointer at a 0-based byte offset; nothing when it does not lie wholly
// inside the bytes.
std::optional<std::int32_t> readPointer(std::string_view bytes, std::size_t offset, int width);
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
std::optional<std::size_t> fieldOffset(int table, std::int32_t field, std::size_t recordLength);

}  // namespace tolbrix::engine
